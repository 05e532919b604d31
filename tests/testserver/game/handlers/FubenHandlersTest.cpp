// The dungeons, served in the process with the packaged table: entries counted per role, the visit from the
// teleport to the way back, its reward once finished, and the material sweep.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/ControlCall.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/FubenHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ReliveHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int JADE = 19;  // A material dungeon of scene 140, 2 entries a day, 13 kills to pass.
constexpr int BOSS = 10;  // A personal boss of scene 132, 1 entry a day.
// The material dungeons' entry cost: one of this item an entry (their paid entries being all of them).
constexpr int TICKET = 1071;

// Into the bag's last cell of the fixture's 20, out of the way of the items a test adds at the first.
void GiveItem(Game& game, const Role& role, int item_id, int64_t num) {
  ASSERT_TRUE(Store(game).Add(
      role.id, {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = 19}));
}
// Leaves `num` of the item in the bag.
void SetHeld(Game& game, const Role& role, int item_id, int64_t num) {
  for (const StoredItem& item : Store(game).Items(role.id, ItemStore::BAG))
    if (item.item_id == item_id) ASSERT_TRUE(Store(game).Remove(item.series));
  if (num > 0) GiveItem(game, role, item_id, num);
}
int64_t HeldOf(Game& game, const Role& role, int item_id) {
  int64_t count = 0;
  for (const StoredItem& item : Store(game).Items(role.id, ItemStore::BAG))
    if (item.item_id == item_id) count += item.num;
  return count;
}

class FubenHandlersTest : public VillageFixture {
 protected:
  FubenHandlersTest() {
    tafang_items = AddFubenHandlers(game, control, scenes);
    AddAnn();
    role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20);
    role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 40);  // The material dungeons' level.
    GiveItem(game, *role, TICKET, 10);
  }

  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args.Set("role", "ann"));
  }
  int MonstersOfScene() {
    int count = 0;
    for (const SceneObject& object : scenes->FindScene(role->scene_id)->Objects())
      count += object.entity_type == EntityType::Monster ? 1 : 0;
    return count;
  }
  TafangItemUse tafang_items;

  int Rest(int fuben_id) {
    return Control("game/fuben/state", Json::Object())["rest"][std::to_string(fuben_id)].AsInt();
  }
};

