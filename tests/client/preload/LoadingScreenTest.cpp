/*
 * Checks the loading bar's arithmetic by itself, then the whole screen while real tasks run on a
 * StartupRig. Tasks report their progress and notes, the screen turns these into a target, and the
 * shown bar follows that target over time. Labels are read from the node tree by child name, so
 * renaming a node breaks these tests.
 */
#include "client/preload/LoadingScreen.h"

#include <gtest/gtest.h>

#include "client/Globals.h"
#include "client/preload/AssetUpdateTask.h"
#include "client/preload/InitQueryTask.h"
#include "client/preload/LoadScriptTask.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "support/Publication.h"
#include "support/StartupRig.h"

namespace ostrel {
namespace {

using enum LoadingProgress::Stage;

// The child must exist and be an XText, as neither the lookup nor the cast is checked.
std::string TextOf(const Node& parent, std::string_view name) {
  return static_cast<XText&>(*parent.getChildByName(name)).getString();
}

TEST(LoadingProgressTest, MovesAtItsPaceAndNeverBack) {
  LoadingProgress bar;
  bar.SetProgPosition(INIT_QUERY, 1);
  bar.SetProgWeight(ASSET_UPDATE, 0);
  bar.SetProgWeight(ASSET_UPDATE, 50);  // It is gone for good.
  bar.SetProgWeight(LOAD_SCRIPT, 20);
  EXPECT_EQ(bar.target(), 25);

  // Update takes the clock's time, not a step. The first call just sets the starting point; a
  // quarter of a second later the bar is half way to 25, and a long gap stops at the target.
  bar.Update(100);
  EXPECT_EQ(bar.shown(), 0);
  bar.Update(100.25);
  EXPECT_EQ(bar.shown(), 12.5);
  bar.Update(200);
  EXPECT_EQ(bar.shown(), 25);

  // A heavier stage shrinks the share already done and so lowers the target, but the shown value
  // stays at 25.
  bar.SetProgWeight(LOAD_SCRIPT, 1000);
  bar.Update(300);
  EXPECT_EQ(bar.shown(), 25);
}

TEST(LoadingScreenTest, CountsSkippedStagesAsDoneAndFillsWhenTheModulesAreLoaded) {
  test::StartupRig rig;
  IS_IOS_OR_ANDROID = false;
  rig.Run<InitQueryTask>();
  rig.Step();
  rig.Run<LoadScriptTask>([] { return ModuleList(12, [] {}); });
  EXPECT_EQ(rig.Note(), "正在加载资源(不耗流量) ... ");
  EXPECT_DOUBLE_EQ(rig.Screen().bar().target(), 62.5);
  rig.Step();
  rig.Step();
  // Two frames load 6 of the 12 modules, half of the remaining 37.5: 62.5 + 18.75 = 81.25.
  EXPECT_DOUBLE_EQ(rig.Screen().bar().target(), 81.25);

  rig.RunFor(1.1);
  const auto& bar = static_cast<XLoadingBar&>(*rig.Screen().layer().getChildByName("bar"));
  EXPECT_EQ(bar.getPercent(), 100);
  // The bar's position is its centre, so half its width further right is the end of a full bar.
  EXPECT_DOUBLE_EQ(rig.Screen().layer().getChildByName("tail")->getPositionX(),
                   bar.getPositionX() + bar.getContentSize().width / 2);
}

TEST(LoadingScreenTest, KeepsTheNoteOfAModuleLoadingThatFailed) {
  test::StartupRig rig;
  rig.Run<LoadScriptTask>([] { return std::optional<ModuleList>(); });
  rig.RunFor(1);
  EXPECT_EQ(rig.Note(), "加载资源失败，请重新启动游戏 ");
}

TEST(LoadingScreenTest, ShowsTheDownloadRowOnlyWhileFilesAreFetched) {
  test::StartupRig rig;
  const Node& row = *rig.Screen().layer().getChildByName("row");
  test::ScriptPublication(*rig.http, 1, "{big={t=1,v=1,s=4000000}}");
  // Delivers the first million bytes and leaves the transfer open.
  rig.http->Trickle("/big", std::string(1'000'000, 'x'));
  rig.Run<AssetUpdateTask>();
  EXPECT_FALSE(row.isVisible());

  rig.RunFor(0.6);
  EXPECT_TRUE(row.isVisible());
  EXPECT_EQ(TextOf(row, "size"), "1.0MB / 4.0MB");
  EXPECT_EQ(TextOf(row, "percentage"), "25.0%");
  EXPECT_EQ(TextOf(row, "speed"), "1.9MB/s");  // Closing in on a megabyte in half a second.
  EXPECT_NEAR(rig.Screen().bar().target(), 100 * 12.5 / 106, 0.01);
  // Nothing more arrives, yet the speed holds for two seconds before it falls, so a short stall
  // does not make the label jump.
  rig.RunFor(2);
  EXPECT_EQ(TextOf(row, "speed"), "1.9MB/s");
  rig.RunFor(1.5);
  EXPECT_TRUE(TextOf(row, "speed").ends_with("KB/s"));

  // The reply holds just the three million bytes still to come, so the download has to continue
  // from what it has.
  rig.http->Reply("/big", std::string(3'000'000, 'x'));
  rig.RunFor(1);
  EXPECT_FALSE(row.isVisible());
}

TEST(LoadingScreenTest, NamesTheInstalledVersionWhenItCanBeRead) {
  test::StartupRig rig;
  // The file is written before the screen is built. Its version becomes the label's last number,
  // and broken JSON leaves the label empty.
  for (const auto& [file, label] : {std::pair{R"({"version": 58})", "v.1.1.2.3.58"}, {"{", ""}}) {
    rig.data_dir.Write("main/version.txt", file);
    EXPECT_EQ(TextOf(LoadingScreen().layer(), "version"), label);
  }
}

}  // namespace
}  // namespace ostrel
