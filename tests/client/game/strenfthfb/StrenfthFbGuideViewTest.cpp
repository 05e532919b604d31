/*
 * Drives the guide panel through the controller that owns it, with fakes for the scene, the role
 * and the server. A scene change decides whether the panel is open; the bag, the profession and
 * the buff list then decide what its two rows show. Taps on the rows are checked by the requests
 * that reach the fake server or by the purchase popup. Tests of the panel must change the scene
 * first, since that is what opens it and gives the rows their data. The first two tests need none
 * of this and check static helpers alone.
 */
#include "client/game/strenfthfb/StrenfthFbGuideView.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/SceneEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/role/RoleData.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/popups/QuickBuy.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/records/SceneRecords.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// The two MAGE values belong to base profession 2, which the fixture's role has, and the two
// COMMON values to the second row.
constexpr int COMMON_ITEM = 557, MAGE_ITEM = 545, MAGE_BUFF = 10, COMMON_BUFF = 60;

// Scene port whose answer a test sets by hand. The binding is declared after the number, so the
// number already has its value when the object is bound.
class FakeScene : public ScenePort {
 public:
  int GetSceneId() const override { return scene_id; }
  int scene_id = 1;
  Binding binding{*this};
};

// Professions 0 and 7 have no item of their own, so the first row is empty for them, while the
// second is filled for all five cases.
TEST(StrenfthFbGuideRowsTest, RowOneIsTheProfessionsItemAndRowTwoTheCommonOne) {
  const struct {
    int base_prof;
    std::optional<int> first;
  } cases[] = {{1, 541}, {2, 545}, {3, 547}, {0, std::nullopt}, {7, std::nullopt}};
  for (const auto& c : cases) {
    const auto rows = StrenfthFbGuideView::RowItems(c.base_prof);
    // Turns the optional row into an optional id, so an empty row compares with nullopt instead of
    // being dereferenced.
    EXPECT_EQ(rows[0] ? std::optional(rows[0]->item_id) : std::nullopt, c.first) << c.base_prof;
    ASSERT_TRUE(rows[1]) << c.base_prof;
    EXPECT_EQ(rows[1]->item_id, COMMON_ITEM);
  }
}

// The end is the arrival plus the duration: 10 + 120 = 130. There is no end for an untimed type,
// even with a duration of 500, for a duration of 0, or for an id that is not in the list.
TEST(StrenfthFbGuideRowsTest, OnlyABuffThatRunsOutHasAnEndTime) {
  BuffEntry timed{.effect_id = MAGE_BUFF, .buff_time = {120}, .arrived_at = 10};
  BuffEntry untimed{.effect_id = COMMON_BUFF, .buff_type = BuffEntry::UNTIMED_TYPE, .buff_time = {500}};
  BuffEntry endless{.effect_id = 9, .buff_time = {0}};
  const std::vector<BuffEntry> buffs{timed, untimed, endless};
  EXPECT_EQ(StrenfthFbGuideView::BuffEndTime(buffs, MAGE_BUFF), 130);
  EXPECT_FALSE(StrenfthFbGuideView::BuffEndTime(buffs, COMMON_BUFF));
  EXPECT_FALSE(StrenfthFbGuideView::BuffEndTime(buffs, 9));
  EXPECT_FALSE(StrenfthFbGuideView::BuffEndTime(buffs, 11));
}

class StrenfthFbGuideViewTest : public testing::Test {
 protected:
  StrenfthFbGuideViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
    role_data.SetAttr(OBJ_ATTR::ACTOR_PROF, 12);  // Base profession 2, the mage, at its first stage.
    items.SetDataList({{.series = {7}, .item_id = COMMON_ITEM, .num = 3}});
  }
  // The number is set before the event fires, so a handler that asks the port gets the new scene.
  // Loading is then finished and a step run, so the checks that follow see a panel that has
  // settled.
  void ChangeScene(int scene_id) {
    scene.scene_id = scene_id;
    GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
    ui.FinishLoading(Panel());
    ui.Step();
  }
  StrenfthFbGuideView& Panel() { return ctrl.GuideView(); }
  StrenfthFbGuideRender& Row(int row) { return *Panel().Row(row); }
  std::string Label(int row, std::string_view name) { return Row(row).ui.Text(name).getString(); }
  // Dating the arrival at the present makes the buff end `seconds` from now. The entry goes
  // straight into the list and no event is fired, so a label can follow it no sooner than the next
  // tick.
  void AddBuff(int buff_id, int seconds) {
    role_data.role_vo.buff_list.push_back(
        {.effect_id = static_cast<uint16_t>(buff_id), .buff_time = {seconds}, .arrived_at = Status.NowTime});
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeScene scene;
  FakeRole role;
  GameVoManager records;
  RoleData role_data{records};
  ItemData items{ItemData::Requests{}};
  OwnedView<QuickBuy> quick_buy;
  // Declared last, so it is built after the records, bag and fakes above and destroyed before
  // them. Keep that order when adding members.
  StrenfthFbCtrl ctrl{ChallengeFubenCfg{}};
};

