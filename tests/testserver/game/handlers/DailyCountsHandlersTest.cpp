// The counts that renew each day, played through their requests: each is used at 07:30 of the server's zone
// and read again at 08:30, across a UTC midnight, and must read as used; used at 23:30 and read again at
// 00:30 of the server's next day, both within one UTC day, it must read fresh. A count renewed by a UTC day,
// or never, fails its row.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/Files.h"
#include "testserver/game/BraveStore.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/WorshipStore.h"
#include "testserver/game/handlers/BossHandlers.h"
#include "testserver/game/handlers/BraveHandlers.h"
#include "testserver/game/handlers/CircleHandlers.h"
#include "testserver/game/handlers/EscortHandlers.h"
#include "testserver/game/handlers/ExpFubenHandlers.h"
#include "testserver/game/handlers/FubenHandlers.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/NpcTableHandlers.h"
#include "testserver/game/handlers/OfficeHandlers.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/handlers/QuestHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"
#include "testserver/game/handlers/TowerHandlers.h"
#include "testserver/game/handlers/WorshipHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t DAY = 86400;
constexpr int64_t HOUR = 3600;
constexpr int JADE = 19;         // 玉佩副本: two entries a day, each taking one of item 1071.
constexpr int FIELD_BOSS = 209;  // A personal boss fought outside a dungeon, three times a day.
constexpr int PATRON = 7;        // The entrust quest's NPC.
constexpr uint16_t ENTRUST = 8500;
constexpr int FORTUNE_TELLER = 32;  // The way into the dark hall.
constexpr int CITY_LORD = 12;       // The daily letter's NPC, and the daily training's after it.
constexpr uint16_t DAILY_LETTER = 2, DAILY_TRAINING = 4001;
constexpr Tile HERE{70, 171};
constexpr uint16_t DAY_LIMITED_ROW = 402;  // A mall row of three purchases a day.

