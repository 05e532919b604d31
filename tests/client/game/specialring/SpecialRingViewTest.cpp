/*
 * Opens the real ring window through its controller and the view manager, over fake role, bag,
 * equipment, items and server. The role starts with exactly the cost of the first ring; a test
 * then changes the worn ring or the amounts and reads the labels, lists and buttons. A tap is
 * checked by the request that reaches the server. The window takes its frames from the test, so it
 * has to be loaded and stepped before its contents are read.
 */
#include "client/game/specialring/SpecialRingView.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/specialring/SpecialRingCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int MATERIAL = SpecialRingConfig::MATERIAL_ITEM_ID;
constexpr int HP = 5;

class SpecialRingViewTest : public testing::Test {
 protected:
  SpecialRingViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 70;
    role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 10000;
    bag.items[3] = {.item_id = MATERIAL, .num = 2};
    // Item details come from the fake store, and each ring has one attribute that grows by 100 per
    // ring: 1177 has 100, 1179 has 300. One attribute per ring is why the attribute lists hold a
    // single line.
    for (int ring = 1177; ring <= 1192; ++ring) {
      items.Deliver(ring, 1, "复活戒指" + std::to_string(ring)).attr_list = {{HP, 100 * (ring - 1176)}};
    }
  }
  // Makes an unexpected error in the log fail whichever test caused it. The body runs before the
  // members are destroyed, so ui.log can still be read.
  ~SpecialRingViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  SpecialRingView& View() { return ctrl.View(); }
  // Loading must be finished before the step, which gives the window a frame to fill its widgets.
  void Open(int tab = TabIndex::special_ring_fuhuo) {
    ViewManager::Instance->Open(ViewName::SpecialRing, tab);
    ui.FinishLoading(View());
    ui.Step();
  }
  std::string Shown(std::string_view name) { return TextOf(View().ui.Get(name)); }
  std::vector<int> ListedIndexes() {
    std::vector<int> indexes;
    for (RingCellRender* item : View().RingList()->GetAllItems()) indexes.push_back(item->Data()->row.index);
    return indexes;
  }
  std::vector<std::string> Attrs(ListOf<RingAttrItem>* list) {
    std::vector<std::string> lines;
    for (RingAttrItem* item : list->GetAllItems()) lines.push_back(TextOf(item->ui.Get("lbl_attr_name")));
    return lines;
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  // Declared last, so the controller is built after the fakes and destroyed before them.
  SpecialRingCtrl ctrl;
};

TEST_F(SpecialRingViewTest, AnEmptySlotOffersActivationWithTheFirstRingsCost) {
  Open();
  // The button can be null, as the check in the next test allows for, so this has to stop the test
  // before the pointer is used.
  ASSERT_NE(View().ActivateButton(), nullptr);
  EXPECT_TRUE(View().ActivateButton()->isVisible());
  EXPECT_FALSE(View().ui.Button("btn_upgrade").isVisible());
  EXPECT_EQ(Shown("lbl_currLevel"), "70");
  EXPECT_EQ(Shown("lbl_roleLevel"), "70");
  EXPECT_EQ(Shown("lbl_needGold"), "10000");
  EXPECT_EQ(Shown("lbl_needCost"), "2");
  EXPECT_EQ(Shown("lbl_has_stock"), "2");
  const std::vector<std::string> next = Attrs(View().NextAttrList());
  ASSERT_EQ(next.size(), 1U);
  const std::vector<std::string> now = Attrs(View().AttrList());
  ASSERT_EQ(now.size(), 1U);
  // Cuts the line at its last full-width colon to compare the value alone. If the line had no
  // colon, substr would throw, as rfind would return npos.
  EXPECT_EQ(now[0].substr(now[0].rfind("：")), "：0");  // The first ring's names with the value 0.
  EXPECT_THAT(ListedIndexes(), ElementsAre(1001, 2001, 3001, 4001));

  Tap(View().ActivateButton());
  EXPECT_THAT(server.Take<CSSpecialRingUpLevel>(), ElementsAre(Field(&CSSpecialRingUpLevel::viewType, 1)));
}

