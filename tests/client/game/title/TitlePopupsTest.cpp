/*
 * Runs the older title windows from the role's attributes to the screen. A change of the head
 * title attribute reaches TitleOlderOps, which opens a popup for each newly gained title, and the
 * popup's button sends the selection to the server. The login must be reported first, because it
 * starts the quiet time in which gained titles open nothing. The tip window is checked by its
 * texts and by the layout that follows from their heights.
 */
#include "client/game/title/older/TitlePopups.h"

#include <gmock/gmock.h>

#include "client/game/role/RoleData.h"
#include "client/game/title/TitleCtrl.h"
#include "client/game/title/older/TitleOlderOps.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Json.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TitlePopupsTest : public testing::Test {
 protected:
  // Starting at 100 leaves room to place the login a few seconds in the past.
  TitlePopupsTest() { Status.NowTime = 100; }

  // Lists the popups' titles in the order in which they were opened.
  std::vector<int> PopupTitles() {
    std::vector<int> titles;
    for (const auto& popup : ops.NewTitlePopups()) titles.push_back(popup->GetTitleId());
    return titles;
  }
  // Controls inside a window can be found and tapped once its loading is finished; the step then
  // lets it settle.
  void Finish(XuiBaseView& view) {
    ui.FinishLoading(view);
    ui.Step();
  }

  TestUi ui;
  ConnectedGameServer server;
  GameVoManager records;
  RoleData role{records};
  TitleCtrl live{std::vector<TitleCfg>{}};
  TitleOlderOps ops{live, [](int title) { return title != 20; }};  // Title 20 has no look.
};

TEST_F(TitlePopupsTest, HeadTitlesGainedAfterLoginOpenOnePopupEachHighestFirst) {
  ops.OnRecvMainRoleInfo(Status.NowTime);
  role.SetAttr(OBJ_ATTR::ACTOR_HEAD_TITLE, 1U << 4);  // Within the quiet seconds after the record.
  EXPECT_THAT(ops.NewTitlePopups(), IsEmpty());
  // The quiet time ends exactly at LOGIN_QUIET seconds: a change at that moment already opens
  // popups.
  Status.NowTime += TitleOlderOps::LOGIN_QUIET;
  // Titles 5, 9, 20 and 12 are set. Title 5 was seen during the quiet time and 20 has no look,
  // which leaves 12 and 9.
  role.SetAttr(OBJ_ATTR::ACTOR_HEAD_TITLE, 1U << 4 | 1U << 8 | 1U << 19 | 1U << 11);
  EXPECT_THAT(PopupTitles(), ElementsAre(12, 9));
  EXPECT_TRUE(ops.NewTitlePopups()[0]->IsOpen());
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 30);  // Another key changes nothing.
  EXPECT_EQ(ops.NewTitlePopups().size(), 2u);
}

TEST_F(TitlePopupsTest, TheWearButtonWearsTheTitleBesideTheWornOneAndCloses) {
  role.SetAttr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE, 5);
  // The login is placed a full quiet time ago, so the title gained next opens its popup at once.
  ops.OnRecvMainRoleInfo(Status.NowTime - TitleOlderOps::LOGIN_QUIET);
  // Drops the login's information request, so the later take holds only what the button sends.
  server.Take<CSTitleReq>();
  role.SetAttr(OBJ_ATTR::ACTOR_HEAD_TITLE, 1U << 8);
  ASSERT_THAT(PopupTitles(), ElementsAre(9));
  TitleNewView& popup = *ops.NewTitlePopups()[0];
  Finish(popup);
  Tap(FindByName("btn_title_wear", popup.GetRootNode()));
  const auto sent = server.Take<CSTitleReq>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].information_id, TITLE_REQ::SELECT);
  // Title 5 sits in the first slot and the second is empty, so the new title 9 goes beside it.
  EXPECT_EQ(sent[0].title1, 5);
  EXPECT_EQ(sent[0].title2, 9);
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(ops.NewTitlePopups().size(), 1u);  // Kept until the operations go.
}

TEST_F(TitlePopupsTest, TheTipIsAsHighAsItsTextsAndShowsTheCondition) {
  const Json row = *Json::Parse(R"({"titleType": 1, "titleId": 7, "desc": "击杀$value$名玩家", "param1": 30,
                                   "staitcAttrs": [{"type": 1, "value": 100}, {"type": 2, "value": 10}]})");
  ops.OpenTitleTips(HeadTitleRow::Read(row));
  TitleTipsView& tips = ops.Tips();
  Finish(tips);
  ASSERT_TRUE(tips.IsOpen());
  EXPECT_TRUE(ShowsText("击杀30名玩家", tips.GetRootNode()));
  EXPECT_TRUE(ShowsText("头衔", tips.GetRootNode()));
  const auto attr = std::dynamic_pointer_cast<XRichText>(FindByName("rich_title_attr", tips.GetRootNode()));
  ASSERT_NE(attr, nullptr);
  const double a = attr->getInnerContainerSize().height;
  ASSERT_GT(a, 0);
  const XLayout* root = tips.GetRootNode();
  const double height = root->getContentSize().height;
  const auto up = FindByName("layout_title_up", root);
  const auto down = FindByName("layout_title_down", root);
  // The height is a + c + 280, with a the attributes' and c the condition's text height, so c
  // follows from the two measured values.
  const double c = height - 280 - a;
  EXPECT_GT(c, 0);
  // With a = 40 and c = 60 the upper part would stand at 230 and the lower one at 67.5.
  EXPECT_DOUBLE_EQ(up->getPositionY(), a + c + 130);
  EXPECT_DOUBLE_EQ(down->getPositionY(), (55 + c) / 2 + 10);
}

}  // namespace
}  // namespace ostrel::test
