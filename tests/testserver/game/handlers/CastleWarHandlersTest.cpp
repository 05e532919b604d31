// The castle war, the worship and the office rank served in the process with the packaged tables: the war
// started on its calendar or by control, the city taken by the guild alone in the palace, which wins at the
// end and answers the winner request; the worship's ballots and their awards by star level, renewed at the server's midnight, seeded re-rolls
// and the castellan's daily draw within its hours, and
// office upgrades and exploit exchanges.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/CastleWarMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/CastleWarHandlers.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/OfficeHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/TitleHandlers.h"
#include "testserver/game/handlers/WorshipHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using namespace OBJ_ATTR;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Scene ids, handed to Teleport and SetPlace. The palace is where a guild takes the city. The
// village is where both roles start and where a test sends a role to get it out of the palace.
constexpr int PALACE = 5;
constexpr int VILLAGE = 1;
constexpr int64_t HOUR = 3600;
constexpr int WORSHIP_LEVEL = 75;  // The worship table's levelLimit.

// Each test gets a fresh world in memory with two roles in it. A test changes the world by control
// calls, client messages and the held clock, lets the server act with Tick, then reads what the
// roles were sent through their lines.
class CastleWarHandlersTest : public testing::Test {
 protected:
  // The order matters: the world is loaded and opened before handlers are added, the handlers are
  // there before the roles enter, and place and attributes are set before Enter, so a role comes
  // into the world already at the worship's level.
  CastleWarHandlersTest() {
    // The packaged table: Wednesdays and Saturdays at eight, every day of the server's first two.
    EXPECT_TRUE(game.world.Load(
        folder.Write("world.json", R"({"title_gains": [{"title_id": 3, "castle_war": true}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.HoldClock();  // The war's times are told to the second; the clock moves only when set.
    // Kept as a member because the tests move roles through it. The same scene rules go to the
    // guild handlers, whose result goes to the war and from there to the worship, so these
    // additions can't be reordered.
    scenes = AddSceneHandlers(game, control);
    auto guilds = AddGuildHandlers(game, control, AddBotHandlers(game, control), scenes);
    AddWorshipHandlers(game, control, AddCastleWarHandlers(game, control, std::move(guilds)));
    AddOfficeHandlers(game, control);
    AddTitleHandlers(game);
    ann = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 2});
    bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 1});
    ann_line.emplace(game, *ann, 1);
    bob_line.emplace(game, *bob, 2);
    EXPECT_TRUE(game.world.SetPlace(*ann, VILLAGE, 70, 171));
    EXPECT_TRUE(game.world.SetPlace(*bob, VILLAGE, 70, 172));
    for (Role* role : {ann, bob})
      EXPECT_TRUE(game.world.SetAttrs(*role, {{CREATURE_HP, 100}, {CREATURE_LEVEL, WORSHIP_LEVEL}}));
    ann_line->Enter();
    bob_line->Enter();
  }

  Json Control(const std::string& name, Json args) { return test::RunControl(control, name, args); }
  // Emits the server's tick with a counter of its own. It doesn't move the world's clock, so a
  // test that wants something to happen at a given time calls SetNow first and Tick after it.
  void Tick() { game.ticked.Emit(++now_ms_); }
  // Adds up the piles of the item in the role's bag, since one kind may lie in several slots.
  // Nothing outside the bag is counted, so an award still owed shows as zero.
  int64_t Held(const Role& role, int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(role.id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }
  // The move alone takes nothing: the city changes hands at the next Tick. A failed ASSERT here
  // leaves only this helper, and the calling test goes on.
  void ToPalace(Role& role) { ASSERT_TRUE(scenes->Teleport(role, PALACE, {40, 40})); }
  // A war that ann's guild 青龙 wins, alone in the palace when it ends.
  void Winners() {
    // Ann must not be in a guild yet and no other guild may stand in the palace when this runs.
    // Afterwards ann is still in the palace, she is the castellan, and the clock stands at the
    // war's end.
    Control("game/guild/create", Json::Object({{"leader", "ann"}, {"guild_name", "青龙"}}));
    Control("game/citywar/start", Json::Object());
    ToPalace(*ann);
    // This tick comes while the war runs and gives the city to ann's guild. Without it the war
    // would reach its end with no occupier recorded.
    Tick();
    // The end is read from the server instead of reckoned here, because a war started by control
    // doesn't begin at the calendar's hour. The tick that follows closes the war at that very
    // second.
    game.world.SetNow(Control("game/citywar/state", Json::Object())["ends_at"].AsInt64());
    Tick();
  }
  // Sends one worship request without reading the answer, so the answers of several calls gather
  // until the next Take. The default vote type serves the operations that don't vote, the re-roll
  // and the draw.
  void Operate(test::RoleLine& line, WorshipOperatorType oper,
               WorshipVoteType vote = WorshipVoteType::NoAvail) {
    line.Send(CSWorshipMonarchOperator{.oper_type = oper, .vote_type = vote});
  }

  // Members are destroyed in reverse order, so the lines go before the game they were made on. The
  // log capture comes first and thus covers the whole life of the game.
  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  // The tick counter, apart from the world's clock, which the tests set in seconds.
  int64_t now_ms_ = 0;
  Role* ann = nullptr;
  Role* bob = nullptr;
  // Optional because a line is bound to a role, and the roles exist only once the constructor's
  // body has added them.
  std::optional<test::RoleLine> ann_line;
  std::optional<test::RoleLine> bob_line;
};

