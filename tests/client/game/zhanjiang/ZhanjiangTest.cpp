/*
 * Checks the hero's data, tables, senders and message handlers. Some tests build the controller
 * and push messages through the fake server, others drive a data object directly, and the first
 * builds neither because the static getters and senders have to work without one. The reminder
 * tests take their limits from the loaded tables' values and try one unit below them. The
 * equipment list depends on item configurations that may arrive after it, so its test delivers
 * them one at a time.
 */
#include <gmock/gmock.h>

#include <optional>

#include "client/game/tips/ItemRequests.h"
#include "client/game/zhanjiang/HeroTables.h"
#include "client/game/zhanjiang/ZhanjiangCtrl.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

class ZhanjiangTest : public testing::Test {
 protected:
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
};

TEST_F(ZhanjiangTest, WithoutAnyObjectTheHeroRestsUnactivatedAndTheSendersStillSend) {
  // The static getters answer with resting defaults when no data object exists: state 0, not
  // activated and no attribute lines.
  EXPECT_EQ(ZhanjiangData::GetHeroState(), 0);
  EXPECT_FALSE(ZhanjiangData::IsActivatedSucc());
  EXPECT_FALSE(ZhanjiangData::GetHeroAttrData());
  ZhanjiangCtrl::SetHeroStateReq(HERO_STATE::SHOW);
  EXPECT_THAT(server.Take<CSSetHeroStateReq>(),
              ElementsAre(Field(&CSSetHeroStateReq::hero_state, HERO_STATE::SHOW)));
  // The item tips' buttons go through the same senders; the slot is always 0.
  ItemRequests::SendHeroPutOnEquipReq(Identity{77});
  ItemRequests::SendHeroPutOffEquipReq(Identity{78});
  const auto on = server.Take<CSHeroPutOnEquipReq>();
  ASSERT_THAT(on, SizeIs(1));
  EXPECT_EQ(on[0].series.bits, 77u);
  EXPECT_EQ(on[0].equip_pos, 0);
  EXPECT_THAT(server.Take<CSHeroPutOffEquipReq>(),
              ElementsAre(Field(&CSHeroPutOffEquipReq::series, Identity{78})));
}

TEST_F(ZhanjiangTest, TheTablesHoldTheirTellingRows) {
  const HeroListConfig levels = HeroListConfig::Load();
  EXPECT_EQ(levels.maxlev, 135);
  EXPECT_EQ(levels.actorLV, 35);
  const std::pair<int, int64_t> telling[] = {{1, 100000},      {2, 200000},       {3, 400000},
                                             {10, 4600000},    {11, 5700000},     {50, 277600000},
                                             {99, 1887700000}, {100, 1942700000}, {135, 2000000000}};
  for (const auto& [level, value] : telling) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(levels.At(level));
    EXPECT_EQ(levels.At(level)->value, value);
    // Ids run in step with levels: level 1 is 260 and level 135 is 394. Level 134 therefore points
    // to 394, and the last row's 0 marks that nothing follows.
    EXPECT_EQ(levels.At(level)->currid, 259 + level);
  }
  EXPECT_EQ(levels.At(134)->nextid, 394);
  EXPECT_EQ(levels.At(135)->nextid, 0);
  EXPECT_FALSE(levels.At(136));

  const HeroExerciseCfg exercise = HeroExerciseCfg::Load();
  EXPECT_EQ(exercise.maxlev, 200);
  // Levels 10 and 11 sit next to each other because the steps change there: the rate gains 18 over
  // the nine levels up to 10, 2 a level on average, and then 4 in one level.
  const std::tuple<int, int64_t, double, double> rows[] = {
      {1, 140000, 100, 10000}, {10, 320000, 118, 14500}, {11, 350000, 122, 15500}, {26, 860000, 194, 33500}};
  for (const auto& [level, mana, rate, value] : rows) {
    SCOPED_TRACE(level);
    const auto row = exercise.At(level);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->mana, mana);
    EXPECT_THAT(row->Attrs, ElementsAre(AttrEntry{143, rate}, AttrEntry{144, value}));
  }
  EXPECT_TRUE(exercise.At(200));
  EXPECT_FALSE(exercise.At(201));
}

