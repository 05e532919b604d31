/*
 * Opens a rank window, feeds it rows and titles and reads back the texts and medal pictures. The
 * window takes its contents once it has been opened, and what arrives earlier is dropped. Rows or
 * titles with the wrong number of texts are skipped without logging an error.
 */
#include "client/gameui/popups/CommonRank.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

std::vector<std::string> Medals() {
  std::vector<std::string> paths;
  for (const auto& image : FindAll<XImage>()) {
    if (image->getTexturePath().starts_with("res/xui/common_rank/00"))
      paths.push_back(image->getTexturePath());
  }
  return paths;
}

TEST(CommonRankTest, ShowsMedalsForTheFirstThreeRowsAndSkipsMalformedOnes) {
  TestUi ui;
  OwnedView<CommonRank> rank;
  // The second round runs on a window that was released and has to be built anew.
  for (int opening = 0; opening < 2; ++opening) {
    rank.Open();
    rank.SetRankDataList({{"第一", "甲", "", ""},
                          {"第二", "乙", "", ""},
                          {"第三", "丙", "", ""},
                          {"第四", "丁", "战士", "90"},
                          {"第五", "戊"}});
    ui.RunFor(0.5);
    EXPECT_THAT(Medals(), ElementsAre("res/xui/common_rank/001.png", "res/xui/common_rank/002.png",
                                      "res/xui/common_rank/003.png"));
    for (const char* shown : {"甲", "第四", "战士", "90"}) EXPECT_TRUE(ShowsText(shown)) << shown;
    // The ranks of the first three rows give way to medals; the fifth row has two texts instead of
    // four and is left out.
    for (const char* hidden : {"第一", "第三", "戊"}) EXPECT_FALSE(ShowsText(hidden)) << hidden;

    Tap(FindByName("btn_close_window"));
    // Closing hides the window first; it is unloaded after the release delay has passed.
    ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
    EXPECT_FALSE(rank.IsLoaded());
  }
  EXPECT_THAT(ui.log.Errors(), testing::IsEmpty());
}

TEST(CommonRankTest, TakesTitlesOnlyOnceBuiltAndInTheRightNumber) {
  TestUi ui;
  OwnedView<CommonRank> rank;
  rank.SetRankDataList({{"1", "早", "", ""}});
  rank.SetRankMyRankingTitle(5);
  rank.Open();
  rank.SetRankNameTitle({"名次", "名字", "职业", "积分"});
  rank.SetRankNameTitle({"错", "错", "错"});
  rank.SetRankMyTargetTitle({"元宝", "880"});
  rank.SetRankMyTargetTitle({"错", "错", "错"});
  rank.SetRankMyRankingTitle(17);
  ui.RunFor(0.5);
  // Neither the early 5 nor the early titles show, and the sets of three leave the four column
  // titles and two target titles as they were.
  EXPECT_THAT(VisibleTexts(),
              ElementsAre("排行榜", "名次", "名字", "职业", "积分", "我的排名：", "17", "元宝", "880"));
  EXPECT_THAT(ui.log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