class DailyCountsHandlersTest : public SocialFixture {
 protected:
  // A tower whose five floors are cleared already, so that a sweep has floors to sweep, and the packaged
  // world's experience dungeon.
  static std::string WorldFile() {
    const Json packaged =
        ReadJsonFile(FindPackageRoot() + "src/testserver/fixtures/world.json").value_or(Json::Object());
    return Json::Object({{"tower", Json::Object({{"max_floor", 5}})}, {"exp_fuben", packaged["exp_fuben"]}})
        .Dump();
  }
  DailyCountsHandlersTest() : SocialFixture(WorldFile()) {
    scenes = AddSceneHandlers(game, control);
    AddGuildHandlers(game, control, bots, scenes);
    AddCircleHandlers(game, control);
    AddOfficeHandlers(game, control);
    AddTowerHandlers(game, control, std::make_shared<TowerClimbs>(game.world), scenes);
    AddFubenHandlers(game, control, scenes);
    AddBossHandlers(game, control, scenes);
    AddWorshipHandlers(game, control, [this] { return std::optional<uint32_t>(rival.role->id); });
    AddQuestHandlers(game, control, scenes);
    AddNpcTableHandlers(game, control, scenes);  // After the quests' NPC talk.
    AddEscortHandlers(game, control, scenes);
    AddPrayHandlers(game, control);
    AddExpFubenHandlers(game, control, scenes);
    AddBraveHandlers(game, control, scenes);
    AddShopHandlers(game, control);
    ann.role->attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, 2);  // Enough to found a guild.
    ann.role->attr.Set(OBJ_ATTR::ACTOR_GOLD, 10000);
    ann.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 85);
    ann.role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 60);
    EXPECT_TRUE(game.world.SetPlace(*ann.role, 1, HERE.x, HERE.y));
    EXPECT_TRUE(BraveStore(game.world).Save(ann.role->id, {.cleared = 1}));  // A checkpoint to sweep.
    Enter(ann);
    Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
    rival.role->attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, 2);
    rival.role->attr.Set(OBJ_ATTR::ACTOR_GOLD, 10000);
    Enter(rival);
    Request(rival, CSCreateGuildReq{.guild_name = "虎门"});
    rival_guild = rival.Received<SCCreateGuildResult>().at(0).guild_id;
    patron = scenes
                 ->Spawn(1, {.entity_type = EntityType::Npc,
                             .name = "文员外",
                             .tile = {HERE.x, HERE.y - 1},
                             .npc_id = PATRON})
                 .value();
    exp_envoy = scenes
                    ->Spawn(1, {.entity_type = EntityType::Npc,
                                .name = "经验副本使者",
                                .tile = {HERE.x + 1, HERE.y},
                                .npc_id = game.world.Config()["exp_fuben"]["npc_id"].AsInt()})
                    .value();
    city_lord = scenes
                    ->Spawn(1, {.entity_type = EntityType::Npc,
                                .name = "青石城主",
                                .tile = {HERE.x, HERE.y + 1},
                                .npc_id = CITY_LORD})
                    .value();
    fortune_teller = scenes
                         ->Spawn(1, {.entity_type = EntityType::Npc,
                                     .name = "算命先生",
                                     .tile = {HERE.x - 1, HERE.y},
                                     .npc_id = FORTUNE_TELLER})
                         .value();
  }

  // Riches enough for any number of uses.
  void Afford() {
    std::vector<AttrChange> changes = RoleProgress::ExperienceSlots(1'000'000'000);
    changes.push_back({OBJ_ATTR::ACTOR_COIN, 100'000'000});
    changes.push_back({OBJ_ATTR::ACTOR_BIND_COIN, 100'000'000});
    changes.push_back({OBJ_ATTR::ACTOR_GOLD, 1'000'000});
    changes.push_back({OBJ_ATTR::ACTOR_BIND_GOLD, 1'000'000});
    EXPECT_TRUE(game.world.SetAttrs(*ann.role, changes));
    EXPECT_TRUE(PutIntoBag(game, ann.role->id, {.item_id = 1071, .num = 2}, ItemGetType::AwardItem));
  }

  TowerClimbs::Climb Tower() {
    Request(ann, CSGetTowerInfo{});
    const SCTowerInfo info = ann.Received<SCTowerInfo>().back();
    return {.current = info.currTowerFloor,
            .best = info.maxTowerFloor,
            .resets_left = info.leaveRefreshTimes,
            .sweeps_left = info.leaveTimes};
  }
  void OnTower(TowerOption op) { Request(ann, CSGetTowerOption{.opType = op}); }

  std::shared_ptr<SceneRules> scenes;
  Player& ann = AddPlayer("ann");
  Player& rival = AddPlayer("cid");  // Leads the guild that ann's declares war on.
  int32_t rival_guild = 0;
  int64_t patron = 0;
  int64_t fortune_teller = 0;
  int64_t exp_envoy = 0;
  int64_t city_lord = 0;
};

