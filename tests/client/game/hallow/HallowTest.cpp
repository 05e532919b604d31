/*
 * Checks the synthesis and bamboo hat window from its data rules up to its buttons, using two
 * small tables written here instead of the real configuration. Data tests ask the controller
 * directly for entries, rows and red dots. Page tests open the window through the view manager,
 * change the bag or the worn hat, and let the interface run so the page can refresh. Item ids and
 * amounts are chosen so that one unit of material more or less changes the result, so a change to
 * either table shifts the numbers expected throughout.
 */
#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/hallow/HallowCtrl.h"
#include "client/game/hallow/HallowView.h"
#include "client/game/other/OtherData.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// The material ids must match those written in the two tables below, where they are spelled out as
// plain numbers.
constexpr int WEAPON_STUFF = 90, ARMOUR_STUFF = 91, HAT_STUFF = 95;
constexpr int HAT = HallowData::BAMBOO_HAT_POSITION;

// Group 5: weapons 11..15 (key k is item 10 + k, k stuff needed), entry 4 of another type (no rows), entry 5
// from day 3. Group 6: armour 21 (sex 0, type 9: its rows count all the same) and 22 (sex 1). Group 7 one
// accessory.
EquipSynthesisConfig SmallSynthesis() {
  std::string weapons;
  // Key 3, for example, becomes type 3 and item 13, takes three of material 90 and is open from
  // day 0. Key 4 gets type 1, so its type and key disagree.
  for (int key = 1; key <= 5; ++key) {
    weapons += (key > 1 ? "," : "") + std::string("\"") + std::to_string(key) +
               "\": {\"type\": " + std::to_string(key == 4 ? 1 : key) +
               ", \"id\": " + std::to_string(10 + key) + ", \"name\": \"w" + std::to_string(key) +
               "\", \"synthesis\": {\"1\": [{\"openday\": " + (key == 5 ? "3" : "0") +
               ", \"consume\": [{\"id\": 90, \"count\": " + std::to_string(key) +
               "}], \"award\": {\"id\": " + std::to_string(10 + key) + ", \"count\": 1}}]}}";
  }
  // The two armours need different amounts of material 91, two for sex 0 and one for sex 1, so
  // holding a single unit tells the sexes apart.
  return EquipSynthesisConfig::Read(*Json::Parse(R"({"5": {)" + weapons + R"(},
    "6": {"1": {"type": 9, "sex": 0, "id": 21, "name": "a0", "synthesis": {"1": [
                 {"openday": 0, "consume": [{"id": 91, "count": 2}], "award": {"id": 21, "count": 1}}]}},
          "2": {"type": 2, "sex": 1, "id": 22, "name": "a1", "synthesis": {"1": [
                 {"openday": 0, "consume": [{"id": 91, "count": 1}], "award": {"id": 22, "count": 1}}]}}},
    "7": {"1": {"type": 1, "id": 31, "name": "r", "synthesis": {"1": [
                 {"openday": 0, "consume": [{"id": 92, "count": 1}], "award": {"id": 31, "count": 1},
                  "item_eff": 920}]}}}})"));
}

// Hats 41..48 are levels 1..8; each step after the first takes `level - 1` of the hat stuff.
HatUpgradeConfig SmallHats() {
  std::string rows;
  // Level 1 yields hat 41 with no material listed. Level 7 yields hat 47 and takes 6, which is the
  // amount the page shows while hat 46 is worn.
  for (int level = 1; level <= 8; ++level) {
    rows += (level > 1 ? "," : "") + std::string("{\"award\": {\"id\": ") + std::to_string(40 + level) + "}" +
            (level > 1 ? ", \"consume\": [{\"id\": 95, \"count\": " + std::to_string(level - 1) + "}]" : "") +
            ", \"effect\": 930}";
  }
  return HatUpgradeConfig::Read(*Json::Parse("[" + rows + "]"));
}