TEST_F(CastleWarHandlersTest, TheCalendarStartsTheWarWhichEndsAtTheFullHour) {
  // 2010-01-02, the base's next day, is a Saturday.
  const int64_t saturday = MINI_TIME_BASE + 86400;
  // 19:59, a minute before the hour. The tick must send bob nothing at all.
  game.world.SetNow(saturday + 19 * HOUR + 59 * 60);
  Tick();
  EXPECT_THAT(bob_line->Take(), IsEmpty());
  // 20:00:30. The tick comes half a minute late, yet the war must end at 21:00:00 and not an hour
  // after it was noticed.
  game.world.SetNow(saturday + 20 * HOUR + 30);
  Tick();
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCGongChengWarState>().state, 1);
  EXPECT_EQ(Control("game/citywar/state", Json::Object())["ends_at"].AsInt64(), saturday + 21 * HOUR);
  game.world.SetNow(saturday + 21 * HOUR);
  Tick();
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCGongChengWarState>().state, 0);
  EXPECT_FALSE(bob_line->Received<SCGongChengWarWinInfo>());  // Nobody took the city.
  game.world.SetNow(saturday + 7 * 86400 + 20 * HOUR + 5);    // The next Saturday.
  Tick();
  EXPECT_EQ(Control("game/citywar/state", Json::Object())["state"].AsInt(), 1);
}

// The table's calendar: starHour on the starWeek days (3 and 6), and every day of the server's first
// openServerDay (2) days or of its merge's first combineServerDay (2).
TEST_F(CastleWarHandlersTest, TheTablesWeekdaysAndTheServersFirstDaysHaveAWar) {
  // One evening: the day, the server's open and merge day on it, and whether the calendar holds a
  // war.
  struct Case {
    int days_after_base;  // 2010-01-01, the base, was a Friday.
    int open_day;
    int merged_day;
    bool war;
  };
  // The base being a Friday, 5 is a Wednesday and 8 a Saturday, which have a war by the weekday
  // alone, and 7 is a Friday without one. 13 and 14, a Thursday and a Friday, have theirs as the
  // server's days 1 and 2, while 17, a Monday on day 3, has none. 18, a Tuesday, counts as merge
  // day 2, and 20, a Thursday on merge day 3, is past it. The rows go forward in time, and a merge
  // day of 0 starts no war.
  const Case cases[] = {{5, 10, 0, true}, {7, 10, 0, false}, {8, 10, 0, true},  {13, 1, 0, true},
                        {14, 2, 0, true}, {17, 3, 0, false}, {18, 30, 2, true}, {20, 30, 3, false}};
  for (const Case& c : cases) {
    const int64_t midnight = MINI_TIME_BASE + c.days_after_base * 86400;
    // Thirty seconds past eight on the row's day. The open and merge day are set again for each
    // row, so no row leans on the one before.
    game.world.SetNow(midnight + 20 * HOUR + 30);
    ASSERT_TRUE(game.world.SetCalendar(c.open_day, c.merged_day));
    Tick();
    const Json state = Control("game/citywar/state", Json::Object());
    EXPECT_EQ(state["state"].AsInt(), c.war ? 1 : 0) << c.days_after_base << " " << c.open_day;
    if (!c.war) continue;
    EXPECT_EQ(state["ends_at"].AsInt64(), midnight + 21 * HOUR);
    // The war is closed at its hour so that the next row starts with none running.
    game.world.SetNow(midnight + 21 * HOUR);
    Tick();
  }
}

