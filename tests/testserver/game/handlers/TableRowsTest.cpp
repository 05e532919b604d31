// The claims, purchases, exchanges and upgrades of the growth, welfare and market families, served in the
// process with the packaged tables: each row of a table is one request, and what the role holds after it
// (money, experience, treasure points, stored ingots, the pieces of each item in its bag) differs from
// what it held before by exactly what the table's row gives and takes. A refused row changes nothing and
// is told; a row claimed once is refused the second time. The day's counts are kept across a restart and
// renew at the server's midnight.

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/protocol/SysMsgMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/TreasurePointStore.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/ExpJadeHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/LoginRewardHandlers.h"
#include "testserver/game/handlers/MarsHandlers.h"
#include "testserver/game/handlers/MonthCardHandlers.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/handlers/RefiningExpHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/ScoreExchangeHandlers.h"
#include "testserver/game/handlers/StorageHandlers.h"
#include "testserver/game/handlers/TitleHandlers.h"
#include "testserver/game/handlers/VipHandlers.h"
#include "testserver/game/handlers/WardrobeHandlers.h"
#include "testserver/game/handlers/WelfareRewardHandlers.h"
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {
namespace {

// Seconds, the unit of both the world's clock and the expiry slots to which the tests add it.
constexpr int64_t DAY = 86400;
// What a role holds besides its attribute slots, and the pieces of an item in its bag.
constexpr int EXPERIENCE = -1;  // Earned over all its levels.
// Negative keys cannot meet an attribute slot, which fits in a uint8_t, so one map holds slots,
// these sums and items together.
constexpr int TREASURE = -2;
constexpr int STORED_INGOTS = -3;
// The offset lifts item ids clear of the attribute slots in the same map: the jade 1320 is counted
// under 101320. A bare item id used as a key would be read as a slot or match nothing.
constexpr int Item(int item_id) {
  return 100'000 + item_id;
}

constexpr int JADE = 1320;  // 100000 a full jade; two uses a day.
constexpr int64_t FULL_JADE = 100'000;
constexpr int POTION = 561;

// A fashion kept for an hour, and the items of a title owned for good and of one for a week.
constexpr std::string_view WORLD =
    R"({"title_gains": [{"title_id": 1, "item_id": 7202}, {"title_id": 3, "item_id": 7203}],
                                      "items": [{"item_id": 7001, "seconds": 3600}]})";

using Holdings = std::map<int, double>;

// One run of the server on the store file; a second on the same file is the server restarted.
struct Server {
  // The handlers are added before the world is loaded and the role enters, so that they take part
  // in that entry. The role's line comes last, since it needs the role with its attributes.
  Server(const std::string& world_file, const std::string& db_file, int64_t now) {
    AddItemHandlers(game, control);
    AddTitleHandlers(game);
    AddWardrobeHandlers(game);
    AddExpJadeHandlers(game);
    AddRefiningExpHandlers(game);
    AddPrayHandlers(game, control);
    AddMonthCardHandlers(game);
    AddVipHandlers(game, control, http);
    AddLoginRewardHandlers(game, control);
    AddWelfareRewardHandlers(game);
    AddAchieveHandlers(game, control);
    AddScoreExchangeHandlers(game);
    AddMarsHandlers(game);
    AddStorageHandlers(game);
    EXPECT_TRUE(game.world.Load(world_file));
    EXPECT_TRUE(game.world.Open(db_file));
    // The clock is set and then held, because the rows compare times to the second, such as an
    // expiry of exactly thirty days from now.
    EXPECT_TRUE(game.world.SetNow(now));
    game.world.HoldClock();
    // A store file of an earlier run already holds ann. Only a role made new gets level 1, forty
    // bag cells and 1000 ingots; giving them at each start would wipe out what the restart tests
    // look for.
    role = game.world.FindRole("ann");
    if (role == nullptr) {
      role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 1},
                                              {OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40},
                                              {OBJ_ATTR::ACTOR_GOLD, 1000}}));
    }
    line.emplace(game, *role);
    // The entry itself matters to the tests: it counts a login day and takes off a worn title that
    // has ended.
    line->Enter();
  }

  // Members are destroyed in reverse order, so the line, which is built on the game and the role,
  // goes before them.
  Game game;
  ControlRegistry control;
  HttpRouter http;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