TEST_F(FubenHandlersTest, AMaterialVisitRunsFromTheTeleportToTheWayBack) {
  line->Send(CSGEnterFubenReq{.fuben_id = JADE});
  const std::vector<uint16_t> types = line->Take();
  EXPECT_THAT(types, Contains(SCChangeScene::MSG_TYPE));
  EXPECT_THAT(types, Contains(SCIntoMaterialFBDataInfo::MSG_TYPE));
  EXPECT_THAT(types, Contains(SCGEnterFubenReq::MSG_TYPE));    // The entry's answer.
  EXPECT_EQ(line->Last<SCOpenOnHookGuide>().on_hook_type, 1);  // Auto-battle is pointed at.
  EXPECT_EQ(role->scene_id, 140);
  const auto init = line->Last<SCEnterFubenInit>();
  EXPECT_EQ(init.fuben_id, JADE);
  EXPECT_EQ(init.fuben_type, 2);
  EXPECT_EQ(init.fuben_name, "玉佩副本");
  EXPECT_EQ(init.fuben_left_time, 1800u);
  EXPECT_EQ(line->Last<SCFuBenEnterTimers>().rest_times, 1);

  line->Send(CSRecMaterialFubenReward{});  // Not finished yet.
  line->Take();
  EXPECT_EQ(line->Last<SCRecFuBenRewardRes>().result, 0);
  // The dungeon's 13 monsters stand round the entry.
  EXPECT_EQ(MonstersOfScene(), 13);
  EXPECT_EQ(Control("game/fuben/state", Json::Object())["monsters"].AsInt(), 13);
  EXPECT_EQ(Slay(12), 12);
  EXPECT_THAT(line->Take(), Not(Contains(SCFinishFuBen::MSG_TYPE)));
  EXPECT_EQ(line->Last<SCFubenMonsterNum>().cur_monster_num, 12);
  EXPECT_EQ(Slay(1), 1);
  EXPECT_THAT(line->Take(), Contains(SCFinishFuBen::MSG_TYPE));
  EXPECT_EQ(line->Last<SCKillMonsterNum>().kill_num, 13);
  EXPECT_EQ(line->Last<SCFuBenKillMonsterInfo>().kill_count, 13);
  line->Send(CSRecMaterialFubenReward{.reward_type = 2});  // No ingots for the doubled reward.
  line->Take();
  EXPECT_EQ(line->Last<SCRecFuBenRewardRes>().result, 0);
  line->Send(CSRecMaterialFubenReward{});
  line->Take();
  EXPECT_EQ(line->Last<SCRecFuBenRewardRes>().result, 1);
  line->Send(CSRecMaterialFubenReward{});
  line->Take();
  EXPECT_EQ(line->Last<SCRecFuBenRewardRes>().result, 0);  // Granted once, then no more.

  line->Send(CSOutFubenReq{.fuben_id = JADE});
  EXPECT_THAT(line->Take(), Contains(SCFuBenExit::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(Control("game/fuben/state", Json::Object())["fuben_id"].AsInt(), 0);
}

TEST_F(FubenHandlersTest, OnlyTheVisitsOwnMonstersCountAndThoseLeftLeaveWithIt) {
  line->Send(CSGEnterFubenReq{.fuben_id = JADE});
  line->Take();
  const int64_t stray = scenes->Spawn(140, {.name = "野狗", .tile = {16, 28}, .monster_id = 103}).value();
  ASSERT_TRUE(scenes->Fight().Strike(*role, stray, DEADLY_BLOW, FAR_REACH));
  EXPECT_THAT(line->Take(), Not(Contains(SCFubenMonsterNum::MSG_TYPE)));
  EXPECT_EQ(Slay(3), 3);
  line->Send(CSOutFubenReq{.fuben_id = JADE});
  line->Take();
  EXPECT_EQ(scenes->FindScene(140)->Objects().size(), 0u);
  EXPECT_EQ(MonstersOfScene(), 0);
}

TEST_F(FubenHandlersTest, AnUnknownDungeonIsRefused) {
  line->Send(CSGEnterFubenReq{.fuben_id = 34});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
}

TEST_F(FubenHandlersTest, EntriesAreCountedPerDungeonUntilANewDay) {
  line->Send(CSGetFubenEnterInfo{});
  line->Take();
  const auto info = line->Last<SCFuBenEnterInfo>();
  EXPECT_EQ(info.fuben_list.size(), 11u);
  for (int i = 0; i < 2; ++i) {
    line->Send(CSGEnterFubenReq{.fuben_id = BOSS});
    line->Send(CSExitFubenAsk{.fuben_id = BOSS});
  }
  EXPECT_EQ(Rest(BOSS), 0);
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(log.Count("no entries left today"), 1);
  line->Send(CSGEnterFubenReq{.fuben_id = 99});
  line->Send(CSOutFubenReq{.fuben_id = JADE});
  EXPECT_EQ(log.Count("no dungeon 99"), 1);
  EXPECT_EQ(log.Count("not in that dungeon"), 2);  // The second exit, and leaving a dungeon never entered.
  Control("game/fuben/new_day", Json::Object());
  EXPECT_EQ(Rest(BOSS), 1);
}

TEST(FubenRestartTest, TheEntriesUsedTodayOutliveARestartAndTheServersNextDayGivesThemBack) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
    AddFubenHandlers(game, control, std::move(scenes));
  };
  const auto rest = [](VillageRun& run, int fuben_id) {
    const Json state = test::RunControl(run.control, "game/fuben/state", Json::Object({{"role", "ann"}}));
    return state["rest"][std::to_string(fuben_id)].AsInt();
  };
  {
    VillageRun run(db_file, add);
    GiveItem(run.game, *run.role, TICKET, 1);
    run.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 40);  // The material dungeons' level.
    run.line->Send(CSGEnterFubenReq{.fuben_id = BOSS});
    run.line->Send(CSExitFubenAsk{.fuben_id = BOSS});
    run.line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 1});
    ASSERT_EQ(rest(run, BOSS), 0);
    ASSERT_EQ(rest(run, JADE), 1);
  }
  {
    VillageRun run(db_file, add);
    EXPECT_EQ(rest(run, BOSS), 0);
    EXPECT_EQ(rest(run, JADE), 1);
    run.line->Send(CSGEnterFubenReq{.fuben_id = BOSS});
    EXPECT_EQ(log.Count("no entries left today"), 1);
    ASSERT_TRUE(run.game.world.SetNow(ReadServerClock(run.game.world.Now()).midnight + 86400));
  }
  VillageRun next_day(db_file, add);
  EXPECT_EQ(rest(next_day, BOSS), 1);
  EXPECT_EQ(rest(next_day, JADE), 2);
}