TEST_F(CastleWarHandlersTest, TheGuildAloneInThePalaceTakesTheCityAndWinsWithItsLeaders) {
  Control("game/guild/create", Json::Object({{"leader", "ann"}, {"guild_name", "青龙"}}));
  Control("game/guild/create", Json::Object({{"leader", "bob"}, {"guild_name", "白虎"}}));
  // Set before the war is won: the same two values are looked for in the winner's model and wuqi
  // below.
  ASSERT_TRUE(game.world.SetAttrs(*ann, {{ENTITY_MODEL_ID, 2101}, {ACTOR_WEAPON_APPEARANCE, 3102}}));
  Control("game/citywar/start", Json::Object());
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCGongChengWarState>().state, 1);
  EXPECT_THAT(bob_line->Last<SCGongChengWarInfo>().guild_name_list, ElementsAre("青龙", "白虎"));
  EXPECT_EQ(bob_line->Last<SCGongChengWarInfo>().occupy_name, "");
  ToPalace(*ann);
  ToPalace(*bob);
  // Both guilds are in the palace at this tick, so it settles nothing, and bob is sent no news of
  // an occupier.
  Tick();
  bob_line->Take();
  EXPECT_FALSE(bob_line->Received<SCGongChengWarInfo>());   // Two guilds there: nobody holds it.
  ASSERT_TRUE(scenes->Teleport(*bob, VILLAGE, {70, 172}));  // Bob gives way.
  Tick();
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCGongChengWarInfo>().occupy_name, "青龙");
  EXPECT_EQ(Control("game/citywar/state", Json::Object())["occupier"].AsString(), "青龙");

  // Declared before the subscription because the callback writes to it by reference and it must
  // outlive the connection. The subscription is kept in a variable through the tick that ends the
  // war.
  std::vector<uint32_t> guild_won;
  const Subscription watch =
      game.castle_war_guild_won.Connect([&](const std::vector<uint32_t>& members) { guild_won = members; });
  game.world.SetNow(Control("game/citywar/state", Json::Object())["ends_at"].AsInt64());
  Tick();
  EXPECT_THAT(guild_won, ElementsAre(ann->id));  // The whole guild that holds the city.
  EXPECT_THAT(bob_line->Take(), Contains(SCGongChengWarWinInfo::MSG_TYPE));  // Told unasked.
  EXPECT_EQ(bob_line->Last<SCGongChengWarState>().state, 0);
  // The win was already taken from the line above, so the single message expected next can only be
  // the answer to this request.
  bob_line->Send(CSGetGcWinInfo{});
  EXPECT_THAT(bob_line->Take(), ElementsAre(SCGongChengWarWinInfo::MSG_TYPE));
  const auto winners = bob_line->Last<SCGongChengWarWinInfo>();
  EXPECT_EQ(winners.guild_name, "青龙");
  // The size is asserted first, because the lines below index the first entry.
  ASSERT_EQ(winners.win_guild_list.size(), 1u);
  EXPECT_EQ(winners.win_guild_list[0].role_id, ann->id);
  EXPECT_EQ(winners.win_guild_list[0].name, "ann");
  EXPECT_EQ(winners.win_guild_list[0].pos, 9);
  EXPECT_EQ(winners.win_guild_list[0].job, 2);
  EXPECT_EQ(winners.win_guild_list[0].model, 2101u);  // Drawn as the statue and the figures.
  EXPECT_EQ(winners.win_guild_list[0].wuqi, 3102u);
  ann_line->Take();
  EXPECT_EQ(ann_line->Last<SCAddTitleID>().cur_title_vo.title_id, 3);  // The winners' title.
  EXPECT_FALSE(bob_line->Received<SCAddTitleID>());
}

