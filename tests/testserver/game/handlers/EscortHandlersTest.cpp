// The escort convoy, served in the process with the packaged table: a cart beside the role that walks to the
// destination while its role stays near, arrives with its reward, runs out of time, or is robbed by whoever
// kills it; the panel opened and closed, and three escorts a day; each start paid for by its grade's row, each
// arrival levelling the role by the level table.

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/ControlCall.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/EscortHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int STEP_MS = 500;
constexpr Tile START{60, 50};  // Where the world file's new roles stand, a dozen steps from the destination.
constexpr double COINS = 1'000'000;
constexpr double INGOTS = 1'000;

class EscortHandlersTest : public VillageFixture {
 protected:
  EscortHandlersTest() {
    AddEscortHandlers(game, control, scenes);
    AddAnn();
    EXPECT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BIND_COIN, COINS}, {OBJ_ATTR::ACTOR_GOLD, INGOTS}}));
    EXPECT_TRUE(scenes->Teleport(*role, VILLAGE, START));
    game.world.HoldClock();  // The panel's times are told to the second.
    // Midday's double hours are not at 10:00.
    game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 10 * 3600);
  }

  HttpResponse Control(const std::string& name, Json args) {
    return test::PostControl(control, name, args.Set("role", "ann"));
  }
  int64_t Start(int grade) {
    line->Send(CSStartEscort{.index = static_cast<uint8_t>(grade)});
    line->Take();
    return line->Last<SCEscortMonsterHandle>().escort_handle;
  }
  Json Row(int grade) {
    return game.world.Table("server/config/escort/EscortConfig.json")["EscortList"].At(
        static_cast<size_t>(grade - 1));
  }
  Tile Dest() {
    const Json dest = game.world.Table("server/config/escort/EscortConfig.json")["EscortDest"];
    return {dest["x"].AsInt(), dest["y"].AsInt()};
  }
  std::optional<Tile> CartTile(int64_t cart) {
    const SceneObject* object = scenes->FindScene(VILLAGE)->Find(cart);
    return object != nullptr ? std::optional(object->tile) : std::nullopt;
  }
  // Turns of the game's loop, each a cart's step later than the last.
  void Turns(int count) {
    for (int i = 0; i < count; ++i) game.ticked.Emit(now_ms_ += STEP_MS);
  }
  // The role walks along beside its cart until it is gone, as a following client does.
  void Follow(int64_t cart, int turns) {
    for (int i = 0; i < turns && CartTile(cart); ++i) {
      ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, *CartTile(cart)));
      Turns(1);
    }
    line->Take();
  }

  int64_t now_ms_ = 0;
};

TEST_F(EscortHandlersTest, AStartPutsACartBesideTheRoleAndOpensThePanel) {
  const int64_t cart = Start(3);
  ASSERT_GT(cart, 0);
  EXPECT_EQ(CartTile(cart), (Tile{START.x + 1, START.y}));
  const auto panel = line->Last<SCCommonLeftViewInfo>().info;
  EXPECT_EQ(panel.viewType, 5);
  EXPECT_EQ(panel.openState, 1);
  EXPECT_EQ(panel.remainTime, 900u);
  EXPECT_EQ(Start(3), 0);  // One at a time: nothing is sent.
  EXPECT_FALSE(line->Received<SCEscortMonsterHandle>());
}