TEST_F(FubenHandlersTest, AMaterialEntryOrSweepTakesItsTablesItemAndOneShortOfItIsRefused) {
  struct Case {
    const char* name;
    std::function<void()> take;  // An entry of 玉佩副本, by its visit or by a sweep.
    std::function<void()> undo;  // What makes the next one possible again.
  };
  const Case cases[] = {
      {"visit", [&] { line->Send(CSGEnterFubenReq{.fuben_id = JADE}); },
       [&] { line->Send(CSOutFubenReq{.fuben_id = JADE}); }},
      {"sweep", [&] { line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 1}); },
       [&] { line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 2, .awardReat = 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(game.world.SetNow(game.world.Now() + 86400));  // A day of its own, its two entries left.
    SetHeld(game, *role, TICKET, 1);
    c.take();
    line->Take();
    EXPECT_EQ(HeldOf(game, *role, TICKET), 0) << "the entry takes the table's one";
    EXPECT_EQ(Rest(JADE), 1);
    c.undo();
    line->Take();
    c.take();  // None left in the bag.
    const std::vector<uint16_t> refused = line->Take();
    EXPECT_THAT(refused, Not(Contains(SCFastCompleteFuBenRet::MSG_TYPE)));
    EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "进入副本所需道具不足");
    EXPECT_EQ(Rest(JADE), 1) << "no entry is used";
    EXPECT_EQ(role->scene_id, VILLAGE);
    SetHeld(game, *role, TICKET, 1);
    c.take();  // Bought again, it enters.
    line->Take();
    EXPECT_EQ(HeldOf(game, *role, TICKET), 0);
    EXPECT_EQ(Rest(JADE), 0);
    c.undo();
    line->Take();
  }
}

// A material dungeon opens at the level its list shows (its minLevel, 40): one level short, its entry and its
// sweep are refused with that level and take nothing; at it, both go.
TEST_F(FubenHandlersTest, AMaterialDungeonIsRefusedBelowItsListedLevelAndOpensAtIt) {
  const std::function<void()> takes[] = {
      [&] { line->Send(CSGEnterFubenReq{.fuben_id = JADE}); },
      [&] { line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 1}); },
  };
  for (const auto& take : takes) {
    ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 39}}));
    take();
    line->Take();
    EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "40级才能进入该副本");
    EXPECT_EQ(Rest(JADE), 2);
    EXPECT_EQ(HeldOf(game, *role, TICKET), 10);
    EXPECT_EQ(role->scene_id, VILLAGE);
  }
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 40}}));
  for (const auto& take : takes) {
    take();
    line->Take();
  }
  EXPECT_EQ(role->scene_id, 140);
  EXPECT_EQ(Rest(JADE), 1);  // The sweep is refused inside the dungeon, which the entry took.
}

