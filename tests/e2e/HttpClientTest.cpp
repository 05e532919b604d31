/*
 * Drives the HTTP client through requests, downloads and uploads against a local server that can
 * be told to spoil its answers. Each completion callback records a size, and Await steps the
 * client until enough have come, then hands the sizes over and empties the record. A size of 0 or
 * more is a success and a negative one a failure. The download tests also look at the folder,
 * since a failed or cancelled transfer must leave neither a damaged file nor a leftover.
 */
#include "client/utils/HttpClient.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "native/FileUtils.h"
#include "native/UtilEx.h"
#include "native/http/CurlHttpService.h"
#include "support/LogCapture.h"
#include "support/PollUntil.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace ostrel::test {
namespace {

// The HTTP client on libcurl, against the real server.
class HttpClientTest : public testing::Test {
 protected:
  // The body runs after all members are built, so the server is up and the content is filled in.
  HttpClientTest() { server_.Control("content_put", Json::Object({{"key", "a.bin"}, {"text", content_}})); }

  auto KeepSize() {
    return [this](const std::string&, const std::string&, int64_t size) { sizes_.push_back(size); };
  }

  // Runs frames until `count` callbacks have come, and answers their sizes.
  std::vector<int64_t> Await(size_t count = 1) {
    // EXPECT lets the function go on after a timeout, so the caller gets the sizes that did come
    // and fails on those.
    EXPECT_TRUE(PollUntil([&] {
      client_.Update(0);
      return sizes_.size() >= count;
    }));
    return std::exchange(sizes_, {});
  }

  // Counts everything in the folder, so a partial file left under another name is noticed too.
  int FilesInFolder() const { return std::distance(std::filesystem::directory_iterator(folder_.path()), {}); }

