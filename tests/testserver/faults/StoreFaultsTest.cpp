// Every request that pays or charges, served inside a turn's batch, with the store refusing its first write,
// then its second, and so on, and then its commit: after each refusal the store and what the game holds are as
// before the request and the player is told; the run the store lets through changes something, and a restart
// reads what the game holds. What a request pays and what it buys are kept together or not at all.

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/faults/FaultsFixture.h"
#include "testserver/game/handlers/GuildAreaHandlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;

constexpr int COIN_ROW = 104;         // The mall's potion for 50 coins.
constexpr int TITLE_ITEM = 7201;      // Its title given when it is used.
constexpr int EXPERIENCE_PILL = 1026;  // Its experience levels the role when it is used.
constexpr int POTION = 561;            // Heals when it is used.
constexpr int SWORD = 228;            // Worth contribution to the guild depot.
constexpr int GEM = 602;              // Sold on the market.
constexpr Tile ESCORT_START{60, 50};  // A dozen steps from the escort's destination.
constexpr int CITY = 2, EXP_ENVOY = 248;  // The experience dungeon's envoy, in the city.
constexpr Tile EXP_ENVOY_TILE{108, 104};

void GiveMoney(FaultsFixture& f) {
  f.GiveMoney();
}

uint64_t Give(FaultsFixture& f, int item_id, int64_t num = 1) {
  const int cell = Store(f.game).FreeCell(f.role->id, ItemStore::BAG, 0, 40).value_or(0);
  const auto added = Store(f.game).Add(
      f.role->id,
      {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = cell});
  EXPECT_TRUE(added);
  return added ? added->series : 0;
}

void FoundGuild(FaultsFixture& f) {
  GiveMoney(f);
  f.Send(CSCreateGuildReq{.guild_name = "龙门"});
}

// What ann is told in answer to the requests alone, as one text to compare.
template <class... Requests>
std::string AnswersTo(FaultsFixture& f, const Requests&... requests) {
  f.Take();
  (f.Send(requests), ...);
  f.Take();
  return f.line->Read();
}

// The guild as its members are told it, with its depot.
std::string LookAtGuild(FaultsFixture& f) {
  return AnswersTo(f, CSGetGuildDetailedInfoReq{}, CSGetGuildStorageList{});
}

// The market as a buyer sees it.
std::string LookAtMarket(FaultsFixture& f) {
  return AnswersTo(f, CSSearchConsignItemsReq{}, CSGetMyConsignItemsReq{});
}

// Ann of the experience dungeon's level inside it by its envoy, its first wave standing.
void EnterExpDungeon(FaultsFixture& f) {
  GiveMoney(f);
  EXPECT_TRUE(f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_LEVEL, 20}}));
  EXPECT_TRUE(f.scenes->Teleport(*f.role, CITY, EXP_ENVOY_TILE));
  for (const SceneObject& object : f.scenes->FindScene(CITY)->Objects())
    if (object.entity_type == EntityType::Npc && object.npc_id == EXP_ENVOY)
      f.Send(CSNpcTalkReq{.obj_id = object.obj_id, .func_name = "expfb_enter"});
  f.Send(CSExpFbReq{.request_type = EXP_FB_QEQ_TYPE::FLUSH_MONSTER});
  EXPECT_GT(f.Control("game/exp_fuben/state", Json::Object())["monsters"].AsInt(), 0);
}

// The visit as the game holds it, with its wave's monsters, which an undone leave stands again.
std::string LookAtExpDungeon(FaultsFixture& f) {
  return f.Control("game/exp_fuben/state", Json::Object()).Dump();
}

// Ann's quests as her client is told them, taken and offered.
std::string LookAtQuests(FaultsFixture& f) {
  return AnswersTo(f, CSTaskListReq{}, CSTaskCanAccept{});
}

// The worship as its window tells it.
std::string LookAtWorship(FaultsFixture& f) {
  return AnswersTo(f, CSWorshipMonarchVoteInfoReq{});
}

