#include "client/game/levelgift/LevelGiftCtrl.h"

#include <gmock/gmock.h>

#include "client/events/OtherEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/levelgift/LevelGiftData.h"
#include "client/game/levelgift/LevelGiftView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::SizeIs;

TEST(LevelGiftDataTest, TheGiftOfALevelIsTheFirstUnclaimedRowOfIt) {
  const Json rows =
      *Json::Parse(R"([{"nLevel": 20, "award": [{"id": 1}]}, {"nLevel": 42, "award": [{"id": 2}]},
                                     {"nLevel": 42, "award": [{"id": 3}]}])");
  EXPECT_FALSE(LevelGiftData::AwardOf(rows, {}, 20));  // Nothing before the server's flags.
  EXPECT_EQ(LevelGiftData::AwardOf(rows, {0, 0, 0}, 20).value().At(0)["id"].AsInt(), 1);
  EXPECT_FALSE(LevelGiftData::AwardOf(rows, {1, 0, 0}, 20));
  EXPECT_EQ(LevelGiftData::AwardOf(rows, {0, 1, 0}, 42).value().At(0)["id"].AsInt(), 3);
  EXPECT_FALSE(LevelGiftData::AwardOf(rows, {0, 0}, 30));
}

class LevelGiftTest : public testing::Test {
 protected:
  LevelGiftTest() {
    role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 20);
    role.SetAttr(OBJ_ATTR::ACTOR_PROF, 2);
  }
  void Flags(std::vector<uint8_t> flags) {
    server.Push(SCFetchLevelGiftSucc{.award_flag = std::move(flags)});
    ui.RunFor(0.1);
  }
  void LevelUp() {
    GlobalEventSystem->Fire(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, 20);
    ui.RunFor(0.1);
  }
  LevelGiftView& View() { return ctrl.View(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  LevelGiftCtrl ctrl;
};

TEST_F(LevelGiftTest, ThePopupClaimsItselfAfterFiveSecondsWithTheRolesItems) {
  LevelUp();
  EXPECT_FALSE(View().IsOpen());  // No flags yet.
  Flags({0, 0, 0});
  LevelUp();
  ui.FinishLoading(View());
  ASSERT_TRUE(View().IsOpen());
  // The packaged level-20 gift: the item of profession 2, then the two common rows.
  ASSERT_NE(View().GetCell(0), nullptr);
  EXPECT_EQ(View().GetCell(0)->GetData<CellItem>()->item_id, 1002);
  EXPECT_EQ(View().GetCell(1)->GetData<CellItem>()->item_id, 561);
  EXPECT_EQ(View().GetCell(1)->GetData<CellItem>()->num, 1);
  EXPECT_EQ(View().GetCell(2)->GetData<CellItem>()->item_id, 979);
  ui.RunFor(4.5);
  EXPECT_THAT(server.Take<CSLevelGiftAward>(), SizeIs(0));
  ui.RunFor(1);
  EXPECT_THAT(server.Take<CSLevelGiftAward>(), SizeIs(1));
  EXPECT_FALSE(View().IsOpen());
  ui.RunFor(6);
  EXPECT_THAT(server.Take<CSLevelGiftAward>(), SizeIs(0));
}

TEST_F(LevelGiftTest, TheButtonClaimsAtOnceAndTheServersFlagsClose) {
  Flags({0, 0, 0});
  LevelUp();
  ui.FinishLoading(View());
  Tap(View().ui.Button("btn_get_award"));
  EXPECT_THAT(server.Take<CSLevelGiftAward>(), SizeIs(1));
  ui.RunFor(6);
  EXPECT_TRUE(View().IsOpen());
  EXPECT_THAT(server.Take<CSLevelGiftAward>(), SizeIs(0));  // The timer went with the claim.
  Flags({1, 0, 0});
  EXPECT_FALSE(View().IsOpen());
  LevelUp();
  EXPECT_FALSE(View().IsOpen());
}

// Its × closes it, and the gift is still claimed when the five seconds are up.
TEST_F(LevelGiftTest, TheCloseButtonClosesItAndTheClaimStillComes) {
  Flags({0, 0, 0});
  LevelUp();
  ui.FinishLoading(View());
  ASSERT_TRUE(View().IsOpen());
  EXPECT_TRUE(View().CanPlayerClose());
  Tap(View().ui.Get("btn_close_window"));
  EXPECT_FALSE(View().IsOpen());
  ui.RunFor(5);
  EXPECT_THAT(server.Take<CSLevelGiftAward>(), SizeIs(1));
}

// In the game the tutorial hears of a level after the main role's level event, and a step it starts at that
// level closes every window open before it: the popup comes after that.
TEST_F(LevelGiftTest, ATutorialStepStartedAtTheSameLevelDoesNotTakeThePopupAway) {
  Flags({0, 0, 0});
  GlobalEventSystem->Fire(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, 20);
  ViewManager::Instance->CloseAllViewInGuide();
  ui.RunFor(0.1);
  ui.FinishLoading(View());
  EXPECT_TRUE(View().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
