/*
 * Keeps the quests of the roles in memory, backed by the store, and tells the client what changes.
 * The quest table comes from a JSON fixture; Of reads a role's state from the store at its first
 * use and renews its daily quests when the server's day has changed. A player's action is written
 * to the store first, then to the lists in memory, then sent, so a failed write leaves the lists
 * as they were. Changing must run before a list is altered, since it copies the state that an
 * undone transaction puts back. Kills and levels reach a quest through SetValue, and Finish ties
 * the reward, the hand-in and the following quests together.
 */
#include "testserver/game/handlers/QuestRules.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/ControlRegistry.h"
#include "testserver/Files.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/MemoryCheck.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver::quests {
namespace {

TaskInfo ReadQuest(const Json& row) {
  // The id is narrowed to 16 bits, so fixture ids must lie within 0 to 65535: 65537 would become
  // quest 1.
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
    // A target written without target_value needs a count of 1. Progress is not read here; Load
    // lays the stored progress over a copy of this quest.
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

}  // namespace

// A quest without targets is done at once, since all_of is true for an empty list. With a
// target_value of 5, a cur_value of 4 is not enough and 5 or more is.
bool IsDone(const TaskInfo& quest) {
  return std::all_of(quest.targets.begin(), quest.targets.end(),
                     [](const TaskTarget& target) { return target.cur_value >= target.target_value; });
}

QuestRules::QuestRules(Game& game) : game_(game), store_(game.world), entrusts_(game.world, "role_entrust") {
  const std::optional<Json> fixture =
      ReadJsonFile(PackagedPath("fixtures/quests.json", "src/testserver/fixtures/quests.json"));
  if (!fixture) {
    Log("the quests fixture cannot be read: the world has no quests");
    return;
  }
  for (const Json& row : (*fixture)["quests"].Items()) {
    Quest quest{.info = ReadQuest(row)};
    // The following quests are kept as ids and looked up only in Finish, so a row may name a quest
    // that stands later in the fixture.
    for (const Json& next : row["next"].Items()) quest.next.push_back(next.AsInt());
    // The key is read before the assignment moves the quest's contents. A task_id listed twice
    // keeps its last row.
    quests_[quest.info.task_id] = std::move(quest);
  }
  // These two lists are what Load gives a role for which the store holds no quests yet.
  for (const Json& id : (*fixture)["accepted"].Items()) first_accepted_.push_back(id.AsInt());
  for (const Json& id : (*fixture)["acceptable"].Items()) first_acceptable_.push_back(id.AsInt());
  // The callback captures this, so it must not run once these rules are destroyed.
  compared_ = game.world.CompareHeld([this](World& kept) { return QuestsDifference(kept); });
}

// Compares the lists in memory with those in `kept`, for the roles loaded so far, by writing both
// sides as text. Returns the first difference found, or nullopt when the texts agree.
std::optional<std::string> QuestRules::QuestsDifference(World& kept) {
  const auto text = [](std::vector<StoredQuest> quests) {
    // The lists in memory are in order of arrival, which the store need not share, so both sides
    // are sorted by id before they are written. The vector is taken by value, so the caller's
    // order stays.
    std::ranges::sort(quests, {}, &StoredQuest::task_id);
    std::string lines;
    for (const StoredQuest& quest : quests)
      lines += fmt::format("quest {} hold {} at {};", quest.task_id, static_cast<int>(quest.hold),
                           fmt::join(quest.progress, ","));
    return lines;
  };
  // Read through a new QuestStore over `kept`, not through store_, so that the answer comes from
  // the world being compared.
  QuestStore fresh(kept);
  for (const auto& [role_id, state] : roles_) {
    const std::optional<std::vector<StoredQuest>> stored = fresh.Quests(role_id);
    if (!stored) continue;
    std::vector<StoredQuest> held;
    for (const TaskInfo& quest : state.accepted) held.push_back(Stored(quest, QuestHold::Taken));
    for (const TaskInfo& quest : state.acceptable) held.push_back(Stored(quest, QuestHold::Offered));
    std::vector<StoredQuest> kept_quests;
    // A handed-in quest is in neither list in memory, so its row would show as a false difference.
    for (const StoredQuest& quest : *stored)
      if (quest.hold != QuestHold::HandedIn)
        kept_quests.push_back({quest.task_id, quest.hold, quest.progress});
    if (auto difference =
            HeldDifference(fmt::format("quests of role {}", role_id), text(held), text(kept_quests)))
      return difference;
  }
  return std::nullopt;
}

// Of is told not to send the lists after a renewal, because both are sent below anyway.
// OfferEntrust comes before them, so that a change it makes to the role's lists is already in what
// the client gets.
void QuestRules::Enter(Session& session) {
  RoleQuests& state = Of(session.role_id, false);
  OfferEntrust(nullptr, session.role_id);
  SendEntrustCount(session);
  session.Send(SCTaskListAck{.result = 0, .task_list = state.accepted});
  session.Send(SCAcceptTaskList{.accept_list = state.acceptable});
}

// Renews the roles that are online when the server's day changes. The others are renewed by Of the
// next time their state is asked for.
void QuestRules::NewDay() {
  // The ids are gathered first, so that the work on a role cannot disturb a running iteration over
  // roles_.
  std::vector<uint32_t> online;
  for (const auto& [role_id, state] : roles_)
    if (SessionOf(game_, role_id) != nullptr) online.push_back(role_id);
  for (const uint32_t role_id : online) {
    // Called for its effect: it renews the daily quests and sends the lists if they changed.
    Of(role_id);
    if (Session* session = SessionOf(game_, role_id)) SendEntrustCount(*session);
  }
}

void QuestRules::SendAcceptable(Session& session) {
  session.Send(SCAcceptTaskList{.accept_list = Of(session.role_id).acceptable});
}

void QuestRules::Accept(Session& session, int task_id) {
  RoleQuests& state = Of(session.role_id);
  TaskInfo* offered = Find(state.acceptable, task_id);
  if (offered == nullptr) throw ControlError("the quest is not offered");
  // A copy, because the offered entry is erased below while the quest is still needed for Hold.
  TaskInfo info = *offered;
  if (!Save(session.role_id, {Stored(info, QuestHold::Taken)})) return;
  // Before the erase, so that the state kept for an undo still has the offer.
  Changing(session.role_id);
  std::erase_if(state.acceptable, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
  session.Send(SCRomoveAcceptTask{.task_id = static_cast<uint16_t>(task_id)});
  if (task_id == ENTRUST_TASK_ID) SendEntrustCount(session, true);  // Before the quest, which it places.
  Hold(session, info);
}

// Takes a quest straight from the fixture, offered or not. A quest already taken starts over,
// since Hold replaces the entry with the fixture's copy. Unlike Accept, it throws when the store
// fails, so the caller of the control command learns of it.
void QuestRules::Add(Session& session, int task_id) {
  const auto quest = quests_.find(task_id);
  if (quest == quests_.end()) throw ControlError("no such quest");
  if (!Save(session.role_id, {Stored(quest->second.info, QuestHold::Taken)}))
    throw ControlError("the store cannot take the quest");
  Hold(session, quest->second.info);
}

void QuestRules::Offer(Session& session, int task_id) {
  const auto quest = quests_.find(task_id);
  if (quest == quests_.end()) throw ControlError("no such quest");
  // Saved before the list is touched: when this throws, neither memory nor the client has seen the
  // offer.
  if (!Save(session.role_id, {Stored(quest->second.info, QuestHold::Offered)}))
    throw ControlError("the store cannot take the quest");
  Changing(session.role_id).acceptable.push_back(quest->second.info);
  session.Send(SCAddAcceptTaskList{.accept_list = {quest->second.info}});
}

// Sets one target's progress to an absolute value. It is limited to what the message's 16-bit
// field can carry, not to target_value: 70000 becomes 65535 and -3 becomes 0. Stopping at the
// target's need is left to the callers, as Killed and CountLevel do.
void QuestRules::SetValue(Session& session, int task_id, int target_index, int cur_value) {
  TaskInfo* quest = Find(Of(session.role_id).accepted, task_id);
  if (quest == nullptr) throw ControlError("the quest is not taken");
  if (target_index < 0 || target_index >= std::ssize(quest->targets)) throw ControlError("no such target");
  // The new value is tried on a copy, so a failed save leaves the held quest and the client at the
  // old progress.
  TaskInfo changed = *quest;
  changed.targets[target_index].cur_value = std::clamp(cur_value, 0, 0xFFFF);
  if (!Save(session.role_id, {Stored(changed, QuestHold::Taken)})) return;
  // Copies the state for an undo, so it has to come before cur_value is written below.
  Changing(session.role_id);
  TaskTarget& target = quest->targets[target_index];
  target.cur_value = changed.targets[target_index].cur_value;
  SCTaskValue value{.task_id = quest->task_id,
                    .target_index = static_cast<uint8_t>(target_index),
                    .cur_value = static_cast<uint16_t>(target.cur_value),
                    .need_value = static_cast<uint16_t>(std::clamp(target.target_value, 0, 0xFFFF))};
  if (quest->npc) value.target_npc_info = *quest->npc;
  session.Send(value);
}

void QuestRules::Finish(Session& session, int task_id) {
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
  // The front entry is the handed-in quest; the following ones are added behind it. Its day tells
  // RenewDaily, also after a reload, when the quest may come back.
  if (IsDaily(handed_in)) kept.front().day = ServerToday(game_.world);
  std::vector<const TaskInfo*> next;
  if (const auto quest = quests_.find(task_id); quest != quests_.end()) {
    // A following id that the fixture does not have is skipped, so the hand-in itself still goes
    // through.
    for (int next_id : quest->second.next) {
      const auto found = quests_.find(next_id);
      if (found == quests_.end()) continue;
      next.push_back(&found->second.info);
      kept.push_back(Stored(found->second.info, QuestHold::Taken));
    }
  }
  if (!Reward(session, handed_in, [&] {
        // Save reports a failure by returning false. The throw carries it out of the callback, so
        // that the reward is not given for a hand-in that was not kept.
        if (!Save(session.role_id, kept)) throw std::runtime_error("the hand-in is not kept");
      })) {
    session.Send(SCFinishTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 1});
    return;
  }
  Changing(session.role_id);
  std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
  if (IsDaily(handed_in)) state.daily_handed_in[task_id] = kept.front().day;
  session.Send(SCFinishTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 0});
  // Sent once the quest is off the list and the client has its answer, but before the following
  // quests are held in memory, although the store already has them.
  game_.quest_handed_in.Emit(session.role_id, task_id);
  if (handed_in.task_type == DAY_QUEST || handed_in.task_type == EVERY_DAY_QUEST)
    game_.deed_done.Emit(session.role_id, Deed::DID_DAILY_QUEST, 1);
  // No save is needed here: `kept` already wrote these quests as taken.
  for (const TaskInfo* info : next) Hold(session, *info);
}