TEST_F(EscortHandlersTest, TheActivityPanelTellsTheCartItsTimeAndWhatAnArrivalPaysNow) {
  struct Case {
    int64_t since_midnight;
    int grade;
    SCRefreActivityData told;
  };
  const auto figures = [](const char* car, int is_double, int exp, int coins, int64_t double_left) {
    SCRefreActivityData told;
    told.act_data_t = {.act_id = DAILY_ACTIVITY_TYPE::YA_SONG,
                       .act_left_time = double_left,
                       .car_name = car,
                       .esc_left_time = 900,
                       .is_double = static_cast<uint8_t>(is_double),
                       .exp_get = exp,
                       .bind_gold = coins};
    return told;
  };
  const Case cases[] = {
      {10 * 3600, 3, figures("蓝色", 0, 300000, 60000, 0)},
      {19 * 3600 + 30 * 60, 1, figures("白色", 1, 200000, 40000, 1800)},  // Half an hour of the double left.
      {20 * 3600, 5, figures("橙色", 0, 500000, 100000, 0)},              // The double hours are over.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since_midnight);
    game.world.SetNow(ReadServerClock(game.world.Now()).midnight + c.since_midnight);
    ASSERT_GT(Start(c.grade), 0);
    const ActivityPanelState told = line->Last<SCRefreActivityData>().act_data_t;
    const ActivityPanelState& want = c.told.act_data_t;
    EXPECT_EQ(told.act_id, want.act_id);
    EXPECT_EQ(told.car_name, want.car_name);
    EXPECT_EQ(told.esc_left_time, want.esc_left_time);
    EXPECT_EQ(told.is_double, want.is_double);
    EXPECT_EQ(told.exp_get, want.exp_get);
    EXPECT_EQ(told.bind_gold, want.bind_gold);
    EXPECT_EQ(told.act_left_time, want.act_left_time);
    line->Send(CSQuitEscortReq{});
    line->Take();
    EXPECT_EQ(line->Last<SCExitActivity>().act_id, static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::YA_SONG));
    game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 86400);  // Escorts enough for the next.
  }
}

TEST_F(EscortHandlersTest, TheCartWalksWithItsRoleToTheDestinationAndPaysOnArrival) {
  const int64_t cart = Start(2);
  Follow(cart, 400);
  ASSERT_FALSE(CartTile(cart));
  const auto notice = line->Last<SCEscortTodayRemainCount>();
  EXPECT_EQ(notice.award_index, 2);
  EXPECT_EQ(notice.multiple, 1);
  EXPECT_EQ(notice.remain_count, 2);
  EXPECT_EQ(line->Last<SCEscortMonsterHandle>().escort_handle, 0);
  EXPECT_EQ(line->Last<SCCommonLeftViewInfo>().info.openState, 0);
  EXPECT_EQ(line->Last<SCExitActivity>().act_id, static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::YA_SONG));
  EXPECT_LE(StepsApart(Tile{static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_X)),
                            static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_Y))},
                       Dest()),
            2);
}

TEST_F(EscortHandlersTest, AStartTakesItsGradesPriceAndAnArrivalPaysItsRewardByTheLevelRule) {
  struct Case {
    int grade;
    int slot;  // Where the row's price is paid from.
  };
  const Case cases[] = {{2, OBJ_ATTR::ACTOR_BIND_COIN}, {5, OBJ_ATTR::ACTOR_GOLD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    const Json row = Row(c.grade);
    const double coins = role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN);
    const double ingots = role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
    const double price = row["consumes"].At(0)["count"].AsDouble();
    const int level = std::max(1, static_cast<int>(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)));
    const int64_t experience = RoleProgress::ExperienceOf(*role);
    ASSERT_GT(Start(c.grade), 0);
    EXPECT_EQ(role->attr.Get(c.slot), (c.slot == OBJ_ATTR::ACTOR_GOLD ? ingots : coins) - price);
    Follow(line->Last<SCEscortMonsterHandle>().escort_handle, 400);
    ASSERT_EQ(line->Last<SCEscortTodayRemainCount>().award_index, c.grade);
    const std::vector<AttrChange> after =
        RoleProgress(game.world).AfterGain(level, experience, row["Award"].At(0)["count"].AsInt64());
    for (const AttrChange& slot : after) EXPECT_EQ(role->attr.Get(slot.index), slot.value) << int{slot.index};
    EXPECT_GT(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), level);
    EXPECT_TRUE(line->Received<SCMainRoleLevelUp>());
    // The price is the escort's deposit (押金): the arrival gives it back with the reward.
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), coins + row["Award"].At(1)["count"].AsDouble());
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), ingots);
    EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "镖车已到达，押金已退还");
  }
}