// One run of the server with the castle war on a store file, ann (made the first time) in the world; a run
// ends as a killed server's does.
struct WarRun {
  // Opens the store at the given path. Only that file is shared between runs: the folder, game and
  // handlers are new each time, so whatever a later run knows of the war came from the store.
  explicit WarRun(const std::string& db_file) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({})")));
    EXPECT_TRUE(game.world.Open(db_file));
    game.world.HoldClock();  // Held again after each restart, where the kept clock stands.
    scenes = AddSceneHandlers(game, control);
    AddCastleWarHandlers(game, control,
                         AddGuildHandlers(game, control, AddBotHandlers(game, control), scenes));
    ann = game.world.FindRole("ann");
    // In a later run ann comes back from the store and keeps the place and health she had. Setting
    // them again would pull her out of the palace and spoil what the restart is meant to show.
    if (ann == nullptr) {
      ann = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 2});
      EXPECT_TRUE(game.world.SetPlace(*ann, VILLAGE, 70, 171));
      EXPECT_TRUE(game.world.SetAttrs(*ann, {{CREATURE_HP, 100}}));
    }
    line.emplace(game, *ann);
    line->Enter();
  }
  Json State() { return test::RunControl(control, "game/citywar/state", Json::Object()); }
  void Tick() { game.ticked.Emit(++now_ms); }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  Role* ann = nullptr;
  std::optional<test::RoleLine> line;
  int64_t now_ms = 0;
};

// On the server's first days the table's first award lists hold: the winners' 10 of item 561 and 2 of 989,
// the leader's 5 of 602, the losers' 5 of 561.
TEST_F(CastleWarHandlersTest, TheGuildsThatFoughtAreAwardedByPostAndWhatDoesNotFitIsGivenOnEntering) {
  // The third role has no line and her guild stays out of the palace, so she stands for the guilds
  // that took no part.
  Role* cat = game.world.AddRole(game.world.AccountId("cat").value(), {.name = "cat", .prof = 1});
  Control("game/guild/create", Json::Object({{"leader", "ann"}, {"guild_name", "青龙"}}));
  Control("game/guild/create", Json::Object({{"leader", "bob"}, {"guild_name", "白虎"}}));
  Control("game/guild/create", Json::Object({{"leader", "cat"}, {"guild_name", "朱雀"}}));  // Never fights.
  // Ann and cat get bag slots and bob doesn't. Cat's zero below therefore means she was awarded
  // nothing, while bob's means that his award found no room.
  for (Role* role : {ann, cat}) ASSERT_TRUE(game.world.SetAttrs(*role, {{ACTOR_BAG_GRID_COUNT, 10}}));
  Control("game/citywar/start", Json::Object());
  ToPalace(*ann);
  ToPalace(*bob);
  // This tick sees both guilds in the palace. That is bob's part in the war, and it earns his
  // guild the losers' award; the next tick finds ann's guild alone and gives it the city.
  Tick();
  ASSERT_TRUE(scenes->Teleport(*bob, VILLAGE, {70, 172}));
  Tick();
  game.world.SetNow(Control("game/citywar/state", Json::Object())["ends_at"].AsInt64());
  Tick();

  // Ann is both a member and the leader of the winning guild, so she gets the winners' items and
  // the leader's 5 of 602 on top.
  EXPECT_EQ(Held(*ann, 561), 10);
  EXPECT_EQ(Held(*ann, 989), 2);
  EXPECT_EQ(Held(*ann, 602), 5);
  EXPECT_EQ(Held(*cat, 561), 0);
  EXPECT_EQ(Held(*bob, 561), 0) << "bob's bag has no room";
  EXPECT_EQ(log.Count("the award owed to role " + std::to_string(bob->id) + " stays owed"), 1);

  // With slots in the bag, entering the world hands over what was owed. Entering again must give
  // nothing more, either to bob or to ann, who was paid at the war's end.
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{ACTOR_BAG_GRID_COUNT, 10}}));
  bob_line->Enter();
  EXPECT_EQ(Held(*bob, 561), 5);
  bob_line->Enter();
  ann_line->Enter();
  EXPECT_EQ(Held(*bob, 561), 5) << "given once";
  EXPECT_EQ(Held(*ann, 561), 10);
}