// The tables give the entry item nowhere: the mall's materials sell it.
TEST_F(FubenHandlersTest, TheEntryItemIsBoughtInTheMallAndOpensTheDungeon) {
  constexpr int MALL_ROW = 306;  // 1071 for 10 ingots.
  AddShopHandlers(game, control);
  SetHeld(game, *role, TICKET, 0);
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 25}}));
  line->Send(CSBuyItemFromStore{.buy_id = MALL_ROW, .buy_count = 2});
  line->Take();
  EXPECT_EQ(HeldOf(game, *role, TICKET), 2);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 5);
  line->Send(CSGEnterFubenReq{.fuben_id = JADE});
  line->Take();
  EXPECT_EQ(role->scene_id, 140);
  EXPECT_EQ(HeldOf(game, *role, TICKET), 1);
}

TEST_F(FubenHandlersTest, APersonalBossDungeonHasNoEntryItem) {
  line->Send(CSGEnterFubenReq{.fuben_id = BOSS});
  line->Take();
  EXPECT_EQ(role->scene_id, 132);
  EXPECT_EQ(HeldOf(game, *role, TICKET), 10);
}

TEST_F(FubenHandlersTest, ASweepTakesAnEntryAndWaitsForItsDraw) {
  line->Send(CSGetFubenEnterInfo{});
  EXPECT_THAT(line->Take(), Not(Contains(SCFastCompleteFuBenRet::MSG_TYPE)));  // No sweep awaits.
  line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 1});
  line->Take();
  EXPECT_EQ(line->Last<SCFastCompleteFuBenRet>().isFastCompleteFuBen, JADE);
  EXPECT_EQ(line->Last<SCFastCompleteFuBenRet>().rest_times, 1);
  // A client that asks for the entries again (a restart, a new day) is told of the sweep awaiting its draw.
  line->Send(CSGetFubenEnterInfo{});
  line->Take();
  EXPECT_EQ(line->Last<SCFastCompleteFuBenRet>().isFastCompleteFuBen, JADE);
  EXPECT_EQ(line->Last<SCFastCompleteFuBenRet>().fuben_id, JADE);
  line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 1});  // Its draw comes first.
  line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 2, .awardReat = 1});
  const std::vector<uint16_t> types = line->Take();
  EXPECT_EQ(types.front(), SCSystemTipsMsg::MSG_TYPE);
  EXPECT_THAT(types, Contains(SCFastCompleteFuBenRet::MSG_TYPE));
  EXPECT_EQ(line->Last<SCFastCompleteFuBenRet>().isFastCompleteFuBen, 0);
  line->Send(CSFastCompleteFuBenReq{.fuben_id = BOSS, .operatorType = 1});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(Rest(JADE), 1);
}

TEST_F(FubenHandlersTest, LeavingTheWorldInsideADungeonComesBackWhereItEntered) {
  line->Send(CSGEnterFubenReq{.fuben_id = JADE});
  game.leaving.Emit(&line->Session());
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(Control("game/fuben/state", Json::Object())["fuben_id"].AsInt(), 0);
}

