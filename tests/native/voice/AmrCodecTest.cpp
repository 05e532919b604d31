/*
 * Checks AmrCodec from samples to AMR bytes and back, then its wave output and the conversion of
 * files on disk. A generated tone feeds the encoder, and since the codec is lossy, the round trip
 * compares sizes and loudness instead of samples.
 */
#include "native/voice/AmrCodec.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

using testing::StartsWith;

// `seconds` of a 440 Hz tone at 8 kHz.
std::vector<int16_t> Tone(double seconds) {
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * AmrCodec::SAMPLE_RATE));
  for (size_t i = 0; i < pcm.size(); ++i) {
    pcm[i] = static_cast<int16_t>(
        8000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / AmrCodec::SAMPLE_RATE));
  }
  return pcm;
}

// The root mean square of the samples, about 5657 for a tone with a peak of 8000. Empty input
// gives 0 instead of a division by zero.
double Energy(const std::vector<int16_t>& pcm) {
  double sum = 0;
  for (const int16_t sample : pcm) sum += static_cast<double>(sample) * sample;
  return pcm.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.size()));
}

// A file that can't be opened reads as an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AmrCodecTest, AToneSurvivesTheRoundTripInWholeFrames) {
  const std::vector<int16_t> tone = Tone(1.01);  // 8080 samples: the last frame is padded.
  const std::string amr = AmrCodec::Encode(tone);
  EXPECT_THAT(amr, StartsWith("#!AMR\n"));
  // A frame is 20 ms, or 160 samples, so 8080 samples fill 50.5 frames and round up to 51. Its 244
  // bits take 31 bytes, and a header byte makes 32; the 6 is the magic.
  EXPECT_EQ(amr.size(), 6 + 51 * 32u);  // 51 frames of 12.2 kbit/s.
  const auto decoded = AmrCodec::Decode(amr);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size(), 51 * AmrCodec::FRAME_SAMPLES);
  // A lossy codec: the loudness of the tone is kept within a third.
  EXPECT_NEAR(Energy(*decoded), Energy(tone), Energy(tone) / 3);
}

TEST(AmrCodecTest, AMalformedFileDecodesToNothing) {
  const std::string good = AmrCodec::Encode(Tone(0.1));
  // The frame type sits in bits 3 to 6 of the header byte, so 9 << 3 | 4 gives type 9.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no magic", good.substr(6)},
      {"a frame cut short", good.substr(0, good.size() - 1)},
      {"a reserved frame type", std::string(AmrCodec::MAGIC) + std::string(1, static_cast<char>(9 << 3 | 4))},
      {"another format", "RIFF....WAVE"},
  };
  for (const auto& c : cases) EXPECT_FALSE(AmrCodec::Decode(c.bytes)) << c.what;
  EXPECT_TRUE(AmrCodec::Decode(AmrCodec::MAGIC));  // No frames: no sound, but a sound file.
}

TEST(AmrCodecTest, TheWaveFileIsEightKilohertzMonoSixteenBit) {
  const std::string wave = AmrCodec::Wave(std::vector<int16_t>{1, -1});
  // A 44-byte header and two samples of two bytes.
  ASSERT_EQ(wave.size(), 48u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
  // Reads four little-endian bytes. Going through unsigned char keeps a byte such as 0xff from
  // being sign-extended over the others.
  const auto word = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(wave[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(wave[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(wave[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(wave[at + 3])) << 24;
  };
  EXPECT_EQ(word(4), 40u);     // Everything after the size.
  EXPECT_EQ(word(24), 8000u);  // Samples a second.
  EXPECT_EQ(word(40), 4u);     // Data bytes.
  // The length is passed because the text holds a zero byte, which would otherwise end it after
  // one character.
  EXPECT_EQ(wave.substr(44), std::string("\x01\x00\xff\xff", 4));
}

TEST(AmrCodecTest, AFileIsConvertedInPlaceOrLeftAsItWas) {
  test::LogCapture log;
  const test::TempDir dir;
  const std::string good = dir.Write("a.amr", AmrCodec::Encode(Tone(0.2)));
  EXPECT_TRUE(AmrCodec::ConvertFileToWave(good));
  EXPECT_THAT(Slurp(good), StartsWith("RIFF"));
  // 0.2 seconds are 1600 samples, exactly 10 frames, so no padding is added.
  EXPECT_EQ(Slurp(good).size(), 44 + 10 * AmrCodec::FRAME_SAMPLES * 2);

  // 0x3c is the header of a 12.2 kbit/s frame with none of its 31 data bytes, so decoding fails
  // and the file must keep its old content.
  const std::string broken = dir.Write("b.amr", "#!AMR\n\x3c");
  EXPECT_FALSE(AmrCodec::ConvertFileToWave(broken));
  EXPECT_EQ(Slurp(broken), "#!AMR\n\x3c");
  EXPECT_FALSE(AmrCodec::ConvertFileToWave(dir.path() + "missing.amr"));
}

}  // namespace
}  // namespace ostrel