// Three runs share one store file: the first starts the war and takes the city, the second finds
// the war going on and ends it, the third still knows the winner. Each of the first two is
// destroyed at the end of its block, before the next run opens the file.
TEST(CastleWarRestartTest, TheWarTheCalendarRunsGoesOnAfterARestartWithItsOccupier) {
  // Stands outside the runs, so the count of war beginnings covers the first and the second
  // together.
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const int64_t saturday = MINI_TIME_BASE + 86400;
  {
    WarRun run(db_file);
    test::RunControl(run.control, "game/guild/create",
                     Json::Object({{"leader", "ann"}, {"guild_name", "青龙"}}));
    run.game.world.SetNow(saturday + 20 * HOUR + 30);
    run.Tick();
    ASSERT_TRUE(run.scenes->Teleport(*run.ann, PALACE, {40, 40}));
    run.Tick();
    ASSERT_EQ(run.State()["occupier"].AsString(), "青龙");
  }
  {
    WarRun run(db_file);
    // Read before any tick of this run, so the war and its occupier come from the store and not
    // from the calendar starting them afresh.
    const Json state = run.State();
    EXPECT_EQ(state["state"].AsInt(), 1);
    EXPECT_EQ(state["ends_at"].AsInt64(), saturday + 21 * HOUR);
    EXPECT_EQ(state["occupier"].AsString(), "青龙");
    run.Tick();  // The calendar's hour has had its war: no second one starts.
    EXPECT_EQ(log.Count("the castle war begins"), 1);
    // Ann is outside when the tick at 21:00 ends the war, and her guild wins all the same, as the
    // third run's answer shows.
    ASSERT_TRUE(run.scenes->Teleport(*run.ann, VILLAGE, {70, 171}));
    run.game.world.SetNow(saturday + 21 * HOUR);
    run.Tick();
    EXPECT_EQ(run.State()["state"].AsInt(), 0);
  }
  WarRun run(db_file);
  EXPECT_EQ(run.State()["state"].AsInt(), 0);
  run.line->Send(CSGetGcWinInfo{});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCGongChengWarWinInfo>().guild_name, "青龙");
}

