#include "native/desktop/DesktopRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "native/voice/AmrCodec.h"
#include "support/LogCapture.h"
#include "support/PollUntil.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

// SDL's disk driver reads the "microphone" from a file of raw samples, as fast as a device would deliver
// them.
class DesktopRecorderTest : public testing::Test {
 protected:
  test::TempDir dir;
  std::string heard = dir.Write("heard.raw", std::string(AmrCodec::SAMPLE_RATE * 2, '\x10'));
  test::ScopedVariable driver{"SDL_AUDIODRIVER", "disk"};
  test::ScopedVariable input{"SDL_DISKAUDIOFILEIN", heard.c_str()};
  test::ScopedVariable output{"SDL_DISKAUDIOFILE", (dir.path() + "played.raw").c_str()};
  test::LogCapture log;
};

TEST_F(DesktopRecorderTest, WhatTheMicrophoneHearsBecomesAnAmrFile) {
  DesktopRecorder recorder;
  ASSERT_TRUE(recorder.Start());
  EXPECT_FALSE(recorder.Start());  // One recording at a time.
  // SDL's audio thread hands the samples over when it gets to run, which a loaded machine delays.
  ASSERT_TRUE(test::PollUntil([&] { return recorder.HeardSeconds() >= 0.1; })) << "nothing was heard";
  const std::string path = dir.path() + "record.amr";
  ASSERT_TRUE(recorder.Stop(path));
  std::ifstream in(path, std::ios::binary);
  const std::string amr{std::istreambuf_iterator<char>(in), {}};
  const auto pcm = AmrCodec::Decode(amr);
  ASSERT_TRUE(pcm);
  EXPECT_GT(pcm->size(), 0u);
  EXPECT_FALSE(recorder.Stop(path));  // Nothing runs any more.
}

}  // namespace
}  // namespace ostrel
