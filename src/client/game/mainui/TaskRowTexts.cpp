/*
 * Builds the strings and flags a quest row displays from one quest record. Describe fills the
 * title and state first, then takes one branch by quest type and state: a reward list, a fixed
 * daily line, an NPC line, or a target description with a counter. The wording comes from the Task
 * group of the language table, and names placed in a description go through Name first. The early
 * returns leave checks_tip false, so the branch taken also decides whether a tip check follows.
 */
#include "client/game/mainui/TaskRowTexts.h"

#include <fmt/core.h>

#include "client/config/Language.h"
#include "client/config/TextFormat.h"
#include "client/game/common/CommonTexts.h"
#include "client/gameui/richtext/Markup.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel::TaskRowTexts {
namespace {

constexpr std::string_view GROUP = "Task";

// A text listed for the quest's own id wins over the one for its type, so a single quest can carry
// its own kind label.
std::string KindName(const TaskRecord& task) {
  if (auto special = Language::Find(GROUP, "SpTypeName", task.task_id)) return *special;
  return Language::Text(GROUP, "TypeName", task.task_type);
}

std::string StateName(const TaskRecord& task) {
  // These two quests read State entry 0 whatever their real state is. Only the wording changes:
  // state_green and the branches in Describe still go by task_state.
  const bool fixed = task.task_id == 8001 || task.task_id == 8202;
  return Language::Text(GROUP, "State", fixed ? 0 : static_cast<int>(task.task_state));
}

// Keeps markup characters in a name from being read as rich text once the name stands in a
// description.
std::string Name(const std::string& name) { return RichTextUtil::Escape(name); }

// The rewards of the quest data's own record, each followed by a space.
std::string RewardList(const TaskRecord& task, std::optional<int>& missing_item) {
  // Looks the quest up again by id and falls back to the given record when the port has none. The
  // pointer must live as long as the reference below, which may point into its record.
  const TaskRecordPtr own = TaskPort::Get().GetTaskInfo(task.task_id);
  const TaskRecord& record = own ? *own : task;
  std::string list;
  for (const TaskReward& reward : record.reward_list) {
    const std::string amount = CommonDataManager::ConverMoney(reward.count);
    switch (reward.reward_type) {
      case tagAwardType::qatEquipment:
        // Equipment shows the plain count, so two of an item named Sword add "Swordx2 ", while the
        // currencies and experience use the converted amount.
        if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(reward.id)) {
          list += Name(config->name) + "x" + std::to_string(reward.count) + " ";
        } else if (!missing_item) {
          // Only the first unknown item is reported; later ones are left out of the text without a
          // trace in the result.
          missing_item = reward.id;
        }
        break;
      case tagAwardType::qatExp: list += Language::Text("Common", "Exp") + amount + " "; break;
      case tagAwardType::qatBindMoney: list += Language::Text("Common", "BindCoin") + amount + " "; break;
      case tagAwardType::qatMoney: list += Language::Text("Common", "Coin") + amount + " "; break;
      case tagAwardType::qatBindYb: list += Language::Text("Common", "BindGold") + amount + " "; break;
      default:
        break;  // A kind without a name.
    }
  }
  return list;
}

std::string Target(std::string_view key) { return Language::Text(GROUP, "Target", key); }

// The description of an unfinished quest by its target; whether it carries the counter.
void DescribeTarget(const TaskTarget& target, Texts& texts) {
  using T = TaskTargetType;
  // A new target type gets a counter unless its case clears this flag.
  bool counter = true;
  switch (static_cast<T>(target.target_type)) {
    case T::Monster:
    case T::OneOfMonsters: texts.text = FormatText(Target("Monster"), Name(target.name)); break;
    case T::Collect: texts.text = FormatText(Target("Collect"), Name(target.name)); break;
    case T::Consume: texts.text = FormatText(Target("Consume"), Name(target.name)); break;
    case T::Dialog: texts.text = FormatText(Target("Dialog"), Name(target.name)), counter = false; break;
    case T::Send: texts.text = FormatText(Target("Send"), target.id, Name(target.name)), counter = false; break;
    case T::ActorLevel:
      texts.text = FormatText(Target("ActorLevel"), target.target_value);
      texts.state_visible = false;
      counter = false;
      break;
    case T::FubenQuest: texts.text = FormatText(Target("Fuben"), Name(target.name)), counter = false; break;
    case T::KillBoss:
      // A target with id 0 names no particular boss, so the text has no name in it.
      texts.text = target.id != 0 ? FormatText(Target("Monster"), Name(target.name)) : Target("KillBoss");
      break;
    // The id fills the text here, while the counter below still runs against target_value.
    case T::CountEquipTakeOn: texts.text = FormatText(Target("TakeOnEquip"), target.id); break;
    case T::Strengthen: texts.text = FormatText(Target("StrongEquip"), target.target_value); break;
    case T::recovereyEquip: texts.text = FormatText(Target("RecoveryEquip"), target.target_value); break;
    case T::ProtectNpc1: texts.text = Target("EscortDesc"); break;
    case T::ComposeEquip: texts.text = FormatText(Target("ComposeEquip"), target.target_value); break;
    // An unlisted type leaves both the description and the counter empty.
    default: counter = false; break;
  }
  if (!counter) return;
  texts.add_text = FormatValue(target.cur_value, target.target_value);
  // The same comparison as in FormatValue, so the counter is green exactly when it shows the
  // target twice.
  texts.add_green = target.cur_value >= target.target_value;
}

}  // namespace

std::string FormatValue(int cur_value, int target_value) {
  // Progress beyond the target is capped: 7 of 5 reads "(5/5)", while 3 of 5 reads "(3/5)".
  if (cur_value >= target_value) return fmt::format("({}/{})", target_value, target_value);
  return fmt::format("({}/{})", cur_value, target_value);
}

Texts Describe(const TaskRecord& task) {
  Texts texts;
  texts.title = fmt::format("[{}]{}", KindName(task), task.title);
  texts.state = fmt::format("({})", StateName(task));
  texts.state_green = task.task_state == TaskState::Complete;
  const auto type = static_cast<TaskType>(task.task_type);
  // Tested before the state, so a Sub quest lists its rewards in every state and is the only type
  // that can set missing_item.
  if (type == TaskType::Sub) {
    const std::string rewards = RewardList(task, texts.missing_item);
    texts.text = Language::Format(GROUP, task.task_state == TaskState::Complete ? "Fatch" : "Reward", rewards);
    return texts;
  }
  if (type == TaskType::EveryDay) {
    texts.text = Language::Text(GROUP, "TaskOpenEveryDay");
    return texts;
  }
  if (task.task_state == TaskState::Accept) {
    if (task.npc) texts.text = Language::Format(GROUP, "Accept", Name(task.npc->name));
    // Must follow the NPC line, because for these Day quests it replaces that text.
    if (type == TaskType::Day && TaskPort::Get().GetSpecialQuestsOpenView(task.task_id)) {
      texts.text = Language::Format(GROUP, "OpenView", Name(task.title));
    }
  } else if (task.task_state == TaskState::Complete) {
    if (task.npc) texts.text = Language::Format(GROUP, "Complete", Name(task.npc->name));
  } else if (!task.target) {
    // Without a target there is nothing to describe, so only the title and state are filled.
    return texts;
  } else {
    DescribeTarget(*task.target, texts);
  }
  // Reached even when no text was set, for example by an Accept quest without an NPC.
  texts.checks_tip = true;
  return texts;
}

}  // namespace ostrel::TaskRowTexts