TEST_F(EscortHandlersTest, AStartTheRoleCannotPayOrMayNotMakeIsToldAndTakesNothing) {
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BIND_COIN, 19'999}, {OBJ_ATTR::ACTOR_GOLD, 0}}));
  EXPECT_EQ(Start(2), 0);
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, 0);  // Bound coins, one short.
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 1);
  EXPECT_EQ(Start(4), 0);
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, 3);  // Ingots.
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), 19'999);
  EXPECT_EQ(Start(9), 0);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "无法进行该操作");
  ASSERT_GT(Start(1), 0);
  EXPECT_EQ(Start(1), 0);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "正在护送中");
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), 9'999);  // Only the running one paid.
  EXPECT_EQ(test::RunControl(control, "game/escort/state", Json::Object({{"role", "ann"}}))["left"].AsInt(),
            2);
}

TEST_F(EscortHandlersTest, InsideTheDoubleHoursTheArrivalPaysTwice) {
  game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 19 * 3600 + 30 * 60);
  Follow(Start(1), 400);
  EXPECT_EQ(line->Last<SCEscortTodayRemainCount>().multiple, 2);
  EXPECT_EQ(line->Last<SCEscortTodayRemainCount>().award_index, 1);
}

TEST_F(EscortHandlersTest, TheCartWaitsForARoleThatWentAway) {
  const int64_t cart = Start(1);
  ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, {START.x - 20, START.y + 12}));
  Turns(10);
  EXPECT_EQ(CartTile(cart), (Tile{START.x + 1, START.y}));
}

TEST_F(EscortHandlersTest, AnEscortRunsOutOfTimeOrIsRobbedByItsKiller) {
  const int64_t first = Start(1);
  game.world.SetNow(game.world.Now() + 900);
  Turns(1);
  line->Take();
  EXPECT_FALSE(CartTile(first));
  EXPECT_EQ(line->Last<SCEscortTodayRemainCount>().isOutTime, 1);
  EXPECT_EQ(line->Last<SCEscortTodayRemainCount>().award_index, 0);

  const int64_t second = Start(1);
  Role* robber = game.world.AddRole(*game.world.AccountId("bob"), {.name = "黑风", .prof = 1});
  ASSERT_TRUE(game.world.SetPlace(*robber, VILLAGE, START.x + 1, START.y + 1));
  EXPECT_TRUE(scenes->Fight().Strike(*robber, second, 999, 1));
  line->Take();
  EXPECT_TRUE(CartTile(second));  // Still standing.
  EXPECT_FALSE(line->Received<SCEscortTodayRemainCount>());
  EXPECT_TRUE(scenes->Fight().Strike(*robber, second, 999, 1));
  line->Take();
  EXPECT_EQ(line->Last<SCEscortTodayRemainCount>().name, "黑风");
  EXPECT_EQ(line->Last<SCEscortTodayRemainCount>().remain_count, 1);
  EXPECT_EQ(line->Last<SCEscortMonsterHandle>().escort_handle, 0);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_EXP_L), 0);

  ASSERT_GT(Start(1), 0);
  line->Send(CSComLeftViewOnClkBtn{.viewType = 5, .btnIndex = 1});
  EXPECT_EQ(Start(1), 0);  // None left today.
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "今日护送次数已用完");
  game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 86400);
  EXPECT_GT(Start(1), 0);  // Three more tomorrow.
}

TEST_F(EscortHandlersTest, GivingUpEndsWithoutAnOutcomeAndGoingOnStartsTheSameGrade) {
  Start(4);
  line->Send(CSComLeftViewOnClkBtn{.viewType = 5, .btnIndex = 1});
  line->Take();
  const auto notice = line->Last<SCEscortTodayRemainCount>();
  EXPECT_EQ(notice.award_index, 0);
  EXPECT_EQ(notice.isOutTime, 0);
  EXPECT_EQ(line->Last<SCEscortMonsterHandle>().escort_handle, 0);
  line->Send(CSEscortReq{.request_type = 4});
  line->Take();
  EXPECT_GT(line->Last<SCEscortMonsterHandle>().escort_handle, 0);
  EXPECT_EQ(Control("game/escort/state", Json::Object()).status, 200);
}

