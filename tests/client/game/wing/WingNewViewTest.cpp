/*
 * Drives the wing window and its controller against a fake server, with a small hand-built table
 * in place of the packaged one. A test opens the window, pushes the level and experience as a
 * server answer, taps buttons, and then reads the widgets and the requests that went out. Requests
 * are removed as they are read, so each check sees only what was sent since the one before.
 */
#include "client/game/wing/WingNewView.h"

#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/wing/WingNewCtrl.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int FEATHER = 6101;

// The answers to opening and to upgrading carry the same two fields, so one helper builds either
// message.
template <class M>
M Wings(int level, int exp) {
  M message;
  message.wing_level = level;
  message.wing_exp = exp;
  return message;
}

// Levels 1 to 15 have no gap and level 20 stands apart, so 15 has no next level and serves as the
// highest. Levels 1 and 2 share form 1, the others up to 15 have form 2, and each of them needs 10
// experience and 5 feathers.
WingTable Table() {
  WingTable table;
  for (int level = 1; level <= 16; ++level) {
    table.Levels[level] = {.wingId = level <= 2 ? 1 : 2,
                           .attr = {{.type = 5, .value = 100.0 * level}},
                           .star = level == 1 ? 1 : 10,
                           .times = 10,
                           .material_id = FEATHER,
                           .material_count = 5,
                           .money = 20};
  }
  table.Levels.erase(16);
  table.Levels[20] = {.wingId = 3, .times = 0, .material_id = FEATHER, .material_count = 5};  // A faulty row.
  table.initPro = {{.type = 5, .value = 0}};
  return table;
}

// The first array entry becomes key 1, not 0. The second has no wingId and is dropped, which
// leaves one level.
TEST(WingTableTest, ReadsLevelsFromOneAndSkipsALevelWithoutAForm) {
  const WingTable table = WingTable::Read(*Json::Parse(R"({"Levels": [
      {"wingId": 1, "times": 6, "materials": {"itemId": 6101, "count": 5}, "money": 20, "attr": [{"type": 5, "value": 3}]},
      {"times": 7}], "initPro": [{"type": 5, "value": 0}]})"));
  ASSERT_THAT(table.Levels, SizeIs(1));
  EXPECT_EQ(table.Levels.at(1).material_count, 5);
  EXPECT_EQ(table.Levels.at(1).attr.front().value, 3);
  EXPECT_THAT(table.initPro, SizeIs(1));
}

class WingNewViewTest : public test::LoginRig {
 protected:
  WingNewViewTest() {
    Connect();
    RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_PROF, 1);
  }
  // Every test also fails on a logged error. The destructor body runs before the members are
  // destroyed, so this covers the test itself and not their teardown.
  ~WingNewViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  WingNewView& View() { return wing_.View(); }
  // Opening sends one CSWingViewOpen, and taking it here keeps it out of later checks. The level
  // is known only once the answer is pushed, so the time that follows lets the window show it.
  void Open(int level, int exp) {
    ViewManager::Instance->Open(ViewName::WingNew);
    ui.FinishLoading(View());
    ui.Step();
    EXPECT_THAT(server.Take<CSWingViewOpen>(), SizeIs(1));
    server.Push(Wings<SCWingViewOpen>(level, exp));
    ui.RunFor(0.2);
  }
  // The pushed list replaces the bag: Feathers(4) after Feathers(5) leaves 4, not 9, and the
  // remind test depends on that.
  void Feathers(int count) {
    server.Push(
        SCRoleBagItemList{.item_list = {ItemRecord{.series = {1}, .item_id = FEATHER, .num = count}}});
    ui.Step();
  }
  // Gives the usGold of each upgrade request since the last call: 0 without ingots, 1 when they
  // pay for missing materials.
  std::vector<int> Fed() {
    std::vector<int> sent;
    for (const CSWingUpgrade& request : server.Take<CSWingUpgrade>()) sent.push_back(request.usGold);
    return sent;
  }
  int Remind() {
    wing_.DoRemind();
    return RemindManager::Instance->GetRemind(RemindName::Wing);
  }

  RoleCtrl role_ctrl_;
  BagCtrl bag_;
  WingNewCtrl wing_{Table()};
};

TEST_F(WingNewViewTest, BeforeActivationTheActivateButtonAsksAndTheNextSideShowsLevelOne) {
  Open(0, 0);
  EXPECT_TRUE(View().ui.Button("btn_active").isVisible());
  EXPECT_FALSE(View().ui.Layout("layout_up_view").isVisible());
  EXPECT_THAT(View().GetCurList()->GetDataList(), SizeIs(1));  // The rows before activation.
  EXPECT_TRUE(View().ui.Image("img_next_name").isVisible());
  // Activation goes out as an ordinary upgrade request, so Fed() sees it too.
  test::Tap(&View().ui.Get("btn_active"));
  EXPECT_THAT(Fed(), ElementsAre(0));
  EXPECT_EQ(Remind(), 0);
}

