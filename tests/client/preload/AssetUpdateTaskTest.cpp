/*
 * Runs the startup task that brings the installed files up to the published version. The task
 * reads version.txt, then list.zip, downloads the listed files into temp, and copies them into
 * main before handing over to load_script. Begin scripts a publication and starts the task;
 * replies for the files themselves are scripted separately with http->Reply. Tests then look at
 * the requests sent, the note shown, the files under main and successor, which stays empty when
 * the task fails.
 */
#include "client/preload/AssetUpdateTask.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "support/Publication.h"
#include "support/StartupRig.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int FOR_GOOD = ScriptedHttpService::FOR_GOOD;
constexpr const char* UPDATE_FAILED = "更新失败，请检查网络是否正常 ";

// Files data/0, data/1, ... of one byte each.
std::string ListOf(int count, int version = 1) {
  // ListOf(1) gives {['data/0']={t=1,v=1,s=1},}; a Lua table allows the trailing comma.
  std::string list = "{";
  for (int i = 0; i < count; ++i) list += fmt::format("['data/{}']={{t=1,v={},s=1}},", i, version);
  return list + "}";
}

class AssetUpdateTaskTest : public testing::Test, protected test::StartupRig {
 protected:
  AssetUpdateTask& Begin(int version, const std::string& list) {
    test::ScriptPublication(*http, version, list);
    // Qualified because testing::Test has a Run of its own, which would make the plain name
    // ambiguous.
    return StartupRig::Run<AssetUpdateTask>();
  }

  // Empty when the file does not exist, so the result also serves as a test for presence.
  std::optional<std::string> Installed(const std::string& key) {
    return ReadFile(data_dir.path() + "main/" + key);
  }
  // The 1 is a fixed part of the address and not the version: version 58 is asked for under /1/ as
  // well. The pattern leaves out version.txt and list.zip.
  std::vector<std::string> FileRequests() { return http->Urls("/1/data/"); }
};

TEST_F(AssetUpdateTaskTest, AnInstallationThatIsAheadStaysAsItIs) {
  data_dir.Write("main/version.txt", R"({"version": 59})");
  Begin(58, ListOf(1));
  RunFor(1);
  // 59 is ahead of the published 58, so not even the list is requested.
  EXPECT_THAT(http->Urls(), ElementsAre("http://cdn/agent/1.2.3/1/version.txt"));
  EXPECT_EQ(GLOBAL_CONFIG.version_info.assets_info.version, 59);
  EXPECT_EQ(successor, "load_script");
}

TEST_F(AssetUpdateTaskTest, FetchesFiveAtATimeAndCopiesTwoAFrame) {
  const AssetUpdateTask& task = Begin(1, ListOf(12));
  RunFor(1);
  EXPECT_EQ(http->PendingCount(), 5);

  http->Reply("/data/", "x", FOR_GOOD);
  ASSERT_TRUE(RunUntil([&] { return task.progress().file_moved > 0; }));
  // Copying begins only when the downloads are complete, hence the full size after the first two
  // files.
  EXPECT_EQ(task.progress().file_moved, 2);
  EXPECT_EQ(task.progress().size_done, task.progress().size_total);
  EXPECT_EQ(Note(), "正在拷贝资源 ... ");
  RunFor(1);
  EXPECT_EQ(successor, "load_script");
}

TEST_F(AssetUpdateTaskTest, AnUpdateCutShortWhileCopyingIsTakenUpWithoutFetchingAgain) {
  http->Reply("/data/", "x", FOR_GOOD);
  const AssetUpdateTask& task = Begin(1, ListOf(5));
  // At two files a frame this stops after the second copying frame, with one of five files still
  // in temp.
  ASSERT_TRUE(RunUntil([&] { return task.progress().file_moved == 4; }));
  loader.Stop();
  // The list and the version are installed after the files, so a broken-off copy never passes for
  // a finished update.
  EXPECT_FALSE(Installed("list.zip"));
  EXPECT_FALSE(Installed("version.txt"));

  Begin(1, ListOf(5));
  RunFor(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Installed(fmt::format("data/{}", i)), "x");
  EXPECT_TRUE(Installed("version.txt"));
  // Counted over both runs: the second finds its files in main or temp and requests none.
  EXPECT_EQ(FileRequests().size(), 5U);
}

