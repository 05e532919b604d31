#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/FightHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/QuestHandlers.h"
#include "testserver/game/handlers/QuestRules.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view WORLD =
    R"({"scene_rules": {"view_x": 5, "view_y": 5}, "new_role": {"bag_cells": 20}})";
constexpr Tile HERE{70, 171};
constexpr int CHIEF = 1;        // The NPC of the first main quest.
constexpr int SCARECROW = 101;  // What the first main quest asks for, three of them.

// One run of the server on a store file: the game with the scene, fight and quest handlers, ann in it at
// HERE (a new role the first time) and the chief beside her. A run ends as a killed server's does, with
// nothing written at the end.
struct ServerRun {
  explicit ServerRun(const std::string& db_file) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(db_file));
    rules = AddSceneHandlers(game, control);
    AddFightHandlers(game, control, rules);
    AddQuestHandlers(game, control, rules);
    role = game.world.FindRole("ann");
    if (role == nullptr) {
      role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetPlace(*role, 1, HERE.x, HERE.y));
    }
    line.emplace(game, *role);
    line->Enter();
    chief = rules
                ->Spawn(1, {.entity_type = EntityType::Npc,
                            .name = "村长",
                            .tile = {HERE.x + 1, HERE.y},
                            .npc_id = CHIEF})
                .value();
    line->Take();
  }
  SCNpcTalkAck Talk(const std::string& func_name, int64_t obj_id = 0) {
    line->Send(CSNpcTalkReq{.obj_id = obj_id == 0 ? chief : obj_id, .func_name = func_name});
    line->Take();
    return line->Last<SCNpcTalkAck>();
  }
  void KillScarecrow() {
    const int64_t monster =
        rules->Spawn(1, {.name = "稻草人", .tile = {HERE.x, HERE.y + 1}, .monster_id = SCARECROW, .hp = 10})
            .value();
    line->Send(CSNearAttackReq{.obj_id = monster});
    line->Take();
  }
  std::vector<TaskInfo> Taken() {
    line->Send(CSTaskListReq{});
    line->Take();
    return line->Last<SCTaskListAck>().task_list;
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> rules;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
  int64_t chief = 0;
};

std::vector<int> Ids(const std::vector<TaskInfo>& quests) {
  std::vector<int> ids;
  for (const TaskInfo& quest : quests) ids.push_back(quest.task_id);
  return ids;
}

class QuestHandlersTest : public testing::Test {
 protected:
  test::LogCapture log;
  ServerRun run{std::string(Database::IN_MEMORY)};
};

TEST_F(QuestHandlersTest, ANewRoleTakesTheFirstQuestFromItsNpcKillsItsMonstersAndHandsItIn) {
  SCNpcTalkAck page = run.Talk("");
  EXPECT_EQ(page.is_open, 1);
  EXPECT_THAT(page.talk_str, HasSubstr("<@QuestAwardDesc,1><#BN接受任务/b@accept_1>"));
  EXPECT_THAT(page.talk_str, HasSubstr("<【初入江湖】去击败3只稻草人，你可愿意？<"));  // What the chief asks.

  EXPECT_EQ(run.Talk("accept_1").is_open, 0);
  EXPECT_TRUE(run.line->Received<SCRomoveAcceptTask>());
  EXPECT_EQ(run.line->Last<SCAddTask>().task_info.task_id, 1);
  EXPECT_THAT(run.Talk("").talk_str,
              HasSubstr("去击败3只稻草人，完成后再来找我。<@QuestAwardDesc,1><#BN继续任务/b@go_1>"));
  EXPECT_EQ(run.Talk("commit_1").is_open, 0);  // Not done yet: only the close.
  EXPECT_FALSE(run.line->Received<SCFinishTask>());

  std::vector<int> values;
  for (int i = 0; i < 3; ++i) {
    run.KillScarecrow();
    for (const SCTaskValue& value : run.line->All<SCTaskValue>()) values.push_back(value.cur_value);
  }
  EXPECT_THAT(values, ElementsAre(1, 2, 3));
  EXPECT_THAT(run.Talk("").talk_str, HasSubstr("@commit_1>"));

  // Each scarecrow (level 1) earned a twentieth of level 1's 1020; the quest's 1000 take the role to level 2.
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_EXP_L), 3 * 51);
  const double coins = run.role->attr.Get(OBJ_ATTR::ACTOR_COIN);
  run.Talk("commit_1");
  EXPECT_EQ(run.line->Last<SCFinishTask>().error_code, 0);
  EXPECT_EQ(run.line->Last<SCAddTask>().task_info.task_id, 3);
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_COIN), coins + 50);
  EXPECT_EQ(run.line->Last<SCMainRoleLevelUp>().level, 2);
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::CREATURE_LEVEL), 2);
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_EXP_L), 3 * 51 + 1000 - 1020);
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_MAX_EXP_L), 2160);  // Level 2's need.
}

