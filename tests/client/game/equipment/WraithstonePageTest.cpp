/*
 * Drives the equipment window's wraithstone page through fakes for the server, role, items, bag,
 * worn pieces and tower. The fixture builds both controllers on small tables and opens the window
 * at a chosen tab. Page tests then click locations or push server messages and step the UI before
 * reading what the page shows. The last test opens no window and calls the static colour rule
 * directly on the worn piece and the stone's conditions.
 */
#include "client/game/equipment/view/WraithstonePage.h"

#include <gmock/gmock.h>

#include "EquipTablesFixture.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/wraithstone/WraithstoneCtrl.h"
#include "client/ports/TowerPort.h"
#include "engine/base/Json.h"
#include "engine/widgets/XLayout.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

constexpr int STONE = 4101;  // Kind 1, level 1, used from level 40.

class FakeTower : public TowerPort {
 public:
  int GetMaxTowerFloor() const override { return floor; }

  // Starts at 0, which opens location 1 (floor 0) and leaves location 2 (floor 3) locked under the
  // fixture's config.
  int floor = 0;

 private:
  Binding binding_{*this};
};

class WraithstonePageTest : public testing::Test {
 protected:
  // The body runs after the members are built, so the role and items are filled in when both
  // controllers already exist.
  WraithstonePageTest() {
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 80;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    ItemConfigRecord& stone = items.Deliver(STONE, 1, "防御灵石");
    stone.type = 105;
    stone.conds = {{UseCondition::ucLevel, 40}};
    WithConds(items.Deliver(228, 3, "头盔"), 3, 50, 0);
    WithConds(items.Deliver(229, 3, "新手盔"), 3, 20, 0);
  }

  EquipmentView& View() { return static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment)); }
  WraithstonePage& Page() { return static_cast<WraithstonePage&>(*View().GetPage(TabIndex::equipment_wraithstone)); }
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Equipment, page);
    ui.FinishLoading(View());
    ui.Step();
  }

  // Members are built in this order and destroyed in reverse, so the fakes are there before the
  // two controllers and outlive them.
  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  FakeTower tower;
  EquipmentCtrl ctrl{EquipTables(SmallTables()), MakeEquipmentView};
  WraithstoneCtrl stones{WraithstoneConfig::Read(*Json::Parse(R"({"openHoleConds": [{"towerFloor": 0}, {"towerFloor": 3}]})"),
                                                 *Json::Parse(R"({"4101": {"type": 1, "level": 1}})"), Json(), Json())};
};

TEST_F(WraithstonePageTest, ALockedLocationOnlyTellsItsFloorUntilTheTowerOpensIt) {
  Open(TabIndex::equipment_wraithstone);
  EXPECT_EQ(Page().GetChosenLocation(), 1);
  EXPECT_TRUE(Page().GetLocationCell(2)->IsLocked());
  EXPECT_FALSE(Page().GetLocationCell(5)->GetView()->isVisible());  // The decoration.
  Page().OnClickLocation(2);
  EXPECT_EQ(Page().GetChosenLocation(), 1);
  ui.Step();
  EXPECT_THAT(notices.Shown(), testing::Contains(testing::HasSubstr("第3层")));
  // No event or UI step follows this change, so the click itself has to read the floor again.
  // Reaching 3 exactly is enough.
  tower.floor = 3;
  Page().OnClickLocation(2);
  EXPECT_EQ(Page().GetChosenLocation(), 2);
}

TEST_F(WraithstonePageTest, TheHintOpensTheShopWhenThePageIsNextShownAndAnyOtherRefreshClosesIt) {
  // Another tab is opened first so that the hint arrives while the wraithstone page is not
  // showing.
  Open(TabIndex::equipment_qianghua);
  server.Push(SCGetWraithstonUpgradeHint{});
  ui.Step();
  Open(TabIndex::equipment_wraithstone);
  ui.RunFor(0.2);
  EXPECT_TRUE(Page().IsShopShown());
  SCGetWraithstonList list;
  for (uint8_t location = 0; location <= 10; ++location) list.wraithston_list.push_back({.location = location});
  server.Push(list);
  SCGetWraithstonPick pick;
  // Positions in the message count from 0 and the page's holes from 1: the first entry of
  // stone_solt ends up in GetHoleCell(1).
  pick.posIndex = 0;
  pick.stone_solt = {STONE, 0, 0, 0, 0, 0};
  server.Push(pick);
  ui.RunFor(0.2);
  EXPECT_FALSE(Page().IsShopShown());
  EXPECT_NE(Page().GetHoleCell(1)->GetData().As<CellItem>(), nullptr);
}

TEST_F(WraithstonePageTest, AnInlaidStoneIsInColourWhenTheWornPieceMeetsOneOfItsConditions) {
  EXPECT_TRUE(WraithstonePage::isWraithstoneCellGray(0, STONE));  // Nothing worn.
  worn.worn[0] = {.series = {1}, .item_id = 229};
  EXPECT_TRUE(WraithstonePage::isWraithstoneCellGray(0, STONE));  // Level 20 below the stone's 40.
  worn.worn[0] = {.series = {1}, .item_id = 228};
  EXPECT_FALSE(WraithstonePage::isWraithstoneCellGray(0, STONE));
  items.configs[STONE].conds = {{UseCondition::ucLevel, 1}};
  EXPECT_TRUE(WraithstonePage::isWraithstoneCellGray(0, STONE));  // A level condition of 1 counts for nothing.
  // Unlike the level condition of 1 above, a ucMinCircle condition of 0 does count, and the worn
  // piece meets it.
  items.configs[STONE].conds = {{UseCondition::ucMinCircle, 0}};
  EXPECT_FALSE(WraithstonePage::isWraithstoneCellGray(0, STONE));
}

}  // namespace
}  // namespace ostrel::test