TEST_F(AssetUpdateTaskTest, ALeftOverOfAnotherVersionIsNotMistakenForTheNewFile) {
  // Old and new file are both one byte long, so only the version in the left-over list tells them
  // apart.
  data_dir.Write("temp/list.zip", test::ZippedList(ListOf(1, 1)));
  data_dir.Write("temp/data/0", "o");
  http->Reply("/data/", "n");
  Begin(2, ListOf(1, 2));
  RunFor(1);
  EXPECT_EQ(Installed("data/0"), "n");
}

// The list that an interrupted run left behind may no longer name the file: an earlier version dropped it.
TEST_F(AssetUpdateTaskTest, ALeftOverThatNoListVouchesForIsFetchedAgain) {
  data_dir.Write("temp/list.zip", test::ZippedList("{}"));
  data_dir.Write("temp/data/0", "o");
  http->Reply("/data/", "n");
  Begin(2, ListOf(1, 2));
  RunFor(1);
  EXPECT_EQ(Installed("data/0"), "n");
}

TEST_F(AssetUpdateTaskTest, LeavesOutFoldersUnsafeKeysAndItsOwnTwoFiles) {
  // In turn: a folder entry, a path that climbs out of the directory, and the two files the task
  // writes itself. The two requests counted below are those for the version and the list.
  Begin(1, "{['data/']={t=0}, ['../x']={t=1,s=1}, ['version.txt']={t=1,s=1}, ['list.zip']={t=1,s=1}}");
  RunFor(1);
  EXPECT_EQ(http->Urls().size(), 2U);
  EXPECT_EQ(successor, "load_script");
}

TEST_F(AssetUpdateTaskTest, AListedDigestTurnsAwayAFileOfTheRightSizeButTheWrongContent) {
  // "left", "evil" and "good" are all four bytes long, so only the digest can reject the left-over
  // and the first reply. The longer run leaves time for the rest between attempts.
  data_dir.Write("temp/data/a", "left");
  http->Reply("/data/a", "evil");
  http->Reply("/data/a", "good");
  Begin(1, fmt::format("{{['data/a']={{t=1,v=1,s=4,md5='{}'}}}}", Md5Hex("good")));
  RunFor(3);
  EXPECT_EQ(FileRequests().size(), 2U);
  EXPECT_EQ(Installed("data/a"), "good");
  EXPECT_EQ(successor, "load_script");
}

TEST_F(AssetUpdateTaskTest, RestsAndAlternatesBetweenAttemptsAndGivesUpAtTheSixteenth) {
  http->Reply("/1/data/", "too short", FOR_GOOD);
  Begin(1, "{['data/a']={t=1,v=1,s=20000}}");
  // The first attempt fails at once on its size, 9 bytes instead of 20000, but the second does not
  // follow within 1.9 s.
  RunFor(1.9);
  EXPECT_EQ(FileRequests().size(), 1U);
  RunFor(40);

  std::vector<ScriptedHttpService::Sent> attempts = http->History();
  // The history also holds the version, the list and the error reports; only the attempts at the
  // file are kept.
  std::erase_if(attempts, [](const auto& sent) { return !sent.url.ends_with("/data/a"); });
  ASSERT_EQ(attempts.size(), 16U);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(attempts[i].url.starts_with("http://cdn2/"), i % 2 == 1);
    // The time limit grows from 7 s for the first attempt to 7 + 5 * 15 = 82 s for the last.
    EXPECT_EQ(attempts[i].timeout, 7 + 5 * i);
  }
  EXPECT_EQ(http->Urls("/qbx/error_url.php").size(), 16U);
  EXPECT_TRUE(log.Contains("path=data/a retry=16 filesize=9 cndfilesize=20000"));
  EXPECT_EQ(Note(), UPDATE_FAILED);
  EXPECT_EQ(successor, "");
  EXPECT_FALSE(Installed("version.txt"));
}

TEST_F(AssetUpdateTaskTest, ARefusedAddressCountsAsAFailedAttempt) {
  GLOBAL_CONFIG.param_list.Set("update_url", "file:///etc");
  Begin(1, "{}");
  RunFor(6);
  // The version file and the list each fail once at the refused address and then succeed at the
  // other one.
  EXPECT_EQ(http->Urls("log=CheckFile%20fail%20urlfile").size(), 2U);
  EXPECT_EQ(successor, "load_script");
}