// An NPC shows the role its quest mark as it comes into sight, and a new mark each time the role's quests
// change it: the quest it offers, then under way, then to hand in, then none once handed in.
TEST_F(QuestHandlersTest, TheChiefsMarkFollowsTheFirstQuestFromOfferedToHandedIn) {
  constexpr int CAN_ACCEPT = 1, UNDER_WAY = 2, TO_HAND_IN = 3, LORD = 12;
  const SCVisibleObjEnter entered = run.line->Last<SCVisibleObjEnter>();
  ASSERT_EQ(entered.obj_id, run.chief);
  EXPECT_EQ(entered.task_state, CAN_ACCEPT);
  const auto marks = [&] {
    std::vector<int> told;
    for (const SCNpcTaskState& mark : run.line->All<SCNpcTaskState>()) {
      EXPECT_EQ(mark.obj_id, run.chief);
      told.push_back(mark.task_state);
    }
    return told;
  };
  run.Talk("");
  EXPECT_THAT(marks(), IsEmpty());  // Nothing changed.
  run.Talk("accept_1");
  EXPECT_THAT(marks(), ElementsAre(UNDER_WAY));
  std::vector<int> told;
  for (int i = 0; i < 3; ++i) {
    run.KillScarecrow();
    for (const int mark : marks()) told.push_back(mark);
  }
  EXPECT_THAT(told, ElementsAre(TO_HAND_IN));  // Told once, at the third.
  run.Talk("commit_1");
  EXPECT_THAT(marks(), ElementsAre(0));

  // The lord holds quest 3, now under way, and offers the letter: the offer shows.
  ASSERT_TRUE(run.rules->Spawn(
      1, {.entity_type = EntityType::Npc, .name = "青石城主", .tile = {HERE.x - 1, HERE.y}, .npc_id = LORD}));
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCVisibleObjEnter>().task_state, CAN_ACCEPT);
}

TEST_F(QuestHandlersTest, TheMainLineTakesARoleFromLevelOnePastLevelEightyByItsQuestsAndKills) {
  const auto hand_in = [&](int task_id) {
    run.line->Send(CSConmitSubTaskReq{.task_id = static_cast<uint16_t>(task_id)});
    run.line->Take();
    ASSERT_EQ(run.line->Last<SCFinishTask>().error_code, 0) << task_id;
  };
  run.Talk("accept_1");
  for (int i = 0; i < 3; ++i) run.KillScarecrow();
  hand_in(1);
  int task_id = 3;
  for (;; ++task_id) {
    const std::vector<TaskInfo> taken = run.Taken();
    const auto quest =
        std::find_if(taken.begin(), taken.end(), [&](const TaskInfo& q) { return q.task_id == task_id; });
    if (quest == taken.end()) break;
    for (int kill = 0; kill < quest->targets.at(0).target_value; ++kill) {
      const int64_t bandit =
          run.rules
              ->Spawn(1,
                      {.name = "山贼", .tile = {HERE.x, HERE.y + 1}, .monster_id = 104, .level = 5, .hp = 10})
              .value();
      run.line->Send(CSNearAttackReq{.obj_id = bandit});
      run.line->Take();
    }
    hand_in(task_id);
  }
  EXPECT_EQ(task_id, 14);  // Quest 13 ends the line.
  EXPECT_GT(run.role->attr.Get(OBJ_ATTR::CREATURE_LEVEL), 80);
}