// A request of a table's row and what it changes: nothing when it is refused.
struct Row {
  // Shown in the trace of a failed expectation, to tell which row of the list it was.
  const char* name;
  // Run a second time when `once` is set, so it must be repeatable. The factories in the tests
  // copy their own parameters into it, because those are gone by the time it runs.
  std::function<void()> send;
  // The whole difference, not a part of it: a key of Now() that changes and is not listed here
  // fails the row. Empty means refused, and then the player must also be told.
  Holdings change;
  bool once = false;  // A second one is refused.
  // Runs before the holdings are first read, so what it sets or gives is not part of `change`. It
  // is not repeated for the second request of a `once` row.
  std::function<void()> prepare = nullptr;
};

// Each test starts with a new store file and the role at noon, then describes requests as rows.
// Play reads the holdings before and after a request and compares the difference; Start may be
// called again in the middle of a test to restart the server on the same file.
class TableRowsTest : public testing::Test {
 protected:
  TableRowsTest() {
    world_file = folder.Write("world.json", std::string(WORLD));
    noon = ReadServerClock(1767240000).midnight + 12 * 3600;  // 2026-01-01 12:00 at the server's zone.
    Start(noon);
  }

  // The old server is destroyed first, so that two never have the store file open together. `role`
  // pointed into the old world and is set anew; a Role pointer or line reference that a test
  // copied earlier does not outlive this call.
  void Start(int64_t now) {
    server.reset();
    server = std::make_unique<Server>(world_file, folder.path() + "world.db", now);
    role = server->role;
  }
  Game& game() { return server->game; }
  test::RoleLine& line() { return *server->line; }

  // Adds the needs of the levels already passed to the experience held now, so that a level gained
  // does not look like a loss. At level 3 with 500 in hand it is Need(1) + Need(2) + 500.
  int64_t Earned() {
    RoleProgress progress(game().world);
    int64_t earned = RoleProgress::ExperienceOf(*role);
    for (int level = 1; level < role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL); ++level)
      earned += progress.Need(level);
    return earned;
  }

  // The level is left out on purpose of what is compared: a row that gives experience may raise it
  // and still lists only the experience.
  Holdings Now() {
    Holdings held;
    for (const int slot : {OBJ_ATTR::ACTOR_BIND_COIN, OBJ_ATTR::ACTOR_COIN, OBJ_ATTR::ACTOR_BIND_GOLD,
                           OBJ_ATTR::ACTOR_GOLD, OBJ_ATTR::ACTOR_ACHIEVE_VALUE,
                           OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE})
      held[slot] = role->attr.Get(slot);
    held[EXPERIENCE] = static_cast<double>(Earned());
    // A role without a record of points counts as having 0.
    held[TREASURE] = TreasurePointStore(game().world).Points(role->id).value_or(0);
    held[STORED_INGOTS] = static_cast<double>(Store(game()).Storage(role->id).ingots);
    // Only the bag's page is read, and the stacks of one item are summed over its cells. An item
    // moved to the storage therefore shows as lost from the bag.
    for (const StoredItem& item : Store(game()).Items(role->id, ItemStore::BAG))
      held[Item(item.item_id)] += static_cast<double>(item.num);
    return held;
  }

  // Keeps only what differs, so that a refused row compares equal to an empty map.
  static Holdings Change(const Holdings& before, const Holdings& after) {
    Holdings change;
    for (const auto& [key, value] : after) {
      const auto was = before.find(key);
      // An item absent before counts as 0: two potions given to a bag without any are +2.
      const double delta = value - (was != before.end() ? was->second : 0);
      if (delta != 0) change[key] = delta;
    }
    // The loop above sees only the keys still present. An item whose last piece was taken has no
    // key in `after`, and is reported here as minus what was held.
    for (const auto& [key, value] : before)
      if (!after.contains(key) && value != 0) change[key] = -value;
    return change;
  }

  // The player heard of the refusal: a tip, or the money that it lacks.
  bool Told() { return line().Received<SCSystemTipsMsg>() || line().Received<SCSendNotEnough>(); }

  // Plays the row once, or twice when `once` is set; in the second round nothing may change and
  // the refusal must be told.
  void Play(const Row& row) {
    SCOPED_TRACE(row.name);
    if (row.prepare) row.prepare();
    // Takes what came earlier, the messages caused by `prepare` included, so that Told() judges
    // the answer to this request.
    line().Take();
    Holdings before = Now();
    row.send();
    line().Take();
    EXPECT_EQ(Change(before, Now()), row.change);
    if (row.change.empty()) EXPECT_TRUE(Told()) << "a refusal is told";
    if (!row.once) return;
    // Read anew, because the first request has changed the holdings. The second starts from what
    // the first left: after a month card for 98 of 1000 ingots there are 902, so its refusal is
    // not for want of money.
    before = Now();
    row.send();
    line().Take();
    EXPECT_EQ(Change(before, Now()), Holdings{}) << "the second is refused";
    EXPECT_TRUE(Told());
  }

  // The rows share one server and run in order, each on what the ones before left behind: ingots,
  // uses of the day, claims. Moving a row can change the result of those after it.
  void PlayAll(const std::vector<Row>& rows) {
    for (const Row& row : rows) Play(row);
  }

  // Puts `num` pieces of the item into a cell of its own; answers its series.
  uint64_t Give(int item_id, int64_t num) { return Give(item_id, num, item_id == JADE ? FULL_JADE : 0); }
  // The same of a jade that holds `experience`.
  uint64_t Give(int item_id, int64_t num, int64_t experience) {
    // Goes straight to the store, past the handlers, so no request is made and nothing is paid.
    ItemStore store = Store(game());
    // Forty is the bag size that a new role gets. A stack takes one cell whatever its number, so
    // five jades fill one cell and share one series.
    const std::optional<int> cell = store.FreeCell(role->id, ItemStore::BAG, 0, 40);
    EXPECT_TRUE(cell.has_value());
    const std::optional<StoredItem> item = store.Add(role->id, {.item_id = static_cast<uint16_t>(item_id),
                                                                .num = num,
                                                                .page = ItemStore::BAG,
                                                                .cell = *cell,
                                                                .exp_jade = experience});
    EXPECT_TRUE(item.has_value());
    return item ? item->series : 0;
  }
  // Names a single series; of a stack, one piece is used up. `param` carries the option of a jade
  // and stays 0 for items that have none.
  void Use(uint64_t series, int param = 0) { line().Send(CSUseItemReq{.series = {series}, .param = param}); }
  void SetAttr(int slot, double value) {
    ASSERT_TRUE(game().world.SetAttrs(*role, {{static_cast<uint8_t>(slot), value}}));
  }

  // Declared, like the folder, before the server, so that both outlive it when the fixture is
  // destroyed.
  test::LogCapture log;
  test::TempDir folder;
  std::string world_file;
  int64_t noon = 0;
  std::unique_ptr<Server> server;
  Role* role = nullptr;
};