TEST_F(DailyCountsHandlersTest, EachDailyCountRenewsAtTheServersMidnight) {
  struct Case {
    const char* name;
    std::function<void()> use;
    std::function<int64_t()> read;
    int64_t fresh;
    int64_t used;  // After one use.
  };
  const Case cases[] = {
      {"soul exchanges left", [&] { Request(ann, CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::EXCHANGE}); },
       [&]() -> int64_t {
         Request(ann, CSGetExSoulCount{});
         return ann.Received<SCSoulExchangeCount>().back().remain_count;
       },
       5, 4},
      {"exploit exchanges left", [&] { Request(ann, CSGetOfficeUpgrade{.opType = 2}); },
       [&]() -> int64_t {
         Request(ann, CSGetOfficeUpgrade{.opType = 3});
         return ann.Received<SCTimesLeft>().back().times;
       },
       5, 4},
      {"bind coins donated to the guild",
       [&] {
         Request(ann,
                 CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::BIND_COIN, .donate_num = 1'000'000});
       },
       [&]() -> int64_t {
         Request(ann, CSGetGuildDetailedInfoReq{});
         return ann.Received<SCGuildDetailedInfo>().back().info->today_donate_val;
       },
       0, 1'000'000},
      {"tower resets left",
       [&] {
         if (Tower().current == 0) OnTower(TowerOption::QuickPassTower);
         OnTower(TowerOption::ResetTower);
       },
       [&]() -> int64_t { return Tower().resets_left; }, 3, 2},
      {"tower sweeps left",
       [&] {
         if (Tower().current > 0) OnTower(TowerOption::ResetTower);
         OnTower(TowerOption::QuickPassTower);
       },
       [&]() -> int64_t { return Tower().sweeps_left; }, 1, 0},
      {"dungeon entries left",
       [&] {
         Request(ann, CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 1});
         Request(ann, CSFastCompleteFuBenReq{.fuben_id = JADE, .operatorType = 2, .awardReat = 1});
       },
       [&]() -> int64_t {
         Request(ann, CSGetFubenEnterInfo{});
         const SCFuBenEnterInfo info = ann.Received<SCFuBenEnterInfo>().back();
         for (const auto& entry : info.fuben_list)
           if (entry.fuben_id == JADE) return entry.rest_enter_times;
         return -1;
       },
       2, 1},
      {"worship votes cast",
       [&] {
         Request(ann, CSWorshipMonarchOperator{.oper_type = WorshipOperatorType::Vote,
                                               .vote_type = WorshipVoteType::Support});
       },
       [&]() -> int64_t {
         Request(ann, CSWorshipMonarchVoteInfoReq{});
         return ann.Received<SCWorshipMonarchAllInfo>().back().vote_count;
       },
       0, 1},
      {"soul energy exchanges made",
       [&] {
         EXPECT_TRUE(game.world.SetAttrs(*ann.role, {{OBJ_ATTR::CREATURE_LEVEL, 95}}));
         Request(ann, CSExchangeSoulEnergy{});
       },
       [&]() -> int64_t {
         Request(ann, CSSoulInfoReq{});
         return ann.Received<SCSoulInfo>().back().exchange_times;
       },
       0, 1},
      {"entrust runs done",
       [&] {
         Request(ann, CSNpcTalkReq{.obj_id = patron});  // A new day offers the run again.
         Request(ann, CSBookTaskOp{.op_type = 1, .task_id = ENTRUST});
         Request(ann, CSBookTaskOp{.op_type = 3, .task_id = ENTRUST});
         Request(ann, CSBookTaskOp{.op_type = 2, .task_id = ENTRUST, .reward_rate = 1});
       },
       [&]() -> int64_t {
         Request(ann, CSNpcTalkReq{.obj_id = patron, .func_name = "book_8500"});
         const std::vector<SCBookTaskInfo> infos = ann.Received<SCBookTaskInfo>();
         return infos.empty() ? -1 : infos.back().repeat_times;
       },
       0, 1},
      {"brave checkpoint sweeps made",
       [&] { Request(ann, CSBraveMakingBreakthroughReq{.information_id = 5}); },
       [&]() -> int64_t {
         return Control("game/brave/state", Json::Object({{"role", "ann"}}))["sweeps_made"].AsInt();
       },
       0, 1},
      {"coin prayers made", [&] { Request(ann, CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_COIN}); },
       [&]() -> int64_t {
         Request(ann, CSDailyPrayerReq{.type = PrayViewTyoe::DATA_ASK});
         return ann.Received<SCDailyPrayInfo>().back().pray_coin_count;
       },
       0, 1},
      {"escorts left",
       [&] {
         Request(ann, CSStartEscort{.index = 1});
         Request(ann, CSQuitEscortReq{});
       },
       [&]() -> int64_t {
         return Control("game/escort/state", Json::Object({{"role", "ann"}}))["left"].AsInt();
       },
       3, 2},
      {"wars declared by the guild", [&] { Request(ann, CSGuildDeclarationWar{.guild_id = rival_guild}); },
       [&]() -> int64_t {
         Request(ann, CSGetGuildList{});
         const SCCurServerGuildList list = ann.Received<SCCurServerGuildList>().back();
         for (const GuildListEntry& entry : list.list)
           if (entry.guild_name == "龙门") return entry.today_war_count;
         return -1;
       },
       0, 1},
      {"day-limited mall purchases made",
       [&] { Request(ann, CSBuyItemFromStore{.buy_id = DAY_LIMITED_ROW, .buy_count = 1}); },
       [&]() -> int64_t {
         Enter(ann);  // Entering tells the purchases that count.
         const auto bought = ann.Received<SCShopBuyData>().back().shopBuyData;
         return bought.contains(DAY_LIMITED_ROW) ? bought.at(DAY_LIMITED_ROW) : 0;
       },
       0, 1},
      {"daily letters offered",
       [&] {
         Request(ann, CSNpcTalkReq{.obj_id = city_lord, .func_name = "accept_2"});
         Request(ann, CSNpcTalkReq{.obj_id = city_lord});  // The letter is delivered.
         Request(ann, CSNpcTalkReq{.obj_id = city_lord, .func_name = "commit_2"});
         Request(ann,
                 CSNpcTalkReq{.obj_id = city_lord, .func_name = "commit_4001"});  // Its level is reached.
         const std::vector<SCFinishTask> finished = ann.Received<SCFinishTask>();
         ASSERT_FALSE(finished.empty());
         EXPECT_EQ(finished.back().task_id, DAILY_TRAINING);
         EXPECT_EQ(finished.back().error_code, 0);
       },
       [&]() -> int64_t {
         Request(ann, CSTaskCanAccept{});
         const std::vector<SCAcceptTaskList> lists = ann.Received<SCAcceptTaskList>();
         if (lists.empty()) return -1;
         return std::ranges::count_if(lists.back().accept_list,
                                      [](const TaskInfo& quest) { return quest.task_id == DAILY_LETTER; });
       },
       1, 0},
      // Last, as their entries take the role to another scene.
      {"experience dungeon entries made",
       [&] {
         ASSERT_TRUE(scenes->Teleport(*ann.role, 1, HERE));
         Request(ann, CSNpcTalkReq{.obj_id = exp_envoy, .func_name = "expfb_enter"});
         Request(ann, CSComLeftViewOnClkBtn{.viewType = 1, .btnIndex = 1});  // Its panel's leave.
       },
       [&]() -> int64_t {
         return Control("game/exp_fuben/state", Json::Object({{"role", "ann"}}))["used"].AsInt();
       },
       0, 1},
      {"dark hall entries made",
       [&] {
         ASSERT_TRUE(scenes->Teleport(*ann.role, 1, HERE));
         Request(ann, CSNpcTalkReq{.obj_id = fortune_teller, .func_name = "EnterDarkHall"});
       },
       [&]() -> int64_t {
         return Control("game/dark_hall/state", Json::Object({{"role", "ann"}}))["used"].AsInt();
       },
       0, 1},
      {"personal boss challenges left",
       [&] {
         Request(ann, CSFlyBossScene{.boss_type = 2, .boss_id = FIELD_BOSS});
         // She leaves its room, and the boss called up for her goes: her next travel calls up another.
         EXPECT_TRUE(scenes->Teleport(*ann.role, 1, HERE));
       },
       [&]() -> int64_t {
         Request(ann, CSBossInfoReq{.boss_type = 2});
         const SCBossInfoNew info = ann.Received<SCBossInfoNew>().back();
         for (const BossRecord& boss : info.kinds.at(0).bosses)
           if (boss.bossId == FIELD_BOSS) return boss.remain_count;
         return -1;
       },
       3, 2},
  };
  const int64_t midnight = ReadServerClock(game.world.Now()).midnight;
  int64_t day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t today = midnight + day * DAY;  // A day no other row used.
    day += 2;
    ASSERT_TRUE(game.world.SetNow(today + 7 * HOUR + 30 * 60));  // 07:30: 23:30 of the UTC day before.
    Afford();
    EXPECT_EQ(c.read(), c.fresh);
    c.use();
    EXPECT_EQ(c.read(), c.used) << "the use is counted";
    ASSERT_TRUE(game.world.SetNow(today + 8 * HOUR + 30 * 60));  // 08:30: 00:30 of the next UTC day.
    EXPECT_EQ(c.read(), c.used) << "a UTC midnight is no new day of the server";

    const int64_t late = today + DAY - 30 * 60;  // 23:30.
    ASSERT_TRUE(game.world.SetNow(late));
    EXPECT_EQ(c.read(), c.used);
    ASSERT_TRUE(game.world.SetNow(late + 29 * 60));  // 23:59.
    EXPECT_EQ(c.read(), c.used);
    ASSERT_TRUE(game.world.SetNow(late + 60 * 60));  // 00:30 of the next day.
    Afford();
    EXPECT_EQ(c.read(), c.fresh) << "renewed at the server's midnight";
    c.use();
    EXPECT_EQ(c.read(), c.used) << "the new day counts its own uses";
  }
}

