// The open-server activities served in the process with the packaged table on the second day: the open types
// at entry, gift stages bought in turn for their ingots, grades claimed once while reached and places are
// left, boss groups and the consolation reward claimed once earned, and the world's ranking.

#include <gmock/gmock.h>

#include <fmt/core.h>

#include <array>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/EquipmentStore.h"
#include "testserver/game/Game.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/OpenServerHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using Draw = OpenServerActivityDrawType;
namespace Type = OpenServerActivityType;

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.

class OpenServerHandlersTest : public testing::Test {
 protected:
  OpenServerHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    EXPECT_TRUE(game.world.SetCalendar(2, 0));
    AddOpenServerHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(
        *role,
        {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::ACTOR_GOLD, 350}, {OBJ_ATTR::CREATURE_LEVEL, 45}}));
    line.emplace(game, *role);
  }

  SCOpenServerAcitivitData Ask(int type) {
    line->Take();
    line->Send(CSGetOpenServerActivityData{.activity_type = static_cast<uint16_t>(type)});
    line->Take();
    return line->Last<SCOpenServerAcitivitData>();
  }
  SCOpenServerAcitivitData Operate(int type, int index) {
    line->Take();
    line->Send(CSOpenServerActivityOperator{.activity_type = static_cast<uint16_t>(type),
                                            .index = static_cast<uint16_t>(index)});
    line->Take();
    return line->Last<SCOpenServerAcitivitData>();
  }
  static std::vector<Draw> States(const SCOpenServerAcitivitData& data) {
    std::vector<Draw> states;
    for (const CompetitionGrade& grade : data.grade_list) states.push_back(grade.compet_rank_draw_flag);
    return states;
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(OpenServerHandlersTest, TheOpenTypesGoOutAtEntryFromTheOpeningsMidnight) {
  line->Enter();
  const SCOpenServerActivityInfo info = line->Last<SCOpenServerActivityInfo>();
  // Day 2: the gift packs, the boss hunt, the level race and the consumption ranking.
  EXPECT_THAT(info.activity_open_type_list, ElementsAre(Type::OpenServerGift, Type::HuntBoss,
                                                        Type::LevelActivity, Type::ActorConsumeRanking));
  EXPECT_EQ(info.openTime + MINI_TIME_BASE, game.world.FirstDayStart(2));
  test::RunControl(control, "game/open_server/types", Json::Object({{"types", Json::Array({1})}}));
  line->Take();
  EXPECT_THAT(line->Last<SCOpenServerActivityInfo>().activity_open_type_list, ElementsAre(1));
  // A closed type takes no operation, and the player is told why.
  Operate(Type::LevelActivity, 1);
  EXPECT_FALSE(line->Received<SCOpenServerAcitivitData>());
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该活动未开启");
}

TEST_F(OpenServerHandlersTest, EachNewDayTellsTheTypesItOpensAndTheLastDayEndsThemAll) {
  line->Enter();
  struct Case {
    int day;
    std::vector<uint8_t> open;
  };
  const std::vector<Case> cases = {
      {3, {1, 2, 3, 4, 9, 10}}, {8, {8}}, {9, {}},  // From day 9 no type is open, so the icon goes.
  };
  const int64_t day_one = game.world.FirstDayStart(2);
  game.ticked.Emit(0);  // The loop turns on day 2 first.
  for (const Case& c : cases) {
    game.world.SetNow(day_one + (c.day - 1) * 86400 + 600);
    game.ticked.Emit(0);
    line->Take();
    ASSERT_TRUE(line->Received<SCOpenServerActivityInfo>()) << "day " << c.day;
    EXPECT_EQ(line->Last<SCOpenServerActivityInfo>().activity_open_type_list, c.open) << "day " << c.day;
  }
  game.ticked.Emit(0);  // The same day again tells nothing.
  line->Take();
  EXPECT_FALSE(line->Received<SCOpenServerActivityInfo>());
}

TEST_F(OpenServerHandlersTest, GiftStagesAreBoughtInTurnForTheirIngots) {
  line->Enter();
  EXPECT_THAT(Ask(Type::OpenServerGift).gift_bug_flag_list, ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(Operate(Type::OpenServerGift, 1).gift_bug_flag_list, ElementsAre(1, 0, 0, 0));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 250);
  // The second stage costs 300: too few ingots, nothing changes, and the player hears the 50 it lacks.
  EXPECT_THAT(Operate(Type::OpenServerGift, 1).gift_bug_flag_list, ElementsAre(1, 0, 0, 0));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 250);
  ASSERT_TRUE(line->Received<SCSendNotEnough>());
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 50);
  EXPECT_THAT(Operate(Type::OpenServerGift, 2).gift_bug_flag_list, ElementsAre(1, 1, 0, 0));
  EXPECT_THAT(Operate(Type::OpenServerGift, 2).gift_bug_flag_list, ElementsAre(1, 1, 0, 0));  // Sold out.
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 50);
}