// Three refusals come before the paid use, which still succeeds as the second of the day: a
// refused request does not spend a use. Likewise 49 ingots are refused for a price of 50 and the
// jade stays in the bag.
TEST_F(TableRowsTest, AnExperienceJadeGivesItsOptionsExperienceByTheLevelRuleWithinTheDaysUses) {
  const uint64_t jades = Give(JADE, 5);
  const auto use = [&](int option) { return [&, option] { Use(jades, option); }; };
  PlayAll({
      {"the free option", use(1), {{EXPERIENCE, 100'000}, {Item(JADE), -1}}},
      {"an option above the grade that has no price", use(3), {}},
      {"no such option", use(9), {}},
      {"an option above the grade, too few ingots",
       use(2),
       {},
       false,
       [&] { SetAttr(OBJ_ATTR::ACTOR_GOLD, 49); }},
      {"an option above the grade, paid",
       use(2),
       {{OBJ_ATTR::ACTOR_GOLD, -50}, {EXPERIENCE, 200'000}, {Item(JADE), -1}},
       false,
       [&] { SetAttr(OBJ_ATTR::ACTOR_GOLD, 1000); }},
      {"a third use of the day", use(1), {}},
  });
  // The rows above matched to the point although the level rose between them, because Earned()
  // counts the levels passed.
  EXPECT_GT(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), 1) << "the experience raises the level";
  // A month card held gives one use more; one that has ended, none.
  const double now = static_cast<double>(noon - MINI_TIME_BASE);
  // The slot holds seconds since MINI_TIME_BASE, hence the shifted `now`. Both uses of the day are
  // spent here, so the first row is refused with a card that ended a second ago, and the second
  // passes only by the card's extra use.
  PlayAll({
      {"a use of a month card that has ended",
       use(1),
       {},
       false,
       [&] { SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, now - 1); }},
      {"a use that the month card adds",
       use(1),
       {{EXPERIENCE, 100'000}, {Item(JADE), -1}},
       false,
       [&] { SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, now + DAY); }},
  });
}

// A kill's experience fills the first jade of the bag that is not full, up to its capacity, and tells the
// client the jade's record; only a full jade gives its option's experience.
TEST_F(TableRowsTest, AKillsExperienceFillsTheFirstJadeThatIsNotFullAndOnlyAFullJadeIsUsed) {
  // Given with 0 experience explicitly, since the shorter Give would make them full. Two calls put
  // them into two cells, in the order in which they are to be filled.
  const uint64_t first = Give(JADE, 1, 0), second = Give(JADE, 1, 0);
  // Asks the store of the server running at the time of the call, so it also serves after the
  // restart below.
  const auto stored = [&](uint64_t series) { return Store(game()).Find(role->id, series)->exp_jade; };
  Play({"a jade that is not full", [&] { Use(first, 1); }, {}});
  struct Kill {
    int64_t gained;
    int64_t first, second;
  };
  // The second kill would bring the first jade to 120000: it stops at 100000, and the 20000 left
  // over are not passed to the second jade, which stays at 0. Only the next kill's 5000 go there.
  for (const Kill& kill :
       {Kill{60'000, 60'000, 0}, Kill{60'000, FULL_JADE, 0}, Kill{5'000, FULL_JADE, 5'000}}) {
    line().Take();
    // The event is raised directly, so the test needs neither a monster nor a fight.
    game().kill_experience.Emit(role->id, kill.gained);
    line().Take();
    EXPECT_EQ(stored(first), kill.first);
    EXPECT_EQ(stored(second), kill.second);
    const SCOneItemInfoChange told = line().Last<SCOneItemInfoChange>();
    // The message carries one jade, so the expected value is chosen by its series: the first for
    // the first two kills, the second for the last.
    EXPECT_EQ(told.equip.expJadeValue, told.equip.series.bits == first ? kill.first : kill.second);
  }
  Play({"the full jade", [&] { Use(first, 1); }, {{EXPERIENCE, 100'000}, {Item(JADE), -1}}});
  // The jade's store is kept: after a restart the second jade holds what it was given.
  Start(noon);
  EXPECT_EQ(stored(second), 5'000);
}

// The same request is sent each time; the count of the day's uses picks the row and its price. The
// refusal at 19 ingots does not advance that count, as the next use still costs 20. The fourth is
// refused with 830 ingots left, so by the limit and not the price.
TEST_F(TableRowsTest, ExperienceIsRefinedByTheRowOfEachUseOfTheDay) {
  const auto refine = [&] { line().Send(CSRefiningExpReq{.refining_exp_type = 1}); };
  PlayAll({
      {"the first, too few ingots", refine, {}, false, [&] { SetAttr(OBJ_ATTR::ACTOR_GOLD, 19); }},
      {"the first",
       refine,
       {{OBJ_ATTR::ACTOR_GOLD, -20}, {EXPERIENCE, 100'000}},
       false,
       [&] { SetAttr(OBJ_ATTR::ACTOR_GOLD, 1000); }},
      {"the second", refine, {{OBJ_ATTR::ACTOR_GOLD, -50}, {EXPERIENCE, 200'000}}},
      {"the third", refine, {{OBJ_ATTR::ACTOR_GOLD, -100}, {EXPERIENCE, 400'000}}},
      {"a fourth", refine, {}},
  });
}

// The two kinds are counted apart: the coin prayer is still free after the ingot prayers have
// reached their limit. The fourth ingot prayer is refused with 960 ingots in hand, so it is the
// limit that stops it.
TEST_F(TableRowsTest, PrayersGiveTheirRowsBoundMoneyFreeFirstThenForIngotsUpToTheLimit) {
  const auto pray = [&](PrayViewTyoe type) {
    return [&, type] { line().Send(CSDailyPrayerReq{.type = type}); };
  };
  PlayAll({
      {"the free ingot prayer", pray(PrayViewTyoe::PRAY_YB), {{OBJ_ATTR::ACTOR_BIND_GOLD, 100}}},
      {"the second",
       pray(PrayViewTyoe::PRAY_YB),
       {{OBJ_ATTR::ACTOR_GOLD, -20}, {OBJ_ATTR::ACTOR_BIND_GOLD, 100}}},
      {"the third",
       pray(PrayViewTyoe::PRAY_YB),
       {{OBJ_ATTR::ACTOR_GOLD, -20}, {OBJ_ATTR::ACTOR_BIND_GOLD, 100}}},
      {"a fourth, past the limit of a role without VIP", pray(PrayViewTyoe::PRAY_YB), {}},
      {"the free coin prayer", pray(PrayViewTyoe::PRAY_COIN), {{OBJ_ATTR::ACTOR_BIND_COIN, 200'000}}},
      {"the second, too few ingots",
       pray(PrayViewTyoe::PRAY_COIN),
       {},
       false,
       [&] { SetAttr(OBJ_ATTR::ACTOR_GOLD, 19); }},
  });
}

TEST_F(TableRowsTest, AMonthCardIsBoughtAndRenewedForItsRowsPricesAndGifts) {
  const auto op = [&](uint8_t card, uint8_t type) {
    return [&, card, type] { line().Send(CSMonthCardOp{.monthType = card, .opType = type}); };
  };
  // In the slot's own count, seconds since MINI_TIME_BASE. The slot is empty before the purchase,
  // so its change is the whole end time, now + 30 days; the renewal lengthens a card still
  // running, so its change is just 30 days.
  const double now = static_cast<double>(noon - MINI_TIME_BASE);
  PlayAll({
      {"a purchase, too few ingots", op(2, 1), {}, false, [&] { SetAttr(OBJ_ATTR::ACTOR_GOLD, 197); }},
      {"a purchase",
       op(1, 1),
       {{OBJ_ATTR::ACTOR_GOLD, -98}, {Item(POTION), 2}, {OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, now + 30 * DAY}},
       true,
       [&] { SetAttr(OBJ_ATTR::ACTOR_GOLD, 1000); }},
      {"a renewal",
       op(1, 2),
       {{OBJ_ATTR::ACTOR_GOLD, -50}, {Item(POTION), 1}, {OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, 30 * DAY}}},
      {"a renewal of a card not held", op(2, 2), {}},
  });
}

// Grade 0 lies below the role's grade and is refused all the same: a comparison with the reached
// grade alone would let it through.
TEST_F(TableRowsTest, AVipGiftIsGivenOnceFromItsGrade) {
  SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 1);
  const auto claim = [&](uint8_t level) {
    return [&, level] { line().Send(CSGetVIPRewardsReq{.lev_reward = level}); };
  };
  PlayAll({
      {"the reached grade's gift", claim(1), {{Item(POTION), 2}, {Item(1001), 1}, {Item(1002), 1}}, true},
      {"a grade not reached", claim(2), {}},
      {"no such grade", claim(0), {}},
  });
}

// The entry made by the fixture is the first day, so day 1 can be claimed at once. The coins must
// arrive in their slot: an item standing for them in the bag would be an extra key and fail the
// row.
TEST_F(TableRowsTest, ASevenDayGiftIsGivenOnceItsDayIsReachedAndItsMoneyAsMoney) {
  const auto claim = [&](uint8_t day) {
    return [&, day] { line().Send(CSGetSevenDaysLoadingRewardsReq{.days_id = day}); };
  };
  PlayAll({
      {"the first day", claim(1), {{Item(POTION), 2}, {OBJ_ATTR::ACTOR_BIND_COIN, 10'000}}, true},
      {"a day not reached", claim(2), {}},
      {"no such day", claim(9), {}},
  });
}

// A return claimed before the fund is bought is refused without being used up: the same claim
// succeeds after the purchase. Of the 1000 ingots 700 remain then, so the second purchase is not
// refused for its price.
TEST_F(TableRowsTest, TheWelfareRewardsAreGivenOnceByTheirRowsAndTheFundIsBoughtForItsPrice) {
  const auto level = [&](uint8_t index) {
    return [&, index] { line().Send(CSGetLevelGift{.index = index}); };
  };
  const auto fund = [&](uint8_t index) {
    return [&, index] {
      line().Send(CSGetJijinDataReward{.buyType = InvestmentType::YbInvestment, .index = index});
    };
  };
  PlayAll({
      {"the first level's gift", level(1), {{Item(POTION), 2}, {OBJ_ATTR::ACTOR_BIND_COIN, 1000}}, true},
      {"a level not reached", level(2), {}},
      {"a fund not bought", fund(1), {}},
      {"the fund",
       [&] { line().Send(CSBuyJijinType{.buyType = InvestmentType::YbInvestment}); },
       {{OBJ_ATTR::ACTOR_GOLD, -300}},
       true},
      {"the fund's first return", fund(1), {{OBJ_ATTR::ACTOR_BIND_GOLD, 300}}, true},
      {"a return not due", fund(2), {}},
      {"the guild gift of a role in no guild", [&] { line().Send(CSEnterGuildGift{}); }, {}},
  });
}

// The login days must survive the restart, as the second one is counted by a new server on the
// same file. The claim refused on the first day leaves the achievement open for the second.
TEST_F(TableRowsTest, AnAchievementFinishedInPlayGivesItsAwardsOnce) {
  const auto claim = [&](uint16_t id) {
    return [&, id] { line().Send(CSAchieveRewardReq{.achieve_id = id}); };
  };
  Play({"an achievement of two login days, after one", claim(6), {}});
  Start(noon + DAY);  // The next day's login.
  PlayAll({
      {"an achievement of two login days",
       claim(6),
       {{OBJ_ATTR::ACTOR_ACHIEVE_VALUE, 20'000}, {OBJ_ATTR::ACTOR_BIND_COIN, 20'000}},
       true},
      {"one of three", claim(7), {}},
  });
}

TEST_F(TableRowsTest, TreasurePointsAreExchangedByTheRowsScoreAndItemGivenUp) {
  // Written straight to the store. The two exchanges take 50 and 20 of the 100, and a later row
  // sets 19, one short of the material's price.
  ASSERT_TRUE(TreasurePointStore(game().world).Save(role->id, 100));
  const auto exchange = [&](uint8_t number) {
    return [&, number] {
      line().Send(
          CSIntegralExchangeBagReq{.index = number, .count = CSIntegralExchangeBagReq::EXCHANGE_COUNT});
    };
  };
  // The 36 rows of the groups before it make this row 37; the full-bag test uses the same number.
  constexpr uint8_t FIRST_MATERIAL = 12 + 12 + 6 + 6 + 1;  // The rows are counted across the groups.
  PlayAll({
      {"a weapon without the one given up", exchange(1), {}},
      {"a weapon",
       exchange(1),
       {{TREASURE, -50}, {Item(14), -1}, {Item(17), 1}},
       false,
       [&] { Give(14, 1); }},
      {"another profession's weapon", exchange(2), {}},
      {"a material", exchange(FIRST_MATERIAL), {{TREASURE, -20}, {Item(573), 1}}},
      {"a material, too few points",
       exchange(FIRST_MATERIAL),
       {},
       false,
       [&] { ASSERT_TRUE(TreasurePointStore(game().world).Save(role->id, 19)); }},
      {"no such row", exchange(200), {}},
  });
}

// Activation and fighting use the same request; what it does depends on the pet's state. The first
// request for pet 1 pays the 100 for its activation.
TEST_F(TableRowsTest, AWarPetIsActivatedByItsConditionAndFightsPastTheFreeOnesArePaid) {
  const auto move = [&](uint8_t pet) { return [&, pet] { line().Send(CSSetMarsState{.id = pet}); }; };
  PlayAll({
      {"a pet whose conditions do not hold", move(0), {}},
      {"a pet activated for its ingots", move(1), {{OBJ_ATTR::ACTOR_GOLD, -100}}},
      {"no such pet", move(9), {}},
      // Three free fights, each followed by a rest.
      {"a fight past the free ones",
       move(1),
       {{OBJ_ATTR::ACTOR_GOLD, -80}},
       false,
       [&] {
         // The requests alternate between fight and rest, so six of them spend the three free
         // fights and the row's own request is the fourth fight. An odd number here would turn it
         // into a rest.
         for (int i = 0; i < 6; ++i) line().Send(CSSetMarsState{.id = 1});
       }},
  });
}

// Type 1 puts in and type 2 takes out. After 100 in and 40 out the storage holds 60, so 61 is one
// too many, and 940 are carried, too few for 2000. The stack keeps its series when it moves, which
// lets the last row take it back by the same number; a repeated move finds it no longer where it
// was.
TEST_F(TableRowsTest, TheStoragesIngotsAndItemsMoveWithNothingLost) {
  const uint64_t potions = Give(POTION, 3);
  const auto money = [&](uint8_t type, int32_t amount) {
    return [&, type, amount] {
      line().Send(CSStorageMoneyReq{.type = type, .money_type = 3, .money_num = amount});
    };
  };
  PlayAll({
      {"ingots put in", money(1, 100), {{OBJ_ATTR::ACTOR_GOLD, -100}, {STORED_INGOTS, 100}}},
      {"ingots taken out", money(2, 40), {{OBJ_ATTR::ACTOR_GOLD, 40}, {STORED_INGOTS, -40}}},
      {"more taken out than stored", money(2, 61), {}},
      {"more put in than carried", money(1, 2000), {}},
      {"an item stored on a page that the VIP grade does not open",
       [&] { line().Send(CSMoveItemToStorageFromBag{.storage_id = 2, .item_series = {potions}}); },
       {}},
      {"an item stored",
       [&] { line().Send(CSMoveItemToStorageFromBag{.storage_id = 1, .item_series = {potions}}); },
       {{Item(POTION), -3}},
       true},
      {"an item taken back",
       [&] { line().Send(CSMoveItemToBagFromStorage{.storage_id = 1, .item_series = {potions}}); },
       {{Item(POTION), 3}},
       true},
  });
}

TEST_F(TableRowsTest, AnItemTakenBackIntoAFullBagStaysStoredAndTheFullBagsCodeIsTold) {
  const uint64_t potions = Give(POTION, 3);
  line().Send(CSMoveItemToStorageFromBag{.storage_id = 1, .item_series = {potions}});
  line().Take();
  // The potions are already in the storage, so forty single pieces fill exactly the forty cells.
  // Filling first would leave no cell for the potions.
  for (int cell = 0; cell < 40; ++cell) Give(601, 1);
  line().Send(CSMoveItemToBagFromStorage{.storage_id = 1, .item_series = {potions}});
  line().Take();
  // This refusal comes as a result code in its own message, not as one of those that Told()
  // accepts, so the test does not go through Play.
  ASSERT_TRUE(line().Received<SCNoticeNumAck>());
  EXPECT_EQ(line().Last<SCNoticeNumAck>().result, RESULT_BAG_FULL);
  // The storage's page 1 still holds the stack under its old series.
  EXPECT_EQ(Store(game()).Find(role->id, potions)->page, 1);
}

// Every other condition is met first: the VIP grade, 100 treasure points, 1000 ingots and the
// first day and level. That leaves the full bag as the reason for each refusal, and neither price
// nor the money part of a gift may move.
TEST_F(TableRowsTest, AFullBagRefusesEveryGiftAndNothingIsTaken) {
  for (int cell = 0; cell < 40; ++cell) Give(601, 1);
  SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 1);
  ASSERT_TRUE(TreasurePointStore(game().world).Save(role->id, 100));
  PlayAll({
      {"a month card", [&] { line().Send(CSMonthCardOp{.monthType = 1, .opType = 1}); }, {}},
      {"a VIP gift", [&] { line().Send(CSGetVIPRewardsReq{.lev_reward = 1}); }, {}},
      {"a seven-day gift", [&] { line().Send(CSGetSevenDaysLoadingRewardsReq{.days_id = 1}); }, {}},
      {"a level gift", [&] { line().Send(CSGetLevelGift{.index = 1}); }, {}},
      {"a treasure exchange",
       [&] {
         line().Send(
             CSIntegralExchangeBagReq{.index = 37, .count = CSIntegralExchangeBagReq::EXCHANGE_COUNT});
       },
       {}},
  });
  // The claims stand: room made, each is given.
  ASSERT_TRUE(Store(game()).Remove(Store(game()).Items(role->id, ItemStore::BAG).front().series));
  // One freed cell is enough, since two potions share a stack and the coins take no cell. That it
  // succeeds shows that the refusal above did not mark the gift as claimed.
  Play({"the level gift, with room",
        [&] { line().Send(CSGetLevelGift{.index = 1}); },
        {{Item(POTION), 2}, {OBJ_ATTR::ACTOR_BIND_COIN, 1000}}});
}

TEST_F(TableRowsTest, AnItemThatWouldGiveNothingIsKept) {
  // Two pieces of each, so that the second use is refused with an item still in the bag and not
  // for lack of one.
  const uint64_t title = Give(7202, 2);
  const uint64_t fashion = Give(7001, 2);
  PlayAll({
      {"the title's item", [&] { Use(title); }, {{Item(7202), -1}}},
      {"the item of a title owned for good", [&] { Use(title); }, {}},
      {"the fashion's item", [&] { Use(fashion); }, {{Item(7001), -1}}},
      {"the item of a fashion worn", [&] { Use(fashion); }, {}},
      {"the item of a fashion that has ended",
       [&] { Use(fashion); },
       {{Item(7001), -1}},
       false,
       [&] { ASSERT_TRUE(game().world.SetNow(noon + 2 * 3600)); }},
  });
}

// The fashion writes its own look, 7001, over the 5 in the appearance slot, so the role's look has
// to be remembered elsewhere to come back. At noon + 3600 exactly the hour counts as over.
TEST_F(TableRowsTest, AWornFashionThatEndsIsTakenOff) {
  SetAttr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, 5);  // The role's own weapon look.
  Use(Give(7001, 1));
  line().Send(CSOpeWordrobe{.nType = 1, .nIndex = 1});
  line().Take();
  ASSERT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE), 7001);
  ASSERT_TRUE(game().world.SetNow(noon + 3600));  // The hour it was kept for is over.
  line().Send(CSGetWordrobeList{});
  line().Take();
  EXPECT_NE(line().Last<SCWordrobeList>().armIndex, 1) << "no longer worn";
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE), 5);
}

// Six days after its use the title of a week outlasts a restart; after eight the entry clears the
// slot to 0. Each Start reads the title again from the store file.
TEST_F(TableRowsTest, AWornTitleThatEndsIsTakenOffAtTheNextEntry) {
  Use(Give(7203, 1));
  line().Send(CSGetTitleWear{.id = 3});
  line().Take();
  ASSERT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 3);
  Start(noon + 6 * DAY);  // Within its week.
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 3);
  Start(noon + 8 * DAY);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 0);
}

TEST_F(TableRowsTest, TheDaysCountsAreKeptAcrossARestartAndRenewAtTheServersMidnight) {
  const int64_t late = ReadServerClock(noon).midnight + DAY - 30 * 60;  // 23:30 of the server's zone.
  Start(late);
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 10'000);
  // Ten jades and 10000 ingots are more than the test can spend, so the refusals after the restart
  // come from the day's counts alone.
  const uint64_t jades = Give(JADE, 10);
  // Spends the whole day's limit of each kind: two jades, three refinings and three prayers.
  const auto use_all = [&] {
    Use(jades, 1);
    Use(jades, 1);
    line().Send(CSRefiningExpReq{.refining_exp_type = 1});
    line().Send(CSRefiningExpReq{.refining_exp_type = 1});
    line().Send(CSRefiningExpReq{.refining_exp_type = 1});
    for (int i = 0; i < 3; ++i) line().Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_YB});
  };
  // The rows look up the line when they run, not when they are made, so they address the server
  // started after them.
  const std::vector<Row> spent = {
      {"a jade", [&] { Use(jades, 1); }, {}},
      {"a refining", [&] { line().Send(CSRefiningExpReq{.refining_exp_type = 1}); }, {}},
      {"a prayer", [&] { line().Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_YB}); }, {}},
  };
  use_all();
  Start(late + 20 * 60);  // Restarted at 23:50: the day's uses are kept.
  PlayAll(spent);
  Start(late + 60 * 60);  // 00:30 of the next day, within the same UTC day.
  // The counts begin again from the first row: the refining costs 20 and gives 100000, and the
  // prayer is free. Counts kept by the UTC day would still refuse here.
  PlayAll({
      {"a jade", [&] { Use(jades, 1); }, {{EXPERIENCE, 100'000}, {Item(JADE), -1}}},
      {"a refining",
       [&] { line().Send(CSRefiningExpReq{.refining_exp_type = 1}); },
       {{OBJ_ATTR::ACTOR_GOLD, -20}, {EXPERIENCE, 100'000}}},
      {"a prayer",
       [&] { line().Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_YB}); },
       {{OBJ_ATTR::ACTOR_BIND_GOLD, 100}}},
  });
}

}  // namespace
}  // namespace ostrel::testserver
