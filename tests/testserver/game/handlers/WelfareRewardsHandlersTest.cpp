// Hang-up, the seven-day login reward and the daily prayer, served in the process with the packaged tables
// and kept in a store that a second game opens again.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/HangUpHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/LoginRewardHandlers.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Unix seconds for 04:00 UTC, which is noon in a zone eight hours ahead. The margins matter to the
// tests: 500 rounds of 60 seconds are 8 hours 20 minutes, still the same day, while adding 86400
// lands on the next one.
constexpr int64_t NOON = 1797307200;
constexpr int64_t INTERVAL = 60;  // oneRewardTime of the packaged HangUpCity.
constexpr const char* WORLD = R"({"items": [{"item_id": 561, "name": "p", "type": 103},
                                            {"item_id": 601, "name": "g", "type": 105},
                                            {"item_id": 1242, "name": "s", "type": 103},
                                            {"item_id": 65003, "name": "c", "type": 102}]})";

// One game over the store file; a second over the same file is the server after a restart.
struct GameRun {
  // Builds a server over the folder's two files: world.json for the item table and world.db for
  // what a restart must keep. The role is only bound to a line here, not entered, so a test picks
  // the moment of entry. The shop's handlers are not among those added; the test that buys
  // something adds them itself.
  explicit GameRun(test::TempDir& folder) {
    AddItemHandlers(game, control);
    AddHangUpHandlers(game);
    AddLoginRewardHandlers(game, control);
    AddPrayHandlers(game, control);
    EXPECT_TRUE(game.world.Load(folder.path() + "world.json"));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    // A second run over the same store also begins at NOON, even if the first had moved further
    // on, so a test that reopens the store must set its own later time before it looks at anything
    // timed.
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    const auto account = game.world.AccountId("ann");
    role = game.world.FindRole(std::string_view("ann"));
    // Only the first opening of a store creates the role and sets its attributes. A reopened store
    // finds the role, and setting them again would hide whether they had been kept.
    if (role == nullptr) {
      role = game.world.AddRole(*account, {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20},
                                              {OBJ_ATTR::CREATURE_LEVEL, 45},
                                              {OBJ_ATTR::ACTOR_GOLD, 100}}));
    }
    line.emplace(game, *role);
  }

  // Expects HTTP_OK, so a refused call fails the test at once. A call that ought to be refused
  // goes through test::PostControl instead, where the status can be compared.
  void Control(const std::string& name, const Json& args) {
    HttpRequest request;
    request.method = "POST";
    request.path = std::string(ControlRegistry::PATH_PREFIX) + name;
    request.body = args.Dump();
    EXPECT_EQ(control.Handle(request).status, HTTP_OK);
  }

  // Members are destroyed in reverse order, so the line goes before the registry and the game it
  // was built on. The role pointer leads into this game's world and must not be used after the run
  // ends.
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

class WelfareRewardsHandlersTest : public testing::Test {
 protected:
  // Written before any GameRun exists, because its constructor loads the file. A test with a
  // folder of its own has to write the file there too.
  WelfareRewardsHandlersTest() { folder.Write("world.json", WORLD); }
  // Looks at what has gathered without claiming it, so it can be called repeatedly. For area 1 the
  // rows come in a fixed order that the tests index by: experience, bound coins, then item 561.
  // The list is empty before the first full round and after a claim.
  std::vector<HangUpReward> Pending(GameRun& run) {
    run.line->Send(CSShowRewadHangUp{});
    run.line->Take();
    return run.line->Last<SCShowRewadHangUp>().baseReward;
  }

  test::LogCapture log;
  test::TempDir folder;
};

TEST_F(WelfareRewardsHandlersTest, HangUpGathersByTheServersClockAndAStartIsChecked) {
  GameRun run(folder);
  run.line->Enter();
  // The expected type list is exact: a refused start sends one tip and no SCStartHangUp.
  run.line->Send(CSStartHangUp{.act_id = 2});  // Combat power 5000 needed.
  EXPECT_THAT(run.line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  run.line->Send(CSStartHangUp{.act_id = 9});
  EXPECT_THAT(run.line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  run.line->Send(CSStartHangUp{.act_id = 1});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCStartHangUp>().hangUpAreaId, 1);
  EXPECT_TRUE(Pending(run).empty());

  // 130 seconds hold two full rounds; the 10 left over pay nothing. That gives 2 * 5000 = 10000
  // experience and two of item 561.
  run.game.world.SetNow(NOON + 2 * INTERVAL + 10);
  const std::vector<HangUpReward> rows = Pending(run);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].type, 2);
  EXPECT_EQ(rows[0].num, 2 * 5000);
  EXPECT_EQ(rows[2].item_id, 561);
  EXPECT_EQ(rows[2].num, 2);

  // The cap: no more than 96 rewards a start.
  run.game.world.SetNow(NOON + 500 * INTERVAL);
  // Counted from the same start, as the earlier look took nothing: 500 rounds would be 2500000,
  // but the cap leaves 96 * 5000 = 480000.
  EXPECT_EQ(Pending(run)[0].num, 96 * 5000);
}