TEST_F(EscortHandlersTest, TheActivityPanelFindsTheCartAndGivesTheEscortUp) {
  line->Send(CSQuitEscortReq{});
  line->Take();
  EXPECT_EQ(line->Last<SCQuitEscortResultPost>().result, 0);  // No escort runs.
  Start(4);
  line->Send(CSContinueEscortReq{});
  line->Take();
  const auto place = line->Last<SCMoveToEsCarNear>();
  EXPECT_GT(place.pos_x, 0);
  EXPECT_EQ(place.scene_id, role->scene_id);
  line->Send(CSQuitEscortReq{});
  line->Take();
  EXPECT_EQ(line->Last<SCQuitEscortResultPost>().result, 1);
  EXPECT_EQ(line->Last<SCEscortMonsterHandle>().escort_handle, 0);
}

// The panel's continue, sent when the cart is out of the role's sight, shows the way to the cart too.
TEST_F(EscortHandlersTest, ThePanelsContinueFindsTheCartOrTellsThereIsNone) {
  line->Take();
  line->Send(CSComLeftViewOnClkBtn{.viewType = 5, .btnIndex = 2});
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  Start(4);
  line->Send(CSComLeftViewOnClkBtn{.viewType = 5, .btnIndex = 2});
  line->Take();
  ASSERT_TRUE(line->Received<SCMoveToEsCarNear>());
  EXPECT_EQ(line->Last<SCMoveToEsCarNear>().scene_id, role->scene_id);
}

// A paid escort the server loses to a restart gives back its deposit and the day's escort as the role enters
// again, and the player is told; one given up, or left by its role leaving the world, keeps neither, also
// where the store refused both the erase of its run and the forfeit's mark as the role left (it is given up
// at the role's next entry or a later turn), and after a restart too.
TEST(EscortRestartTest, AnEscortTheServerLostPaysBackItsDepositAndTheDaysEscortAndOneLeftIsGivenUp) {
  enum How { LEAVES, LEAVES_REFUSED, LEAVES_REFUSED_THEN_RESTARTS, RESTARTS, GIVES_UP };
  struct Case {
    const char* name;
    How how;
    bool paid_back;
  };
  const Case cases[] = {
      {"the role leaves the world", LEAVES, false},
      {"the role leaves while the store refuses its end, and comes back", LEAVES_REFUSED, false},
      {"the role leaves while the store refuses its end, and a turn passes", LEAVES_REFUSED_THEN_RESTARTS,
       false},
      {"the server restarts", RESTARTS, true},
      {"the escort is given up", GIVES_UP, false}};
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
    AddEscortHandlers(game, control, std::move(scenes));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir folder;
    const std::string db_file = folder.path() + "world.db";
    std::optional<VillageRun> run(std::in_place, db_file, add);
    ASSERT_TRUE(run->game.SetAttrs(*run->role, {{OBJ_ATTR::ACTOR_BIND_COIN, COINS}}));
    run->line->Send(CSStartEscort{.index = 1});
    run->line->Take();
    ASSERT_GT(run->line->Last<SCEscortMonsterHandle>().escort_handle, 0);
    ASSERT_LT(run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), COINS);
    if (c.how == GIVES_UP) run->line->Send(CSQuitEscortReq{});
    const bool is_refused = c.how == LEAVES_REFUSED || c.how == LEAVES_REFUSED_THEN_RESTARTS;
    if (is_refused) run->game.world.Store().FailWrite(1, 2);
    if (c.how != RESTARTS) run->game.leaving.Emit(&run->line->Session());
    run->game.world.Store().FailWrite(0);
    if (c.how == LEAVES_REFUSED_THEN_RESTARTS) run->game.ticked.Emit(1);
    if (c.how == RESTARTS || c.how == LEAVES_REFUSED_THEN_RESTARTS) {
      run.reset();
      run.emplace(db_file, add);
    } else {
      run->line->Enter();
    }
    EXPECT_EQ(run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), c.paid_back ? COINS : COINS - 10'000);
    ASSERT_TRUE(run->line->Received<SCEscortTodayRemainCount>());
    EXPECT_EQ(run->line->Last<SCEscortTodayRemainCount>().remain_count, c.paid_back ? 3 : 2);
    EXPECT_EQ(run->line->Received<SCSystemTipsMsg>(), c.paid_back);
    if (c.paid_back)
      EXPECT_EQ(run->line->Last<SCSystemTipsMsg>().content, "护送已中断，押金已退还，今日护送次数已返还");
    // Paid back once only, after a restart too.
    run->game.leaving.Emit(&run->line->Session());
    run->line->Enter();
    EXPECT_FALSE(run->line->Received<SCSystemTipsMsg>());
    EXPECT_EQ(run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), c.paid_back ? COINS : COINS - 10'000);
    run.reset();
    run.emplace(db_file, add);
    EXPECT_FALSE(run->line->Received<SCSystemTipsMsg>());
    EXPECT_EQ(run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), c.paid_back ? COINS : COINS - 10'000);
  }
}

