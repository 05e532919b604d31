#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/Files.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/QuestStore.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/NpcServices.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/QuestHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SeededDraws.h"
#include "testserver/game/scene/Scene.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// The one entrust quest: its runs a day and the highest star level.
constexpr uint16_t ENTRUST_TASK_ID = 8500;
constexpr int BOOK_QUEST = 4;
const std::string ENTRUST_TABLE = "server/config/quest/EntrustReward.json";
const std::string ENTRUST_QUEST_TABLE = "server/config/quest/quests/task8500.json";
// The kinds of quest done once a day, which the daily vitality and the achievements count.
constexpr int DAY_QUEST = 2, EVERY_DAY_QUEST = 3;
constexpr uint8_t ENTRUST_RUNS = 3;
constexpr uint8_t ENTRUST_MAX_STARS = 10;
// A run starts with one star: its reward counts per star and the experience table starts at one, so a run
// is never worth nothing before a refresh.
constexpr uint8_t ENTRUST_FIRST_STARS = 1;
constexpr const char* TIP_NO_ROOM_FOR_REWARD = "背包空间不足";

constexpr uint8_t TARGET_MONSTER = 0;
constexpr uint8_t TARGET_ONE_OF_MONSTERS = 1;
constexpr uint8_t TARGET_DIALOG = 4;
constexpr uint8_t TARGET_ACTOR_LEVEL = 11;

bool IsDone(const TaskInfo& quest) {
  return std::all_of(quest.targets.begin(), quest.targets.end(),
                     [](const TaskTarget& target) { return target.cur_value >= target.target_value; });
}

// What the quest's first target asks, as its NPC says it.
std::string Goal(const TaskInfo& quest) {
  if (quest.targets.empty()) return "有一事相托";
  const TaskTarget& target = quest.targets.front();
  switch (target.target_type) {
    case TARGET_MONSTER:
    case TARGET_ONE_OF_MONSTERS:
      return fmt::format("去击败{}只{}", target.target_value, target.name);
    case TARGET_DIALOG:
      return fmt::format("去见{}", target.name);
    case TARGET_ACTOR_LEVEL:
      return fmt::format("修炼到{}级", target.target_value);
    default:
      return "有一事相托";
  }
}

struct Quest {
  TaskInfo info;
  std::vector<int> next;
};

// The entrust quest's runs of a role's day of the server's clock, as the store keeps them: the runs done, the
// stars and the drawn target of the run at hand, and the draws made (stars and targets).
struct EntrustDay {
  int64_t day = 0;  // The server day (`ServerDayOf`) that `runs` counts.
  int runs = 0;
  int stars = ENTRUST_FIRST_STARS;
  int target = 0;
  int64_t draws = 0;
};

// What each role has taken and been offered, as the store keeps it.
struct RoleQuests {
  std::vector<TaskInfo> accepted;
  std::vector<TaskInfo> acceptable;
  EntrustDay entrust;
  std::map<int, int64_t> daily_handed_in;  // The daily quests handed in, by id, with their server day.
  int64_t renewed_day = -1;                // The server day the daily quests were last renewed for.
};

// The cost of a star refresh (an award entry of money), the chance in percent that it adds a star, and the
// ingots of finishing a run at once.
struct EntrustCosts {
  Price star{.money = BOUND_COINS};
  int star_chance = 100;
  Price finish{.money = INGOTS};
};
EntrustCosts ReadEntrustCosts(const Json& table) {
  const bool star_in_coins =
      table["starCost"]["type"].AsInt(tagAwardType::qatBindMoney) == tagAwardType::qatBindMoney;
  return {.star = {.money = star_in_coins ? BOUND_COINS : INGOTS,
                   .amount = std::max<int64_t>(0, table["starCost"]["count"].AsInt64())},
          .star_chance = std::clamp(table["starChance"].AsInt(100), 0, 100),
          .finish = {.money = INGOTS, .amount = std::max<int64_t>(0, table["finishCost"].AsInt64())}};
}

// The ingots of a claim at `rate` for a role of `level`: the double and the triple cost of the first Levels
// row that holds the level; 0 for a single claim or a level in no row.
int64_t ClaimCost(const Json& table, int level, int rate) {
  if (rate < 2) return 0;
  for (const Json& row : table["Levels"].Items()) {
    if (row["min"].AsInt() <= level && level <= row["max"].AsInt())
      return std::max<int64_t>(0, row[rate == 2 ? "doubleAward" : "thriceAward"].AsInt64());
  }
  return 0;
}

TaskInfo ReadQuest(const Json& row) {
  TaskInfo info{.task_id = static_cast<uint16_t>(row["task_id"].AsInt()),
                .task_type = static_cast<uint8_t>(row["task_type"].AsInt()),
                .title = row["title"].AsString()};
  if (const Json npc = row["npc"]; npc.IsObject()) {
    info.npc = TaskNpc{.id = npc["id"].AsInt(),
                       .name = npc["name"].AsString(),
                       .scene_id = npc["scene_id"].AsInt(),
                       .x = static_cast<uint16_t>(npc["x"].AsInt()),
                       .y = static_cast<uint16_t>(npc["y"].AsInt())};
  }
  for (const Json& target : row["targets"].Items()) {
    info.targets.push_back({.target_type = static_cast<uint8_t>(target["target_type"].AsInt()),
                            .id = target["id"].AsInt(),
                            .target_value = target["target_value"].AsInt(1),
                            .scene_id = target["scene_id"].AsInt(),
                            .x = static_cast<uint16_t>(target["x"].AsInt()),
                            .y = static_cast<uint16_t>(target["y"].AsInt()),
                            .name = target["name"].AsString()});
  }
  for (const Json& reward : row["rewards"].Items()) {
    // A reward of one profession (`job` above 0) or one sex (`sex` 0 or more) only; either without them.
    info.reward_list.push_back({.reward_type = static_cast<uint8_t>(reward["reward_type"].AsInt()),
                                .id = static_cast<uint16_t>(reward["id"].AsInt()),
                                .count = reward["count"].AsInt(),
                                .job = static_cast<int8_t>(reward["job"].AsInt(0)),
                                .sex = static_cast<int8_t>(reward["sex"].AsInt(-1))});
  }
  return info;
}