TEST_F(StrenfthFbGuideViewTest, TheChallengesSceneOpensThePanelAndAnyOtherClosesIt) {
  ChangeScene(StrenfthFbCtrl::SCENE_ID);
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_TRUE(Panel().IsTicking());
  EXPECT_EQ(Panel().GetLocalZOrder(), StrenfthFbGuideView::LAYER);
  ChangeScene(StrenfthFbCtrl::SCENE_ID);  // Staying in it keeps it open.
  EXPECT_TRUE(Panel().IsOpen());
  ChangeScene(3);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(Panel().IsTicking());
}

TEST_F(StrenfthFbGuideViewTest, EachRowNamesItsBuffCountsItsItemAndUsesOrBuysIt) {
  ChangeScene(StrenfthFbCtrl::SCENE_ID);
  // Row data is dereferenced here, which needs the scene change above. The language index used for
  // the names below is the base profession, 2, for the first row and 0 for the common one.
  ASSERT_EQ(Row(1).Data()->item_id, MAGE_ITEM);
  ASSERT_EQ(Row(2).Data()->item_id, COMMON_ITEM);
  EXPECT_EQ(Label(1, "lbl_name"),
            Language::Format("StrenfthFb", "ItemText", Language::Text("StrenfthFb", "ItemName", 2)));
  EXPECT_EQ(Label(2, "lbl_name"),
            Language::Format("StrenfthFb", "ItemText", Language::Text("StrenfthFb", "ItemName", 0)));

  // None held: 0, grey, deaf, and a use sends nothing.
  EXPECT_EQ(Label(1, "lbl_count"), "0");
  EXPECT_TRUE(Row(1).ui.Image("img_item").isGrey());
  EXPECT_FALSE(Row(1).ui.Image("img_item").isTouchEnabled());
  Row(1).OnClickUse();
  EXPECT_TRUE(server.Take<CSUseItemReq>().empty());

  EXPECT_EQ(Label(2, "lbl_count"), "3");
  EXPECT_FALSE(Row(2).ui.Image("img_item").isGrey());
  // A click uses one item, not the stack: three are held, and the request carries the stack's
  // series with a count of 1.
  Row(2).OnClickUse();
  EXPECT_THAT(server.Take<CSUseItemReq>(),
              ElementsAre(AllOf(Field(&CSUseItemReq::series, Identity{7}), Field(&CSUseItemReq::num, 1u))));

  Row(1).OnClickBuy();  // Buying needs none held.
  EXPECT_TRUE(quick_buy.IsOpen());
}

TEST_F(StrenfthFbGuideViewTest, ABagChangeOfAGuideItemRefreshesTheRows) {
  ChangeScene(StrenfthFbCtrl::SCENE_ID);
  // The new stack arrives while the panel is open. The short run gives the refresh time to happen
  // before the labels are read.
  items.AddOneItem({.series = {8}, .item_id = MAGE_ITEM, .num = 2}, ItemGetType::ScenePickup);
  ui.RunFor(0.1);
  EXPECT_EQ(Label(1, "lbl_count"), "2");
  EXPECT_FALSE(Row(1).ui.Image("img_item").isGrey());
  EXPECT_TRUE(Row(1).ui.Image("img_item").isTouchEnabled());
}

TEST_F(StrenfthFbGuideViewTest, TheTimeLabelCountsTheBuffDownAndKeepsItsTextWithoutIt) {
  ChangeScene(StrenfthFbCtrl::SCENE_ID);
  // 3725 seconds are 1 × 3600 + 2 × 60 + 5, hence 01:02:05.
  AddBuff(MAGE_BUFF, 3725);
  Panel().Tick();
  EXPECT_EQ(Label(1, "lbl_time"), "01:02:05");
  ui.RunFor(1.1);  // The timer ticks by itself.
  EXPECT_EQ(Label(1, "lbl_time"), "01:02:04");
  EXPECT_EQ(Label(2, "lbl_time"), "");  // No buff yet: left as it was.

  // Row 1 loses its buff and keeps the last text it had, while row 2 gains one of two seconds.
  // After 4.1 seconds that buff is over by about two, and the label stands at zero instead of
  // going negative.
  role_data.role_vo.buff_list.clear();
  AddBuff(COMMON_BUFF, 2);
  ui.RunFor(4.1);
  EXPECT_EQ(Label(2, "lbl_time"), "00:00:00");  // Past its end.
  EXPECT_EQ(Label(1, "lbl_time"), "01:02:04");  // The buff is gone: unchanged.
}

// The panel starts expanded with the arrow flipped. The first click hides the rows and turns the
// arrow back, and the second shows the rows again.
TEST_F(StrenfthFbGuideViewTest, TheToggleFoldsTheRowsAndTurnsItsArrow) {
  ChangeScene(StrenfthFbCtrl::SCENE_ID);
  EXPECT_TRUE(Panel().IsExpanded());
  EXPECT_TRUE(Panel().ui.Image("img_toggle").isFlippedY());
  Panel().OnClickToggle();
  EXPECT_FALSE(Panel().ui.Layout("layout_guide_rows").isVisible());
  EXPECT_FALSE(Panel().ui.Image("img_toggle").isFlippedY());
  Panel().OnClickToggle();
  EXPECT_TRUE(Panel().ui.Layout("layout_guide_rows").isVisible());
}

}  // namespace
}  // namespace ostrel::test
