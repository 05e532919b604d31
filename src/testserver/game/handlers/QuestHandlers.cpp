#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "client/protocolcommon/protocol/TaskMessages.h"
#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "testserver/Files.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

struct Quest {
  TaskInfo info;
  std::vector<int> next;
};

// What each role has taken and been offered; it lasts as long as the server runs.
struct RoleQuests {
  std::vector<TaskInfo> accepted;
  std::vector<TaskInfo> acceptable;
};

TaskInfo ReadQuest(const Json& row) {
  TaskInfo info{.task_id = static_cast<uint16_t>(row["task_id"].AsInt()),
                .task_type = static_cast<uint8_t>(row["task_type"].AsInt()),
                .title = row["title"].AsString()};
  if (const Json npc = row["npc"]; npc.IsObject()) {
    info.npc = TaskNpc{.id = npc["id"].AsInt(), .name = npc["name"].AsString(), .scene_id = npc["scene_id"].AsInt(),
                       .x = static_cast<uint16_t>(npc["x"].AsInt()), .y = static_cast<uint16_t>(npc["y"].AsInt())};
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
    info.reward_list.push_back({.reward_type = static_cast<uint8_t>(reward["reward_type"].AsInt()),
                                .id = static_cast<uint16_t>(reward["id"].AsInt()),
                                .count = reward["count"].AsInt()});
  }
  return info;
}

class QuestRules {
 public:
  QuestRules() {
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
    auto [state, is_new] = roles_.try_emplace(session.role_id);
    if (is_new) {
      for (int id : first_accepted_) Take(state->second.accepted, id);
      for (int id : first_acceptable_) Take(state->second.acceptable, id);
    }
    session.Send(SCTaskListAck{.result = 0, .task_list = state->second.accepted});
    session.Send(SCAcceptTaskList{.accept_list = state->second.acceptable});
  }

  void SendList(Session& session) { session.Send(SCTaskListAck{.task_list = Of(session.role_id).accepted}); }
  void SendAcceptable(Session& session) { session.Send(SCAcceptTaskList{.accept_list = Of(session.role_id).acceptable}); }

  // Takes an offered quest.
  void Accept(Session& session, int task_id) {
    RoleQuests& state = Of(session.role_id);
    TaskInfo* offered = Find(state.acceptable, task_id);
    if (offered == nullptr) throw ControlError("the quest is not offered");
    TaskInfo info = *offered;
    std::erase_if(state.acceptable, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
    session.Send(SCRomoveAcceptTask{.task_id = static_cast<uint16_t>(task_id)});
    Add(session, info);
  }

  // Gives a quest of the fixture.
  void Add(Session& session, int task_id) {
    const auto quest = quests_.find(task_id);
    if (quest == quests_.end()) throw ControlError("no such quest");
    Add(session, quest->second.info);
  }

  void Offer(Session& session, int task_id) {
    const auto quest = quests_.find(task_id);
    if (quest == quests_.end()) throw ControlError("no such quest");
    Of(session.role_id).acceptable.push_back(quest->second.info);
    session.Send(SCAddAcceptTaskList{.accept_list = {quest->second.info}});
  }

  // Sets a target's counter; a reached target names whom to hand in to.
  void SetValue(Session& session, int task_id, int target_index, int cur_value) {
    TaskInfo* quest = Find(Of(session.role_id).accepted, task_id);
    if (quest == nullptr) throw ControlError("the quest is not taken");
    if (target_index < 0 || target_index >= std::ssize(quest->targets)) throw ControlError("no such target");
    TaskTarget& target = quest->targets[target_index];
    target.cur_value = std::clamp(cur_value, 0, 0xFFFF);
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
    if (Find(state.accepted, task_id) == nullptr) {
      Log(fmt::format("quest {} of role {} not handed in: not taken", task_id, session.role_id));
      session.Send(SCFinishTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 1});
      return;
    }
    std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
    session.Send(SCFinishTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 0});
    const auto quest = quests_.find(task_id);
    if (quest == quests_.end()) return;
    for (int next : quest->second.next) Add(session, next);
  }

  void GiveUp(Session& session, int task_id) {
    RoleQuests& state = Of(session.role_id);
    const bool taken = Find(state.accepted, task_id) != nullptr;
    std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
    session.Send(SCGiveupTask{.task_id = static_cast<uint16_t>(task_id), .error_code = static_cast<int8_t>(taken ? 0 : 1)});
  }

 private:
  RoleQuests& Of(uint32_t role_id) { return roles_[role_id]; }
  static TaskInfo* Find(std::vector<TaskInfo>& list, int task_id) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const TaskInfo& quest) { return quest.task_id == task_id; });
    return found != list.end() ? &*found : nullptr;
  }
  void Take(std::vector<TaskInfo>& list, int task_id) {
    const auto quest = quests_.find(task_id);
    if (quest != quests_.end()) list.push_back(quest->second.info);
  }
  void Add(Session& session, const TaskInfo& info) {
    RoleQuests& state = Of(session.role_id);
    std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == info.task_id; });
    state.accepted.push_back(info);
    session.Send(SCAddTask{.task_info = info});
  }

  std::map<int, Quest> quests_;
  std::vector<int> first_accepted_;
  std::vector<int> first_acceptable_;
  std::map<uint32_t, RoleQuests> roles_;
};

Session& RoleSession(Game& game, const Json& args) {
  const Role* role = game.world.FindRole(args["role"].AsString());
  if (role == nullptr) throw ControlError("no such role");
  Session* session = SessionOf(game, role->id);
  if (session == nullptr) throw ControlError("the role is not in the world");
  return *session;
}

}  // namespace

void AddQuestHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<QuestRules>();
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Enter(*session); }).Detach();
  game.On<CSTaskListReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSTaskListReq&) { rules->SendList(session); });
  game.On<CSTaskCanAccept>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSTaskCanAccept&) {
    rules->SendAcceptable(session);
  });
  game.On<CSConmitSubTaskReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSConmitSubTaskReq& request) {
    rules->Finish(session, request.task_id);
  });
  game.On<CSTaskGiveup>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSTaskGiveup& request) {
    rules->GiveUp(session, request.task_id);
  });

  const auto command = [&game, &control, rules](std::string name, auto act) {
    control.Add(std::move(name), [&game, rules, act](const Json& args) {
      act(*rules, RoleSession(game, args), args);
      return Json::Object();
    });
  };
  command("game/quest/accept", [](QuestRules& r, Session& s, const Json& a) { r.Accept(s, a["task_id"].AsInt()); });
  command("game/quest/add", [](QuestRules& r, Session& s, const Json& a) { r.Add(s, a["task_id"].AsInt()); });
  command("game/quest/offer", [](QuestRules& r, Session& s, const Json& a) { r.Offer(s, a["task_id"].AsInt()); });
  command("game/quest/finish", [](QuestRules& r, Session& s, const Json& a) { r.Finish(s, a["task_id"].AsInt()); });
  command("game/quest/value", [](QuestRules& r, Session& s, const Json& a) {
    r.SetValue(s, a["task_id"].AsInt(), a["target_index"].AsInt(), a["cur_value"].AsInt());
  });
}

}  // namespace ostrel::testserver