// The dungeon's time (1800 s) ends the visit as its exit does, told to the player.
TEST_F(FubenHandlersTest, AVisitEndsWhenTheDungeonsTimeIsUp) {
  game.world.HoldClock();
  line->Send(CSGEnterFubenReq{.fuben_id = JADE});
  line->Take();
  const int64_t entered = game.world.Now();
  ASSERT_TRUE(game.world.SetNow(entered + 1799));
  game.ticked.Emit(0);
  EXPECT_THAT(line->Take(), Not(Contains(SCFuBenExit::MSG_TYPE)));
  EXPECT_EQ(role->scene_id, 140);
  ASSERT_TRUE(game.world.SetNow(entered + 1800));
  game.ticked.Emit(0);
  EXPECT_THAT(line->Take(), Contains(SCFuBenExit::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "副本时间已到");
  EXPECT_EQ(role->scene_id, VILLAGE);
  EXPECT_EQ(Control("game/fuben/state", Json::Object())["fuben_id"].AsInt(), 0);
  EXPECT_EQ(scenes->FindScene(140)->Objects().size(), 0u);
}

// A role that leaves the dungeon's scene by another road than its exit has ended the visit: its monsters
// are gone, the client is told, and the next entry is taken.
TEST_F(FubenHandlersTest, LeavingTheDungeonsSceneByAnyRoadEndsTheVisit) {
  AddReliveHandlers(game, control, scenes);
  const std::function<void()> roads[] = {
      // A teleport stone or a quick transport puts the role elsewhere.
      [this] { ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, VILLAGE_START)); },
      // A role that dies inside revives at home.
      [this] {
        ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_HP, 0}}));
        line->Send(CSFuhuoReq{.fuhuo_type = REALIVE_TYPE::REALIVE_TYPE_BACK_HOME});
      }};
  for (const auto& road : roads) {
    line->Send(CSGEnterFubenReq{.fuben_id = JADE});
    line->Take();
    ASSERT_EQ(Control("game/fuben/state", Json::Object())["fuben_id"].AsInt(), JADE);
    road();
    EXPECT_THAT(line->Take(), Contains(SCFuBenExit::MSG_TYPE));
    EXPECT_EQ(role->scene_id, VILLAGE);
    EXPECT_EQ(Control("game/fuben/state", Json::Object())["fuben_id"].AsInt(), 0);
    EXPECT_EQ(scenes->FindScene(140)->Objects().size(), 0u);
  }
  EXPECT_EQ(Rest(JADE), 0);  // Both entries were taken: neither was refused as still inside.
}

}  // namespace
}  // namespace ostrel::testserver

namespace ostrel::testserver {
namespace {

TEST_F(FubenHandlersTest, ADrawOfAPassedVisitEndsItAndAnEarlyOrRepeatedOneIsRefused) {
  line->Send(CSGEnterFubenReq{.fuben_id = JADE});
  line->Take();
  line->Send(CSDrawFubenAwardAsk{.fuben_id = JADE, .draw_type = 1});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Not passed yet.
  EXPECT_EQ(Slay(13), 13);
  line->Take();
  line->Send(CSDrawFubenAwardAsk{.fuben_id = JADE, .draw_type = 3});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 98}}));
  line->Send(CSDrawFubenAwardAsk{.fuben_id = JADE, .draw_type = 2});
  const std::vector<uint16_t> types = line->Take();
  EXPECT_THAT(types, Contains(SCFuBenExit::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 1);
  line->Send(CSDrawFubenAwardAsk{.fuben_id = JADE, .draw_type = 1});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
}

constexpr int TAFANG = 65;  // The tower defence, played where the role stands; 120 monsters, 350 s.