TEST_F(ZhanjiangTest, AHeroMergesATenthOfItsAttack) {
  // Types 9 and 11 are the two ends of one attack range and merge into a single line. A tenth of
  // each is cut down to a whole number: 123 gives 12 and 456 gives 45, not 46.
  const auto lines = ZhanjiangData::CalcuFutiAttrs(
      {{5, 1000}, {9, 123}, {11, 456}, {13, 0}, {15, 0}, {17, 0}, {19, 0}, {110, 5}, {115, 6}});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].type, "fight_power");
  // Searched by type, as the fight power line comes first and the position of the others is not
  // what matters here.
  const auto physical = std::ranges::find_if(lines, [](const auto& line) { return line.row.type == 9; });
  ASSERT_NE(physical, lines.end());
  EXPECT_EQ(physical->row.value, 12);
  EXPECT_EQ(physical->row.value_r, 45);
}

TEST_F(ZhanjiangTest, ABuiltControllerFollowsTheMessagesIntoItsData) {
  ZhanjiangCtrl ctrl;
  // Receiving the hero's attributes is what makes the static getters report it as activated.
  server.Push(SCHeroAttrChange{.hero_name = "hero", .max_hp = 900, .min_phy_atk = 123, .max_phy_atk = 456});
  EXPECT_TRUE(ZhanjiangData::IsActivatedSucc());
  const auto lines = ZhanjiangData::GetHeroAttrData();
  ASSERT_TRUE(lines);
  EXPECT_THAT(lines->second, testing::Not(IsEmpty()));

  server.Push(SCIssueHeroState{.hero_state = 2});
  EXPECT_EQ(ZhanjiangData::GetHeroState(), 2);

  SCHeroNextLevAttr next;
  // Types 7, 21 and 27 are dropped from the next level's attributes, while 5 and 9 are kept in the
  // order they came.
  next.attr_info_list = {{5, 10}, {7, 11}, {21, 12}, {9, 13}, {27, 14}};
  server.Push(next);
  EXPECT_THAT(ctrl.Data().GetHeroNextLvAttrsData(), ElementsAre(AttrEntry{5, 10}, AttrEntry{9, 13}));

  // Discards the list requests made so far, so the count below covers the put-off reply alone.
  server.Take<CSGetHeroesListReq>();
  server.Push(
      SCHeroPutOffEquip{.series = Identity{5}});  // Not in the list: nothing changes, the list is asked.
  EXPECT_THAT(server.Take<CSGetHeroesListReq>(), SizeIs(1));
  EXPECT_THAT(ctrl.Data().GetOwnedEquipList(), IsEmpty());

  server.Push(SCUpgardeHeroPostback{.is_succeed = 2});  // A success for the handler, not for the data.
  EXPECT_THAT(server.Take<CSGetHeroExpReq>(), SizeIs(1));
  EXPECT_FALSE(ctrl.Data().IsUpHeroLvSucc());
  // Zero is a failure for the handler as well, so the experience is not requested again.
  server.Push(SCUpgardeHeroPostback{.is_succeed = 0});
  EXPECT_THAT(server.Take<CSGetHeroExpReq>(), IsEmpty());

  // An absent previous state reads back as 0.
  ctrl.Data().SetHeroPreState(std::nullopt);
  EXPECT_EQ(ctrl.Data().GetHeroPreState(), 0);
}

TEST_F(ZhanjiangTest, ACountBeyondTheBytesLeftDropsTheMessage) {
  ZhanjiangCtrl ctrl;
  SCHeroNextLevAttr next;
  next.attr_info_list = {{5, 10}};
  // A well-formed message comes first, so a broken one that cleared or overwrote the attributes
  // would show.
  server.Push(next);
  // 1000 attributes announced, one sent; 200 pieces of equipment announced, none sent.
  server.PushBytes(SCHeroNextLevAttr::MSG_TYPE, std::string("\xe8\x03\x05\x00\x0a\x00\x00\x00", 8));
  server.PushBytes(SCIssueOwnedEquipList::MSG_TYPE, std::string("\xc8", 1));
  EXPECT_THAT(ctrl.Data().GetHeroNextLvAttrsData(), ElementsAre(AttrEntry{5, 10}));
  EXPECT_THAT(ctrl.Data().GetOwnedEquipList(), IsEmpty());
}