class QuestRules {
 public:
  explicit QuestRules(Game& game) : game_(game), store_(game.world), entrusts_(game.world, "role_entrust") {
    const std::optional<Json> fixture =
        ReadJsonFile(PackagedPath("fixtures/quests.json", "src/testserver/fixtures/quests.json"));
    if (!fixture) {
      Log("the quests fixture cannot be read: the world has no quests");
      return;
    }
    for (const Json& row : (*fixture)["quests"].Items()) {
      Quest quest{.info = ReadQuest(row)};
      for (const Json& next : row["next"].Items()) quest.next.push_back(next.AsInt());
      quests_[quest.info.task_id] = std::move(quest);
    }
    for (const Json& id : (*fixture)["accepted"].Items()) first_accepted_.push_back(id.AsInt());
    for (const Json& id : (*fixture)["acceptable"].Items()) first_acceptable_.push_back(id.AsInt());
  }

  void Enter(Session& session) {
    RoleQuests& state = Of(session.role_id, false);
    OfferEntrust(nullptr, session.role_id);
    SendEntrustCount(session);
    session.Send(SCTaskListAck{.result = 0, .task_list = state.accepted});
    session.Send(SCAcceptTaskList{.accept_list = state.acceptable});
  }

  // At the server's midnight the roles in the world are told their renewed daily quests.
  void NewDay() {
    std::vector<uint32_t> online;
    for (const auto& [role_id, state] : roles_)
      if (SessionOf(game_, role_id) != nullptr) online.push_back(role_id);
    for (const uint32_t role_id : online) {
      Of(role_id);
      if (Session* session = SessionOf(game_, role_id)) SendEntrustCount(*session);
    }
  }

  void SendList(Session& session) { session.Send(SCTaskListAck{.task_list = Of(session.role_id).accepted}); }
  void SendAcceptable(Session& session) {
    session.Send(SCAcceptTaskList{.accept_list = Of(session.role_id).acceptable});
  }

  // The mark the NPC shows the role: a quest to hand in there goes before one to take, and that before one
  // under way.
  int MarkOf(uint32_t role_id, int npc_id) {
    constexpr int CAN_ACCEPT = 1, UNDER_WAY = 2, TO_HAND_IN = 3;
    RoleQuests& state = Of(role_id, false);
    const auto at_npc = [npc_id](const TaskInfo& quest) { return quest.npc && quest.npc->id == npc_id; };
    int mark = 0;
    for (const TaskInfo& quest : state.accepted)
      if (at_npc(quest)) mark = std::max(mark, IsDone(quest) ? TO_HAND_IN : UNDER_WAY);
    if (mark == TO_HAND_IN) return mark;
    return std::ranges::any_of(state.acceptable, at_npc) ? CAN_ACCEPT : mark;
  }