// The daily letter, handed in to the city lord, brings the daily training, whose target counts the role's
// level up to the level it asks for; the lord takes it in once that is reached.
TEST_F(QuestHandlersTest, TheDailyLetterBringsTheDailyTrainingWhichTheRoleLevelCounts) {
  constexpr int LETTER = 2, TRAINING = 4001, LORD = 12;
  const int64_t lord = run.rules
                           ->Spawn(1, {.entity_type = EntityType::Npc,
                                       .name = "青石城主",
                                       .tile = {HERE.x - 1, HERE.y},
                                       .npc_id = LORD})
                           .value();
  run.Talk("accept_" + std::to_string(LETTER), lord);
  run.Talk("", lord);  // Seeing him is the letter's target.
  const auto set_level = [&](int level) {
    ASSERT_TRUE(run.game.SetAttrs(*run.role, {{.index = OBJ_ATTR::CREATURE_LEVEL, .value = double(level)}}));
  };
  set_level(30);
  run.Talk("commit_" + std::to_string(LETTER), lord);
  ASSERT_EQ(run.line->Last<SCFinishTask>().error_code, 0);
  ASSERT_EQ(run.line->Last<SCAddTask>().task_info.task_id, TRAINING);
  EXPECT_EQ(run.line->Last<SCTaskValue>().cur_value, 30);  // The level the role stands at, at once.
  EXPECT_EQ(run.Talk("commit_" + std::to_string(TRAINING), lord).is_open, 0);
  EXPECT_FALSE(run.line->Received<SCFinishTask>());

  const struct {
    int level;
    int counted;
  } cases[] = {{31, 31}, {69, 69}, {70, 70}, {75, 70}};
  for (const auto& c : cases) {
    set_level(c.level);
    run.line->Take();
    const std::vector<TaskInfo> taken = run.Taken();
    const auto training = std::ranges::find(taken, TRAINING, &TaskInfo::task_id);
    ASSERT_NE(training, taken.end());
    EXPECT_EQ(training->targets.at(0).cur_value, c.counted) << c.level;
  }
  run.Talk("commit_" + std::to_string(TRAINING), lord);
  EXPECT_EQ(run.line->Last<SCFinishTask>().error_code, 0);

  // Both are done for the day: at the server's midnight the letter is offered again, told without asking,
  // and handing it in brings the training again.
  const int64_t midnight = ReadServerClock(run.game.world.Now()).midnight + 86400;
  ASSERT_TRUE(run.game.world.SetNow(midnight - 60));
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_FALSE(run.line->Received<SCAcceptTaskList>());
  ASSERT_TRUE(run.game.world.SetNow(midnight + 60));
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_THAT(Ids(run.line->Last<SCAcceptTaskList>().accept_list), testing::Contains(LETTER));
  run.Talk("accept_" + std::to_string(LETTER), lord);
  run.Talk("", lord);
  run.Talk("commit_" + std::to_string(LETTER), lord);
  EXPECT_EQ(run.line->Last<SCAddTask>().task_info.task_id, TRAINING);
}

