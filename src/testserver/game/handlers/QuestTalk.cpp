/*
 * An NPC's dialog is built here as one markup string, and its buttons come back as function names
 * that are split and acted on. Opening a page first offers the entrust quest and completes the
 * dialog targets that name the NPC, so the page drawn afterwards shows their outcome. A pressed
 * button is checked against the role's quest lists again, since they may have changed since the
 * page was drawn. The marks, the pages and the answers to buttons read the same per-role state,
 * reached through Of.
 */
#include "testserver/game/handlers/QuestRules.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver::quests {
namespace {

// What the quest's first target asks, as its NPC says it.
std::string Goal(const TaskInfo& quest) {
  // Only the first target speaks for a quest with several. Calling front() on an empty list is
  // undefined, so a quest without targets gets the general phrase of the unlisted kinds here.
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

}  // namespace

int QuestRules::MarkOf(uint32_t role_id, int npc_id) {
  // TO_HAND_IN is above UNDER_WAY so that std::max keeps the stronger mark: one quest under way
  // (2) and one done (3) give 3.
  constexpr int CAN_ACCEPT = 1, UNDER_WAY = 2, TO_HAND_IN = 3;
  RoleQuests& state = Of(role_id, false);
  const auto at_npc = [npc_id](const TaskInfo& quest) { return quest.npc && quest.npc->id == npc_id; };
  int mark = 0;
  for (const TaskInfo& quest : state.accepted)
    if (at_npc(quest)) mark = std::max(mark, IsDone(quest) ? TO_HAND_IN : UNDER_WAY);
  if (mark == TO_HAND_IN) return mark;
  // CAN_ACCEPT is the smallest number yet outranks UNDER_WAY, so it replaces the mark instead of
  // going through std::max: an offered quest beside one under way gives 1, not 2.
  return std::ranges::any_of(state.acceptable, at_npc) ? CAN_ACCEPT : mark;
}

void QuestRules::Talk(Session& session, int64_t obj_id, int npc_id, const std::string& func_name) {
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
  // "accept_12" splits into "accept" and 12. Without an underscore the whole name is the action
  // and the id is 0; atoi also gives 0 when no digits follow.
  const size_t underscore = func_name.find('_');
  const std::string action = func_name.substr(0, underscore);
  const int task_id = underscore == std::string::npos ? 0 : std::atoi(func_name.c_str() + underscore + 1);
  RoleQuests& state = Of(session.role_id);
  if (action == "book") {
    // The entrust quest is among the offered ones before its run is taken and among the accepted
    // ones afterwards; its window opens from either.
    const TaskInfo* held = Find(state.acceptable, task_id);
    if (held == nullptr) held = Find(state.accepted, task_id);
    if (task_id == ENTRUST_TASK_ID && held != nullptr && held->npc && held->npc->id == npc_id) {
      // The dialog is closed before the window opens, and returning here skips the common close at
      // the end.
      close();
      return OpenEntrust(session);
    }
    const bool runs_left = Entrust(session.role_id).runs < ENTRUST_RUNS;
    RefuseWithTip(session, fmt::format("entrust window at NPC {}", npc_id), "not held there",
                  runs_left ? TIP_NOT_POSSIBLE : "今日委托次数已用完");
  } else if (action == "accept") {
    // Entrust quests are refused here and at the hand-in, as their runs are taken and claimed
    // through the entrust window.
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
    // The "go" button of a quest under way also ends here unless a service answers to it: nothing
    // changes and the dialog closes.
    Log(fmt::format("NPC {} has no function {}", npc_id, func_name));
  }
  close();
}

void QuestRules::ReachDialogTargets(Session& session, int npc_id) {
  // The loop walks a copy, because SetValue works on the role's own quests and a change to that
  // list could invalidate the iteration.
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

std::string QuestRules::PageOf(uint32_t role_id, int npc_id) {
  RoleQuests& state = Of(role_id);
  std::string description;
  std::string marks;
  const auto add = [&](const TaskInfo& quest, std::string_view talk, std::string_view label,
                       std::string_view func) {
    if (!description.empty()) description += "\n";
    description += fmt::format("【{}】{}", quest.title, talk);
    // Quest 12 to hand in gives <@QuestAwardDesc,12><#BN完成任务/b@commit_12>; the part after the last
    // @ is the function name that Talk splits.
    marks += fmt::format("<@QuestAwardDesc,{}><#BN{}/b@{}_{}>", quest.task_id, label, func, quest.task_id);
  };
  for (const TaskInfo& quest : state.accepted) {
    if (!quest.npc || quest.npc->id != npc_id) continue;
    // The entrust kind is tested before IsDone, since a finished run needs the "book" button: Talk
    // refuses "commit" for it.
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
      // With one run claimed today this reads 3 - 1 = 2 runs left.
      add(quest, "今日还可接受委托" + std::to_string(ENTRUST_RUNS - Entrust(role_id).runs) + "次。",
          "委托任务", "book");
    } else {
      add(quest, Goal(quest) + "，你可愿意？", "接受任务", "accept");
    }
  }
  // The NPC's services follow its quests; without quests it greets.
  if (description.empty()) description = services_.Greeting(npc_id);
  marks += services_.Marks(npc_id);
  // Each quest adds a button, so no marks means neither quests nor services. The page then still
  // gets a button to leave by, and a stock line if the NPC has no greeting.
  if (marks.empty()) {
    if (description.empty()) description = "少侠，今日无事。";
    marks = "<#BN离开/b@CloseNpcDialog>";
  }
  return fmt::format("npc{}<{}{}", npc_id, description, marks);
}

}  // namespace ostrel::testserver::quests