class HallowTest : public testing::Test {
 protected:
  HallowTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    // Covers every item that either table awards or consumes. An id added to a table belongs here
    // as well.
    for (int id : {11, 12, 13, 14, 15, 21, 22, 31, 90, 91, 92, 95, 41, 42, 43, 44, 45, 46, 47, 48})
      items.Deliver(static_cast<uint16_t>(id));
  }
  // Runs after each test while the members are still alive, so an error logged at any point fails
  // the test even if its own checks passed.
  ~HallowTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  // The item id also serves as the bag key and the series, so holding the same item again replaces
  // the amount: 2 and then 5 means 5, not 7.
  void Hold(int item_id, int num) {
    bag.Put(
        item_id,
        {.series = {static_cast<uint64_t>(item_id)}, .item_id = static_cast<uint16_t>(item_id), .num = num});
  }
  void SetOpenDay(int day) {
    other.SetOpenServerDays(SCOpenServerDays{.open_server_day = static_cast<uint16_t>(day)});
  }
  // Goes through the view manager, the way the rest of the client opens the window, and finishes
  // loading before the page is read.
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Hallow, page);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  HallowView& View() { return ctrl.View(); }
  // Returns the entry keys in the order the tab lists them, which makes the sorting visible.
  std::vector<int> Keys(int tab) {
    std::vector<int> keys;
    for (const HallowEntry& entry : View().Entries(tab)) keys.push_back(entry.key);
    return keys;
  }

  TestUi ui;
  ConnectedGameServer server;
  OtherData other;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  // Declared last, so the controller is built after the role, bag and worn equipment and destroyed
  // before them.
  HallowCtrl ctrl{SmallSynthesis(), SmallHats()};
};

TEST_F(HallowTest, TheTabsListTheirGroupsEntriesForTheProfessionSexAndDay) {
  const HallowData& data = ctrl.Data();
  // The arguments are tab, profession, sex and server day. All five weapons stay listed, and those
  // that cannot be made simply have no rows.
  const auto weapons = data.BuildEntries(1, 1, 0, 1);
  ASSERT_EQ(weapons.size(), 5u);
  EXPECT_THAT(weapons[3].rows, IsEmpty());  // Entry 4's type is not its key.
  EXPECT_THAT(weapons[4].rows, IsEmpty());  // Entry 5 opens on day 3.
  EXPECT_EQ(data.BuildEntries(1, 1, 0, 3)[4].rows.size(), 1u);
  EXPECT_THAT(data.BuildEntries(1, 2, 0, 3)[0].rows, IsEmpty());  // No rows for profession 2.

  const auto armour = data.BuildEntries(2, 1, 0, 1);
  // Armour is filtered by sex, so only one of the group's two entries is listed.
  ASSERT_EQ(armour.size(), 1u);
  EXPECT_EQ(armour[0].item_id, 21);
  EXPECT_EQ(armour[0].rows.size(), 1u);  // Group 6 keeps its rows whatever the type.
  EXPECT_EQ(data.BuildEntries(2, 1, 1, 1)[0].item_id, 22);
  // Tab 3 uses synthesis group 7. The hat tab has no group but does have a worn position, the
  // reverse of the weapon tab.
  EXPECT_EQ(HallowData::GetComposeType(3), 7);
  EXPECT_EQ(HallowData::GetComposeType(4), std::nullopt);
  EXPECT_EQ(HallowData::GetEquipIndex(4), HAT);
  EXPECT_EQ(HallowData::GetEquipIndex(1), std::nullopt);
}

TEST_F(HallowTest, TheRowsOfOneTypeAreThoseTheTabListsForTheRole) {
  SetOpenDay(1);
  const HallowData& data = ctrl.Data();
  // Reduces each row to its award and material count. Profession, sex and day come from the role
  // and the server day, not from arguments.
  const auto awards = [&](int page, int type) {
    std::vector<std::pair<int, int>> shown;  // (award, material count)
    for (const HallowRow& row : data.GetConsumeData(page, type))
      shown.emplace_back(row.award_id, row.consume_count);
    return shown;
  };
  EXPECT_THAT(awards(1, 1), ElementsAre(std::pair(11, 1)));  // Entry 4 is of type 1 too, but has no rows.
  EXPECT_THAT(awards(1, 3), ElementsAre(std::pair(13, 3)));
  EXPECT_THAT(awards(1, 5), IsEmpty());  // Opens on day 3.
  EXPECT_THAT(awards(2, 9), ElementsAre(std::pair(21, 2)));
  EXPECT_THAT(awards(2, 2), IsEmpty());  // The other sex's armour.
  role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  EXPECT_THAT(awards(2, 2), ElementsAre(std::pair(22, 1)));
  EXPECT_THAT(awards(4, 1), IsEmpty());  // The hat page has no synthesis group.
}

TEST_F(HallowTest, TheTabRedDotsCountOpenRowsOfTheRolesSexAgainstTheBag) {
  SetOpenDay(1);
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::GodWeapon), 0);
  // One unit is enough for entry 1 only, since entry 2 needs two. This checks that having exactly
  // the required amount counts.
  Hold(WEAPON_STUFF, 1);  // Exactly entry 1's count.
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::GodWeapon), 1);
  // Sex 0 needs two units, so there is no dot. Changing the role's sex below makes the same single
  // unit sufficient.
  Hold(ARMOUR_STUFF, 1);  // Enough only for the other sex's armour.
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::GodEquip), 0);
  role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::GodEquip), 1);
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::GodAccessories), 0);
  EXPECT_EQ(ctrl.GetRemindNum("Other"), 0);
}