TEST_F(FubenHandlersTest, TheTowerDefenceWavesComeOnTheClockAndItsTimeFinishesIt) {
  line->Send(CSTafangStartReq{});  // Outside the tower defence.
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  line->Send(CSGEnterFubenReq{.fuben_id = TAFANG});
  line->Take();
  const auto init = line->Last<SCEnterFubenInit>();
  EXPECT_EQ(init.fuben_id, TAFANG);
  EXPECT_EQ(init.fuben_type, 6);
  EXPECT_EQ(init.fuben_left_time, 0u);  // No time runs before its start.
  EXPECT_EQ(role->scene_id, 1);
  const int before = MonstersOfScene();
  game.world.SetNow(game.world.Now() + 400);
  game.ticked.Emit(0);
  EXPECT_THAT(line->Take(), Not(Contains(SCFinishFuBen::MSG_TYPE)));  // Its time runs from the start.

  line->Send(CSTafangStartReq{});
  EXPECT_THAT(line->Take(), Contains(SCFubenMonsterNum::MSG_TYPE));
  EXPECT_EQ(line->Last<SCEnterFubenInit>().fuben_left_time, 350u);
  EXPECT_EQ(line->Last<SCFubenMonsterNum>().fuben_id, TAFANG);
  EXPECT_EQ(MonstersOfScene() - before, 10);  // The first of twelve waves of the 120 monsters.
  line->Send(CSTafangStartReq{});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_TRUE(Control("game/fuben/state", Json::Object())["waves_started"].AsBool());

  game.world.SetNow(game.world.Now() + 60);  // Two waves later.
  game.ticked.Emit(0);
  EXPECT_EQ(MonstersOfScene() - before, 30);
  EXPECT_EQ(Slay(13), 13);
  EXPECT_THAT(line->Take(), Not(Contains(SCFinishFuBen::MSG_TYPE)));  // Far from the 120 monsters.
  // Each kill earned an even share of the table's 50,000,000 experience, besides the kill's own, and the
  // player is told what it has earned so far.
  const int64_t shares = int64_t{50'000'000} * 13 / 120;
  EXPECT_EQ(Control("game/fuben/state", Json::Object())["experience"].AsInt64(), shares);
  EXPECT_EQ(line->Last<SCFubenCumulativeExp>().cumulative_exp, shares);
  EXPECT_GT(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), 30);  // Level 30 takes 4,219,500 in all.
  game.world.SetNow(game.world.Now() + 290);
  game.ticked.Emit(0);
  EXPECT_THAT(line->Take(), Contains(SCFinishFuBen::MSG_TYPE));
  EXPECT_EQ(line->Last<SCFinishFuBen>().fuben_id, TAFANG);
  game.world.SetNow(game.world.Now() + 60);
  game.ticked.Emit(0);
  EXPECT_THAT(line->Take(), IsEmpty());  // Finished once.
  line->Send(CSOutFubenReq{.fuben_id = TAFANG});
  EXPECT_THAT(line->Take(), Contains(SCFuBenExit::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(MonstersOfScene(), before);
}

}  // namespace
}  // namespace ostrel::testserver

namespace ostrel::testserver {
namespace {

// The ways a passed dungeon's reward is taken, each once: the task panel's claim, the left panel's draw and
// the sweep's draw, the second kind of each doubling the table's awards for its price in ingots.
enum class Take { CLAIM, DRAW, SWEEP_DRAW };
struct RewardCase {
  const char* name;
  int fuben_id;
  Take take;
  int kind;            // 1 the reward, 2 the doubled one.
  int64_t ingots;      // What the role pays.
  int item_id;         // The table's item award, 0 for none.
  int64_t items;       // How many of it come.
  int64_t experience;  // What the experience award adds.
};

// The packaged tables: 玉佩副本 (19) passes with 500,000 experience and 400 玉佩碎片 (531), doubled for 98
// ingots; the personal boss 羊魔大祭司 (10) with 3,500,000 experience, doubled for 98 ingots.
const RewardCase REWARD_CASES[] = {
    {"MaterialClaim", JADE, Take::CLAIM, 1, 0, 531, 400, 500'000},
    {"MaterialDoubleClaim", JADE, Take::CLAIM, 2, 98, 531, 800, 1'000'000},
    {"BossClaim", BOSS, Take::CLAIM, 1, 0, 0, 0, 3'500'000},
    {"BossDoubleClaim", BOSS, Take::CLAIM, 2, 98, 0, 0, 7'000'000},
    {"Draw", JADE, Take::DRAW, 1, 0, 531, 400, 500'000},
    {"GoldDraw", JADE, Take::DRAW, 2, 98, 531, 800, 1'000'000},
    {"SweepDraw", JADE, Take::SWEEP_DRAW, 1, 0, 531, 400, 500'000},
    {"SweepGoldDraw", JADE, Take::SWEEP_DRAW, 2, 98, 531, 800, 1'000'000},
};

class FubenRewardTest : public FubenHandlersTest, public testing::WithParamInterface<RewardCase> {
 protected:
  int64_t Held(int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }
  // Passes the dungeon: by its visit, killing its monsters, or by a sweep.
  void Pass(const RewardCase& c) {
    if (c.take == Take::SWEEP_DRAW) {
      line->Send(CSFastCompleteFuBenReq{.fuben_id = c.fuben_id, .operatorType = 1});
    } else {
      line->Send(CSGEnterFubenReq{.fuben_id = c.fuben_id});
      ASSERT_EQ(Slay(13), 13);
    }
    line->Take();
  }
  void Ask(const RewardCase& c) {
    switch (c.take) {
      case Take::CLAIM:
        if (c.fuben_id == BOSS) {
          line->Send(CSRecFubenReward{.reward_type = static_cast<uint8_t>(c.kind)});
        } else {
          line->Send(CSRecMaterialFubenReward{.reward_type = static_cast<uint8_t>(c.kind)});
        }
        break;
      case Take::DRAW:
        line->Send(CSDrawFubenAwardAsk{.fuben_id = c.fuben_id, .draw_type = static_cast<int8_t>(c.kind)});
        break;
      case Take::SWEEP_DRAW:
        line->Send(CSFastCompleteFuBenReq{.fuben_id = c.fuben_id, .operatorType = 2, .awardReat = c.kind});
        break;
    }
  }
};

TEST_P(FubenRewardTest, TheTablesRewardComesOnceAndItsPriceIsTaken) {
  const RewardCase& c = GetParam();
  constexpr int64_t INGOTS = 500;
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, INGOTS}}));
  Pass(c);
  const int64_t experience = RoleProgress::ExperienceOf(*role);
  const int64_t items = c.item_id != 0 ? Held(c.item_id) : 0;