// A quest handed in gives its table's rewards: its items into the bag, onto the stack already there, its
// experience and money into the role's attributes.
class QuestRewardTest : public QuestHandlersTest {
 protected:
  static constexpr int CELLS = 10;
  QuestRewardTest() {
    // At level 80 the rewards' experience takes the role to no new level: what it holds grows by them.
    EXPECT_TRUE(run.game.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, double(CELLS)},
                                              {OBJ_ATTR::CREATURE_LEVEL, 80},
                                              {OBJ_ATTR::ACTOR_MAX_EXP_L, 100'000'000}}));
  }
  std::vector<StoredItem> Bag() { return Store(run.game).Items(run.role->id, ItemStore::BAG); }
  int64_t Held(int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Bag()) count += item.item_id == item_id ? item.num : 0;
    return count;
  }
  int Stacks(int item_id) {
    return static_cast<int>(
        std::ranges::count(Bag(), item_id, [](const StoredItem& item) { return int{item.item_id}; }));
  }
  // A bound stack, as a quest's rewards are.
  void Put(int item_id, int64_t num, int cell) {
    ASSERT_TRUE(Store(run.game).Add(run.role->id, {.item_id = static_cast<uint16_t>(item_id),
                                                   .num = num,
                                                   .is_bind = 1,
                                                   .page = ItemStore::BAG,
                                                   .cell = cell}));
  }
  // Takes the quest and strikes down the monsters its targets ask for; answers the quest as the role holds it.
  TaskInfo TakeAndFulfil(int task_id) {
    test::RunControl(run.control, "game/quest/add", Json::Object({{"role", "ann"}, {"task_id", task_id}}));
    run.line->Take();
    TaskInfo quest = run.line->Last<SCAddTask>().task_info;
    for (const TaskTarget& target : quest.targets) {
      for (int kill = 0; kill < target.target_value; ++kill) {
        const int64_t monster =
            run.rules
                ->Spawn(
                    1, {.name = target.name, .tile = {HERE.x, HERE.y + 1}, .monster_id = target.id, .hp = 10})
                .value();
        run.line->Send(CSNearAttackReq{.obj_id = monster});
        run.line->Take();
      }
    }
    return quest;
  }
  void HandIn(int task_id) {
    run.line->Send(CSConmitSubTaskReq{.task_id = static_cast<uint16_t>(task_id)});
    run.line->Take();
  }
};

TEST_F(QuestRewardTest, AQuestsItemsComeIntoTheBagOntoTheirStackWithItsExperienceAndMoney) {
  // 山贼横行: 80,000 experience, 200 coins, 10 回春药; 山寨探路: 250,000 experience, 300 coins, 2 一级宝石;
  // 夜袭山寨: 600,000 experience, 400 coins, 2 祝福油.
  const struct {
    int task_id;
    int item_id;  // The item its table gives.
  } cases[] = {{3, 561}, {4, 601}, {5, 507}};
  int cell = CELLS - 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task_id);
    Put(c.item_id, 1, cell--);  // A stack of it already held, out of the way of the bag's first cells.
    const TaskInfo quest = TakeAndFulfil(c.task_id);
    int64_t items = 0, experience = 0, coins = 0;
    for (const TaskReward& reward : quest.reward_list) {
      if (reward.reward_type == tagAwardType::qatEquipment) {
        EXPECT_EQ(reward.id, c.item_id);
        items += reward.count;
      }
      if (reward.reward_type == tagAwardType::qatExp) experience += reward.count;
      if (reward.reward_type == tagAwardType::qatMoney) coins += reward.count;
    }
    ASSERT_GT(items, 0);
    const int64_t experience_before = RoleProgress::ExperienceOf(*run.role);
    const double coins_before = run.role->attr.Get(OBJ_ATTR::ACTOR_COIN);
    HandIn(c.task_id);
    EXPECT_EQ(run.line->Last<SCFinishTask>().error_code, 0);
    EXPECT_EQ(Held(c.item_id), 1 + items);
    EXPECT_EQ(Stacks(c.item_id), 1) << "onto the stack held";
    EXPECT_EQ(RoleProgress::ExperienceOf(*run.role) - experience_before, experience);
    EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_COIN) - coins_before, coins);
    HandIn(c.task_id);  // Handed in once only.
    EXPECT_EQ(run.line->Last<SCFinishTask>().error_code, 1);
    EXPECT_EQ(Held(c.item_id), 1 + items);
  }
}