void AddEscort(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  AddEscortHandlers(game, control, std::move(scenes));
}

enum class Forfeit { TIMES_OUT, ROBBED };
const std::pair<const char*, Forfeit> FORFEITS[] = {{"the escort times out", Forfeit::TIMES_OUT},
                                                    {"the cart is robbed", Forfeit::ROBBED}};

// A server on a store file in which ann paid for an escort of grade 1 that then ended by `how` while the store
// refused its first write, the erase of its run.
struct ForfeitedEscort {
  explicit ForfeitedEscort(Forfeit how) : run(std::in_place, db_file, AddEscort), role_id(run->role->id) {
    // At ten in the morning, so that a timeout's quarter of an hour stays within the day whatever the hour
    // (the held clock is kept across the restarts).
    run->game.world.SetNow(ReadServerClock(run->game.world.Now()).midnight + 10 * 3600);
    EXPECT_TRUE(run->game.SetAttrs(*run->role, {{OBJ_ATTR::ACTOR_BIND_COIN, COINS}}));
    run->line->Send(CSStartEscort{.index = 1});
    run->line->Take();
    const int64_t cart = run->line->Last<SCEscortMonsterHandle>().escort_handle;
    EXPECT_GT(cart, 0);
    paid = run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN);
    EXPECT_LT(paid, COINS);

    Role* robber = run->game.world.AddRole(*run->game.world.AccountId("bob"), {.name = "黑风", .prof = 1});
    EXPECT_TRUE(run->game.world.SetPlace(*robber, VillageFixture::VILLAGE,
                                         VillageFixture::VILLAGE_START.x + 1,
                                         VillageFixture::VILLAGE_START.y + 1));
    if (how == Forfeit::ROBBED) EXPECT_TRUE(run->scenes->Fight().Strike(*robber, cart, 999, 1));
    if (how == Forfeit::TIMES_OUT) run->game.world.SetNow(run->game.world.Now() + 900);
    run->game.world.Store().FailWrite(1);
    if (how == Forfeit::TIMES_OUT) {
      run->game.ticked.Emit(1);
    } else {
      EXPECT_TRUE(run->scenes->Fight().Strike(*robber, cart, 999, 1));
    }
    run->game.world.Store().FailWrite(0);
    run->line->Take();
    EXPECT_TRUE(run->line->Received<SCEscortTodayRemainCount>());  // The escort is over.
  }
  // The server killed, with nothing written at the end, and started again on its file.
  void Restart() {
    run.reset();
    run.emplace(db_file, AddEscort);
  }
  std::optional<Json> KeptRun() { return KeptRecords(run->game.world, "role_escort_runs").Read(role_id); }

  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  std::optional<VillageRun> run;
  const uint32_t role_id;
  double paid = 0;  // Ann's bound coins once she had paid.
};