  // Takes an offered quest.
  void Accept(Session& session, int task_id) {
    RoleQuests& state = Of(session.role_id);
    TaskInfo* offered = Find(state.acceptable, task_id);
    if (offered == nullptr) throw ControlError("the quest is not offered");
    TaskInfo info = *offered;
    if (!Save(session.role_id, {Stored(info, QuestHold::Taken)})) return;
    std::erase_if(state.acceptable, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
    session.Send(SCRomoveAcceptTask{.task_id = static_cast<uint16_t>(task_id)});
    if (task_id == ENTRUST_TASK_ID) SendEntrustCount(session, true);  // Before the quest, which it places.
    Hold(session, info);
  }

  // Gives a quest of the fixture.
  void Add(Session& session, int task_id) {
    const auto quest = quests_.find(task_id);
    if (quest == quests_.end()) throw ControlError("no such quest");
    if (!Save(session.role_id, {Stored(quest->second.info, QuestHold::Taken)}))
      throw ControlError("the store cannot take the quest");
    Hold(session, quest->second.info);
  }

  void Offer(Session& session, int task_id) {
    const auto quest = quests_.find(task_id);
    if (quest == quests_.end()) throw ControlError("no such quest");
    if (!Save(session.role_id, {Stored(quest->second.info, QuestHold::Offered)}))
      throw ControlError("the store cannot take the quest");
    Of(session.role_id).acceptable.push_back(quest->second.info);
    session.Send(SCAddAcceptTaskList{.accept_list = {quest->second.info}});
  }

  // Sets a target's counter; a reached target names whom to hand in to.
  void SetValue(Session& session, int task_id, int target_index, int cur_value) {
    TaskInfo* quest = Find(Of(session.role_id).accepted, task_id);
    if (quest == nullptr) throw ControlError("the quest is not taken");
    if (target_index < 0 || target_index >= std::ssize(quest->targets)) throw ControlError("no such target");
    TaskInfo changed = *quest;
    changed.targets[target_index].cur_value = std::clamp(cur_value, 0, 0xFFFF);
    if (!Save(session.role_id, {Stored(changed, QuestHold::Taken)})) return;
    TaskTarget& target = quest->targets[target_index];
    target.cur_value = changed.targets[target_index].cur_value;
    SCTaskValue value{.task_id = quest->task_id,
                      .target_index = static_cast<uint8_t>(target_index),
                      .cur_value = static_cast<uint16_t>(target.cur_value),
                      .need_value = static_cast<uint16_t>(std::clamp(target.target_value, 0, 0xFFFF))};
    if (quest->npc) value.target_npc_info = *quest->npc;
    session.Send(value);
  }

  // Hands a taken quest in: the answer, then the quests that follow it.
  void Finish(Session& session, int task_id) {
    RoleQuests& state = Of(session.role_id);
    const TaskInfo* held = Find(state.accepted, task_id);
    if (held == nullptr || held->task_type == BOOK_QUEST) {
      // An entrust run is claimed in its window, never handed in.
      Log(fmt::format("quest {} of role {} not handed in: not taken, or an entrust run", task_id,
                      session.role_id));
      session.Send(SCFinishTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 1});
      return;
    }
    // The hand-in and the quests that follow it are kept with the reward, in one transaction: a bag too full
    // for the reward's items leaves the quest taken, to be handed in once there is room.
    const TaskInfo handed_in = *Find(state.accepted, task_id);
    std::vector<StoredQuest> kept{Stored(handed_in, QuestHold::HandedIn)};
    if (IsDaily(handed_in)) kept.front().day = ServerToday(game_.world);
    std::vector<const TaskInfo*> next;
    if (const auto quest = quests_.find(task_id); quest != quests_.end()) {
      for (int next_id : quest->second.next) {
        const auto found = quests_.find(next_id);
        if (found == quests_.end()) continue;
        next.push_back(&found->second.info);
        kept.push_back(Stored(found->second.info, QuestHold::Taken));
      }
    }
    if (!Reward(session, handed_in, [&] {
          if (!Save(session.role_id, kept)) throw std::runtime_error("the hand-in is not kept");
        })) {
      session.Send(SCFinishTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 1});
      return;
    }
    std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
    if (IsDaily(handed_in)) state.daily_handed_in[task_id] = kept.front().day;
    session.Send(SCFinishTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 0});
    game_.quest_handed_in.Emit(session.role_id, task_id);
    if (handed_in.task_type == DAY_QUEST || handed_in.task_type == EVERY_DAY_QUEST)
      game_.deed_done.Emit(session.role_id, Deed::DID_DAILY_QUEST, 1);
    for (const TaskInfo* info : next) Hold(session, *info);
  }

  void GiveUp(Session& session, int task_id) {
    RoleQuests& state = Of(session.role_id);
    const bool taken = Find(state.accepted, task_id) != nullptr;
    if (taken && !store_.Forget(session.role_id, task_id)) {
      session.Send(SCGiveupTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 1});
      return;
    }
    std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
    session.Send(SCGiveupTask{.task_id = static_cast<uint16_t>(task_id),
                              .error_code = static_cast<int8_t>(taken ? 0 : 1)});
  }

  // A level target counts the role's level, up to the level it asks for.
  void CountLevel(Session& session) {
    const Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const int level = static_cast<int>(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL));
    for (const TaskInfo& quest : std::vector<TaskInfo>(Of(session.role_id).accepted)) {
      for (int index = 0; index < std::ssize(quest.targets); ++index) {
        const TaskTarget& target = quest.targets[index];
        const int value = std::min(level, target.target_value);
        if (target.target_type == TARGET_ACTOR_LEVEL && target.cur_value != value)
          SetValue(session, quest.task_id, index, value);
      }
    }
  }

  // A monster killed counts for every taken quest that asks for it.
  void Killed(Session& session, int monster_id) {
    for (const TaskInfo& quest : std::vector<TaskInfo>(Of(session.role_id).accepted)) {
      for (int index = 0; index < std::ssize(quest.targets); ++index) {
        const TaskTarget& target = quest.targets[index];
        const bool counts =
            target.target_type == TARGET_MONSTER || target.target_type == TARGET_ONE_OF_MONSTERS;
        if (counts && target.id == monster_id && target.cur_value < target.target_value) {
          SetValue(session, quest.task_id, index, target.cur_value + 1);
        }
      }
    }
  }

  // The NPC talk request: an empty function asks for the NPC's page; "accept_<id>" takes an offered quest
  // and "commit_<id>" hands a finished one in, both of the NPC's own quests. Everything else, and a request
  // for no NPC, closes the dialog.
  void Talk(Session& session, int64_t obj_id, int npc_id, const std::string& func_name) {
    const auto close = [&] { session.Send(SCNpcTalkAck{.is_open = 0, .obj_id = obj_id}); };
    if (npc_id <= 0) {
      Log(fmt::format("role {} talks to object {}, which is no NPC", session.role_id, obj_id));
      return close();
    }
    if (func_name.empty()) {
      OfferEntrust(&session, session.role_id);  // Runs again on a new day.
      ReachDialogTargets(session, npc_id);
      session.Send(SCNpcTalkAck{.is_open = 1, .obj_id = obj_id, .talk_str = PageOf(session.role_id, npc_id)});
      return;
    }
    const size_t underscore = func_name.find('_');
    const std::string action = func_name.substr(0, underscore);
    const int task_id = underscore == std::string::npos ? 0 : std::atoi(func_name.c_str() + underscore + 1);
    RoleQuests& state = Of(session.role_id);
    if (action == "book") {
      const TaskInfo* held = Find(state.acceptable, task_id);
      if (held == nullptr) held = Find(state.accepted, task_id);
      if (task_id == ENTRUST_TASK_ID && held != nullptr && held->npc && held->npc->id == npc_id) {
        close();
        return OpenEntrust(session);
      }
      const bool runs_left = Entrust(session.role_id).runs < ENTRUST_RUNS;
      RefuseWithTip(session, fmt::format("entrust window at NPC {}", npc_id), "not held there",
                    runs_left ? TIP_NOT_POSSIBLE : "今日委托次数已用完");
    } else if (action == "accept") {
      const TaskInfo* offered = Find(state.acceptable, task_id);
      if (offered != nullptr && offered->npc && offered->npc->id == npc_id &&
          offered->task_type != BOOK_QUEST) {
        Accept(session, task_id);
      } else {
        RefuseWithTip(session, fmt::format("quest {} from NPC {}", task_id, npc_id), "not offered there",
                      "无法接取该任务");
      }
    } else if (action == "commit") {
      const TaskInfo* taken = Find(state.accepted, task_id);
      if (taken != nullptr && IsDone(*taken) && taken->npc && taken->npc->id == npc_id &&
          taken->task_type != BOOK_QUEST) {
        Finish(session, task_id);
      } else {
        RefuseWithTip(session, fmt::format("hand-in of quest {} to NPC {}", task_id, npc_id),
                      "not done or not here", "任务尚未完成");
      }
    } else if (const std::optional<SCOpenView> view = services_.Serve(npc_id, func_name)) {
      close();
      return session.Send(*view);
    } else {
      Log(fmt::format("NPC {} has no function {}", npc_id, func_name));
    }
    close();
  }

  // The entrust quest's requests: 1 takes the run, 3 finishes it at once, 2 claims it at a rate.
  void EntrustOp(Session& session, const CSBookTaskOp& request) {
    if (request.task_id != ENTRUST_TASK_ID)
      return RefuseEntrust(session, "no such quest", "没有这个委托任务");
    if (request.op_type == 1) return EntrustAccept(session);
    if (request.op_type == 3) return EntrustFinishNow(session);
    if (request.op_type == 2) return EntrustClaim(session, request.reward_rate);
    RefuseEntrust(session, fmt::format("no operation {}", request.op_type), TIP_NOT_POSSIBLE);
  }

  // A refresh before the run is taken: the table's cost is paid, and a star comes with the table's chance.
  void EntrustStars(Session& session, const CSBookTaskRefreshStar& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    EntrustDay& entrust = Entrust(session.role_id);
    if (request.task_id != ENTRUST_TASK_ID || !IsOffered(session.role_id))
      return RefuseEntrust(session, "no run to refresh", "当前无法刷新星级");
    if (entrust.stars >= ENTRUST_MAX_STARS) return RefuseEntrust(session, "all stars", "已达到最高星级");
    const EntrustCosts costs = ReadEntrustCosts(game_.world.Table(ENTRUST_TABLE));
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, *role, costs.star, "a star refresh");
    if (!paid) return;
    EntrustDay refreshed = entrust;
    const std::vector<int64_t> weights{100 - costs.star_chance, costs.star_chance};
    const bool gains = NextDraw(session.role_id, refreshed.draws, scripted_stars_[session.role_id], weights,
                                "star refresh") == 2;
    if (gains) ++refreshed.stars;
    const bool kept = game_.world.Store().Transact("a star refresh", [&](SQLite::Database&) {
      KeepEntrust(session.role_id, refreshed);
      if (costs.star.amount > 0 && !game_.SetAttrs(*role, *paid))
        throw std::runtime_error("the cost is not taken");
    });
    if (!kept) return RefuseEntrust(session, "the store did not take it", TIP_TRY_AGAIN);
    entrust = refreshed;
    if (!gains) TellRefusal(session, "刷新失败，星级未提升");
    // The result of a refresh changes no record of the client; the info that follows brings the stars.
    SendEntrustResult(session, 0);
    session.Send(EntrustInfo(session.role_id, 1));
  }

  // The old quick finish names the entrust quest and finishes it at once as operation 3 does.
  void EntrustQuickFinish(Session& session, const CSTaskQuickFinish& request) {
    if (request.task_id != ENTRUST_TASK_ID)
      return RefuseEntrust(session, "no such quest", "没有这个委托任务");
    EntrustFinishNow(session);
  }

  // Opens the entrust window of the role's client, while the role holds the entrust quest.
  void OpenEntrust(Session& session) {
    if (!IsOffered(session.role_id) && Find(Of(session.role_id).accepted, ENTRUST_TASK_ID) == nullptr)
      return RefuseEntrust(session, "not held", "今日委托次数已用完");
    session.Send(EntrustInfo(session.role_id, 0));
  }

  // The next star refresh of the role adds a star or not, whatever the chance.
  void ScriptStar(uint32_t role_id, bool gains) { scripted_stars_[role_id].push_back(gains ? 2 : 1); }

 private:
  // The role's entrust runs of today: a new day of the server's clock gives every run back.
  EntrustDay& Entrust(uint32_t role_id) {
    EntrustDay& entrust = Of(role_id).entrust;
    const int64_t today = ServerToday(game_.world);
    if (entrust.day != today) {
      entrust.day = today;
      entrust.runs = 0;
    }
    return entrust;
  }
  // Throws when the store cannot take it, so that the request's transaction is undone.
  void KeepEntrust(uint32_t role_id, const EntrustDay& entrust) {
    const Json record = Json::Object({{"day", entrust.day},
                                      {"runs", entrust.runs},
                                      {"stars", entrust.stars},
                                      {"target", entrust.target},
                                      {"draws", entrust.draws}});
    if (!entrusts_.Write(role_id, record)) throw std::runtime_error("the entrust quest is not kept");
  }
  static EntrustDay ReadEntrust(const Json& record) {
    return {.day = KeptServerDay(record["day"].AsInt64()),
            .runs = std::clamp(record["runs"].AsInt(), 0, int{ENTRUST_RUNS}),
            .stars = std::clamp(record["stars"].AsInt(ENTRUST_FIRST_STARS), int{ENTRUST_FIRST_STARS},
                                int{ENTRUST_MAX_STARS}),
            .target = std::max(0, record["target"].AsInt()),
            .draws = std::max<int64_t>(0, record["draws"].AsInt64())};
  }
  SCBookTaskInfo EntrustInfo(uint32_t role_id, uint8_t op_type) {
    const EntrustDay& entrust = Entrust(role_id);
    return {.task_id = ENTRUST_TASK_ID,
            .op_type = op_type,
            .random_target_id = static_cast<uint8_t>(entrust.target),
            .repeat_times = static_cast<uint8_t>(entrust.runs),
            .total_times = ENTRUST_RUNS,
            .level = static_cast<uint8_t>(entrust.stars)};
  }
  void SendEntrustResult(Session& session, uint8_t op_type) {
    const EntrustDay& entrust = Entrust(session.role_id);
    session.Send(SCBookTaskOpRes{.op_type = op_type,
                                 .task_id = ENTRUST_TASK_ID,
                                 .level = static_cast<uint8_t>(entrust.stars),
                                 .repeat_times = static_cast<uint8_t>(entrust.runs)});
  }
  void RefuseEntrust(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "entrust request", why, std::move(tip));
  }
  bool IsOffered(uint32_t role_id) { return Find(Of(role_id).acceptable, ENTRUST_TASK_ID) != nullptr; }
  // The entrust quest's count of the day: the runs claimed and the one taken, of the day's runs. Once the
  // day's last run is taken the count is full, and the main screen puts the quest at the bottom of its list.
  void SendEntrustCount(Session& session, bool is_taking = false) {
    const bool taken = is_taking || Find(Of(session.role_id, false).accepted, ENTRUST_TASK_ID) != nullptr;
    const int runs = Entrust(session.role_id).runs + (taken ? 1 : 0);
    session.Send(SCTaskDoConut{.task_id = ENTRUST_TASK_ID,
                               .now_count = static_cast<uint8_t>(std::min<int>(runs, ENTRUST_RUNS)),
                               .max_count = ENTRUST_RUNS});
  }

  // The entrust quest is offered by its NPC while runs are left today and the role holds no run.
  void OfferEntrust(Session* session, uint32_t role_id) {
    RoleQuests& state = Of(role_id);
    const auto quest = quests_.find(ENTRUST_TASK_ID);
    if (quest == quests_.end() || Entrust(role_id).runs >= ENTRUST_RUNS || IsOffered(role_id) ||
        Find(state.accepted, ENTRUST_TASK_ID) != nullptr)
      return;
    if (!Save(role_id, {Stored(quest->second.info, QuestHold::Offered)})) return;
    state.acceptable.push_back(quest->second.info);
    if (session != nullptr) session->Send(SCAddAcceptTaskList{.accept_list = {quest->second.info}});
  }

  // Takes the offered run; answered as taken.
  void EntrustAccept(Session& session) {
    if (!IsOffered(session.role_id)) return RefuseEntrust(session, "not offered", "无法接取该任务");
    Accept(session, ENTRUST_TASK_ID);
    SendEntrustResult(session, 3);
    session.Send(EntrustInfo(session.role_id, 1));
  }

  // Pays the table's ingots and finishes the run, taking it first when it is only offered.
  void EntrustFinishNow(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const TaskInfo* taken = Find(Of(session.role_id).accepted, ENTRUST_TASK_ID);
    if (!IsOffered(session.role_id) && (taken == nullptr || IsDone(*taken)))
      return RefuseEntrust(session, "no run to finish", "当前无法立即完成");
    const Price cost = ReadEntrustCosts(game_.world.Table(ENTRUST_TABLE)).finish;
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, *role, cost, "an entrust finish");
    if (!paid) return;
    // Taken first: a cost the store does not take leaves the run taken, to be finished by play.
    if (IsOffered(session.role_id)) Accept(session, ENTRUST_TASK_ID);
    const TaskInfo* run = Find(Of(session.role_id).accepted, ENTRUST_TASK_ID);
    if (run == nullptr) return RefuseEntrust(session, "the run is not taken", TIP_TRY_AGAIN);
    if (cost.amount > 0 && !game_.SetAttrs(*role, *paid))
      return RefuseEntrust(session, "the store did not take the cost", TIP_TRY_AGAIN);
    const TaskInfo quest = *run;
    for (int index = 0; index < std::ssize(quest.targets); ++index)
      SetValue(session, ENTRUST_TASK_ID, index, quest.targets[index].target_value);
    SendEntrustResult(session, 5);
  }

  // Claims the finished run at one, two or three times its reward, the higher rates for the table's
  // ingots: the reward at the run's stars is given, the run counted and the next one offered.
  void EntrustClaim(Session& session, int rate) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const TaskInfo* taken = Find(Of(session.role_id).accepted, ENTRUST_TASK_ID);
    if (taken == nullptr || !IsDone(*taken)) return RefuseEntrust(session, "not done", "任务尚未完成");
    if (rate < 1 || rate > 3) return RefuseEntrust(session, fmt::format("rate {}", rate), TIP_NOT_POSSIBLE);
    const Json& table = game_.world.Table(ENTRUST_TABLE);
    const int level = static_cast<int>(std::max<int64_t>(1, role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)));
    const Price cost{.money = INGOTS, .amount = ClaimCost(table, level, rate)};
    const std::optional<std::vector<AttrChange>> payment =
        PaymentOrRefuse(session, *role, cost, "an entrust claim");
    if (!payment) return;
    EntrustDay& entrust = Entrust(session.role_id);
    EntrustDay next{.day = entrust.day, .runs = entrust.runs + 1, .draws = entrust.draws};  // One star.
    const Json& quest_table = game_.world.Table(ENTRUST_QUEST_TABLE).At(0);
    const std::vector<int64_t> targets(quest_table["target"].Items().size(), 1);
    if (!targets.empty())
      next.target =
          static_cast<int>(NextDraw(session.role_id, next.draws, no_script_, targets, "target")) - 1;
    const Json awards = EntrustAwards(*role, table, quest_table, entrust, rate);
    const std::vector<AttrChange> paid = cost.amount > 0 ? *payment : std::vector<AttrChange>{};
    const bool given = GiveAwards(
        game_, *role, awards, ItemGetType::AwardItem, "an entrust claim",
        [&] {
          KeepEntrust(session.role_id, next);
          if (!store_.Forget(session.role_id, ENTRUST_TASK_ID)) throw std::runtime_error("the run is kept");
        },
        paid);
    if (!given) return RefuseEntrust(session, "the reward does not go in", "背包空间不足");
    SettleLevel(game_, *role);
    entrust = next;
    std::erase_if(Of(session.role_id).accepted,
                  [](const TaskInfo& quest) { return quest.task_id == ENTRUST_TASK_ID; });
    session.Send(SCFinishTask{.task_id = ENTRUST_TASK_ID, .error_code = 0});
    SendEntrustCount(session);
    OfferEntrust(&session, session.role_id);
    SendEntrustResult(session, 2);
    session.Send(EntrustInfo(session.role_id, 1));
  }

  // The reward of the run's drawn target at its stars, `rate` times: an entry of the role's sex and
  // profession counts its configured count per star, experience the experience table's entry of the role's
  // level and the stars.
  static Json EntrustAwards(const Role& role, const Json& table, const Json& quest_table,
                            const EntrustDay& entrust, int rate) {
    const Json& target = quest_table["target"].At(static_cast<size_t>(entrust.target));
    const int sex = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_SEX));
    const int job = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
    const int level = static_cast<int>(std::max<int64_t>(1, role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)));
    Json awards = Json::Array();
    for (const Json& row : quest_table["awards"][std::to_string(target["rewardId"].AsInt())].Items()) {
      if (row.Has("sex") && row["sex"].AsInt() >= 0 && row["sex"].AsInt() != sex) continue;
      if (row.Has("job") && row["job"].AsInt() > 0 && row["job"].AsInt() != job) continue;
      int64_t count = row["count"].AsInt64() * entrust.stars;
      if (row["type"].AsInt() == tagAwardType::qatExp) {
        const int from = table["BookQuestLevel"].AsInt();
        count = level < from || entrust.stars < 1 ? 0
                                                  : table["expTable"]
                                                        .At(static_cast<size_t>(level - from))
                                                        .At(static_cast<size_t>(entrust.stars - 1))
                                                        .AsInt64();
      }
      Json given = row;
      awards.Push(given.Set("count", count * rate));
    }
    return awards;
  }

  // A dialog target that names this NPC is reached by talking to it.
  void ReachDialogTargets(Session& session, int npc_id) {
    for (const TaskInfo& quest : std::vector<TaskInfo>(Of(session.role_id).accepted)) {
      for (int index = 0; index < std::ssize(quest.targets); ++index) {
        const TaskTarget& target = quest.targets[index];
        if (target.target_type == TARGET_DIALOG && target.id == npc_id &&
            target.cur_value < target.target_value) {
          SetValue(session, quest.task_id, index, target.target_value);
        }
      }
    }
  }

  // The NPC's page in the dialog markup: a head, the description, then a reward mark and a button for each
  // of its quests and service, or a farewell button when it has none. The description says for each quest
  // what the NPC asks, or that it is done; without quests it is the NPC's greeting.
  std::string PageOf(uint32_t role_id, int npc_id) {
    RoleQuests& state = Of(role_id);
    std::string description;
    std::string marks;
    const auto add = [&](const TaskInfo& quest, std::string_view talk, std::string_view label,
                         std::string_view func) {
      if (!description.empty()) description += "\n";
      description += fmt::format("【{}】{}", quest.title, talk);
      marks += fmt::format("<@QuestAwardDesc,{}><#BN{}/b@{}_{}>", quest.task_id, label, func, quest.task_id);
    };
    for (const TaskInfo& quest : state.accepted) {
      if (!quest.npc || quest.npc->id != npc_id) continue;
      if (quest.task_type == BOOK_QUEST) {
        add(quest, IsDone(quest) ? "委托已完成，来领取报酬吧。" : Goal(quest) + "，完成后再来找我。",
            "委托任务", "book");
      } else if (IsDone(quest)) {
        add(quest, "做得好，这是你应得的报酬。", "完成任务", "commit");
      } else {
        add(quest, Goal(quest) + "，完成后再来找我。", "继续任务", "go");
      }
    }
    for (const TaskInfo& quest : state.acceptable) {
      if (!quest.npc || quest.npc->id != npc_id) continue;
      if (quest.task_type == BOOK_QUEST) {
        add(quest, "今日还可接受委托" + std::to_string(ENTRUST_RUNS - Entrust(role_id).runs) + "次。",
            "委托任务", "book");
      } else {
        add(quest, Goal(quest) + "，你可愿意？", "接受任务", "accept");
      }
    }
    // The NPC's services follow its quests; without quests it greets.
    if (description.empty()) description = services_.Greeting(npc_id);
    marks += services_.Marks(npc_id);
    if (marks.empty()) {
      if (description.empty()) description = "少侠，今日无事。";
      marks = "<#BN离开/b@CloseNpcDialog>";
    }
    return fmt::format("npc{}<{}{}", npc_id, description, marks);
  }

  // Gives a quest's rewards by its table, those of the role's profession and sex (items onto their stacks and
  // into the bag, bound; experience, money and the other kinds into the role's attributes) with `with`, all
  // or nothing; false, told to the
  // player, when the bag has too little room for the items or the store does not take it.
  bool Reward(Session& session, const TaskInfo& quest, const std::function<void()>& with) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return false;
    Json awards = Json::Array();
    const int sex = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_SEX));
    const int prof = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
    for (const TaskReward& reward : quest.reward_list) {
      if (reward.count <= 0 || (reward.sex >= 0 && reward.sex != sex) ||
          (reward.job > 0 && reward.job != prof))
        continue;
      awards.Push(Json::Object({{"type", reward.reward_type},
                                {"id", reward.id},
                                {"count", reward.count},
                                {"bind", reward.reward_type == tagAwardType::qatEquipment ? 1 : 0}}));
    }
    const std::string what = fmt::format("quest {}'s reward", quest.task_id);
    if (!GiveAwards(game_, *role, awards, ItemGetType::AwardItem, what, with)) {
      // An award of a kind not given here is refused whole and told by GiveAwards itself.
      if (!UngivenKind(awards)) TellRefusal(session, TIP_NO_ROOM_FOR_REWARD);
      return false;
    }
    SettleLevel(game_, *role);
    return true;
  }

  // The role's quests, read from the store the first time; a role that never had any is given the first
  // ones. The daily quests handed in on an earlier day of the server are renewed first; a role in the world
  // is told its lists anew when that changes them, unless `tell` is false (its lists go out next anyway).
  RoleQuests& Of(uint32_t role_id, bool tell = true) {
    auto [state, is_new] = roles_.try_emplace(role_id);
    if (is_new) Load(role_id, state->second);
    if (RenewDaily(role_id, state->second) && tell) {
      if (Session* session = SessionOf(game_, role_id)) {
        session->Send(SCTaskListAck{.result = 0, .task_list = state->second.accepted});
        session->Send(SCAcceptTaskList{.accept_list = state->second.acceptable});
      }
    }
    return state->second;
  }

  // The kinds done once a day.
  static bool IsDaily(const TaskInfo& quest) {
    return quest.task_type == DAY_QUEST || quest.task_type == EVERY_DAY_QUEST;
  }
  // True for a quest that comes after a daily one: it comes again when that one is handed in again.
  bool FollowsADailyQuest(int task_id) const {
    return std::ranges::any_of(quests_, [task_id](const auto& entry) {
      return IsDaily(entry.second.info) &&
             std::ranges::find(entry.second.next, task_id) != entry.second.next.end();
    });
  }

  // At the server's midnight a daily quest handed in on an earlier day is done again: it is offered anew, or,
  // when it follows another daily quest, forgotten, to come again with that one. True when anything changed.
  // A quest the store does not take stays handed in, and is tried again at the next call.
  bool RenewDaily(uint32_t role_id, RoleQuests& state) {
    const int64_t today = ServerToday(game_.world);
    if (state.renewed_day == today) return false;
    bool changed = false, all_kept = true;
    for (auto entry = state.daily_handed_in.begin(); entry != state.daily_handed_in.end();) {
      const auto quest = quests_.find(entry->first);
      if (entry->second == today || quest == quests_.end()) {
        ++entry;
        continue;
      }
      const bool again = !FollowsADailyQuest(entry->first);
      const bool kept = again ? Save(role_id, {Stored(quest->second.info, QuestHold::Offered)})
                              : store_.Forget(role_id, entry->first);
      if (!kept) {
        ErrorLog("quests: daily quest", entry->first, "of role", role_id, "is not renewed: the store failed");
        all_kept = false;
        ++entry;
        continue;
      }
      if (again && Find(state.acceptable, entry->first) == nullptr)
        state.acceptable.push_back(quest->second.info);
      Log(fmt::format("daily quest {} of role {} renewed", entry->first, role_id));
      entry = state.daily_handed_in.erase(entry);
      changed = true;
    }
    if (all_kept) state.renewed_day = today;
    return changed;
  }
  void Load(uint32_t role_id, RoleQuests& state) {
    if (const std::optional<Json> entrust = entrusts_.Read(role_id)) state.entrust = ReadEntrust(*entrust);
    const std::optional<std::vector<StoredQuest>> stored = store_.Quests(role_id);
    if (!stored) return;  // Logged; the role has no quests while the store cannot be read.
    if (stored->empty()) {
      for (int id : first_accepted_) Take(state.accepted, id);
      for (int id : first_acceptable_) Take(state.acceptable, id);
      std::vector<StoredQuest> first;
      for (const TaskInfo& quest : state.accepted) first.push_back(Stored(quest, QuestHold::Taken));
      for (const TaskInfo& quest : state.acceptable) first.push_back(Stored(quest, QuestHold::Offered));
      if (!first.empty() && !Save(role_id, first)) state = {};
      return;
    }
    for (const StoredQuest& quest : *stored) {
      const auto known = quests_.find(quest.task_id);
      if (known == quests_.end()) {
        ErrorLog("quests: role", role_id, "holds quest", quest.task_id, "that the fixture does not have");
        continue;
      }
      TaskInfo info = known->second.info;
      if (quest.hold == QuestHold::Offered) {
        state.acceptable.push_back(std::move(info));
        continue;
      }
      if (quest.hold == QuestHold::HandedIn && IsDaily(info))
        state.daily_handed_in[quest.task_id] = KeptServerDay(quest.day);
      if (quest.hold != QuestHold::Taken) continue;
      for (size_t index = 0; index < info.targets.size() && index < quest.progress.size(); ++index)
        info.targets[index].cur_value = std::clamp(quest.progress[index], 0, 0xFFFF);
      state.accepted.push_back(std::move(info));
    }
  }
  static StoredQuest Stored(const TaskInfo& quest, QuestHold hold) {
    StoredQuest stored{.task_id = quest.task_id, .hold = hold};
    if (hold == QuestHold::Taken)
      for (const TaskTarget& target : quest.targets) stored.progress.push_back(target.cur_value);
    return stored;
  }
  // False, logged, when the store cannot take them; then nothing changes and nothing is answered.
  bool Save(uint32_t role_id, const std::vector<StoredQuest>& quests) {
    if (store_.Save(role_id, quests)) return true;
    ErrorLog("quests: the store cannot take the quests of role", role_id);
    return false;
  }
  static TaskInfo* Find(std::vector<TaskInfo>& list, int task_id) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const TaskInfo& quest) { return quest.task_id == task_id; });
    return found != list.end() ? &*found : nullptr;
  }
  void Take(std::vector<TaskInfo>& list, int task_id) {
    const auto quest = quests_.find(task_id);
    if (quest != quests_.end()) list.push_back(quest->second.info);
  }
  // A quest that the store already keeps as taken.
  void Hold(Session& session, const TaskInfo& info) {
    RoleQuests& state = Of(session.role_id);
    std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == info.task_id; });
    state.accepted.push_back(info);
    session.Send(SCAddTask{.task_info = info});
    CountLevel(session);
  }

  std::map<int, Quest> quests_;
  std::vector<int> first_accepted_;
  std::vector<int> first_acceptable_;
  Game& game_;
  QuestStore store_;
  KeptRecords entrusts_;
  NpcServices services_ = NpcServices::Load();
  std::map<uint32_t, RoleQuests> roles_;
  std::map<uint32_t, std::vector<int64_t>> scripted_stars_;  // By role: the next refreshes' outcomes.
  std::vector<int64_t> no_script_;                           // The targets are drawn only.
};