TEST_F(HallowTest, ReadyEntriesSortFirstAndTheChosenEntryStaysChosenByItsKey) {
  SetOpenDay(3);
  Hold(WEAPON_STUFF, 2);  // Entries 1 and 2 are ready.
  Open(TabIndex::hallow_god_epuip);
  EXPECT_THAT(Keys(1), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(View().ChosenEntry()->key, 1);
  // Entry 5 needs five units and only two are held, so it can be chosen but its button stays
  // disabled.
  View().ChooseEntry(5);
  ASSERT_EQ(View().ChosenEntry()->key, 5);
  EXPECT_FALSE(View().ui.Button("btn_compose").isEnabled());

  // Entry 4 has no rows and can never be ready, so it ends up last however much material is held.
  // The choice follows key 5 from fifth place to fourth.
  Hold(WEAPON_STUFF, 5);  // Entry 5 becomes ready and moves up past entry 4.
  ui.RunFor(0.1);
  EXPECT_THAT(Keys(1), ElementsAre(1, 2, 3, 5, 4));
  EXPECT_EQ(View().ChosenEntry()->key, 5);
  EXPECT_EQ(View().ChosenPosition(), 4);
  ASSERT_NE(View().MaterialCell(), nullptr);
  EXPECT_EQ(View().MaterialCell()->CountText(), "5/5");
  EXPECT_EQ(View().MaterialCell()->CountColor(), COLOR3B::WHITE);
  Tap(View().ui.Button("btn_compose"));
  // The request carries the synthesis group, the entry's key, the row number counted from 1 and
  // the awarded item.
  EXPECT_THAT(server.Take<CSComposeEquipGem>(),
              ElementsAre(AllOf(
                  Field(&CSComposeEquipGem::compose_type, 5), Field(&CSComposeEquipGem::compose_index, 5),
                  Field(&CSComposeEquipGem::item_index, 1), Field(&CSComposeEquipGem::item_id, 15))));
}

TEST_F(HallowTest, AnArmourSynthesisSendsItsKeyAndSwitchingTabsChoosesTheFirstEntry) {
  SetOpenDay(1);
  Hold(ARMOUR_STUFF, 1);
  Open(TabIndex::hallow_god_armer);
  ASSERT_NE(View().ChosenEntry(), nullptr);
  EXPECT_EQ(View().ChosenEntry()->item_id, 21);
  // One unit of the two needed: the count turns red and the button is disabled. Enough material
  // would show it in white, as on the weapon tab.
  EXPECT_EQ(View().MaterialCell()->CountText(), "1/2");
  EXPECT_EQ(View().MaterialCell()->CountColor(), COLOR3B::RED);
  EXPECT_FALSE(View().ui.Button("btn_compose").isEnabled());
  Hold(ARMOUR_STUFF, 2);
  ui.RunFor(0.1);
  View().ComposeEquip();
  // The index sent is the entry's key, 1, even though this armour's type is 9.
  EXPECT_THAT(server.Take<CSComposeEquipGem>(),
              ElementsAre(AllOf(
                  Field(&CSComposeEquipGem::compose_type, 6), Field(&CSComposeEquipGem::compose_index, 1),
                  Field(&CSComposeEquipGem::item_index, 1), Field(&CSComposeEquipGem::item_id, 21))));

  View().ChangeToIndex(TabIndex::hallow_god_epuip);
  ui.RunFor(0.1);
  // Picks something other than the first entry, so that finding position 1 after the round trip
  // proves the choice was reset.
  View().ChooseEntry(3);
  View().ChangeToIndex(TabIndex::hallow_accessory);
  ui.RunFor(0.1);
  EXPECT_EQ(View().ChosenEntry()->item_id, 31);
  View().ChangeToIndex(TabIndex::hallow_god_epuip);
  ui.RunFor(0.1);
  EXPECT_EQ(View().ChosenPosition(), 1);
}

TEST_F(HallowTest, TheBambooHatRedDotWaitsForTheEighthDayAndTheNextLevelsMaterial) {
  struct Case {
    int day, worn, stuff, dot;
  };
  // With no hat, day 8 alone gives the dot, as level 1 needs no material. Hat 42 is level 2 and
  // needs two units for level 3, so one unit gives none. Hat 48 is the top level, so nine units
  // change nothing.
  for (const Case c : {Case{8, 0, 0, 1}, Case{7, 0, 0, 0}, Case{8, 42, 0, 0}, Case{8, 42, 1, 0},
                       Case{8, 42, 2, 1}, Case{8, 48, 9, 0}}) {
    SetOpenDay(c.day);
    // The worn hat and the bag carry over between cases, so both are emptied before the next one
    // is set up.
    worn.worn.clear();
    if (c.worn != 0) worn.Wear(HAT, {.item_id = static_cast<uint16_t>(c.worn), .num = 1});
    bag.items.clear();
    if (c.stuff != 0) Hold(HAT_STUFF, c.stuff);
    EXPECT_EQ(ctrl.GetRemindNum(RemindName::BambooHat), c.dot) << c.day << " " << c.worn << " " << c.stuff;
  }
  // Stars start again after six levels: level 6 has five, level 7 none and level 8 one.
  for (const auto& [level, stars] : {std::pair{1, 0}, {2, 1}, {6, 5}, {7, 0}, {8, 1}})
    EXPECT_EQ(HallowView::StarsOfLevel(level), stars) << level;
}

TEST_F(HallowTest, TheHatPageActivatesThenUpgradesAndANewStagePutsTheStarsOut) {
  Open(TabIndex::hallow_bamboo_hat);
  EXPECT_TRUE(View().ui.Button("btn_activate").isVisible());
  EXPECT_FALSE(View().ui.Button("btn_upgrade").isVisible());
  // With no hat worn there is no current item, and only the activate button is offered.
  EXPECT_EQ(View().CurrentItemId(), std::nullopt);
  Tap(View().ui.Button("btn_activate"));
  EXPECT_THAT(server.Take<CSForgingEquipReq>(), ElementsAre(Field(&CSForgingEquipReq::equip_type, 9)));

  worn.Wear(HAT, {.item_id = 46, .num = 1});  // Level 6: five stars.
  ui.RunFor(0.1);
  // Going from no hat to any hat plays the put-on effect. Replacing one hat with a higher one, as
  // below, plays the upgrade effect.
  EXPECT_EQ(View().LastHatEffect(), HallowView::PUT_ON_EFFECT);
  EXPECT_FALSE(View().ui.Button("btn_activate").isVisible());
  EXPECT_EQ(View().CurrentItemId(), 46);
  EXPECT_EQ(View().LitStars(), 5);
  // Level 7 takes six units and none is held, so upgrading stays disabled until the bag has them
  // all.
  EXPECT_EQ(View().HatCell()->CountText(), "0/6");
  EXPECT_FALSE(View().ui.Button("btn_upgrade").isEnabled());
  Hold(HAT_STUFF, 6);
  ui.RunFor(0.1);
  EXPECT_TRUE(View().ui.Button("btn_upgrade").isEnabled());

  worn.Wear(HAT, {.item_id = 48, .num = 1});  // The top level: all five lit.
  ui.RunFor(0.1);
  EXPECT_EQ(View().LastHatEffect(), HallowView::UPGRADE_EFFECT);
  // Level 8 would have one star by the usual count, but the top level lights all five. Its upgrade
  // button stays visible and is only disabled.
  EXPECT_EQ(View().LitStars(), 5);
  EXPECT_FALSE(View().ui.Button("btn_upgrade").isEnabled());
  EXPECT_TRUE(View().ui.Button("btn_upgrade").isVisible());
}

TEST_F(HallowTest, FromLevelSixToSevenTheStarsGoOutTheFifthFirst) {
  // Worn before the page opens, so the five stars are the starting state and the change to level 7
  // is the first one the page sees.
  worn.Wear(HAT, {.item_id = 46, .num = 1});
  Open(TabIndex::hallow_bamboo_hat);
  ASSERT_EQ(View().LitStars(), 5);
  worn.Wear(HAT, {.item_id = 47, .num = 1});
  ui.RunFor(0.05);
  EXPECT_EQ(View().LitStars(), 4);  // The fifth at once.
  // This reaches 0.35 s in total, between the fourth star going out at 0.2 s and the third at 0.4
  // s.
  ui.RunFor(0.3);
  EXPECT_EQ(View().LitStars(), 3);  // The fourth after 0.2 s; the third waits until 0.4 s.
  // At 0.85 s in total, the last two stars, due at 0.6 s and 0.8 s, are out as well.
  ui.RunFor(0.5);
  EXPECT_EQ(View().LitStars(), 0);
}

}  // namespace
}  // namespace ostrel::test