TEST_F(OpenServerHandlersTest, AGradeIsClaimedOnceWhileReachedAndItsPlaceCounts) {
  line->Enter();
  // Level 45: grades 1 and 40 reached, the first reincarnation not.
  EXPECT_THAT(States(Ask(Type::LevelActivity)), ElementsAre(Draw::CanDraw, Draw::CanDraw, Draw::NotDraw));
  const SCOpenServerAcitivitData claimed = Operate(Type::LevelActivity, 1);
  EXPECT_THAT(States(claimed), ElementsAre(Draw::AlreadyDraw, Draw::CanDraw, Draw::NotDraw));
  EXPECT_EQ(claimed.grade_list[0].compet_rank_surplus_quota, 1);
  EXPECT_EQ(claimed.myself_rank, 1);
  EXPECT_THAT(States(Operate(Type::LevelActivity, 3)),
              ElementsAre(Draw::AlreadyDraw, Draw::CanDraw, Draw::NotDraw));
  EXPECT_THAT(States(Operate(Type::LevelActivity, 1)),
              ElementsAre(Draw::AlreadyDraw, Draw::CanDraw, Draw::NotDraw));
  EXPECT_EQ(Ask(Type::LevelActivity).grade_list[0].compet_rank_surplus_quota, 1);
}

TEST_F(OpenServerHandlersTest, BossGroupsAndTheConsolationRewardAreClaimedOnceEarned) {
  line->Enter();
  EXPECT_EQ(Operate(Type::HuntBoss, 1).boss_group_list.at(0).draw_boss_award_flag, 0);  // Bosses live.
  // The first group's four bosses and one of the second's struck down; no test command marks a kill.
  EXPECT_NE(test::PostControl(control, "game/open_server/role",
                              Json::Object({{"role", "ann"}, {"kills", Json::Array({Json::Array({1, 1})})}}))
                .status,
            HTTP_OK);
  for (const int boss : {301, 302, 303, 304, 306}) game.monster_killed.Emit(role->id, boss, 0);
  EXPECT_EQ(Operate(Type::HuntBoss, 1).boss_group_list.at(0).draw_boss_award_flag, 1);
  EXPECT_THAT(Ask(Type::HuntBoss).boss_group_list.at(1).kill_boss_flag_list, ElementsAre(0, 1, 0, 0));
  EXPECT_EQ(Operate(Type::HuntBoss, 2).boss_group_list.at(1).draw_boss_award_flag, 0);  // Three live.

  // The consolation reward needs 200 ingots spent: a gift stage of 100 falls short, one of 200 more reaches
  // it.
  EXPECT_EQ(Ask(Type::ActorConsumeRanking).consume_draw_flag.isConsumeAward, 0);
  Operate(Type::OpenServerGift, 1);
  EXPECT_EQ(Ask(Type::ActorConsumeRanking).consume_draw_flag.isConsumeAward, 0);
  Operate(Type::OpenServerGift, 2);
  const SCOpenServerAcitivitData consumption = Ask(Type::ActorConsumeRanking);
  EXPECT_EQ(consumption.consume_draw_flag.curConSumeCount, 300);
  EXPECT_EQ(consumption.consume_draw_flag.isConsumeAward, 1);
  ASSERT_EQ(consumption.consume_draw_flag.rankList.size(), 1u);
  EXPECT_EQ(consumption.consume_draw_flag.rankList[0].name, "ann");
  EXPECT_EQ(Operate(Type::ActorConsumeRanking, 2).consume_draw_flag.isConsumeAward, 2);
  EXPECT_EQ(line->Last<SCOpenServerConsumeRedPointState>().state, 0);
}