  const std::string content_ = std::string(600'000, 'x') + "end";
  LogCapture log_;
  // The order of these members matters: the address is made from the server, and the utilities
  // from the folder's path.
  ServerProcess server_;
  const std::string url_ = server_.Url("/cdn/dev/1/0/a.bin");
  TempDir folder_;
  FileUtils file_utils_;
  UtilEx util_{folder_.path()};
  CurlHttpService service_;
  HttpClient client_;
  std::vector<int64_t> sizes_;
};

TEST_F(HttpClientTest, ARequestAnswersItsBodyOrAFailure) {
  std::string body;
  const auto request = [&](const std::string& url) {
    EXPECT_TRUE(client_.Request(url, "mine", [&](auto&, auto& arg, auto& data, int64_t size) {
      EXPECT_EQ(arg, "mine");
      // Overwritten by each callback, so an empty body after a failure shows that no partial data
      // was passed on.
      body = data;
      sizes_.push_back(size);
    }));
    return Await().at(0);
  };
  EXPECT_EQ(request(url_), std::ssize(content_));
  EXPECT_EQ(body, content_);

  // An empty answer is a success of size 0 for a plain request. An error or a cut-off body gives
  // -1.
  for (const auto& [fault, size] : {std::pair{"empty", 0}, {"error", -1}, {"truncate", -1}}) {
    server_.InjectFault("/cdn/", fault);
    EXPECT_EQ(request(url_ + "?token=secret"), size) << fault;
    EXPECT_EQ(body, "") << fault;
  }
  // The query of a failed request must not reach the log.
  EXPECT_FALSE(log_.Contains("secret"));
  EXPECT_EQ(request("http://127.0.0.1:1/nobody-listens"), HTTP_FAILED);
}

TEST_F(HttpClientTest, ARequestTimesOut) {
  server_.InjectFault("/cdn/", "delay", 1, Json::Object({{"seconds", 600}}));
  HttpRequester requester;
  requester.setCallback([&](auto&, auto&, auto&, int64_t size) { sizes_.push_back(size); });
  // The limit is far below the delay of 600 seconds, so only the timeout can end this request. The
  // requester is a local and has to live until Await returns.
  ASSERT_TRUE(requester.addRequest(url_, "", 0.05));
  EXPECT_THAT(Await(), testing::ElementsAre(HTTP_FAILED));
}

TEST_F(HttpClientTest, RefusesAnythingButHttp) {
  for (const char* url :
       {"", "file:///etc/passwd", "ftp://127.0.0.1/a", "127.0.0.1/a", "http://a/\r\nHost: b"}) {
    EXPECT_FALSE(client_.Request(url)) << url;
    EXPECT_FALSE(client_.Download(url, folder_.path() + "a", KeepSize())) << url;
  }
}

TEST_F(HttpClientTest, ABadDownloadNeverReplacesAGoodFile) {
  const std::string path = folder_.Write("a.bin", "good");
  // The first three must fail without any check given, even the empty answer that a plain request
  // accepts. The others rely on the expected digest or size: 10 against the real 600003 bytes, for
  // example.
  const std::pair<const char*, FileCheck> cases[] = {
      {"truncate", {}},
      {"error", {}},
      {"empty", {}},
      {"corrupt", {.md5 = Md5Hex(content_)}},
      {"broken_json", {.size = std::ssize(content_)}},
      {"corrupt", {.size = 10}},
  };
  for (const auto& [fault, check] : cases) {
    server_.InjectFault("/cdn/", fault);
    client_.Download(url_, path, KeepSize(), check);
    EXPECT_THAT(Await(), testing::ElementsAre(HTTP_FAILED)) << fault;
    EXPECT_EQ(ReadFile(path), "good") << fault;
    EXPECT_EQ(FilesInFolder(), 1) << fault;
  }
  // A file of unknown size that outgrows what any such file could be.
  client_.Download(url_, path, KeepSize(), {.max_size = 1000});
  EXPECT_THAT(Await(), testing::ElementsAre(HTTP_FAILED));
  EXPECT_EQ(ReadFile(path), "good");
  // The same download with no fault and the right checks does replace the file.
  client_.Download(url_, path, KeepSize(), {Md5Hex(content_), std::ssize(content_)});
  EXPECT_THAT(Await(), testing::ElementsAre(content_.size()));
  EXPECT_EQ(ReadFile(path), content_);
}

TEST_F(HttpClientTest, RunsALongBatchButForTheCancelled) {
  constexpr int COUNT = 20;
  std::vector<HttpTicket> tickets;
  for (int i = 0; i < COUNT; ++i)
    tickets.push_back(client_.Download(url_, folder_.path() + std::to_string(i), KeepSize()));
  // Cancelled before the first Update, this one never finishes. The first ticket is cancelled
  // after an Update and may already be complete.
  client_.CancelDownload(tickets.back());
  client_.Update(0);
  client_.CancelDownload(tickets.front());
  const bool first_was_done = FileSize(folder_.path() + "0").has_value();

  // The bool adds 1 if the first file was finished in time, so 18 or 19 callbacks are expected.
  // Cancelled downloads report nothing.
  const size_t expected = COUNT - 2 + first_was_done;
  EXPECT_EQ(Await(expected), std::vector<int64_t>(expected, std::ssize(content_)));
  EXPECT_EQ(FilesInFolder(), static_cast<int>(expected));
}

TEST_F(HttpClientTest, UploadsAFile) {
  // The explicit length keeps the zero byte, at which the string would otherwise end after "a".
  const std::string voice("a\0b", 3);
  const std::string path = folder_.Write("voice.amr", voice);
  EXPECT_FALSE(client_.Upload(url_, folder_.path() + "missing", KeepSize()));

  server_.InjectFault("/up", "empty");
  client_.Upload(server_.Url("/up"), path, KeepSize());
  // The answer is empty, so the 3 reported is the size of what was sent.
  EXPECT_THAT(Await(), testing::ElementsAre(voice.size()));
  EXPECT_EQ(server_.Requests("/up").at(0)["body"].AsString(), voice);

  client_.Upload(server_.Url("/up"), path, KeepSize());
  EXPECT_THAT(Await(), testing::ElementsAre(HTTP_FAILED));
}

}  // namespace
}  // namespace ostrel::test