TEST_F(QuestRewardTest, ABagTooFullForTheItemsKeepsTheQuestAndGivesNothingUntilThereIsRoom) {
  constexpr int SWORD = 1001;  // One a cell.
  for (int cell = 0; cell < CELLS; ++cell) Put(SWORD, 1, cell);
  TakeAndFulfil(3);  // 山贼横行: 10 回春药.
  const int64_t experience = RoleProgress::ExperienceOf(*run.role);
  const double coins = run.role->attr.Get(OBJ_ATTR::ACTOR_COIN);
  HandIn(3);
  EXPECT_EQ(run.line->Last<SCFinishTask>().error_code, 1);
  EXPECT_EQ(run.line->Last<SCSystemTipsMsg>().content, "背包空间不足");
  EXPECT_EQ(Held(561), 0);
  EXPECT_EQ(RoleProgress::ExperienceOf(*run.role), experience);
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_COIN), coins);
  EXPECT_THAT(Ids(run.Taken()), testing::Contains(3)) << "still taken";

  ASSERT_TRUE(Store(run.game).Remove(Bag().front().series));
  HandIn(3);
  EXPECT_EQ(run.line->Last<SCFinishTask>().error_code, 0);
  EXPECT_EQ(Held(561), 10);
  EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_COIN), coins + 200);
}

TEST_F(QuestHandlersTest, NoTestCommandCountsATargetOrHandsAQuestInOnlyPlayDoes) {
  run.Talk("accept_1");
  const Json quest = Json::Object({{"role", "ann"}, {"task_id", 1}});
  EXPECT_NE(test::PostControl(run.control, "game/quest/value",
                              Json(quest).Set("target_index", 0).Set("cur_value", 3))
                .status,
            HTTP_OK);
  EXPECT_NE(test::PostControl(run.control, "game/quest/finish", quest).status, HTTP_OK);
  run.line->Take();
  EXPECT_FALSE(run.line->Received<SCFinishTask>());
  run.KillScarecrow();
  EXPECT_EQ(run.line->Last<SCTaskValue>().cur_value, 1);
}

TEST_F(QuestHandlersTest, UnknownFunctionsAndObjectsThatAreNoNpcAnswerTheClose) {
  EXPECT_EQ(run.Talk("rm -rf /").is_open, 0);
  EXPECT_EQ(run.Talk("accept_999").is_open, 0);
  EXPECT_EQ(run.Talk("", 424242).is_open, 0);
  EXPECT_EQ(run.Talk("accept_2").is_open, 0);  // Offered, but by another NPC.
  EXPECT_THAT(run.game.world.FindRole(run.role->id), Not(nullptr));
}

// The entrust quest at its patron's, with money enough: each step's answer and what it took and gave.
class EntrustQuestTest : public QuestHandlersTest {
 protected:
  static constexpr int PATRON = 7;
  static constexpr uint16_t ENTRUST = 8500;
  static constexpr double COINS = 100'000;
  static constexpr double INGOTS = 1'000;

  EntrustQuestTest() {
    EXPECT_TRUE(run.game.SetAttrs(
        *run.role,
        {{OBJ_ATTR::ACTOR_BIND_COIN, COINS}, {OBJ_ATTR::ACTOR_GOLD, INGOTS}, {OBJ_ATTR::CREATURE_LEVEL, 1}}));
    patron = run.rules
                 ->Spawn(1, {.entity_type = EntityType::Npc,
                             .name = "文员外",
                             .tile = {HERE.x, HERE.y - 1},
                             .npc_id = PATRON})
                 .value();
  }
  const Json& Table() { return run.game.world.Table("server/config/quest/EntrustReward.json"); }
  void Script(bool gains) {
    test::RunControl(run.control, "game/quest/entrust_star",
                     Json::Object({{"role", "ann"}, {"gains", gains}}));
  }
  double Attr(int slot) { return run.role->attr.Get(slot); }
  std::vector<std::string> Tips() {
    std::vector<std::string> tips;
    for (const SCSystemTipsMsg& tip : run.line->All<SCSystemTipsMsg>()) tips.push_back(tip.content);
    return tips;
  }

  int64_t patron = 0;
};