TEST_F(ZhanjiangTest, TheUpgradeReminderCountsFromTheTablesRoleLevelWhenTheCoinsPay) {
  ZhanjiangData data;
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 100000;  // The cost of level 1.
  // One below the role level of 35 that the table names. The coins already suffice, so the level
  // alone holds the reminder back.
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 34;
  EXPECT_EQ(data.GetHeroRemindNum(), 0);
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 35;
  EXPECT_EQ(data.GetHeroRemindNum(), 1);
  // One coin short of the cost, with the role level met.
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 99999;
  EXPECT_EQ(data.GetHeroRemindNum(), 0);
}

TEST_F(ZhanjiangTest, TheExerciseIconShowsWhenTheSpiritPaysTheNextLevelExactlyOrMore) {
  const HeroExerciseCfg table = HeroExerciseCfg::Load();
  // Costs are read from the table, so the cases stay on the exact limit if its values change. The
  // price that counts is that of the level above the current one: level 1 is measured against
  // cost(2).
  const auto cost = [&](int level) { return static_cast<int64_t>(table.At(level)->mana); };
  const struct {
    int level;
    int64_t spirit;
    bool shows;
  } cases[] = {
      {1, cost(2), true},        {1, cost(2) - 1, false},   {1, cost(2) + 1, true},
      {10, cost(11), true},      {10, cost(11) - 1, false}, {199, cost(200), true},
      {200, 2'000'000'000, false},  // The top level has no next one to pay.
  };
  ZhanjiangData data;
  for (const auto& c : cases) {
    // The casts lose nothing: the highest level, 200, fits in 8 bits, and 2'000'000'000 fits in 32
    // unsigned bits.
    data.SetHeroData(SCIssueHeroData{.hero_level = 1,
                                     .exercise_energy_lv = static_cast<uint8_t>(c.level),
                                     .cur_spirit_value = static_cast<uint32_t>(c.spirit)});
    EXPECT_EQ(data.IsShowExerciseRemindIcon(), c.shows) << "level " << c.level << ", spirit " << c.spirit;
  }
}

TEST_F(ZhanjiangTest, TheEquipmentSortWaitsForLateConfigurationsAndKeepsThePreviousListMeanwhile) {
  FakeItems items;
  ZhanjiangData data;
  const auto item = [](uint64_t series, uint16_t id) { return ItemRecord{.series = Identity{series}, .item_id = id}; };
  const auto slots = [&] {
    std::vector<std::pair<int, uint64_t>> held;
    for (const auto& [slot, piece] : data.GetOwnedEquipList()) held.emplace_back(slot, piece.series.bits);
    return held;
  };
  const auto arrive = [&](uint16_t id, int type) {  // The configuration arrives with its type.
    // The type is set before the delivery, so it is already in place when the waiting sort learns
    // of the arrival.
    items.configs[id].type = static_cast<uint8_t>(type);
    items.Deliver(id);
  };
  arrive(501, ZhanjiangData::itHeroHolyFlute);
  // Configuration 501 is already here, so this list is sorted at once and the flute takes slot 3.
  data.SetOwnedEquipList(SCIssueOwnedEquipList{.equip_data_list = {item(1, 501)}});
  ASSERT_THAT(slots(), ElementsAre(std::pair{3, 1u}));

  // The server adds a necklace, an unrelated item and a cuff, none of them known yet.
  data.SetOwnedEquipList(
      SCIssueOwnedEquipList{.equip_data_list = {item(1, 501), item(2, 502), item(3, 503), item(4, 504)}});
  EXPECT_FALSE(data.IsEquipSortFinished());
  // Arrivals run in the reverse order of the list, so the sort cannot rely on the pieces becoming
  // known in sequence.
  const std::pair<uint16_t, int> arrivals[] = {
      {504, ZhanjiangData::itHeroCuff}, {503, 7}, {502, ZhanjiangData::itHeroNecklace}};
  for (const auto& [id, type] : arrivals) {
    SCOPED_TRACE(id);
    // Checked before each arrival: even with two of the three configurations in, no partly sorted
    // list may show.
    EXPECT_THAT(slots(), ElementsAre(std::pair{3, 1u}));
    arrive(id, type);
  }
  EXPECT_TRUE(data.IsEquipSortFinished());
  // Cuff, necklace and flute take slots 1, 2 and 3 whatever their order in the message. Item 3, of
  // type 7, gets no slot.
  EXPECT_THAT(slots(), ElementsAre(std::pair{1, 4u}, std::pair{2, 2u}, std::pair{3, 1u}));
}

}  // namespace
}  // namespace ostrel::test
