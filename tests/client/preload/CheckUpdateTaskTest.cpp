/*
 * Runs CheckUpdateTask on a rigged start-up and judges it by the dialogs it opens, the successor
 * it names and the files it leaves. The announced package and the switch travel through
 * GLOBAL_CONFIG, so a test builds its rig first, then writes the globals and runs the task last.
 */
#include "client/preload/CheckUpdateTask.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "engine/base/Files.h"
#include "support/StartupRig.h"

namespace ostrel {
namespace {

void Announce(const std::string& version, bool update_package) {
  // Replaces the whole package_info, which clears msg too, so a test that wants its own message
  // has to set it after this call.
  GLOBAL_CONFIG.version_info.package_info = {.version = version, .url = "http://store"};
  GLOBAL_CONFIG.param_list.Set("switch_list", Json::Object({{"update_package", update_package}}));
}

TEST(CheckUpdateTaskTest, OffersOnlyANewerPackageAndOnlyWhenTheOperatorWantsIt) {
  // Versions compare number by number: 1.2.10 beats 1.2.3 because 10 > 3, and 1.2 equals 1.2.0. An
  // empty version or 9.beta offers nothing, and in the last case the switch holds back a newer
  // package.
  const std::tuple<const char*, const char*, bool, bool> cases[] = {
      {"1.9.9", "2.0", true, true},  {"1.2.3", "1.2.10", true, true}, {"2.0", "1.9.9", true, false},
      {"1.2", "1.2.0", true, false}, {"1.0", "", true, false},        {"1.0", "9.beta", true, false},
      {"1.0", "2.0", false, false},
  };
  for (const auto& [installed, announced, update_package, is_offered] : cases) {
    SCOPED_TRACE(fmt::format("{} and {}", installed, announced));
    test::StartupRig rig;
    GLOBAL_CONFIG.package_info.version = installed;
    Announce(announced, update_package);
    rig.Run<CheckUpdateTask>();
    EXPECT_EQ(rig.platform.dialogs.size(), is_offered ? 1U : 0U);
    EXPECT_EQ(rig.successor, is_offered ? "" : "asset_update");
  }
}

TEST(CheckUpdateTaskTest, TheDialogLeadsToTheBrowserOrOutOfTheGameButNeverOn) {
  for (const bool accepts : {true, false}) {
    test::StartupRig rig;
    Announce("9.0", true);
    if (accepts) GLOBAL_CONFIG.version_info.package_info.msg = "新版本";
    rig.Run<CheckUpdateTask>();
    EXPECT_EQ(rig.platform.dialogs.at(0).format.message,
              accepts ? "新版本" : "版本过低，请下载安装最新安装包");

    rig.platform.AnswerDialog(accepts ? PlatformAdapter::POSITIVE : PlatformAdapter::NEGATIVE);
    rig.RunFor(1);
    EXPECT_EQ(rig.platform.opened_urls, std::vector<std::string>(accepts ? 1 : 0, "http://store"));
    EXPECT_EQ(HostAdapter::Instance->getRequest() == HostAdapter::Request::END_GAME, !accepts);
    // Neither answer ends the task, so the start-up cannot go on with the old package.
    EXPECT_FALSE(rig.IsTaskOver());
  }
}

TEST(CheckUpdateTaskTest, DropsTheDownloadsOfAnotherPackageButNotTheResourcePack) {
  // The marker names the package the downloads belong to. With 1.2.2 in it they are removed and
  // the marker becomes 1.2.3; with 1.2.3 they stay.
  for (const std::string fetched_for : {"1.2.3", "1.2.2"}) {
    test::StartupRig rig;
    const std::string marker = rig.data_dir.Write("version.pkg", fetched_for);
    const std::string pack = rig.data_dir.Write("ext/a", "x");
    std::vector<std::string> downloads;
    for (const char* name : {"main/data/a", "temp/a", "config.txt"})
      downloads.push_back(rig.data_dir.Write(name, "x"));
    rig.Run<CheckUpdateTask>();

    for (const std::string& path : downloads)
      EXPECT_EQ(FileSize(path).has_value(), fetched_for == "1.2.3") << path;
    EXPECT_TRUE(FileSize(pack));
    EXPECT_EQ(ReadFile(marker), "1.2.3");
  }
}

}  // namespace
}  // namespace ostrel