TEST_F(CastleWarHandlersTest, AVoteAddsItsStarLevelsBallotsAndGivesItsAwardOnce) {
  Winners();
  struct Case {
    uint32_t star;
    WorshipVoteType side;
    uint32_t support;  // The ballots after the vote.
    uint32_t oppose;
    int64_t experience;  // What the vote gives: the row's award, star level times 100,000.
  };
  // The ballots add up over the rows: 1 in support, then 4 against, then 10 more in support, which
  // makes 11 to 4.
  const Case cases[] = {{1, WorshipVoteType::Support, 1, 0, 100'000},
                        {4, WorshipVoteType::Oppose, 1, 4, 400'000},
                        {10, WorshipVoteType::Support, 11, 4, 1'000'000}};
  for (const Case& c : cases) {
    Control("game/worship/star", Json::Object({{"role", "bob"}, {"star", c.star}}));
    // Experience is read before each vote because it grows from row to row, and only the
    // difference is the award of this one.
    const int64_t before = RoleProgress::ExperienceOf(*bob);
    bob_line->Take();
    Operate(*bob_line, WorshipOperatorType::Vote, c.side);
    bob_line->Take();
    const auto answer = bob_line->Last<SCWorshipMonarchOperatorData>();
    EXPECT_EQ(answer.star_num, c.star);
    EXPECT_EQ(answer.support_vote_num, c.support) << c.star;
    EXPECT_EQ(answer.oppose_vote_num, c.oppose) << c.star;
    EXPECT_EQ(RoleProgress::ExperienceOf(*bob) - before, c.experience) << c.star;
  }
  // Three votes, though they cast 15 ballots: the day's count goes by votes and not by star level.
  EXPECT_EQ(Control("game/worship/state", Json::Object({{"role", "bob"}}))["vote_count"].AsInt(), 3);
}

TEST_F(CastleWarHandlersTest, VotesEndWithTheDaysCountAndComeBackAtTheServersMidnight) {
  Winners();
  const int64_t day = MINI_TIME_BASE + 10 * 86400;
  game.world.SetNow(day + 23 * HOUR + 30 * 60);  // 23:30 of the server's zone.
  // No star level is set here. Ten votes make ten ballots, so each is cast at star level 1.
  for (int k = 0; k < 10; ++k) Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Support);
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCWorshipMonarchOperatorData>().vote_count, 10u);
  // Noted after the tenth vote, so that the refused eleventh can be shown to give nothing and the
  // first vote of the next day to give 100,000.
  const int64_t experience = RoleProgress::ExperienceOf(*bob);
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Oppose);  // None left: the tip says so.
  EXPECT_THAT(bob_line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(RoleProgress::ExperienceOf(*bob), experience);
  EXPECT_EQ(Control("game/worship/state", Json::Object({{"role", "bob"}}))["oppose_vote_num"].AsInt(), 0);

  // Only an hour has passed since the last votes, so it is the crossing of midnight that gives
  // them back, not a span of 24 hours.
  game.world.SetNow(day + 86400 + 30 * 60);  // 00:30 of the next day.
  bob_line->Send(CSWorshipMonarchVoteInfoReq{});
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCWorshipMonarchAllInfo>().vote_count, 0u);
  EXPECT_EQ(bob_line->Last<SCWorshipMonarchAllInfo>().support_vote_num, 10u);  // The ballots stay.
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Oppose);
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCWorshipMonarchOperatorData>().vote_count, 1u);
  EXPECT_EQ(bob_line->Last<SCWorshipMonarchOperatorData>().oppose_vote_num, 1u);
  EXPECT_EQ(RoleProgress::ExperienceOf(*bob) - experience, 100'000);
}

TEST_F(CastleWarHandlersTest, TheReRollFollowsTheSeedAndCostsBoundCoins) {
  // A re-roll costs 10,000 bound coins. With 4,000 held the answer names the missing 6,000, and
  // the coins stay as they were.
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{ACTOR_BIND_COIN, 4000}}));
  bob_line->Take();
  Operate(*bob_line, WorshipOperatorType::Renovate);
  EXPECT_THAT(bob_line->Take(), ElementsAre(SCSendNotEnough::MSG_TYPE));  // Too few bound coins.
  EXPECT_EQ(bob_line->Last<SCSendNotEnough>().currencyType, BOUND_COIN_MONEY);
  EXPECT_EQ(bob_line->Last<SCSendNotEnough>().currencyCount, 6000);
  EXPECT_EQ(bob->attr.Get(ACTOR_BIND_COIN), 4000);
  // Makes four paid re-rolls and returns the star level each one answered with. The line is read
  // after each, since Last would otherwise show only the final one.
  const auto rolls = [this] {
    std::vector<uint32_t> stars;
    for (int k = 0; k < 4; ++k) {
      Operate(*bob_line, WorshipOperatorType::Renovate);
      bob_line->Take();
      stars.push_back(bob_line->Last<SCWorshipMonarchOperatorData>().star_num);
    }
    return stars;
  };
  // Exactly enough for eight re-rolls at 10,000 each, the two runs of four, so the balance must
  // end at zero.
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{ACTOR_BIND_COIN, 80000}}));
  Control("game/worship/seed", Json::Object({{"seed", 7}}));
  const std::vector<uint32_t> first = rolls();
  // The same seed again puts the draws back to their start; without it the second four would go on
  // from where the first four stopped.
  Control("game/worship/seed", Json::Object({{"seed", 7}}));
  EXPECT_EQ(rolls(), first);
  EXPECT_EQ(bob->attr.Get(ACTOR_BIND_COIN), 0);
  for (const uint32_t star : first) EXPECT_TRUE(star >= 1 && star <= 10) << star;
}