constexpr int GUILD_AREA = 32, GUILD_DEMON = 33;              // Their entries' dungeon ids.
constexpr int AREA_FIRST_FLOOR = 151, AREA_FIRST_BOSS = 339;  // The forbidden area's first floor.
constexpr int DEMON_SCENE = 161, DEMON_BOSS = 436;
constexpr int BRAVE_ENTER = 2;

// The first monster of `monster_id` standing in the scene, 0 for none.
int64_t MonsterIn(FaultsFixture& f, int scene_id, int monster_id) {
  for (const SceneObject& object : f.scenes->FindScene(scene_id)->Objects())
    if (object.entity_type == EntityType::Monster && object.monster_id == monster_id) return object.obj_id;
  return 0;
}

// Ann, level 70, in a guild of level 2 (which the demon asks for) with room in her bag.
void JoinGuild(FaultsFixture& f) {
  GiveMoney(f);
  EXPECT_TRUE(f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_LEVEL, 70}}));
  f.Send(CSCreateGuildReq{.guild_name = "龙门"});
  f.Send(CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::GOLD, .donate_num = 300});
  f.Send(CSUpgradeGuild{});
  EXPECT_EQ(f.game.guild_level_of(static_cast<int32_t>(f.role->attr.GetInt(OBJ_ATTR::ACTOR_GUILD_ID))), 2);
  GiveMoney(f);
}

// Ann's blow that kills the monster `f.chosen`, as a request of hers.
void KillChosen(FaultsFixture& f) {
  f.Serve(*f.line, [&] { EXPECT_TRUE(f.scenes->Fight().Strike(*f.role, f.chosen, 1'000'000, 50)); });
}

// Where ann stands, what stands in the guild instances' scenes, and what the check mode finds held beside
// the store that it does not keep.
std::string LookAtGuildInstance(FaultsFixture& f) {
  return fmt::format("scene {} at {},{}; boss {} demon {}; memory: {}", f.role->scene_id,
                     f.role->attr.GetInt(OBJ_ATTR::ENTITY_X), f.role->attr.GetInt(OBJ_ATTR::ENTITY_Y),
                     MonsterIn(f, AREA_FIRST_FLOOR, AREA_FIRST_BOSS), MonsterIn(f, DEMON_SCENE, DEMON_BOSS),
                     MemoryDifference(f));
}

std::string LookAtBrave(FaultsFixture& f) {
  return fmt::format("scene {}; {}; memory: {}", f.role->scene_id,
                     f.Control("game/brave/state", Json::Object()).Dump(), MemoryDifference(f));
}