// Drops a taken quest with its progress; it does not go back to the offered list here. A quest
// that is not taken leaves the store alone and is answered with error_code 1, the same code as a
// store failure.
void QuestRules::GiveUp(Session& session, int task_id) {
  RoleQuests& state = Of(session.role_id);
  const bool taken = Find(state.accepted, task_id) != nullptr;
  if (taken && !store_.Forget(session.role_id, task_id)) {
    session.Send(SCGiveupTask{.task_id = static_cast<uint16_t>(task_id), .error_code = 1});
    return;
  }
  Changing(session.role_id);
  std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == task_id; });
  session.Send(SCGiveupTask{.task_id = static_cast<uint16_t>(task_id),
                            .error_code = static_cast<int8_t>(taken ? 0 : 1)});
}

// Brings the level targets of the taken quests up to the role's level. Hold calls it too, so a
// quest taken at a sufficient level has its progress at once.
void QuestRules::CountLevel(Session& session) {
  const Role* role = game_.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const int level = static_cast<int>(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL));
  // Walks a copy of the list, because SetValue changes the held quests during the loop.
  for (const TaskInfo& quest : std::vector<TaskInfo>(Of(session.role_id).accepted)) {
    for (int index = 0; index < std::ssize(quest.targets); ++index) {
      const TaskTarget& target = quest.targets[index];
      // Capped at the need: for a target of 40, level 35 gives 35 and level 45 gives 40. At level
      // 46 the value is still 40, so nothing is saved or sent again.
      const int value = std::min(level, target.target_value);
      if (target.target_type == TARGET_ACTOR_LEVEL && target.cur_value != value)
        SetValue(session, quest.task_id, index, value);
    }
  }
}