// The experience of an entrusted run is the table's entry of the role's level and stars; a level past the
// table's last row takes that row, as the entrust window draws it.
TEST(EntrustAwardsTest, ALevelPastTheExperienceTableTakesItsLastRow) {
  const Json table = *Json::Parse(R"({"BookQuestLevel": 10, "expTable": [[5, 6, 7], [50, 60, 70]]})");
  const Json quest =
      *Json::Parse(R"({"target": [{"rewardId": 1}], "awards": {"1": [{"type": 2, "count": 1}]}})");
  ASSERT_EQ(tagAwardType::qatExp, 2);
  struct Case {
    int level;
    int64_t paid;
  };
  for (const Case& c : {Case{9, 0}, Case{10, 7}, Case{11, 70}, Case{70, 70}}) {
    Role role;
    role.attr.Set(OBJ_ATTR::CREATURE_LEVEL, c.level);
    const Json awards = quests::QuestRules::EntrustAwards(role, table, quest, {.stars = 3}, 2);
    EXPECT_EQ(awards.At(0)["count"].AsInt64(), c.paid * 2) << c.level;
  }
}

TEST_F(EntrustQuestTest, ThePatronsPageOpensTheWindowAndEveryStepTakesAndGivesWhatItsTableSays) {
  EXPECT_THAT(run.Talk("", patron).talk_str, HasSubstr("<#BN委托任务/b@book_8500>"));
  run.Talk("book_8500", patron);
  EXPECT_EQ(run.line->Last<SCBookTaskInfo>().op_type, 0);
  EXPECT_EQ(run.line->Last<SCBookTaskInfo>().total_times, 3);
  EXPECT_EQ(run.line->Last<SCBookTaskInfo>().level, 1) << "a run starts with one star";

  const double star_cost = Table()["starCost"]["count"].AsDouble();
  const double finish_cost = Table()["finishCost"].AsDouble();
  const double triple_cost = Table()["Levels"].At(0)["thriceAward"].AsDouble();
  struct Step {
    std::string what;
    std::function<void()> send;
    std::optional<int> answer;  // The SCBookTaskOpRes operation; none when refused.
    double coins_paid = 0;
    double ingots_paid = 0;
    int stars = 0;
    std::string tip;
  };
  using Op = CSBookTaskOp;
  const auto send = [&](auto message) { return [this, message] { run.line->Send(message); }; };
  const auto refresh = [&](bool gains) {
    return [this, gains] {
      Script(gains);
      run.line->Send(CSBookTaskRefreshStar{.type = 0, .task_id = ENTRUST});
    };
  };
  const Step steps[] = {
      {"a refresh that adds a star to the run's first", refresh(true), 0, star_cost, 0, 2, ""},
      {"a refresh that does not", refresh(false), 0, star_cost, 0, 2, "刷新失败，星级未提升"},
      {"another star", refresh(true), 0, star_cost, 0, 3, ""},
      {"a claim before the run is done",
       send(Op{.op_type = 2, .task_id = ENTRUST, .reward_rate = 1}),
       {},
       0,
       0,
       3,
       "任务尚未完成"},
      {"taking the run", send(Op{.op_type = 1, .task_id = ENTRUST}), 3, 0, 0, 3, ""},
      {"a refresh once it is taken", refresh(true), {}, 0, 0, 3, "当前无法刷新星级"},
      {"finishing at once", send(Op{.op_type = 3, .task_id = ENTRUST}), 5, 0, finish_cost, 3, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const double coins = Attr(OBJ_ATTR::ACTOR_BIND_COIN);
    const double ingots = Attr(OBJ_ATTR::ACTOR_GOLD);
    step.send();
    run.line->Take();
    EXPECT_EQ(run.line->Received<SCBookTaskOpRes>(), step.answer.has_value());
    if (step.answer) EXPECT_EQ(run.line->Last<SCBookTaskOpRes>().op_type, *step.answer);
    if (step.answer == 0)
      EXPECT_EQ(run.line->Last<SCBookTaskInfo>().level, step.stars) << "the window's stars";
    EXPECT_EQ(Tips(), step.tip.empty() ? std::vector<std::string>{} : std::vector{step.tip});
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN), coins - step.coins_paid);
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), ingots - step.ingots_paid);
  }

  // The triple claim at three stars: the drawn target's reward (coins and experience) at its stars, three
  // times.
  const double coins = Attr(OBJ_ATTR::ACTOR_COIN);
  const double ingots = Attr(OBJ_ATTR::ACTOR_GOLD);
  const Json awards = run.game.world.Table("server/config/quest/quests/task8500.json").At(0)["awards"]["1"];
  const std::vector<AttrChange> levelled =
      RoleProgress(run.game.world)
          .AfterGain(1, RoleProgress::ExperienceOf(*run.role), Table()["expTable"].At(0).At(2).AsInt64() * 3);
  run.line->Send(Op{.op_type = 2, .task_id = ENTRUST, .reward_rate = 3});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCBookTaskOpRes>().op_type, 2);
  EXPECT_EQ(run.line->Last<SCBookTaskInfo>().repeat_times, 1);
  EXPECT_EQ(run.line->Last<SCBookTaskInfo>().level, 1);  // The next run starts with one star.
  EXPECT_EQ(run.line->Last<SCFinishTask>().task_id, ENTRUST);
  EXPECT_THAT(Ids(run.line->Last<SCAddAcceptTaskList>().accept_list), ElementsAre(ENTRUST));  // The next run.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), ingots - triple_cost);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), coins + awards.At(0)["count"].AsDouble() * 3 * 3);
  for (const AttrChange& slot : levelled) {
    if (slot.index == OBJ_ATTR::ACTOR_EXP_L || slot.index == OBJ_ATTR::CREATURE_LEVEL)
      EXPECT_EQ(Attr(slot.index), slot.value) << int{slot.index};
  }
  EXPECT_GT(Attr(OBJ_ATTR::ACTOR_EXP_L), 0);

  // Claimed once only.
  const double coins_after = Attr(OBJ_ATTR::ACTOR_COIN);
  run.line->Send(Op{.op_type = 2, .task_id = ENTRUST, .reward_rate = 1});
  run.line->Take();
  EXPECT_FALSE(run.line->Received<SCBookTaskOpRes>());
  EXPECT_THAT(Tips(), ElementsAre("任务尚未完成"));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), coins_after);
}