const std::vector<FaultRow>& Rows() {
  static const std::vector<FaultRow> rows = {
      {"MallPurchase", GiveMoney,
       [](FaultsFixture& f) { f.Send(CSBuyItemFromStore{.buy_id = COIN_ROW, .buy_count = 2}); }, nullptr},
      {"Payment", GiveMoney, [](FaultsFixture& f) { f.Pay("order-1", 600); }, nullptr},
      // On the fifth day the server revelry, the celebration and the merged server's carnival count it too.
      {"PaymentInTheEvents",
       [](FaultsFixture& f) {
         GiveMoney(f);
         EXPECT_TRUE(f.game.world.SetCalendar(5, 1));
         f.game.ticked.Emit(0);
       },
       [](FaultsFixture& f) { f.Pay("order-1", 600); }, nullptr},
      {"GuildFounding", GiveMoney, [](FaultsFixture& f) { f.Send(CSCreateGuildReq{.guild_name = "龙门"}); },
       LookAtGuild},
      {"GuildDonation", FoundGuild,
       [](FaultsFixture& f) {
         f.Send(CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::GOLD, .donate_num = 300});
       },
       LookAtGuild},
      {"GuildDepotPutIn",
       [](FaultsFixture& f) {
         FoundGuild(f);
         Give(f, SWORD);
       },
       [](FaultsFixture& f) {
         const auto bag = Store(f.game).Items(f.role->id, ItemStore::BAG);
         for (const StoredItem& item : bag)
           if (item.item_id == SWORD) f.Send(CSMoveToGuildStorageFromBag{.item_guid = {item.series}});
       },
       LookAtGuild},
      {"GuildDepotTakeOut",
       [](FaultsFixture& f) {
         FoundGuild(f);
         for (int i = 0; i < 3; ++i) f.Send(CSMoveToGuildStorageFromBag{.item_guid = {Give(f, SWORD)}});
         AnswersTo(f, CSGetGuildStorageList{});
         const auto depot = f.line->Last<SCGuildStorageItem>().item_list;
         ASSERT_FALSE(depot.empty());
         f.chosen = depot.front().series.bits;
       },
       [](FaultsFixture& f) {
         f.Send(CSMoveToBagFromGuildStorage{.item_guid = {f.chosen}, .operator_type = 0});
       },
       LookAtGuild},
      {"ConsignListing",
       [](FaultsFixture& f) {
         GiveMoney(f);
         f.chosen = Give(f, GEM, 3);
         LookAtMarket(f);  // The bots stock the market when it is first looked at.
       },
       [](FaultsFixture& f) { f.Send(CSConsignItemReq{.item_guid = {f.chosen}, .item_price = 50}); },
       LookAtMarket},
      {"ConsignPurchase",
       [](FaultsFixture& f) {
         GiveMoney(f);
         AnswersTo(f, CSSearchConsignItemsReq{});
         const auto market = f.line->Last<SCSearchConsignItems>().item_list;
         ASSERT_FALSE(market.empty());
         f.chosen = market.front().item_data.series.bits;
         f.chosen_handle = market.front().item_handle;
       },
       [](FaultsFixture& f) {
         f.Send(CSBuyConsignItemReq{.item_guid = {f.chosen}, .item_handle = f.chosen_handle});
       },
       LookAtMarket},
      {"EscortStart",
       [](FaultsFixture& f) {
         GiveMoney(f);
         EXPECT_TRUE(f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_LEVEL, 40}}));
         EXPECT_TRUE(f.scenes->Teleport(*f.role, FaultsFixture::VILLAGE, ESCORT_START));
       },
       [](FaultsFixture& f) { f.Send(CSStartEscort{.index = 1}); }, nullptr},
      {"FirstRechargeGift",
       [](FaultsFixture& f) {
         GiveMoney(f);
         f.Pay("order-1", 600);
       },
       [](FaultsFixture& f) { f.Send(CSGetFirstChargeGiftReq{}); }, nullptr},
      {"DailyRechargeGrade",
       [](FaultsFixture& f) {
         GiveMoney(f);
         f.Pay("order-1", 400);
       },
       [](FaultsFixture& f) { f.Send(CSEveryDayChargeDrawAwardReq{.index = 1}); }, nullptr},
      {"LevelGift",
       [](FaultsFixture& f) {
         GiveMoney(f);
         EXPECT_TRUE(f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_LEVEL, 20}}));
       },
       [](FaultsFixture& f) { f.Send(CSLevelGiftAward{}); }, nullptr},
      {"TitleItemUse",
       [](FaultsFixture& f) {
         GiveMoney(f);
         Give(f, TITLE_ITEM);
       },
       [](FaultsFixture& f) {
         for (const StoredItem& item : Store(f.game).Items(f.role->id, ItemStore::BAG))
           if (item.item_id == TITLE_ITEM) f.Send(CSUseItemReq{.series = {item.series}});
       },
       nullptr},
      {"ExperiencePillUse",
       [](FaultsFixture& f) {
         GiveMoney(f);
         f.chosen = Give(f, EXPERIENCE_PILL, 2);
       },
       [](FaultsFixture& f) { f.Send(CSUseItemReq{.series = {f.chosen}}); }, nullptr},
      {"PotionUse",
       [](FaultsFixture& f) {
         GiveMoney(f);
         EXPECT_TRUE(f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_HP, 1}}));
         f.chosen = Give(f, POTION, 2);
       },
       [](FaultsFixture& f) { f.Send(CSUseItemReq{.series = {f.chosen}}); }, nullptr},
      {"ExpDungeonMage", EnterExpDungeon,
       [](FaultsFixture& f) { f.Send(CSExpFbReq{.request_type = EXP_FB_QEQ_TYPE::BUY_MAGE}); },
       LookAtExpDungeon},
      {"ExpDungeonLeave", EnterExpDungeon,
       [](FaultsFixture& f) { f.Send(CSComLeftViewOnClkBtn{.viewType = 1, .btnIndex = 1}); },
       LookAtExpDungeon},
      {"TowerReset",
       [](FaultsFixture& f) {
         GiveMoney(f);
         f.Send(CSGetTowerOption{.opType = TowerOption::EnterTower});
         for (const Json& monster : f.Control("game/tower/state", Json::Object())["monsters"].Items())
           EXPECT_TRUE(f.scenes->Fight().Strike(*f.role, monster.AsInt64(), 1'000'000, 50));
         EXPECT_EQ(f.Control("game/tower/state", Json::Object())["current"].AsInt(), 1);
       },
       [](FaultsFixture& f) { f.Send(CSGetTowerOption{.opType = TowerOption::ResetTower}); }, nullptr},
      // The quests taken and handed in are held beside the store, and writes after the hand-in (its reward,
      // the next quest's count) may be refused.
      {"QuestHandIn",
       [](FaultsFixture& f) {
         GiveMoney(f);
         f.Control("game/quest/accept", Json::Object({{"task_id", 1}}));
       },
       [](FaultsFixture& f) { f.Send(CSConmitSubTaskReq{.task_id = 1}); }, LookAtQuests},
      // A kill counts for the quest beside the store; the drop and the experience are written after it.
      {"QuestKill",
       [](FaultsFixture& f) {
         GiveMoney(f);
         f.Control("game/quest/accept", Json::Object({{"task_id", 1}}));
         f.chosen = f.Control("game/scene/spawn",
                              Json::Object({{"dx", 1}, {"monster_id", 101}, {"hp", 1}}))["obj_id"]
                        .AsInt64();
       },
       [](FaultsFixture& f) { f.Send(CSNearAttackReq{.obj_id = static_cast<int64_t>(f.chosen)}); },
       LookAtQuests},
      // The vote's ballots and count are held beside the store, and a write after them (the day's deeds) may
      // be refused.
      {"WorshipVote",
       [](FaultsFixture& f) {
         f.CastleWarEnding();
         f.Tick();  // Ann's guild holds the city: she is its castellan.
         f.Take();
       },
       [](FaultsFixture& f) {
         f.Send(CSWorshipMonarchOperator{.oper_type = WorshipOperatorType::Vote,
                                         .vote_type = WorshipVoteType::Support});
       },
       LookAtWorship},
      // The fall of the floor's boss pays its awards, keeps the floor cleared and takes ann to the next.
      {"GuildAreaFloorCleared",
       [](FaultsFixture& f) {
         JoinGuild(f);
         f.Send(CSGEnterFubenReq{.fuben_id = GUILD_AREA});
         EXPECT_EQ(f.role->scene_id, AREA_FIRST_FLOOR);
         f.chosen = static_cast<uint64_t>(MonsterIn(f, AREA_FIRST_FLOOR, AREA_FIRST_BOSS));
         EXPECT_NE(f.chosen, 0U);
       },
       KillChosen, LookAtGuildInstance},
      // The demon's fall keeps the guild's day and pays ann, in its scene.
      {"GuildDemonFell",
       [](FaultsFixture& f) {
         JoinGuild(f);
         f.Send(CSGEnterFubenReq{.fuben_id = GUILD_DEMON});
         EXPECT_EQ(f.role->scene_id, DEMON_SCENE);
         EXPECT_TRUE(f.game.world.SetNow(f.game.world.Now() + GUILD_DEMON_DESCENT_SECONDS));
         f.Tick();
         f.chosen = static_cast<uint64_t>(MonsterIn(f, DEMON_SCENE, DEMON_BOSS));
         EXPECT_NE(f.chosen, 0U);
       },
       KillChosen, LookAtGuildInstance},
      {"BraveEnter", GiveMoney,
       [](FaultsFixture& f) { f.Send(CSBraveMakingBreakthroughReq{.information_id = BRAVE_ENTER}); },
       LookAtBrave},
  };
  return rows;
}

