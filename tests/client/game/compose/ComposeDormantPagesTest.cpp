// The office badge and special-ring pages of the special-slot window, which nothing in the game opens: the
// test hook gives them their layout rows, and each is shown, driven and released.

#include <gmock/gmock.h>

#include "client/game/common/NodeName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/compose/ComposeCtrl.h"
#include "client/game/compose/ComposeView.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using namespace TabIndex;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Three chains of two rings. Hand 0 shows the first or the second chain, by profession, and hand 1
// the third; the codes the tests expect, 5, 6 and 7, follow this order. A ring's consume is the
// price of reaching it: with 3101 worn, the panel asks for the 100 in the entry of 3102.
constexpr std::string_view STOVE = R"({"SpecialRing": [
  [{"award": {"id": 3101}}, {"award": {"id": 3102}, "consume": [{"count": 100}]}],
  [{"award": {"id": 3111}}, {"award": {"id": 3112}, "consume": [{"count": 100}]}],
  [{"award": {"id": 3121}}, {"award": {"id": 3122}}]]})";
// Level 2 costs nothing, so its bar must not divide by zero.
constexpr std::string_view OFFICE = R"({"level_list": [
  {"jobs": {"1": {"name": "校尉", "attrs": [{"type": 9, "value": 5}]}}, "consume": {"count": 100}},
  {"jobs": {"1": {"name": "校尉", "attrs": [{"type": 9, "value": 8}]}}, "consume": {"count": 0}},
  {"jobs": {"1": {"name": "参军"}}, "consume": {"count": 300}},
  {"jobs": {"1": {"name": "参军"}}, "consume": {"count": 300}},
  {"jobs": {"1": {"name": "参军"}}, "consume": {"count": 300}},
  {"jobs": {"1": {"name": "司马"}}, "consume": {"count": 400}},
  {"jobs": {"1": {"name": "司马", "attrs": [{"type": 9, "value": 30}]}}, "consume": {"count": 400}}]})";

// Builds the window over fakes and the two tables above. Members are built in the order declared
// and ctrl comes last, so its window finds the UI, server, role and items in place and is
// destroyed before them.
class ComposeDormantPagesTest : public testing::Test {
 protected:
  ComposeDormantPagesTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    for (const auto& [id, name] : {std::pair{3101, "定身戒指"}, {3102, "二阶定身戒指"}, {3111, "护体戒指"},
                                   {3112, "二阶护体戒指"}, {3121, "复活戒指"}, {3122, "二阶复活戒指"}})
      items.Deliver(static_cast<uint16_t>(id), 1, name);
    // Has to run before the first Open: without the hook no layout row names these pages, as
    // ComposeLiveWindowTest checks.
    View().AddDormantPagesForTest();
  }
  // This body runs before the members are destroyed, so it catches errors logged during the test
  // but none from the teardown of ctrl.
  ~ComposeDormantPagesTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  ComposeView& View() { return ctrl.View(); }
  OfficePage& Office() { return View().GetOfficePage(); }
  RingPage& Ring() { return View().GetRingPage(); }
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Compose, page);
    ui.FinishLoading(View());
    ui.Step();
  }
  std::string Shown(std::string_view name) { return View().ui.Text(name).getString(); }
  std::vector<bool> Lit() {
    std::vector<bool> lit;
    for (int star = 1; star <= OfficePage::STAR_COUNT; ++star) lit.push_back(Office().IsStarLit(star));
    return lit;
  }
  // Hands count from 0, layouts from 1. Both layouts hold nodes of the same names, such as
  // btn_ring_up_2, so a lookup has to go through the panel.
  const NodeMap& Panel(int hand) { return View().ui[hand == 0 ? "layout_ring_1" : "layout_ring_2"]; }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeWorn worn;
  ComposeCtrl ctrl{ComposeTables::FromJson(*Json::Parse(STOVE), *Json::Parse(OFFICE), Json())};
};