// The entrust quest's count of the day counts the runs claimed and the one taken: told at entry, and at
// each take and claim, it is full once the day's last run is taken.
TEST_F(EntrustQuestTest, TheDailyCountIsToldAtEntryAndFillsWithTheDaysLastRun) {
  const auto count = [&] {
    const SCTaskDoConut told = run.line->Last<SCTaskDoConut>();
    EXPECT_EQ(told.task_id, ENTRUST);
    EXPECT_EQ(told.max_count, 3);
    return int{told.now_count};
  };
  run.game.role_entered.Emit(&run.line->Session(), run.role);
  const std::vector<uint16_t> entered = run.line->Take();
  EXPECT_EQ(count(), 0);
  EXPECT_LT(std::ranges::find(entered, SCTaskDoConut::MSG_TYPE) - entered.begin(),
            std::ranges::find(entered, SCTaskListAck::MSG_TYPE) - entered.begin());  // Before the list.
  for (int run_number = 1; run_number <= 3; ++run_number) {
    run.line->Send(CSBookTaskOp{.op_type = 1, .task_id = ENTRUST});
    run.line->Take();
    EXPECT_EQ(count(), run_number) << "taken";
    if (run_number == 3) break;
    run.line->Send(CSBookTaskOp{.op_type = 3, .task_id = ENTRUST});
    run.line->Send(CSBookTaskOp{.op_type = 2, .task_id = ENTRUST, .reward_rate = 1});
    run.line->Take();
    EXPECT_EQ(count(), run_number) << "claimed";
  }
}