// Adds one to the matching targets of the taken quests, so one kill can count for several quests.
// A full target is passed over: with a target_value of 3, the fourth kill neither writes nor
// sends.
void QuestRules::Killed(Session& session, int monster_id) {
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

// Gives the part of the reward that fits the role, with `with` handed to GiveAwards so that the
// caller's own writes go along with it. On false, Finish leaves the quest taken.
bool QuestRules::Reward(Session& session, const TaskInfo& quest, const std::function<void()>& with) {
  Role* role = game_.world.FindRole(session.role_id);
  if (role == nullptr) return false;
  Json awards = Json::Array();
  const int sex = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_SEX));
  // Only the last digit of the profession is compared with a reward's job, so 13 counts as 3.
  const int prof = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
  for (const TaskReward& reward : quest.reward_list) {
    // A sex below 0 and a job of 0 suit everyone. A reward with job 2 is skipped for a role whose
    // profession digit is 3.
    if (reward.count <= 0 || (reward.sex >= 0 && reward.sex != sex) || (reward.job > 0 && reward.job != prof))
      continue;
    awards.Push(Json::Object({{"type", reward.reward_type},
                              {"id", reward.id},
                              {"count", reward.count},
                              {"bind", reward.reward_type == tagAwardType::qatEquipment ? 1 : 0}}));
  }
  const std::string what = fmt::format("quest {}'s reward", quest.task_id);
  // Called even when no reward fits the role, because the hand-in is written by `with`.
  if (!GiveAwards(game_, *role, awards, ItemGetType::AwardItem, what, with)) {
    // An award of a kind not given here is refused whole and told by GiveAwards itself.
    if (!UngivenKind(awards)) TellRefusal(session, TIP_NO_ROOM_FOR_REWARD);
    return false;
  }
  // After the awards, since experience among them can raise the level.
  SettleLevel(game_, *role);
  return true;
}