TEST_F(SpecialRingViewTest, TheListShowsTheStagesAroundTheWornRing) {
  struct Case {
    int ring;
    std::vector<int> listed;
    int lit_first;
  };
  // Ring 1179 is row 1003, which lights 3 stars. Ring 1182 is row 2001, so the first line becomes
  // 1005, the full end of stage 1, with 5.
  for (const Case& c : {Case{1179, {1003, 2001, 3001, 4001}, 3}, Case{1182, {1005, 2001, 3001, 4001}, 5}}) {
    worn.Wear(15, ItemRecord{.item_id = static_cast<uint16_t>(c.ring)});
    Open();
    EXPECT_THAT(ListedIndexes(), testing::ElementsAreArray(c.listed)) << c.ring;
    // GetItemAt counts from 1. Item 3 is row 3001 in both cases, a stage above the worn ring,
    // hence no stars.
    EXPECT_EQ(View().RingList()->GetItemAt(1)->LitStars(), c.lit_first) << c.ring;
    EXPECT_EQ(View().RingList()->GetItemAt(3)->LitStars(), 0) << c.ring;
    // With a ring worn, the activation button may be hidden or not exist at all; both are
    // accepted.
    EXPECT_FALSE(View().ActivateButton() != nullptr && View().ActivateButton()->isVisible());
    View().Close();
    ui.Step();
  }
}

TEST_F(SpecialRingViewTest, AShortfallIsRedButTheButtonStaysUsable) {
  worn.Wear(15, ItemRecord{.item_id = 1177});  // The next step costs 20000 bound coins and 8 material.
  Open();
  EXPECT_EQ(Shown("lbl_needGold"), "20000");
  // The role has 10000 of the 20000 coins, so the price turns red, while the level is sufficient
  // and keeps its normal colour.
  EXPECT_EQ(View().ui.Text("lbl_needGold").getColor(), COLOR3B::COLOR_FF3934);
  EXPECT_EQ(View().ui.Text("lbl_currLevel").getColor(), COLOR3B::COLOR_FFF7D8);
  XButton& upgrade = View().ui.Button("btn_upgrade");
  EXPECT_TRUE(upgrade.isVisible());
  EXPECT_TRUE(upgrade.isEnabled());
  // The window does not hold the request back when coins are short; the tap still sends it.
  Tap(upgrade);
  EXPECT_THAT(server.Take<CSSpecialRingUpLevel>(), ElementsAre(Field(&CSSpecialRingUpLevel::viewType, 1)));
}

TEST_F(SpecialRingViewTest, ARingMissingFromItsChainShowsAsTheTopAndRemindsNothing) {
  worn.Wear(15, ItemRecord{.item_id = 4321});
  // Written straight into the bag; the coin change that follows causes the recount. Both amounts
  // are large, so the 0 comes from the unknown ring and not from a shortage.
  bag.items[3].num = 999;
  role.SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 1e7);
  EXPECT_EQ(ctrl.Data().GetRemindNum("SpecialRing1"), 0);
  Open();
  EXPECT_FALSE(View().ui.Button("btn_upgrade").isVisible());
  // The top of a chain has no next step, so the price is empty and the list of next attributes has
  // no lines.
  EXPECT_EQ(Shown("lbl_needGold"), "");
  EXPECT_THAT(Attrs(View().NextAttrList()), IsEmpty());
  const std::vector<int> listed = ListedIndexes();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.back() % 1000, 5);  // The last stage's own top row.
}

TEST_F(SpecialRingViewTest, TheSecondTabSendsTheRightSlotAndAWearingPlaysTheActivationEffect) {
  Open(TabIndex::special_ring_mabi);
  EXPECT_EQ(View().ShownType(), 3);  // Profession 2 wears the protection ring.
  Tap(View().ActivateButton());
  // The request carries the slot, 2, and not the ring type, which is 3 on this tab.
  EXPECT_THAT(server.Take<CSSpecialRingUpLevel>(), ElementsAre(Field(&CSSpecialRingUpLevel::viewType, 2)));

  // Position 16 belongs to the second slot, as 15 does to the first. The step gives the open
  // window a frame to react to the new ring before its effect and button are checked.
  worn.Wear(16, ItemRecord{.item_id = 1127});
  ui.Step();
  ASSERT_NE(View().Effect(), nullptr);
  EXPECT_FALSE(View().ActivateButton()->isVisible());
}

}  // namespace
}  // namespace ostrel::test