// The red dot's counts go out unasked at entry and whenever they move, each as its type's info.
TEST_F(OpenServerHandlersTest, TheRedDotsCountsArePushedAtEntryAndWhenTheyMove) {
  const auto pushed = [this] {
    std::vector<int> types;
    for (const SCOpenServerAcitivitData& data : line->All<SCOpenServerAcitivitData>())
      types.push_back(data.activity_type);
    return types;
  };
  line->Enter();  // Level 45 reaches two grades of the level race; nothing else counts yet.
  EXPECT_THAT(pushed(), ElementsAre(Type::LevelActivity));
  for (const int boss : {301, 302, 303}) game.monster_killed.Emit(role->id, boss, 0);
  line->Take();
  EXPECT_THAT(pushed(), ElementsAre());  // Three of the group's four: no reward yet.
  game.monster_killed.Emit(role->id, 304, 0);
  line->Take();
  EXPECT_THAT(pushed(), ElementsAre(Type::HuntBoss));
  // 200 ingots spent earn the consolation reward; the stage bought is told after it.
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1000}}));
  line->Take();
  Operate(Type::OpenServerGift, 1);
  EXPECT_THAT(pushed(), ElementsAre(Type::OpenServerGift));
  Operate(Type::OpenServerGift, 2);
  EXPECT_THAT(pushed(), ElementsAre(Type::ActorConsumeRanking, Type::OpenServerGift));
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 46}}));  // No grade more: nothing told.
  line->Take();
  EXPECT_THAT(pushed(), ElementsAre());
  // The counted types closed: the client is told to count again.
  test::RunControl(control, "game/open_server/types", Json::Object({{"types", Json::Array({1})}}));
  line->Take();
  EXPECT_THAT(pushed(), ElementsAre());
  ASSERT_TRUE(line->Received<SCOpenServerConsumeRedPointState>());
  EXPECT_EQ(line->Last<SCOpenServerConsumeRedPointState>().state, 0);
}