// The way to a role's state: the first call loads it, and later calls reuse the entry in roles_.
// With `tell`, a renewal is sent to the role's session if it has one.
RoleQuests& QuestRules::Of(uint32_t role_id, bool tell) {
  auto [state, is_new] = roles_.try_emplace(role_id);
  if (is_new) Load(role_id, state->second);
  // RenewDaily stands before `tell`, so it also runs for a caller that wants no messages, such as
  // Enter.
  if (RenewDaily(role_id, state->second) && tell) {
    if (Session* session = SessionOf(game_, role_id)) {
      session->Send(SCTaskListAck{.result = 0, .task_list = state->second.accepted});
      session->Send(SCAcceptTaskList{.accept_list = state->second.acceptable});
    }
  }
  return state->second;
}

// Gives the state for a change and registers a full copy of it to be put back if the transaction
// is undone. Call it before the change; a later call would keep the altered lists as the old ones.
RoleQuests& QuestRules::Changing(uint32_t role_id) {
  RoleQuests& state = Of(role_id);
  if (game_.world.HasStore())
    game_.world.Store().OnUndo([this, role_id, before = state] { roles_.insert_or_assign(role_id, before); });
  return state;
}

bool QuestRules::IsDaily(const TaskInfo& quest) {
  return quest.task_type == DAY_QUEST || quest.task_type == EVERY_DAY_QUEST;
}

// Tells whether a daily quest names this one in its `next` list. If daily quest 10 has next 11,
// then 11 follows and 10 does not.
bool QuestRules::FollowsADailyQuest(int task_id) const {
  return std::ranges::any_of(quests_, [task_id](const auto& entry) {
    return IsDaily(entry.second.info) &&
           std::ranges::find(entry.second.next, task_id) != entry.second.next.end();
  });
}

// Brings back the daily quests handed in on another day, and returns whether something was
// renewed. A daily quest still taken keeps its progress, as only daily_handed_in is walked.
bool QuestRules::RenewDaily(uint32_t role_id, RoleQuests& state) {
  const int64_t today = ServerToday(game_.world);
  if (state.renewed_day == today) return false;
  bool changed = false, all_kept = true;
  for (auto entry = state.daily_handed_in.begin(); entry != state.daily_handed_in.end();) {
    const auto quest = quests_.find(entry->first);
    if (entry->second == today || quest == quests_.end()) {
      ++entry;
      continue;
    }
    // Only the head of a daily chain is offered again. With 10 leading to 11, both handed in
    // yesterday, 10 is offered and the row of 11 is forgotten; handing in 10 then brings 11 back.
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
    // erase returns the next entry, so the loop steps forward itself only where an entry stays.
    entry = state.daily_handed_in.erase(entry);
    changed = true;
  }
  // After a failed write the day stays open, and the next call of Of tries again. Quests already
  // renewed have left daily_handed_in and are not done twice.
  if (all_kept) state.renewed_day = today;
  return changed;
}