// Each round's experience rises by the share the role's VIP row names (挂机经验加成5% a grade); the coins and
// items stay as the area gives them. A claim pays what was listed.
TEST_F(WelfareRewardsHandlersTest, EachRoundsExperienceRisesByTheVipRowsShare) {
  struct Case {
    int grade;
    int exp_a_round;
  };
  // The share is added to the area's 5000: grade 1 gives 5000 * 105 / 100 = 5250, grade 3 gives
  // 5750 and grade 10 gives 7500. Each case opens a store of its own, so neither the grade nor
  // gathered rewards pass to the next.
  for (const Case& c : {Case{0, 5000}, Case{1, 5250}, Case{3, 5750}, Case{10, 7500}}) {
    test::TempDir own;
    own.Write("world.json", WORLD);
    GameRun run(own);
    ASSERT_TRUE(
        run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_VIP_GRADE, static_cast<double>(c.grade)}}));
    run.line->Enter();
    run.line->Send(CSStartHangUp{.act_id = 1});
    run.game.world.SetNow(NOON + 2 * INTERVAL);
    const std::vector<HangUpReward> rows = Pending(run);
    ASSERT_EQ(rows.size(), 3u) << "VIP " << c.grade;
    EXPECT_EQ(rows[0].num, 2 * c.exp_a_round) << "VIP " << c.grade;
    EXPECT_EQ(rows[1].num, 2 * 2000) << "VIP " << c.grade;  // The bound coins.
    // Read before the claim, so that the check below measures what the claim added.
    const double exp = run.role->attr.Get(OBJ_ATTR::ACTOR_EXP_L);
    run.line->Send(CSGetRewadHangUp{});
    run.line->Take();
    EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_EXP_L), exp + 2 * c.exp_a_round) << "VIP " << c.grade;
  }
}

TEST_F(WelfareRewardsHandlersTest, AClaimPutsTheRewardsInTheBagAndARestartKeepsTheHangUp) {
  {
    // The inner block ends this run, closing its world before the second one opens the same file.
    GameRun run(folder);
    run.line->Enter();
    run.line->Send(CSStartHangUp{.act_id = 1});
    run.game.world.SetNow(NOON + INTERVAL);
    run.line->Send(CSStopHangUp{});
    run.line->Take();
    EXPECT_TRUE(run.line->Received<SCStopHangUp>());
    run.game.world.SetNow(NOON + 10 * INTERVAL);  // Stopped: nothing more gathers.
    // One round had passed at the stop; the nine after it add nothing, and stopping does not
    // discard what was gathered.
    EXPECT_EQ(Pending(run)[0].num, 5000);
    const double exp = run.role->attr.Get(OBJ_ATTR::ACTOR_EXP_L);
    run.line->Send(CSGetRewadHangUp{});
    run.line->Take();
    EXPECT_TRUE(run.line->Received<SCGetRewadHangUp>());
    EXPECT_TRUE(run.line->Received<SCAddOneItemToBag>());
    EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_EXP_L), exp + 5000);
    EXPECT_TRUE(Pending(run).empty());
    run.line->Send(CSGetRewadHangUp{});  // Nothing left to claim.
    EXPECT_THAT(run.line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
    // This hang-up starts at NOON + 10 * INTERVAL and is still running when the game goes away,
    // with one round passed.
    run.line->Send(CSStartHangUp{.act_id = 1});
    run.game.world.SetNow(NOON + 11 * INTERVAL);
  }
  GameRun again(folder);
  again.game.world.SetNow(NOON + 12 * INTERVAL);
  // A role that comes back while hanging up is told so, and finds what gathered meanwhile.
  again.game.role_entered.Emit(&again.line->Session(), again.role);
  // Entry was emitted directly above, so its messages are still waiting and this Take collects
  // them for the check.
  again.line->Take();
  EXPECT_TRUE(again.line->Received<SCGetLoginHangUp>());
  // From round 10 to round 12, across the restart: two rounds. Had the start time been lost, the
  // count would differ.
  EXPECT_EQ(Pending(again)[0].num, 2 * 5000);
}

TEST_F(WelfareRewardsHandlersTest, ABoughtBoostItemUsedGivesItsBuffAndRaisesTheRewards) {
  GameRun run(folder);
  run.line->Enter();
  ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_GOLD, 1000}}));
  AddShopHandlers(run.game, run.control);
  // The item costs 300 ingots: 1000 becomes 700.
  run.line->Send(CSBuyItemFromStore{.buy_id = 105, .buy_count = 1});
  run.line->Take();
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 700);
  const std::vector<StoredItem> bag = Store(run.game).Items(run.role->id, ItemStore::BAG);
  ASSERT_EQ(bag.size(), 1u);
  // The hang-up starts before the item is used, but the clock is held, so both fall in the same
  // second and the whole first round is boosted.
  run.line->Send(CSStartHangUp{.act_id = 1});
  run.line->Send(CSUseItemReq{.series = Identity{bag[0].series}});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCAddBuff>().buff_id, 13);
  EXPECT_EQ(run.line->Last<SCAddBuff>().buff_time.seconds, 3600);
  run.game.world.SetNow(NOON + INTERVAL);
  // The buff's 3600 seconds cover this round, so 5000 rises by half to 7500.
  EXPECT_EQ(Pending(run)[0].num, 5000 * 150 / 100);
}

