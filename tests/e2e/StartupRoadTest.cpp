/*
 * Runs an Android-platform client against a live server process, then compares the files left on
 * the device with the requests the server recorded. The server and the device directory outlive
 * each client, so a later launch in the same test finds what the earlier one installed. Content
 * has to be published and faults set before the launch that should meet them. Each launch empties
 * the request log, so counts cover the latest launch.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "client/Globals.h"
#include "client/preload/ErrorReports.h"
#include "client/preload/MainProber.h"
#include "engine/base/Files.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"

namespace ostrel::test {
namespace {

using testing::UnorderedElementsAre;

// A phone's start-up against the real operator and content network.
class StartupRoadTest : public testing::Test {
 protected:
  void Publish(int version, std::initializer_list<Json::Member> files) {
    server_.Control("content_publish", Json::Object({{"version", version}, {"files", Json::Object(files)}}));
  }

  // A new launch on the same installation.
  TestClient& Launch(const Json& settings = {}) {
    // The old client goes before the log is cleared, so none of its late requests can be counted
    // for the new launch.
    client_.reset();
    server_.Control("http_clear_requests");
    client_.emplace(TestOptions{.platform = Platform::ANDROID,
                                .settings = settings,
                                .operator_url = server_.Url(),
                                .data_path = device_.path()});
    client_->Start();
    return *client_;
  }

  // Frames of a tenth of a second hurry the rests between attempts; time-outs run on the real clock.
  bool ReachesTheGame() {
    return client_->RunUntil([&] { return client_->IsGameStarted(); }, 0.1);
  }

  // Paths lose the prefix, so /cdn/dev/1.0.0/0/data/a.txt becomes data/a.txt; a file fetched twice
  // is listed twice.
  std::vector<std::string> Fetched(std::string_view prefix = "/cdn/dev/1.0.0/0/") {
    std::vector<std::string> keys;
    for (const Json& request : server_.Requests(prefix))
      keys.push_back(request["path"].AsString().substr(prefix.size()));
    return keys;
  }

  // Gives the earliest matching request since the launch, not the newest.
  Json AwaitRequest(std::string_view prefix) {
    EXPECT_TRUE(client_->RunUntil([&] { return !server_.Requests(prefix).empty(); }));
    return server_.Requests(prefix).at(0);
  }

  // A missing file gives no value, which differs from the empty string of an installed empty file.
  std::optional<std::string> Installed(const std::string& key) {
    return ReadFile(device_.path() + "main/" + key);
  }

  // Members are destroyed in reverse order: the client goes before the directory and the server it
  // uses.
  ServerProcess server_;
  TempDir device_;
  std::optional<TestClient> client_;
};

TEST_F(StartupRoadTest, InstallsAnUpdateFindsItCurrentThenFetchesOnlyWhatChanged) {
  // In a URL a raw '#' would start the fragment and a raw '?' the query, so this name arrives only
  // if it is escaped.
  Publish(100, {{"data/res/a.txt", "first"}, {"data/res/图 #1?.txt", "odd name"}, {"data/empty.txt", ""}});
  ASSERT_TRUE(Launch().StartGame());
  EXPECT_EQ(Installed("data/res/图 #1?.txt"), "odd name");
  EXPECT_EQ(Installed("data/empty.txt"), "");
  EXPECT_EQ(FileUtils::Instance->getStringFromFile("res/a.txt"), "first");
  EXPECT_EQ(GLOBAL_CONFIG.version_info.assets_info.version, 100);
  EXPECT_FALSE(std::filesystem::exists(device_.path() + "temp"));

  ASSERT_TRUE(Launch().StartGame());
  EXPECT_THAT(Fetched(), UnorderedElementsAre("version.txt"));

  Publish(101, {{"data/res/a.txt", "again"}, {"data/empty.txt", ""}});
  ASSERT_TRUE(Launch().StartGame());
  // The empty file is published again unchanged, so it is not fetched.
  EXPECT_THAT(Fetched(), UnorderedElementsAre("version.txt", "list.zip", "data/res/a.txt"));
  EXPECT_EQ(Installed("data/res/a.txt"), "again");
  EXPECT_EQ(Installed("data/res/图 #1?.txt"), "odd name");
}

TEST_F(StartupRoadTest, GetsThroughBadRepliesAndReportsTheBadDownloads) {
  Publish(100, {{"data/a.txt", "the whole file"}});
  // Four faults spoil four replies and the fifth is good, hence the five requests expected below.
  for (const char* fault : {"broken_json", "error", "empty", "truncate"}) server_.InjectFault("/init", fault);
  server_.InjectFault("/cdn/dev/1.0.0/0/list.zip", "corrupt");
  // The file comes truncated from the first address and corrupt from the second, so it takes a
  // second fetch from the first. With the corrupt list that makes three bad downloads and three
  // reports.
  server_.InjectFault("/cdn/dev/1.0.0/0/data/", "truncate");
  server_.InjectFault("/cdn2/dev/1.0.0/0/data/", "corrupt");
  Launch();
  ASSERT_TRUE(ReachesTheGame());

  EXPECT_EQ(Installed("data/a.txt"), "the whole file");
  EXPECT_EQ(server_.Requests("/init").size(), 5U);
  EXPECT_THAT(Fetched("/cdn2/dev/1.0.0/0/"), UnorderedElementsAre("list.zip", "data/a.txt"));
  EXPECT_THAT(Fetched(), UnorderedElementsAre("version.txt", "list.zip", "data/a.txt", "data/a.txt"));
  ASSERT_TRUE(client_->RunUntil([&] { return server_.Requests("/qbx/error_url.php").size() == 3; }));
  for (const Json& report : server_.Requests("/qbx/")) {
    EXPECT_EQ(report["status"], 200);
    // This start also matches addresses under /cdn2.
    EXPECT_THAT(report["query"]["log"].AsString(),
                testing::StartsWith("fetch fail url=" + server_.Url("/cdn")));
  }
}

TEST_F(StartupRoadTest, TheOperatorTurnsAwayAWrongKey) {
  TestClient& client = Launch(Json::Object({{"login_verify_key", "not the operator's"}}));
  ASSERT_TRUE(client.RunUntil([&] { return client.log.Contains("unusable reply"); }, FRAME));
  EXPECT_EQ(AwaitRequest("/init")["status"], 403);
  // The refused key must not leak into the log.
  EXPECT_FALSE(client.log.Contains("not the operator's"));
}

TEST_F(StartupRoadTest, ReportsAnErrorThatEscapesTheClient) {
  TestClient& client = Launch();
  ASSERT_TRUE(client.StartGame());
  // The timer throws inside a later frame, which AwaitRequest runs, not in this call.
  GlobalTimerQuest->AddDelayTimer([] { throw std::runtime_error("boom &rev=9\n坏了"); }, 0).Detach();
  const Json report = AwaitRequest("/error_log");
  EXPECT_EQ(client.TakeErrors().size(), 1U);
  EXPECT_EQ(report["status"], 200);
  // An unescaped "&rev=9" in the message would pass for a parameter of its own.
  EXPECT_EQ(report["query"]["rev"], "1");
  EXPECT_THAT(report["query"]["log"].AsString(), testing::EndsWith("boom &rev=9 坏了"));
}

TEST_F(StartupRoadTest, TheOperatorAcceptsALongReportWithNamesAndAStepRecord) {
  ASSERT_TRUE(Launch().StartGame());
  // Percent-encoding turns each '<' into three characters, so the text could grow to 60000.
  PostErrorToServer(std::string(20000, '<'), {"7", "龙 & 虎", "2", "一区"});
  const Json report = AwaitRequest("/error_log");
  EXPECT_EQ(report["status"], 200);
  EXPECT_EQ(report["query"]["rolename"], "龙 & 虎");

  MainProber::Instance->countly_on = true;
  MainProber::Step2(MainProber::RECORD_VERIFY_BEG, "账号>>>???");
  EXPECT_EQ(AwaitRequest("/report")["status"], 200);
}

TEST_F(StartupRoadTest, TheProgramItselfTakesTheRoad) {
  // The test settings are kept except for the operator's address. The client is a separate process
  // here, so only its output, exit code and files can be checked.
  Json settings = Json::Parse(*ReadFile(TestSettingsPath()))->Set("operator_url", server_.Url());
  ChildProcess client("ostrel", {"--headless", "--platform", "android", "--data-path", device_.path(),
                                 "--settings", device_.Write("settings.json", settings.Dump())});
  EXPECT_TRUE(client.WaitForOutput("player:Start!")) << client.Output();
  EXPECT_EQ(client.Stop(), 0) << client.Output();
  EXPECT_TRUE(Installed("data/patchlist.zip"));
}

}  // namespace
}  // namespace ostrel::test