TEST_F(EntrustQuestTest, TooLittleMoneyIsToldAndTheDaysRunsComeBackOnTheNextDay) {
  ASSERT_TRUE(run.game.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_BIND_COIN, 1'999}, {OBJ_ATTR::ACTOR_GOLD, 49}}));
  run.line->Send(CSBookTaskRefreshStar{.type = 0, .task_id = ENTRUST});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCSendNotEnough>().currencyType, 0);  // Bound coins.
  EXPECT_EQ(run.line->Last<SCSendNotEnough>().currencyCount, 1);
  run.line->Send(CSBookTaskOp{.op_type = 3, .task_id = ENTRUST});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCSendNotEnough>().currencyType, 3);
  EXPECT_FALSE(run.line->Received<SCBookTaskOpRes>());
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 49);

  ASSERT_TRUE(run.game.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_GOLD, INGOTS}}));
  for (int i = 0; i < 3; ++i) {
    run.line->Send(CSBookTaskOp{.op_type = 3, .task_id = ENTRUST});
    run.line->Send(CSBookTaskOp{.op_type = 2, .task_id = ENTRUST, .reward_rate = 1});
  }
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCBookTaskInfo>().repeat_times, 3);
  run.Talk("book_8500", patron);
  EXPECT_FALSE(run.line->Received<SCBookTaskInfo>());
  EXPECT_THAT(Tips(), ElementsAre("今日委托次数已用完"));
  ASSERT_TRUE(run.game.world.SetNow(ReadServerClock(run.game.world.Now()).midnight + 86400 + 3600));
  EXPECT_THAT(run.Talk("", patron).talk_str, HasSubstr("book_8500"));
  run.Talk("book_8500", patron);
  EXPECT_EQ(run.line->Last<SCBookTaskInfo>().repeat_times, 0);
}

TEST_F(QuestHandlersTest, TheTwoByteBodyIsStillTheSubQuestCommit) {
  run.line->Send(CSBookTaskOp{.op_type = 1, .task_id = 8500, .reward_rate = 0});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCBookTaskOpRes>().op_type, 3);
  EXPECT_FALSE(run.line->Received<SCFinishTask>());     // Not taken for a sub-quest commit.
  run.line->Send(CSConmitSubTaskReq{.task_id = 8500});  // An entrust run is claimed, never handed in.
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCFinishTask>().error_code, 1);
  run.line->Send(CSConmitSubTaskReq{.task_id = 300});
  run.line->Take();
  EXPECT_TRUE(run.line->Received<SCFinishTask>());
}

TEST(QuestStoreTest, ARoleFindsItsQuestsAsTheServerAnsweredThemAfterTheServerIsKilled) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  {
    ServerRun first(db_file);
    EXPECT_THAT(Ids(first.Taken()), ElementsAre(300));
    first.Talk("accept_1");
    first.KillScarecrow();
    first.KillScarecrow();
    EXPECT_EQ(first.line->Last<SCTaskValue>().cur_value, 2);
  }
  {
    // Not given the first quests again: quest 1 is taken with two scarecrows, and no longer offered.
    ServerRun second(db_file);
    const std::vector<TaskInfo> taken = second.Taken();
    ASSERT_THAT(Ids(taken), ElementsAre(300, 1));
    EXPECT_EQ(taken[1].targets.at(0).cur_value, 2);
    second.line->Send(CSTaskCanAccept{});
    second.line->Take();
    EXPECT_THAT(Ids(second.line->Last<SCAcceptTaskList>().accept_list), ElementsAre(2, 8500));
    second.KillScarecrow();
    second.Talk("commit_1");
    EXPECT_EQ(second.line->Last<SCFinishTask>().error_code, 0);
  }
  ServerRun third(db_file);
  EXPECT_THAT(Ids(third.Taken()), ElementsAre(300, 3));
  // The kills' and the quest's experience were kept with the level they made.
  EXPECT_EQ(third.role->attr.Get(OBJ_ATTR::CREATURE_LEVEL), 2);
  EXPECT_EQ(third.role->attr.Get(OBJ_ATTR::ACTOR_EXP_L), 3 * 51 + 1000 - 1020);
  third.Talk("commit_1");  // Handed in already.
  EXPECT_FALSE(third.line->Received<SCFinishTask>());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST(QuestStoreTest, AQuestRowThatCannotBeReadIsLeftOutAndLogged) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  {
    ServerRun first(db_file);
    first.Talk("accept_1");
    ASSERT_TRUE(first.game.world.Store().Transact("spoil a row", [&](SQLite::Database& sql) {
      sql.exec("UPDATE role_quests SET progress = 'x,9' WHERE task_id = 1");
    }));
  }
  ServerRun second(db_file);
  EXPECT_THAT(Ids(second.Taken()), ElementsAre(300));
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("cannot be read")));
}

}  // namespace
}  // namespace ostrel::testserver