// Counts kept before the days were kept as server days hold the midnight of their day: such a count of today
// still reads as today's, one of yesterday's as renewed.
TEST_F(DailyCountsHandlersTest, CountsKeptInTheOlderFormStillRead) {
  const int64_t midnight = ReadServerClock(game.world.Now()).midnight;
  struct Case {
    const char* name;
    std::string table;                    // The feature's kept records, by role.
    std::function<Json(int64_t)> record;  // Its older form, of the day of that midnight.
    std::function<int64_t(Player&)> read;
    int64_t fresh;
    int64_t kept;  // As the record has it.
  };
  const auto tower = [&](Player& p) {
    Request(p, CSGetTowerInfo{});
    return p.Received<SCTowerInfo>().back();
  };
  const Case cases[] = {
      {"tower resets left", "role_tower",
       [](int64_t day) {
         return Json::Object(
             {{"current", 0}, {"best", 5}, {"resets_left", 1}, {"sweeps_left", 0}, {"day", day}});
       },
       [&](Player& p) -> int64_t { return tower(p).leaveRefreshTimes; }, 3, 1},
      {"dungeon entries left", "role_fuben_entries",
       [](int64_t day) {
         return Json::Object({{"day", day}, {"used", Json::Object({{"19", 1}})}, {"sweep", 0}});
       },
       [&](Player& p) -> int64_t {
         Request(p, CSGetFubenEnterInfo{});
         const SCFuBenEnterInfo info = p.Received<SCFuBenEnterInfo>().back();
         for (const auto& entry : info.fuben_list)
           if (entry.fuben_id == JADE) return entry.rest_enter_times;
         return -1;
       },
       2, 1},
      {"personal boss challenges left", "role_personal_bosses",
       [](int64_t day) { return Json::Object({{"day", day}, {"used", Json::Object({{"209", 2}})}}); },
       [&](Player& p) -> int64_t {
         Request(p, CSBossInfoReq{.boss_type = 2});
         const SCBossInfoNew info = p.Received<SCBossInfoNew>().back();
         for (const BossRecord& boss : info.kinds.at(0).bosses)
           if (boss.bossId == FIELD_BOSS) return boss.remain_count;
         return -1;
       },
       3, 1},
      {"soul energy exchanges made", "role_soul_exchanges",
       [](int64_t day) { return Json::Object({{"day", day}, {"used", 2}}); },
       [&](Player& p) -> int64_t {
         Request(p, CSSoulInfoReq{});
         return p.Received<SCSoulInfo>().back().exchange_times;
       },
       0, 2},
      {"entrust runs done", "role_entrust",
       [](int64_t day) {
         return Json::Object({{"day", day}, {"runs", 2}, {"stars", 0}, {"target", 0}, {"draws", 0}});
       },
       [&](Player& p) -> int64_t {
         Request(p, CSNpcTalkReq{.obj_id = patron, .func_name = "book_8500"});
         const std::vector<SCBookTaskInfo> infos = p.Received<SCBookTaskInfo>();
         return infos.empty() ? -1 : infos.back().repeat_times;
       },
       0, 2},
  };
  // Each of today and of yesterday, by a role of its own whose records are kept before it enters.
  const struct {
    const char* name;
    int64_t midnight;
    bool renewed;
  } days[] = {{"today", midnight, false}, {"yesterday", midnight - DAY, true}};
  for (const auto& day : days) {
    SCOPED_TRACE(day.name);
    Player& p = AddPlayer(std::string("old_") + day.name);
    EXPECT_TRUE(game.world.SetPlace(*p.role, 1, HERE.x, HERE.y));
    for (const Case& c : cases)
      ASSERT_TRUE(KeptRecords(game.world, c.table).Write(p.role->id, c.record(day.midnight)));
    ASSERT_TRUE(WorshipStore(game.world.Store())
                    .Save(p.role->id, {.star_num = 1, .vote_count = 3, .day = day.midnight}, {}));
    Enter(p);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(c.read(p), day.renewed ? c.fresh : c.kept);
    }
    Request(p, CSWorshipMonarchVoteInfoReq{});
    EXPECT_EQ(p.Received<SCWorshipMonarchAllInfo>().back().vote_count, day.renewed ? 0u : 3u)
        << "worship votes";
  }
}

}  // namespace
}  // namespace ostrel::testserver