TEST(OfficeStarsTest, StarsWithinAGrade) {
  // A grade spans five levels and its first has no star: level 5 gives 4, level 6 starts again at
  // 0 and level 10 gives 4. Level 0 has to give 0, where a plain (level - 1) % 5 would give -1 in
  // C++.
  const std::vector<std::pair<int, int>> cases{{0, 0}, {1, 0}, {2, 1}, {4, 3}, {5, 4}, {6, 0}, {7, 1}, {10, 4}};
  for (const auto& [level, stars] : cases) EXPECT_EQ(OfficePage::Stars(level), stars) << "level " << level;
}

TEST(ComposeLiveWindowTest, NothingInTheLiveWindowReachesTheDormantPages) {
  TestUi ui;
  FakeRole role;
  ComposeCtrl live{ComposeTables{}};
  const auto& rows = live.View().config_tab;
  EXPECT_TRUE(std::ranges::none_of(rows, [](const LayoutRow& row) {
    return std::ranges::find(row.tabs, compose_office) != row.tabs.end() ||
           std::ranges::find(row.tabs, compose_ring) != row.tabs.end();
  }));
}

TEST_F(ComposeDormantPagesTest, TheOfficeBadgeIsActivatedAndPaidWithHonour) {
  Open(compose_office);
  ASSERT_TRUE(Office().IsBuilt());
  EXPECT_TRUE(View().ui.Button("btn_gz_activate").isVisible());
  EXPECT_FALSE(View().ui.Button("btn_gz_upgrade").isVisible());
  EXPECT_EQ(View().OnGetUiNode(NodeName::ComposeOfficeActbtn).node, &View().ui.Button("btn_gz_activate"));
  Tap(View().ui.Button("btn_gz_activate"));
  EXPECT_THAT(server.Take<CSGovernmentPostReq>(), ElementsAre(Field(&CSGovernmentPostReq::information_id, 1)));

  // The price of leaving an office level sits in that level's own row, unlike a ring's: level 1
  // shows 100/100 from the first row of the table.
  role.attrs[OBJ_ATTR::ACTOR_HONER] = 100;
  role.SetAttr(OBJ_ATTR::ACTOR_OFFICE, 1);
  ui.Step();
  EXPECT_EQ(Shown("label_office_name"), "校尉官印(0星)");
  EXPECT_EQ(Shown("lbl_gz_prog"), "100/100");
  EXPECT_TRUE(View().ui.Button("btn_gz_upgrade").isEnabled());

  role.SetAttr(OBJ_ATTR::ACTOR_OFFICE, 2);
  ui.Step();
  EXPECT_EQ(Shown("label_office_name"), "校尉官印(1星)");
  EXPECT_THAT(Lit(), ElementsAre(true, false, false, false, false));
  EXPECT_DOUBLE_EQ(View().ui.Progress("prog9_gz").getPercent(), 0);  // A free step: an empty bar.
}

TEST_F(ComposeDormantPagesTest, TheTopLevelShowsFiveStarsAndNoFurtherStep) {
  role.attrs[OBJ_ATTR::ACTOR_OFFICE] = 5;
  Open(compose_office);
  EXPECT_THAT(Lit(), ElementsAre(true, true, true, true, false));
  // The table has seven rows, so 7 is the top. Stars(7) is 1, yet the top level shows all five;
  // with no next step, the button is disabled and the progress text hidden.
  role.SetAttr(OBJ_ATTR::ACTOR_OFFICE, 7);
  ui.Step();
  EXPECT_EQ(Shown("label_office_name"), "司马官印(5星)");
  EXPECT_THAT(Lit(), ElementsAre(true, true, true, true, true));
  EXPECT_FALSE(View().ui.Button("btn_gz_upgrade").isEnabled());
  EXPECT_FALSE(View().ui.Text("lbl_gz_prog").isVisible());
  EXPECT_EQ(Office().GetCell()->GetData<CellItem>()->office_level, 7);
}