// Fills a new state from the store. The entrust state is kept apart from the quests, so it is read
// even when they cannot be.
void QuestRules::Load(uint32_t role_id, RoleQuests& state) {
  if (const std::optional<Json> entrust = entrusts_.Read(role_id)) state.entrust = ReadEntrust(*entrust);
  const std::optional<std::vector<StoredQuest>> stored = store_.Quests(role_id);
  if (!stored) return;  // Logged; the role has no quests while the store cannot be read.
  // Empty means that not even a handed-in quest is stored, so the role gets the fixture's first
  // quests.
  if (stored->empty()) {
    for (int id : first_accepted_) Take(state.accepted, id);
    for (int id : first_acceptable_) Take(state.acceptable, id);
    std::vector<StoredQuest> first;
    for (const TaskInfo& quest : state.accepted) first.push_back(Stored(quest, QuestHold::Taken));
    for (const TaskInfo& quest : state.acceptable) first.push_back(Stored(quest, QuestHold::Offered));
    // If they cannot be saved, the state is cleared, so that memory does not show quests the store
    // lacks.
    if (!first.empty() && !Save(role_id, first)) state = {};
    return;
  }
  for (const StoredQuest& quest : *stored) {
    const auto known = quests_.find(quest.task_id);
    if (known == quests_.end()) {
      ErrorLog("quests: role", role_id, "holds quest", quest.task_id, "that the fixture does not have");
      continue;
    }
    // Title, targets and rewards come from the fixture; the store adds only the hold, the progress
    // and the day.
    TaskInfo info = known->second.info;
    if (quest.hold == QuestHold::Offered) {
      state.acceptable.push_back(std::move(info));
      continue;
    }
    if (quest.hold == QuestHold::HandedIn && IsDaily(info))
      state.daily_handed_in[quest.task_id] = KeptServerDay(quest.day);
    if (quest.hold != QuestHold::Taken) continue;
    // Runs to the shorter of the two lists: with three targets and two stored values, the third
    // target keeps the fixture's state.
    for (size_t index = 0; index < info.targets.size() && index < quest.progress.size(); ++index)
      info.targets[index].cur_value = std::clamp(quest.progress[index], 0, 0xFFFF);
    state.accepted.push_back(std::move(info));
  }
}

// Progress is written for a taken quest only. The day is left for Finish to set.
StoredQuest QuestRules::Stored(const TaskInfo& quest, QuestHold hold) {
  StoredQuest stored{.task_id = quest.task_id, .hold = hold};
  if (hold == QuestHold::Taken)
    for (const TaskTarget& target : quest.targets) stored.progress.push_back(target.cur_value);
  return stored;
}

bool QuestRules::Save(uint32_t role_id, const std::vector<StoredQuest>& quests) {
  if (store_.Save(role_id, quests)) return true;
  ErrorLog("quests: the store cannot take the quests of role", role_id);
  return false;
}

// The pointer is good only until the list grows or loses an entry.
TaskInfo* QuestRules::Find(std::vector<TaskInfo>& list, int task_id) {
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const TaskInfo& quest) { return quest.task_id == task_id; });
  return found != list.end() ? &*found : nullptr;
}

// Fills a list in memory, taken or offered, and skips an id that the fixture does not have. Load
// saves the result.
void QuestRules::Take(std::vector<TaskInfo>& list, int task_id) {
  const auto quest = quests_.find(task_id);
  if (quest != quests_.end()) list.push_back(quest->second.info);
}

// Puts a quest in the taken list and sends it, without saving: the caller must have stored it as
// taken. An older entry with the same id is removed first, so `info` must not refer to an entry of
// that list.
void QuestRules::Hold(Session& session, const TaskInfo& info) {
  RoleQuests& state = Changing(session.role_id);
  std::erase_if(state.accepted, [&](const TaskInfo& quest) { return quest.task_id == info.task_id; });
  state.accepted.push_back(info);
  session.Send(SCAddTask{.task_info = info});
  // After SCAddTask, so that the client knows the quest before progress for it arrives.
  CountLevel(session);
}

}  // namespace ostrel::testserver::quests