class StoreFaultsTest : public testing::TestWithParam<FaultRow> {};

TEST_P(StoreFaultsTest, EachRefusedWriteLeavesAllAsBeforeAndTellsThePlayer) {
  const FaultRow& row = GetParam();
  FaultsFixture f;
  row.setup(f);
  const std::string before = StateOf(f, row);
  f.Take();
  constexpr int MOST_WRITES = 200;
  for (int nth = 1; nth <= MOST_WRITES; ++nth) {
    const int writes = f.Turn([&] { row.act(f); }, nth).writes;
    if (writes < nth) {  // The store refused none of them: the request was served whole.
      EXPECT_GT(nth, 1) << "it writes nothing";
      EXPECT_TRUE(StateOf(f, row) != before) << "it changes nothing";
      EXPECT_EQ(RestartDifference(f, row), "") << "what it holds is not what the store keeps";
      if (HasFailure()) {
        const std::vector<std::string>& lines = f.log.Lines();
        std::string last;
        for (size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i)
          last += lines[i] + "\n";
        ADD_FAILURE() << "the log ends:\n" << last;
      }
      return;
    }
    const std::vector<uint16_t> told = f.Take();
    const std::string tip = f.line->Last<SCSystemTipsMsg>().content;
    const std::string state = StateOf(f, row);
    EXPECT_TRUE(state == before) << "its write " << nth << " of " << writes << " refused changes\n"
                                 << Diff(before, state);
    EXPECT_EQ(MemoryDifference(f), "") << "its write " << nth << " of " << writes << " refused";
    if (!row.name.starts_with("Payment")) {  // The operator is answered instead, and sends the notice again.
      EXPECT_THAT(told, ElementsAre(SCSystemTipsMsg::MSG_TYPE)) << "its write " << nth << " refused";
      EXPECT_EQ(tip, TIP_TRY_AGAIN);
    }
    f.Take();
  }
  FAIL() << "it writes more than " << MOST_WRITES << " times";
}

// The request served whole in a turn whose commit then fails: the store and what the game holds are as before,
// and ann, told of what the store did not keep, is dropped by the loop to come back to what it has.
TEST_P(StoreFaultsTest, ATurnWhoseCommitFailsLeavesAllAsBefore) {
  const FaultRow& row = GetParam();
  FaultsFixture f;
  row.setup(f);
  const std::string before = StateOf(f, row);
  f.Take();
  f.line->Session().told_in_turn = false;
  EXPECT_FALSE(f.Turn([&] { row.act(f); }, 0, 1, /*fail_commit=*/true).committed);
  if (!row.name.starts_with("Payment")) EXPECT_TRUE(f.line->Session().told_in_turn);
  const std::string state = StateOf(f, row);
  EXPECT_TRUE(state == before) << "its commit failed changes\n" << Diff(before, state);
  EXPECT_EQ(RestartDifference(f, row), "");
}

INSTANTIATE_TEST_SUITE_P(PayingRequests, StoreFaultsTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<FaultRow>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testserver