Session& RoleSession(Game& game, const Json& args) {
  const Role* role = game.world.FindRole(args["role"].AsString());
  if (role == nullptr) throw ControlError("no such role");
  Session* session = SessionOf(game, role->id);
  if (session == nullptr) throw ControlError("the role is not in the world");
  return *session;
}

}  // namespace

// The NPC a talk request names, by its scene object in the role's scene; 0 for none.
int NpcOf(Game& game, SceneRules& scenes, const Session& session, int64_t obj_id) {
  const Role* role = game.world.FindRole(session.role_id);
  Scene* scene = role != nullptr ? scenes.FindScene(role->scene_id) : nullptr;
  const SceneObject* object = scene != nullptr ? scene->Find(obj_id) : nullptr;
  return object != nullptr && object->entity_type == EntityType::Npc ? object->npc_id : 0;
}

void AddQuestHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  auto rules = std::make_shared<QuestRules>(game);
  game.npc_task_state = [rules](uint32_t role_id, int npc_id) { return rules->MarkOf(role_id, npc_id); };
  // Whatever changes a role's quests is followed by the marks of the NPCs it sees.
  const auto tell_marks = [&game, scenes](uint32_t role_id) {
    if (Session* session = SessionOf(game, role_id)) scenes->TellNpcMarks(*session);
  };
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Enter(*session); }).Detach();
  game.day_began
      .Connect([&game, rules, tell_marks](int64_t) {
        rules->NewDay();
        for (const Session& session : game.sessions)
          if (session.GetStage() >= Stage::IN_WORLD) tell_marks(session.role_id);
      })
      .Detach();
  game.On<CSTaskListReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSTaskListReq&) { rules->SendList(session); });
  game.On<CSTaskCanAccept>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSTaskCanAccept&) {
    rules->SendAcceptable(session);
  });
  // The sub-quest commit and the entrust operation share one type: the entrust operation is the longer body.
  auto entrust_body = std::make_shared<bool>(false);
  game.received
      .Connect([&game, rules, entrust_body, tell_marks](const Session* seen, uint16_t msg_type,
                                                        std::string_view body) {
        *entrust_body = msg_type == CSBookTaskOp::MSG_TYPE && body.size() >= 4;
        if (!*entrust_body) return;
        CSBookTaskOp request;
        Session* session = SessionOf(game, seen->role_id);
        if (session != nullptr && session->GetStage() >= Stage::IN_WORLD && request.Decode(body)) {
          rules->EntrustOp(*session, request);
          tell_marks(session->role_id);
        }
      })
      .Detach();
  game.On<CSConmitSubTaskReq>(
      Stage::IN_WORLD,
      [rules, entrust_body, tell_marks](Game&, Session& session, const CSConmitSubTaskReq& request) {
        if (*entrust_body) return;
        rules->Finish(session, request.task_id);
        tell_marks(session.role_id);
      });
  game.On<CSBookTaskRefreshStar>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSBookTaskRefreshStar& r) { rules->EntrustStars(session, r); });
  game.On<CSTaskQuickFinish>(Stage::IN_WORLD,
                             [rules, tell_marks](Game&, Session& session, const CSTaskQuickFinish& request) {
                               rules->EntrustQuickFinish(session, request);
                               tell_marks(session.role_id);
                             });
  game.On<CSNpcTalkReq>(Stage::IN_WORLD, [rules, scenes, tell_marks](Game& game, Session& session,
                                                                     const CSNpcTalkReq& request) {
    rules->Talk(session, request.obj_id, NpcOf(game, *scenes, session, request.obj_id), request.func_name);
    tell_marks(session.role_id);
  });
  game.monster_killed
      .Connect([&game, rules, tell_marks](uint32_t role_id, int monster_id, int64_t) {
        if (Session* session = SessionOf(game, role_id)) rules->Killed(*session, monster_id);
        tell_marks(role_id);
      })
      .Detach();
  const auto count_level = [&game, rules, tell_marks](uint32_t role_id) {
    if (Session* session = SessionOf(game, role_id)) rules->CountLevel(*session);
    tell_marks(role_id);
  };
  game.levelled_up.Connect([count_level](uint32_t role_id, int, int) { count_level(role_id); }).Detach();
  game.attrs_changed
      .Connect([count_level](Role* role, const std::vector<AttrChange>& changes) {
        if (std::ranges::any_of(changes,
                                [](const AttrChange& c) { return c.index == OBJ_ATTR::CREATURE_LEVEL; }))
          count_level(role->id);
      })
      .Detach();
  game.On<CSTaskGiveup>(Stage::IN_WORLD,
                        [rules, tell_marks](Game&, Session& session, const CSTaskGiveup& request) {
                          rules->GiveUp(session, request.task_id);
                          tell_marks(session.role_id);
                        });

  const auto command = [&game, &control, rules, tell_marks](std::string name, auto act) {
    control.Add(std::move(name), [&game, rules, act, tell_marks](const Json& args) {
      Session& session = RoleSession(game, args);
      act(*rules, session, args);
      tell_marks(session.role_id);
      return Json::Object();
    });
  };
  command("game/quest/accept",
          [](QuestRules& r, Session& s, const Json& a) { r.Accept(s, a["task_id"].AsInt()); });
  command("game/quest/add", [](QuestRules& r, Session& s, const Json& a) { r.Add(s, a["task_id"].AsInt()); });
  command("game/quest/offer",
          [](QuestRules& r, Session& s, const Json& a) { r.Offer(s, a["task_id"].AsInt()); });
  // A quest's counters grow and it is handed in only by play: monsters killed, NPCs talked to, levels
  // reached.
  // The next star refresh adds a star ({gains: true}) or not, whatever the table's chance.
  command("game/quest/entrust_star",
          [](QuestRules& r, Session& s, const Json& a) { r.ScriptStar(s.role_id, a["gains"].AsBool()); });
}

}  // namespace ostrel::testserver