  Ask(c);
  const std::vector<uint16_t> answer = line->Take();
  EXPECT_THAT(answer, Not(Contains(SCSystemTipsMsg::MSG_TYPE)));
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), INGOTS - c.ingots);
  EXPECT_EQ(RoleProgress::ExperienceOf(*role) - experience, c.experience);
  if (c.item_id != 0) EXPECT_EQ(Held(c.item_id) - items, c.items);
  if (c.take == Take::CLAIM) EXPECT_EQ(line->Last<SCRecFuBenRewardRes>().result, 1);
  if (c.take == Take::SWEEP_DRAW) EXPECT_EQ(line->Last<SCFastCompleteFuBenRet>().isFastCompleteFuBen, 0);

  // A second one of either kind is refused and changes nothing.
  for (const int kind : {1, 2}) {
    RewardCase again = c;
    again.kind = kind;
    Ask(again);
    EXPECT_THAT(line->Take(), Contains(SCSystemTipsMsg::MSG_TYPE));
  }
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), INGOTS - c.ingots);
  EXPECT_EQ(RoleProgress::ExperienceOf(*role) - experience, c.experience);
  if (c.item_id != 0) EXPECT_EQ(Held(c.item_id) - items, c.items);
}

INSTANTIATE_TEST_SUITE_P(Rewards, FubenRewardTest, testing::ValuesIn(REWARD_CASES),
                         [](const testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

TEST_F(FubenHandlersTest, ADoubledRewardWithoutItsIngotsIsRefusedAndTheCommonOneStillComes) {
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 97}}));
  line->Send(CSGEnterFubenReq{.fuben_id = JADE});
  ASSERT_EQ(Slay(13), 13);
  line->Take();
  line->Send(CSDrawFubenAwardAsk{.fuben_id = JADE, .draw_type = 2});
  EXPECT_THAT(line->Take(), ElementsAre(SCSendNotEnough::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 1);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 97);
  EXPECT_EQ(role->scene_id, 140);  // Still inside, its reward still to take.
  line->Send(CSDrawFubenAwardAsk{.fuben_id = JADE, .draw_type = 1});
  EXPECT_THAT(line->Take(), Contains(SCFuBenExit::MSG_TYPE));
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 97);
}

