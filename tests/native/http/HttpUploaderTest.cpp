/*
 * Runs the uploader against a scripted HTTP service, so no network is needed. A test adds
 * requests, scripts replies by address and polls the service, and the fixture's callback records
 * each finished upload with its size or failure code.
 */
#include "native/http/HttpUploader.h"

#include <gmock/gmock.h>

#include <fstream>

#include "native/headless/ScriptedHttpService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* BIG = "http://host/avatar/1/5_big.jpg";
constexpr const char* SMALL = "http://host/avatar/1/5_small.jpg";

struct Ended {
  std::string url;
  int64_t size;
  bool operator==(const Ended&) const = default;
};

class HttpUploaderTest : public testing::Test {
 protected:
  HttpUploaderTest() {
    uploader_.setCallback([this](const std::string& url, const std::string&, int64_t size) {
      ended_.push_back({url, size});
    });
  }

  LogCapture log_;
  ScriptedHttpService http_;
  TempDir folder_;
  HttpUploader uploader_;
  std::vector<Ended> ended_;
  // Ten bytes, which is the size a successful upload reports below.
  const std::string picture_ = folder_.Write("a.jpg", "jpeg bytes");
};

TEST_F(HttpUploaderTest, PostsTheFileAndReportsItsSizeOrTheFailure) {
  ASSERT_TRUE(uploader_.addRequest(BIG, picture_, 30));
  ASSERT_TRUE(uploader_.addRequest(SMALL, picture_, 30));
  // Both requests reach the service as they are added, before any poll.
  ASSERT_EQ(http_.History().size(), 2u);
  EXPECT_EQ(http_.History()[0].post_body, "jpeg bytes");
  http_.Fail(SMALL);
  http_.Reply(BIG, "ok");
  http_.Poll();
  // The order in which the two uploads end is left open.
  EXPECT_THAT(ended_, testing::UnorderedElementsAre(Ended{BIG, 10}, Ended{SMALL, HTTP_FAILED}));
  EXPECT_EQ(uploader_.Count(), 0);
}

TEST_F(HttpUploaderTest, ACancelledUploadEndsWithoutACallback) {
  ASSERT_TRUE(uploader_.addRequest(BIG, picture_, 30));
  ASSERT_TRUE(uploader_.addRequest(SMALL, picture_, 30));
  EXPECT_TRUE(uploader_.cancel(BIG));
  EXPECT_FALSE(uploader_.cancel(BIG));
  EXPECT_EQ(http_.PendingCount(), 1);
  // The pattern fits both addresses, so the cancelled upload would be reported too if it were
  // still pending.
  http_.Reply("host", "ok", ScriptedHttpService::FOR_GOOD);
  http_.Poll();
  EXPECT_THAT(ended_, ElementsAre(Ended{SMALL, 10}));
}

TEST_F(HttpUploaderTest, RefusesAMissingEmptyOrOversizedFileAndASecondUploadToOneAddress) {
  const std::string big = folder_.path() + "big.jpg";
  {
    std::ofstream out(big, std::ios::binary);
    // Seeking to the limit and writing one byte makes the file one byte too large without writing
    // all the rest.
    out.seekp(HttpUploader::MAX_FILE_BYTES);
    out.put('x');
  }
  for (const std::string& path : {folder_.path() + "none.jpg", folder_.Write("empty.jpg", ""), big}) {
    EXPECT_FALSE(uploader_.addRequest(BIG, path, 30)) << path;
  }
  ASSERT_TRUE(uploader_.addRequest(BIG, picture_, 30));
  EXPECT_FALSE(uploader_.addRequest(BIG, picture_, 30));
  EXPECT_FALSE(uploader_.addRequest("file:///etc/passwd", picture_, 30));
  // Just the one accepted request reached the service; the refused ones were never sent, nor did
  // they call back.
  EXPECT_EQ(http_.History().size(), 1u);
  EXPECT_THAT(ended_, IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