TEST_F(WelfareRewardsHandlersTest, ReachedLoginDaysAreClaimedOnceAndKept) {
  {
    GameRun run(folder);
    run.line->Enter();
    run.line->Send(CSGetSevenDaysLoginRewardInfo{});
    run.line->Take();
    const auto info = run.line->Last<SCSevenDaysLoadingGetInformation>();
    EXPECT_EQ(info.add_up_days, 1);
    EXPECT_EQ(info.kind_number_rewards.size(), 7u);
    run.line->Send(CSGetSevenDaysLoadingRewardsReq{.days_id = 2});  // Not reached.
    EXPECT_THAT(run.line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
    run.line->Send(CSGetSevenDaysLoadingRewardsReq{.days_id = 1});
    run.line->Take();
    EXPECT_TRUE(run.line->Received<SCAddOneItemToBag>());
    // The map goes from day to state: 1 is claimed and 0 is not, whether or not the day has been
    // reached.
    EXPECT_THAT(run.line->Last<SCSevenDaysLoadingGetInformation>().kind_number_rewards,
                testing::Contains(Pair(1, 1)));
    run.line->Send(CSGetSevenDaysLoadingRewardsReq{.days_id = 1});
    EXPECT_THAT(run.line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
    run.line->Enter();  // The same day counts once.
    const Json days = Json::Object({{"role", "ann"}, {"days", 7}});
    // The count cannot be pushed to 7 from here, so the call must not answer HTTP_OK; Control()
    // would fail on that.
    EXPECT_NE(test::PostControl(run.control, "game/login_reward/days", days).status, HTTP_OK);  // Nor a test.
  }
  GameRun again(folder);
  again.game.world.SetNow(NOON + 86400);  // A new day counts one more.
  again.line->Enter();
  again.line->Send(CSGetSevenDaysLoginRewardInfo{});
  again.line->Take();
  const auto info = again.line->Last<SCSevenDaysLoadingGetInformation>();
  // One for the first day and one for this. A 3 would mean that the second entry had counted, and
  // a 7 or 8 that the refused control call had taken effect.
  EXPECT_EQ(info.add_up_days, 2);
  EXPECT_EQ(info.kind_number_rewards.at(1), 1);
  EXPECT_EQ(info.kind_number_rewards.at(2), 0);
}

TEST_F(WelfareRewardsHandlersTest, PrayersAreFreeFirstThenPaidUpToTheVipLimitAndEveryFifthIsCritical) {
  GameRun run(folder);
  run.line->Enter();
  ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_GOLD, 1000}}));
  // Returns the answer, or nullopt when no SCDailyPrayInfo came, which is how a refused prayer
  // shows. Received must therefore see only the messages of the latest Take, not those of earlier
  // prayers.
  const auto pray = [&](PrayViewTyoe type) {
    run.line->Send(CSDailyPrayerReq{.type = type});
    run.line->Take();
    return run.line->Received<SCDailyPrayInfo>() ? std::optional(run.line->Last<SCDailyPrayInfo>())
                                                 : std::nullopt;
  };
  EXPECT_EQ(pray(PrayViewTyoe::PRAY_COIN)->pray_coin_count, 1u);
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 1000);  // Free.
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), 200000);
  pray(PrayViewTyoe::PRAY_COIN);
  // The second coin prayer is the first paid one, at 20 ingots.
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 980);
  pray(PrayViewTyoe::PRAY_COIN);
  EXPECT_FALSE(pray(PrayViewTyoe::PRAY_COIN));  // VIP grade 0: three a day.
  // Makes the next prayer critical without waiting for the fifth. It is spent on a PRAY_YB prayer,
  // which still goes through although the coin prayers have reached their limit: each type has its
  // own count.
  run.Control("game/pray/critical", Json::Object({{"role", "ann"}}));
  const auto critical = pray(PrayViewTyoe::PRAY_YB);
  EXPECT_EQ(critical->is_crit, 1);
  EXPECT_EQ(critical->total_yb_num, 200u);
  // Asking for the data is not a prayer, and its answer carries 2 rather than the last prayer's 1.
  EXPECT_EQ(pray(PrayViewTyoe::DATA_ASK)->is_crit, 2);
  ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_VIP_GRADE, 1}}));
  pray(PrayViewTyoe::PRAY_COIN);
  // The fifth coin prayer, though the sixth of all with the PRAY_YB one between, so the critical
  // turn is counted by type. Grade 1 allows five, and the next is refused.
  EXPECT_EQ(pray(PrayViewTyoe::PRAY_COIN)->is_crit, 1);  // The fifth.
  EXPECT_FALSE(pray(PrayViewTyoe::PRAY_COIN));
}

}  // namespace
}  // namespace ostrel::testserver