// Below the table's levelLimit a role takes no part in the worship: it neither votes nor pays for a re-roll,
// and is told the activity's level.
TEST_F(CastleWarHandlersTest, ARoleBelowTheWorshipsLevelNeitherVotesNorReRolls) {
  // There must be a castellan here, or the vote would be refused for want of one and the level
  // would go untested.
  Winners();
  // One level short, with coins for eight re-rolls, so the level is the only thing that can refuse
  // the request.
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{CREATURE_LEVEL, WORSHIP_LEVEL - 1}, {ACTOR_BIND_COIN, 80000}}));
  bob_line->Take();
  for (const WorshipOperatorType oper : {WorshipOperatorType::Vote, WorshipOperatorType::Renovate}) {
    Operate(*bob_line, oper, WorshipVoteType::Support);
    EXPECT_THAT(bob_line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
    EXPECT_EQ(bob_line->Last<SCSystemTipsMsg>().content, "角色未满足75级，无法参加活动");
  }
  // The refusals must leave no trace: no vote used, no ballot cast, no coin taken.
  const Json state = Control("game/worship/state", Json::Object({{"role", "bob"}}));
  EXPECT_EQ(state["vote_count"].AsInt(), 0);
  EXPECT_EQ(state["support_vote_num"].AsInt(), 0);
  EXPECT_EQ(bob->attr.Get(ACTOR_BIND_COIN), 80000);
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{CREATURE_LEVEL, WORSHIP_LEVEL}}));  // At the level, he votes.
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Support);
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCWorshipMonarchOperatorData>().vote_count, 1u);
}

TEST_F(CastleWarHandlersTest, OnlyTheCastellanDrawsItsIngotsOnceADayWithinItsHours) {
  Winners();
  bob_line->Take();
  // Three ballots for and one against make a supporting share of 3 / 4 = 75 %, on which the amount
  // drawn below rests.
  for (int k = 0; k < 3; ++k) Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Support);
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Oppose);
  bob_line->Take();
  const double bob_gold = bob->attr.Get(ACTOR_GOLD);
  Operate(*bob_line, WorshipOperatorType::DrawAward);
  EXPECT_THAT(bob_line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Not the castellan.
  EXPECT_EQ(bob->attr.Get(ACTOR_GOLD), bob_gold);

  // Midnight of the day after the war's end. The ballots were cast the day before and still count
  // in the draw.
  const int64_t day = ReadServerClock(game.world.Now()).midnight + 86400;
  game.world.SetNow(day + 18 * HOUR + 59 * 60);  // Before the draw's hours.
  const double gold = ann->attr.Get(ACTOR_GOLD);
  ann_line->Take();
  Operate(*ann_line, WorshipOperatorType::DrawAward);
  EXPECT_THAT(ann_line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(ann->attr.Get(ACTOR_GOLD), gold);

  // Seven o'clock sharp, the first second at which the draw is open; a minute earlier it was
  // refused.
  game.world.SetNow(day + 19 * HOUR);
  Operate(*ann_line, WorshipOperatorType::DrawAward);
  ann_line->Take();
  EXPECT_EQ(ann_line->Last<SCWorshipMonarchOperatorData>().monarch_draw_count, 175u);
  EXPECT_EQ(ann->attr.Get(ACTOR_GOLD), gold + 175);    // 100, grown by the 75 % supporting share.
  Operate(*ann_line, WorshipOperatorType::DrawAward);  // Once a day.
  EXPECT_THAT(ann_line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(ann->attr.Get(ACTOR_GOLD), gold + 175);

  // 23:59 is still within the hours. The ballots haven't changed, so this draw gives 175 again and
  // the two together 350.
  game.world.SetNow(day + 86400 + 23 * HOUR + 59 * 60);  // The next day, before midnight.
  ann_line->Send(CSWorshipMonarchVoteInfoReq{});
  ann_line->Take();
  EXPECT_EQ(ann_line->Last<SCWorshipMonarchAllInfo>().monarch_draw_count, 0u);  // The estimate again.
  Operate(*ann_line, WorshipOperatorType::DrawAward);
  ann_line->Take();
  EXPECT_EQ(ann->attr.Get(ACTOR_GOLD), gold + 350);
}

TEST_F(CastleWarHandlersTest, NobodyVotesWithoutACastellanAndANewCastellanStartsFromNoBallots) {
  // Reads the worship through control, so the ballots can be checked without touching bob's line.
  const auto state = [&] { return Control("game/worship/state", Json::Object({{"role", "bob"}})); };
  bob_line->Take();
  // No war has been won yet, so there is nobody to vote on: the vote is refused with a tip and
  // isn't counted against the day's.
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Support);
  EXPECT_THAT(bob_line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(bob_line->Last<SCSystemTipsMsg>().content, "目前没有城主，无法投票");
  EXPECT_EQ(state()["vote_count"].AsInt(), 0);

  Winners();  // Ann is the castellan.
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Support);
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Oppose);
  EXPECT_EQ(state()["support_vote_num"].AsInt(), 1);
  EXPECT_EQ(state()["oppose_vote_num"].AsInt(), 1);

  // Bob's guild wins the next war alone.
  ASSERT_TRUE(scenes->Teleport(*ann, VILLAGE, {70, 171}));
  // With ann sent back to the village, bob's guild will be alone in the palace. If she had stayed,
  // two guilds would be there and neither would take the city.
  Control("game/guild/create", Json::Object({{"leader", "bob"}, {"guild_name", "白虎"}}));
  Control("game/citywar/start", Json::Object());
  ToPalace(*bob);
  Tick();
  game.world.SetNow(Control("game/citywar/state", Json::Object())["ends_at"].AsInt64());
  Tick();
  // The ballots cast on ann are gone as soon as the tick that ends the war makes bob the
  // castellan.
  EXPECT_EQ(state()["support_vote_num"].AsInt(), 0);
  EXPECT_EQ(state()["oppose_vote_num"].AsInt(), 0);
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Support);
  // One and not two: the count begins again, and the castellan may vote as well.
  EXPECT_EQ(state()["support_vote_num"].AsInt(), 1);
}