TEST_F(ComposeDormantPagesTest, FallingStarsAreTimedAndStopWithTheRelease) {
  role.attrs[OBJ_ATTR::ACTOR_OFFICE] = 5;
  Open(compose_office);
  // Stars(6) is 0, so the four lit stars have to go, one at a time from the highest. Right after
  // the step all four still shine; at 0.25 seconds star 4 is out, at 0.45 star 3 as well.
  role.SetAttr(OBJ_ATTR::ACTOR_OFFICE, 6);  // A new grade: no star of its own yet.
  ui.Step();
  EXPECT_THAT(Lit(), ElementsAre(true, true, true, true, false));
  ui.RunFor(0.25);
  EXPECT_THAT(Lit(), ElementsAre(true, true, true, false, false));
  ASSERT_NE(Office().GetFallingStar(4), nullptr);
  ui.RunFor(0.2);
  EXPECT_THAT(Lit(), ElementsAre(true, true, false, false, false));
  // Released while two stars still wait: they do not fall on the next build.
  View().Close();
  // Released by hand, without waiting for a delay. The page object outlives its nodes, which is
  // why IsBuilt can still be asked.
  View().Release();
  EXPECT_FALSE(Office().IsBuilt());
  Open(compose_office);
  // At the earlier pace one second is ample for stars 2 and 1 to fall, had they stayed queued.
  ui.RunFor(1);
  EXPECT_EQ(Office().GetFallingStar(1), nullptr);
  EXPECT_EQ(Office().GetFallingStar(2), nullptr);
}

TEST_F(ComposeDormantPagesTest, TheRingPageShowsEachHandsChainAndSendsItsRingsCode) {
  Open(compose_ring);
  ASSERT_TRUE(Ring().IsBuilt());
  // With no ring worn the panel still names the chain's first ring as the current one and the
  // second as the next.
  EXPECT_EQ(Panel(0).Text("label_onering_name").getString(), "定身戒指");
  EXPECT_EQ(Panel(0).Text("label_cur_ring").getString(), "定身戒指");
  EXPECT_EQ(Panel(0).Text("label_next_ring").getString(), "二阶定身戒指");
  EXPECT_EQ(Ring().GetCell(1)->GetData<CellItem>()->item_id, 3121);
  EXPECT_TRUE(Panel(0).Button("btn_ring_up_2").isEnabled());  // The first ring costs nothing.
  Tap(Panel(0).Button("btn_ring_up_2"));
  Tap(Panel(1).Button("btn_ring_up_2"));
  EXPECT_THAT(server.Take<CSForgingEquipReq>(),
              ElementsAre(Field(&CSForgingEquipReq::equip_type, 5), Field(&CSForgingEquipReq::equip_type, 7)));

  // Slot 15 feeds panel 0 and slot 16 panel 1. From 3101 the next ring costs 100, while 3122 ends
  // its chain, so panel 1 has no price to show.
  worn.Wear(15, ItemRecord{.item_id = 3101});
  worn.Wear(16, ItemRecord{.item_id = 3122});
  ui.Step();
  EXPECT_EQ(Panel(0).Text("label_up_ring_cost").getColor(), COLOR3B::COLOR_FF3934);  // 100 of nothing held.
  EXPECT_FALSE(Panel(0).Button("btn_ring_up_2").isEnabled());
  EXPECT_EQ(Panel(1).Text("label_next_ring").getString(), "已满级");
  EXPECT_FALSE(Panel(1).Text("label_up_ring_cost").isVisible());
  EXPECT_FALSE(Panel(1).Button("btn_ring_up_2").isEnabled());
}

TEST_F(ComposeDormantPagesTest, TheOtherProfessionsSeeTheProtectionRing) {
  // Profession 1 gets the first chain and profession 3 the second, so hand 0 now names ring 3111
  // and sends 6 instead of 5.
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 3;
  Open(compose_ring);
  EXPECT_EQ(Panel(0).Text("label_onering_name").getString(), "护体戒指");
  Ring().OnClickRingUp(0);
  EXPECT_THAT(server.Take<CSForgingEquipReq>(), ElementsAre(Field(&CSForgingEquipReq::equip_type, 6)));
}

}  // namespace
}  // namespace ostrel::test