TEST_F(AssetUpdateTaskTest, FailsOnAnUnusableVersionFile) {
  // In turn: no JSON at all, a version of 0, no list named, and a list path that leaves the
  // directory. Each ends the task before a list is requested.
  for (const char* text : {"<html>", R"({"version": 0, "file_list": {"path": "list.zip"}})",
                           R"({"version": 1})", R"({"version": 1, "file_list": {"path": "../list.zip"}})"}) {
    http->Reply("/version.txt", text);
    StartupRig::Run<AssetUpdateTask>();
    RunFor(1);
    ASSERT_TRUE(IsTaskOver()) << text;
    EXPECT_EQ(Note(), UPDATE_FAILED) << text;
  }
  EXPECT_THAT(http->Urls("list.zip"), IsEmpty());
  EXPECT_EQ(successor, "");
}

TEST_F(AssetUpdateTaskTest, ADamagedListCountsAsEmpty) {
  const std::string archive = test::ZippedList(ListOf(3));
  http->Reply("/version.txt", R"({"version": 1, "file_list": {"path": "list.zip"}})");
  // Half an archive cannot be unpacked; the task logs an empty list and startup goes on.
  http->Reply("/list.zip", archive.substr(0, archive.size() / 2));
  StartupRig::Run<AssetUpdateTask>();
  RunFor(1);
  EXPECT_TRUE(log.Contains("the published list is empty"));
  EXPECT_EQ(successor, "load_script");
}

TEST_F(AssetUpdateTaskTest, AFailedCopyIsFatalAndClaimsNothing) {
  // A file in the place of the folder lets the download succeed but the copy fail. The list stays
  // out of main, so the installation does not pass for updated.
  data_dir.Write("main/data", "a file where a folder must go");
  http->Reply("/data/", "x");
  Begin(1, ListOf(1));
  RunFor(1);
  EXPECT_EQ(Note(), "文件错误，请重新安装游戏 ");
  EXPECT_EQ(successor, "");
  EXPECT_FALSE(Installed("list.zip"));
}

TEST_F(AssetUpdateTaskTest, WaitsForANetworkAndOnMobileDataForWifiOrConsent) {
  platform.SetNetState(NET_STATE_NONE);
  AssetUpdateTask& task = Begin(1, ListOf(1));
  RunFor(1);
  EXPECT_THAT(http->Urls(), IsEmpty());
  EXPECT_EQ(Note(), "网络未连接，请检查网络是否正常 ");

  // Mobile data comes up twice here, but the player is asked only once.
  for (const int net_state : {NET_STATE_MOBILE, NET_STATE_NONE, NET_STATE_MOBILE}) {
    task.NetStateChanged(net_state);
    RunFor(1);
  }
  EXPECT_EQ(Note(), "准备下载更新 ... ");
  ASSERT_EQ(platform.dialogs.size(), 1U);
  platform.AnswerDialog(PlatformAdapter::NEGATIVE);
  RunFor(1);
  EXPECT_EQ(Note(), "WIFI未开启，请开启WIFI ");
  EXPECT_THAT(FileRequests(), IsEmpty());

  task.NetStateChanged(NET_STATE_WIFI);
  // One frame is enough: the refusal only paused the update, and Wi-Fi resumes it without another
  // question.
  Step();
  EXPECT_EQ(FileRequests().size(), 1U);
}

TEST_F(AssetUpdateTaskTest, GoesOnOverMobileDataOnceThePlayerAgrees) {
  platform.SetNetState(NET_STATE_MOBILE);
  Begin(1, ListOf(1));
  RunFor(1);
  ASSERT_TRUE(platform.AnswerDialog(PlatformAdapter::POSITIVE));
  Step();
  EXPECT_EQ(FileRequests().size(), 1U);
  EXPECT_EQ(Note(), "正在下载资源 ... ");
}

TEST_F(AssetUpdateTaskTest, AnAnswerThatComesAfterTheUpdateIsIgnored) {
  platform.SetNetState(NET_STATE_MOBILE);
  http->Reply("/data/", "x");
  AssetUpdateTask& task = Begin(1, ListOf(1));
  RunFor(1);
  task.NetStateChanged(NET_STATE_WIFI);
  RunFor(1);
  ASSERT_TRUE(IsTaskOver());
  // Wi-Fi finished the update while the question was still open. The dialog still delivers its
  // answer, which must not disturb the finished task.
  EXPECT_TRUE(platform.AnswerDialog(PlatformAdapter::POSITIVE));
}

}  // namespace
}  // namespace ostrel