// An escort that times out or is robbed forfeits its deposit, ended in the game's turn. When the store refuses
// to erase its kept run there, the run is erased at a later turn, and neither entering again before that nor a
// restart after it pays the deposit back.
TEST(EscortRestartTest, AnEscortEndedWhileTheStoreRefusedTheEraseStaysForfeited) {
  for (const auto& [name, how] : FORFEITS) {
    SCOPED_TRACE(name);
    ForfeitedEscort escort(how);
    std::optional<VillageRun>& run = escort.run;
    ASSERT_TRUE(escort.KeptRun());  // The store refused the erase.

    // Entering again before the next turn pays nothing back.
    run->game.leaving.Emit(&run->line->Session());
    run->line->Enter();
    EXPECT_EQ(run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), escort.paid);
    EXPECT_FALSE(run->line->Received<SCSystemTipsMsg>());
    EXPECT_EQ(run->line->Last<SCEscortTodayRemainCount>().remain_count, 2);

    // The next turn erases the run, and a restart finds nothing to pay back.
    run->game.ticked.Emit(2);
    EXPECT_FALSE(escort.KeptRun());
    escort.Restart();
    EXPECT_EQ(run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), escort.paid);
    EXPECT_FALSE(run->line->Received<SCSystemTipsMsg>());
    EXPECT_EQ(run->line->Last<SCEscortTodayRemainCount>().remain_count, 2);
  }
}

// The same refused erase followed at once by a restart, before any turn erases the run: the forfeit was kept
// with the end, so the role entering the restarted server is paid nothing back and its run is gone.
TEST(EscortRestartTest, AnEscortForfeitedWhileTheStoreRefusedTheEraseStaysForfeitedAcrossARestart) {
  for (const auto& [name, how] : FORFEITS) {
    SCOPED_TRACE(name);
    ForfeitedEscort escort(how);
    std::optional<VillageRun>& run = escort.run;
    escort.Restart();
    EXPECT_EQ(run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), escort.paid);
    EXPECT_FALSE(run->line->Received<SCSystemTipsMsg>());
    EXPECT_EQ(run->line->Last<SCEscortTodayRemainCount>().remain_count, 2);
    EXPECT_FALSE(escort.KeptRun());
    // Nor does a later entry pay it back.
    run->game.leaving.Emit(&run->line->Session());
    run->line->Enter();
    EXPECT_EQ(run->role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), escort.paid);
    EXPECT_FALSE(run->line->Received<SCSystemTipsMsg>());
  }
}

TEST(EscortRestartTest, TheDaysEscortsOutliveARestart) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
    AddEscortHandlers(game, control, std::move(scenes));
  };
  {
    VillageRun run(db_file, add);
    ASSERT_TRUE(run.game.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_BIND_COIN, COINS}}));
    for (int i = 0; i < 2; ++i) {
      run.line->Send(CSStartEscort{.index = 1});
      run.line->Send(CSComLeftViewOnClkBtn{.viewType = 5, .btnIndex = 1});
    }
    run.line->Take();
    ASSERT_EQ(run.line->Last<SCEscortTodayRemainCount>().remain_count, 1);
  }
  VillageRun run(db_file, add);
  // Told on entering, before any escort ends.
  ASSERT_TRUE(run.line->Received<SCEscortTodayRemainCount>());
  EXPECT_EQ(run.line->Last<SCEscortTodayRemainCount>().remain_count, 1);
  EXPECT_EQ(run.line->Last<SCEscortTodayRemainCount>().award_index, 0);
  EXPECT_EQ(
      test::RunControl(run.control, "game/escort/state", Json::Object({{"role", "ann"}}))["left"].AsInt(), 1);
}

}  // namespace
}  // namespace ostrel::testserver