TEST_F(WingNewViewTest, TheExperienceShowsTenfoldAndALevelWithoutExperienceLeavesTheBarEmpty) {
  Open(3, 4);
  EXPECT_EQ(test::TextOf(View().ui.Get("lbl_wing_exp")), "经验：40");
  // Level 20 needs 0 experience, so there is no ratio to show for the 5: the percent stays 0 while
  // the label still reads 50.
  server.Push(Wings<SCWingViewOpen>(20, 5));
  ui.RunFor(1.5);
  EXPECT_EQ(test::TextOf(View().ui.Get("lbl_wing_exp")), "经验：50");
  EXPECT_DOUBLE_EQ(View().GetExpPercent(), 0);
}

TEST_F(WingNewViewTest, TheTutorialFindsTheActivateButton) {
  Open(0, 0);
  EXPECT_EQ(View().OnGetUiNode("WingActbtn").node, View().ui.Find<XButton>("btn_active"));
}

TEST_F(WingNewViewTest, MissingMaterialsArePaidWithIngotsOnlyWhenTheBoxIsTickedAndTheIngotsSuffice) {
  Feathers(3);
  Open(1, 0);
  test::Tap(&View().ui.Get("btn_upgrade"));
  EXPECT_THAT(Fed(), IsEmpty());  // No box: the materials error.
  View().SetUseGold(true);
  // Level 1 wants 5 feathers and the bag has 3. One ingot short of the price sends nothing, and
  // the exact price below does, which fixes the limit from both sides.
  RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_GOLD, 39);
  test::Tap(&View().ui.Get("btn_upgrade"));
  EXPECT_THAT(Fed(), IsEmpty());
  RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_GOLD, 40);  // Two feathers at 20.
  test::Tap(&View().ui.Get("btn_upgrade"));
  EXPECT_THAT(Fed(), ElementsAre(1));
}

TEST_F(WingNewViewTest, AFullLevelIsFedWithoutMaterialsAndTheChainStopsAtANewLevel) {
  // 10 experience fills level 1, whose row asks for 10. The bag was never given feathers, so a
  // request here shows that a full level skips the materials check.
  Open(1, 10);
  View().StarAuto();
  EXPECT_THAT(Fed(), ElementsAre(0));
  server.Push(Wings<SCWingUpgrade>(1, 10));
  ui.RunFor(0.5);  // The next step follows 0.4 s later.
  EXPECT_THAT(Fed(), ElementsAre(0));
  EXPECT_TRUE(View().IsAuto());
  // The new level ends the chain although level 2 is not the highest.
  server.Push(Wings<SCWingUpgrade>(2, 0));
  ui.RunFor(0.5);
  EXPECT_FALSE(View().IsAuto());
  EXPECT_THAT(Fed(), IsEmpty());
}

TEST_F(WingNewViewTest, StarsAndTheHighestLevel) {
  Open(1, 0);
  EXPECT_TRUE(View().ui.Layout("layout_star").isVisible());
  EXPECT_FALSE(View().ui.Image("img_star_1").isVisible());  // A star of 1 shows none.
  // Level 15 has a star of 10 and no successor: the next name disappears, yet the next list still
  // holds one row.
  server.Push(Wings<SCWingUpgrade>(15, 0));
  ui.RunFor(0.2);
  EXPECT_TRUE(View().ui.Image("img_star_9").isVisible());  // A star of 10 shows all nine.
  EXPECT_FALSE(View().ui.Image("img_next_name").isVisible());
  ASSERT_THAT(View().GetNextList()->GetDataList(), SizeIs(1));
}

TEST_F(WingNewViewTest, TheCloseButtonIsFreeToTapAndClosesTheWindow) {
  Open(1, 0);
  const Node& close = View().ui.Get("btn_close_window");
  // Checked before the tap, so that a node lying over the button is reported as such and not as a
  // window that fails to close.
  ASSERT_TRUE(test::IsReachable(close));
  test::Tap(close);
  ui.RunFor(0.1);
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(WingNewViewTest, TheRemindNeedsTheMaterialsAndIsOffAtTheHighestLevel) {
  // The window stays closed here: the controller takes the level from the message by itself.
  server.Push(Wings<SCWingViewOpen>(3, 0));
  Feathers(5);
  EXPECT_EQ(Remind(), 1);
  Feathers(4);
  EXPECT_EQ(Remind(), 0);
  // 9 feathers would cover the cost of 5, so the 0 that follows comes from the level alone.
  Feathers(9);
  server.Push(Wings<SCWingViewOpen>(15, 0));
  EXPECT_EQ(Remind(), 0);
}

}  // namespace
}  // namespace ostrel