TEST_F(CastleWarHandlersTest, AnUpgradeTakesTheNextLevelsExploit) {
  // One short of the 100 the first level takes, so the request leaves the level at 0.
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{PROP_ACTOR_EXPLOIT_VALUE, 99}}));
  bob_line->Send(CSGetOfficeUpgrade{.opType = 1});
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_LEVEL), 0);
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{PROP_ACTOR_EXPLOIT_VALUE, 150}}));
  // 150 held less 100 taken leaves 50. Exploit beyond the price is kept.
  bob_line->Send(CSGetOfficeUpgrade{.opType = 1});
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_LEVEL), 1);
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_VALUE), 50);
}

TEST_F(CastleWarHandlersTest, AnExchangeTradesExperienceForExploitFiveTimes) {
  // Experience for several exchanges at 500,000 each. 2,500,000 is still there at the refused one,
  // so only the used-up count can be what refuses it.
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{CREATURE_LEVEL, 70}, {ACTOR_EXP_L, 3'000'000}}));
  // Type 3 only asks how many exchanges are left; type 2 makes one, which gives 30 exploit and
  // takes one from the five.
  bob_line->Send(CSGetOfficeUpgrade{.opType = 3});
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCTimesLeft>().times, 5);
  bob_line->Send(CSGetOfficeUpgrade{.opType = 2});
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCTimesLeft>().times, 4);
  EXPECT_EQ(bob->attr.Get(ACTOR_EXP_L), 2'500'000);
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_VALUE), 30);
  // Uses up the day's exchanges by control instead of making the other four, so the exploit stays
  // at the 30 of the single exchange.
  Control("game/office/exchanges_left", Json::Object({{"role", "bob"}, {"left", 0}}));
  bob_line->Take();
  bob_line->Send(CSGetOfficeUpgrade{.opType = 2});
  EXPECT_THAT(bob_line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_VALUE), 30);
}

}  // namespace
}  // namespace ostrel::testserver