// The consumption ranking pays its ten places: the first three by their rows, the others by the row of
// rank 0, each to the next spender who reaches it.
TEST_F(OpenServerHandlersTest, TheConsumptionRankingPaysItsTenPlaces) {
  std::vector<Role*> spenders;
  for (int k = 0; k < 6; ++k) {
    Role* spender = game.world.AddRole(game.world.AccountId(fmt::format("sp{}", k)).value(),
                                       {.name = fmt::format("sp{}", k), .prof = 1});
    ASSERT_TRUE(game.world.SetAttrs(*spender, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
    // 6000 reaches place 2 (place 1 asks 10000); then 4000 place 3, then 900 ... 500 places 4 to 7.
    const int64_t spent = std::array<int64_t, 6>{6000, 4000, 900, 800, 700, 500}[static_cast<size_t>(k)];
    ASSERT_TRUE(SpendingLedger(game.world).Record(spender->id, SpendingLedger::INGOTS, spent));
    spenders.push_back(spender);
  }
  game.ticked.Emit(0);
  ASSERT_TRUE(game.world.SetNow(NOON + 7 * 86400));  // Day 9: the ranking's days are over.
  game.ticked.Emit(0);
  const auto held = [this](const Role* holder, int item_id) {
    return BagEquipmentItems(game).Count(holder->id, item_id);
  };
  for (size_t k = 0; k < spenders.size(); ++k) {
    test::RoleLine owed(game, *spenders[k], static_cast<int>(k) + 2);
    owed.Enter();  // Away when the places were paid: given at entry.
  }
  EXPECT_EQ(held(spenders[0], 601), 2);  // Place 2.
  EXPECT_EQ(held(spenders[1], 601), 1);  // Place 3.
  for (size_t k = 2; k < spenders.size(); ++k) {
    EXPECT_EQ(held(spenders[k], 989), 1) << "spender " << k;
    EXPECT_EQ(spenders[k]->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 10000) << "spender " << k;
  }
}

// The imperial city's awards go to the members of the guild that wins a castle war on its day, once.
TEST_F(OpenServerHandlersTest, TheImperialCityPaysTheCastleWarsWinnersOnItsDay) {
  line->Enter();
  game.castle_war_guild_won.Emit({role->id});  // Day 2: not its day.
  EXPECT_EQ(BagEquipmentItems(game).Count(role->id, 601), 0);
  ASSERT_TRUE(game.world.SetNow(NOON + 86400));  // Day 3.
  game.castle_war_guild_won.Emit({role->id});
  EXPECT_EQ(BagEquipmentItems(game).Count(role->id, 601), 5);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 100000);
  game.castle_war_guild_won.Emit({role->id});  // Once.
  EXPECT_EQ(BagEquipmentItems(game).Count(role->id, 601), 5);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 100000);
}

TEST_F(OpenServerHandlersTest, TheRankingListsTheWorldsRolesByValue) {
  Role* other = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  EXPECT_TRUE(game.world.SetAttrs(*other, {{OBJ_ATTR::CREATURE_LEVEL, 30}, {OBJ_ATTR::ACTOR_CIRCLE, 1}}));
  line->Enter();
  line->Send(CSGetOpenServerActivityRankData{.activity_type = Type::LevelActivity});
  line->Take();
  const SCOpenServerRankData ranking = line->Last<SCOpenServerRankData>();
  ASSERT_EQ(ranking.rank_data_list.size(), 2u);
  EXPECT_EQ(ranking.rank_data_list[0].name, "bob");
  EXPECT_EQ(ranking.rank_data_list[0].otherLevel, 10030u);
  EXPECT_EQ(ranking.myself_rank, 2);
  EXPECT_EQ(ranking.myLevel, 45u);
}