TEST_F(FubenHandlersTest, TheDungeonEntriesComeBackAtTheServersMidnight) {
  const int64_t midnight = ReadServerClock(game.world.Now()).midnight + 86400;
  ASSERT_TRUE(game.world.SetNow(midnight - 30 * 60));  // 23:30 of the server's zone.
  line->Send(CSGEnterFubenReq{.fuben_id = BOSS});
  line->Send(CSOutFubenReq{.fuben_id = BOSS});
  line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 1});
  EXPECT_EQ(Rest(BOSS), 0);
  EXPECT_EQ(Rest(JADE), 1);
  ASSERT_TRUE(game.world.SetNow(midnight + 30 * 60));  // 00:30 of the next day.
  line->Take();
  line->Send(CSGetFubenEnterInfo{});
  line->Take();
  for (const auto& entry : line->Last<SCFuBenEnterInfo>().fuben_list) {
    if (entry.fuben_id == BOSS) EXPECT_EQ(entry.rest_enter_times, 1);
    if (entry.fuben_id == JADE) EXPECT_EQ(entry.rest_enter_times, 2);
  }
  // The sweep made before midnight still waits for its draw.
  line->Send(CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 2, .awardReat = 1});
  line->Take();
  EXPECT_EQ(line->Last<SCFastCompleteFuBenRet>().isFastCompleteFuBen, 0);
  EXPECT_EQ(line->Last<SCFastCompleteFuBenRet>().rest_times, 2);
}

}  // namespace
}  // namespace ostrel::testserver

namespace ostrel::testserver {
namespace {

// Its waves are called up round where it starts, and the client strikes nothing from a safe tile: it does
// not start on one.
TEST_F(FubenHandlersTest, TheTowerDefenceDoesNotStartOnASafeTile) {
  constexpr Tile SAFE{60, 50};  // A new role's place, on the last row of the village's safe area.
  ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, SAFE));
  line->Take();
  line->Send(CSGEnterFubenReq{.fuben_id = TAFANG});
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "安全区内无法挑战");
  ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, {SAFE.x, SAFE.y + 1}));
  line->Take();
  line->Send(CSGEnterFubenReq{.fuben_id = TAFANG});
  line->Take();
  EXPECT_EQ(line->Last<SCEnterFubenInit>().fuben_id, TAFANG);
}

TEST_F(FubenHandlersTest, TheTowerDefencesItemsArePlacedAsTowersThatStrikeAtEachWave) {
  AddTafangPlay(game, scenes, tafang_items);
  ItemStore store = Store(game);
  const auto place = [&](int item_id) {
    const auto item =
        store.Add(role->id, {.item_id = static_cast<uint16_t>(item_id), .num = 1, .page = ItemStore::BAG});
    ASSERT_TRUE(item.has_value());
    line->Send(CSUseItemReq{.series = {item->series}});
    line->Take();
    EXPECT_EQ(line->Last<SCUseItemResult>().result, 1);
    EXPECT_FALSE(store.Find(role->id, item->series).has_value());  // Used up.
  };
  line->Send(CSGEnterFubenReq{.fuben_id = TAFANG});
  line->Take();
  place(825);  // 箭塔, before the waves: it waits for them.
  EXPECT_EQ(Control("game/fuben/state", Json::Object())["kills"].AsInt(), 0);
  const int before = MonstersOfScene();
  line->Send(CSTafangStartReq{});
  line->Take();
  EXPECT_EQ(MonstersOfScene() - before, 10 - 1);  // The first wave, one struck down at once.
  place(828);                                     // 雷霆塔, inside the waves: three more at once.
  EXPECT_EQ(Control("game/fuben/state", Json::Object())["kills"].AsInt(), 4);
  EXPECT_EQ(line->Last<SCFubenMonsterNum>().cur_monster_num, 4);
  game.world.SetNow(game.world.Now() + 30);  // The second wave: both towers strike.
  game.ticked.Emit(0);
  EXPECT_EQ(Control("game/fuben/state", Json::Object())["kills"].AsInt(), 8);
  // Outside the tower defence an item of its kind is used up and places nothing.
  line->Send(CSOutFubenReq{.fuben_id = TAFANG});
  line->Take();
  place(826);
  EXPECT_EQ(log.Count("placed by role"), 2);
}

}  // namespace
}  // namespace ostrel::testserver