TEST_F(OpenServerHandlersTest, RuneAndStrengthCompetitionsRankWhatIsWornAndStrengthened) {
  Role* other = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  constexpr int RUNE_POSITION = 14;
  constexpr uint16_t THIRD_RUNE = 3033;  // Step 2 of the rune's chain.
  ASSERT_TRUE(Store(game).Add(
      other->id, {.item_id = THIRD_RUNE, .num = 1, .page = ItemStore::WORN, .cell = RUNE_POSITION}));
  EquipmentStore levels(game.world);
  ASSERT_TRUE(levels.SaveLevel(other->id, 1, 3));
  ASSERT_TRUE(levels.SaveLevel(other->id, 2, 4));
  ASSERT_TRUE(levels.SaveLevel(role->id, 1, 2));
  line->Enter();
  const struct {
    int type;
    uint32_t bob, mine;
  } cases[] = {{Type::SpiritualRuneActivity, 2, 0},
               {Type::SpiritualPearlActivity, 0, 0},
               {Type::StrongActivity, 7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    line->Take();
    line->Send(CSGetOpenServerActivityRankData{.activity_type = static_cast<uint8_t>(c.type)});
    line->Take();
    const SCOpenServerRankData ranking = line->Last<SCOpenServerRankData>();
    ASSERT_EQ(ranking.rank_data_list.size(), 2u);
    const auto& bob = ranking.rank_data_list[ranking.rank_data_list[0].name == "bob" ? 0 : 1];
    EXPECT_EQ(bob.otherLevel, c.bob);
    EXPECT_EQ(ranking.myLevel, c.mine);
    if (c.bob > c.mine) EXPECT_EQ(ranking.myself_rank, 2);
  }
}

TEST_F(OpenServerHandlersTest, TheRankingsRewardTheirFirstRolesOnceTheirDaysAreOver) {
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  ASSERT_TRUE(
      game.world.SetAttrs(*bob, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::CREATURE_LEVEL, 50}}));
  line->Enter();
  ASSERT_TRUE(SpendingLedger(game.world).Record(role->id, SpendingLedger::INGOTS, 10000));
  const auto held = [this](const Role* holder, int item_id) {
    return BagEquipmentItems(game).Count(holder->id, item_id);
  };
  const auto day = [this](int open_day) {  // Noon of the open-server day, as the calendar follows it.
    ASSERT_TRUE(game.world.SetNow(NOON + (open_day - 2) * 86400));
    game.ticked.Emit(0);
  };
  day(2);
  EXPECT_EQ(held(role, 989), 0);  // The level ranking's day.

  // Its day over, the level ranking's second place is ann's (bob's level 50 is first); bob takes the first
  // when he enters. The other competitions rank nothing either has.
  day(3);
  EXPECT_EQ(held(role, 989), 2);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 10000);
  test::RoleLine bobs_line(game, *bob, 2);
  bobs_line.Enter();
  EXPECT_EQ(held(bob, 989), 3);

  // The consumption ranking's first place asks for 10000 ingots spent in its days, given once they are over.
  EXPECT_EQ(held(role, 601), 0);
  day(8);
  EXPECT_EQ(held(role, 601), 3);
  day(9);
  line->Enter();
  EXPECT_EQ(held(role, 601), 3);  // Once.
  EXPECT_EQ(held(role, 989), 2);
}

// Each purchase and claim of the open-server activities against its table's row: what a first request gives
// and takes, and a second that is refused and changes nothing.
struct OpenCase {
  const char* name;
  int64_t spent = 0;       // Ingots spent in the ranking's days first.
  std::vector<int> kills;  // Bosses struck down first.
  int type = 0;
  int index = 0;
  RowChange row;
  Again again = Again::REFUSED;
};

const OpenCase OPEN_CASES[] = {
    {.name = "GiftStage",
     .type = Type::OpenServerGift,
     .index = 1,
     .row = {.item_id = 561, .items = 5, .ingots = -100, .bound_ingots = 5000},
     .again = Again::SERVED},  // The next stage is on offer.
    {.name = "LevelGrade",
     .type = Type::LevelActivity,
     .index = 1,
     .row = {.item_id = 561, .items = 2, .bound_ingots = 1000}},
    {.name = "BossGroup",
     .kills = {301, 302, 303, 304},
     .type = Type::HuntBoss,
     .index = 1,
     .row = {.item_id = 561, .items = 5, .bound_ingots = 8000}},
    {.name = "Consolation",
     .spent = 200,
     .type = Type::ActorConsumeRanking,
     .index = 2,
     .row = {.item_id = 561, .items = 5}},
};

class OpenServerRowTest : public OpenServerHandlersTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenServerRowTest, TheRequestChangesTheRoleByItsRowOnce) {
  const OpenCase& c = GetParam();
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1000}}));
  if (c.spent > 0) ASSERT_TRUE(SpendingLedger(game.world).Record(role->id, SpendingLedger::INGOTS, c.spent));
  for (const int boss : c.kills) game.monster_killed.Emit(role->id, boss, 0);
  ExpectRow(
      game, *role, *line, c.row,
      [&] {
        line->Send(CSOpenServerActivityOperator{.activity_type = static_cast<uint16_t>(c.type),
                                                .index = static_cast<uint16_t>(c.index)});
      },
      c.again);
}

INSTANTIATE_TEST_SUITE_P(Rows, OpenServerRowTest, testing::ValuesIn(OPEN_CASES),
                         [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testserver
