/*
 * Turns reminder evaluations into stored counts, group sums and change events. DoRemind runs the
 * registered function, stores the count and, if it is new, fires the event and has UpdateGroups
 * shift each group's sum by the difference. Automatic reminders take the same path from Update,
 * which starts running START_DELAY after the main role's data has arrived.
 */
#include "client/manager/RemindManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/manager/ViewManager.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

constexpr double START_DELAY = 1;
constexpr double TICK_SECONDS = 1;

int CountOf(const std::map<std::string, int, std::less<>>& counts, std::string_view name) {
  const auto found = counts.find(name);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

// Being a Slot, it can back the Subscription that RegisterCheckRemind answers; DoRemind skips it
// once it is no longer active.
struct RemindManager::Registration : Slot {
  CountFunc func;
  bool is_auto = false;
  double time = 0;
  double do_time = 0;  // Ticks to wait before the next automatic evaluation.
};

RemindManager::RemindManager(RemindTables tables)
    : Singleton(this, "RemindManager", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      limits_(std::move(tables.limits)) {
  // Turns the table round, from the members of a group to the groups of a member, so that a
  // changed reminder finds its sums directly.
  for (const auto& [group, members] : tables.groups) {
    for (const std::string& member : members) memberships_[member].push_back({group});
  }
  main_role_event_ = GlobalEventSystem->Bind(LoginEventType::RECV_MAIN_ROLE_INFO,
                                             [this](const auto&...) { OnRecvMainRoleInfo(); });
}

Subscription RemindManager::RegisterCheckRemind(CountFunc func, std::string_view remind_name, bool auto_do,
                                                double time) {
  const auto registration = std::make_shared<Registration>(Slot{}, std::move(func), auto_do, time, time);
  // Nothing here erases an entry, so the key strings and the iteration in Update stay valid while
  // count functions register anew.
  check_fun_remind_t_[std::string(remind_name)] = registration;
  return Subscription(registration);
}

void RemindManager::DoRemind(std::string_view remind_name) {
  const auto found = check_fun_remind_t_.find(remind_name);
  if (found == check_fun_remind_t_.end()) return;
  // The count function may register anew, and handlers may free the caller's text; the key lasts.
  const std::shared_ptr<Registration> registration = found->second;
  const std::string& name = found->first;
  if (!registration->active || !registration->func) return;

  const int count = IsLocked(name) ? 0 : registration->func(name);
  const auto [stored, is_first] = remind_list_.try_emplace(name, count);
  // The first evaluation is announced even when it counts 0; later ones are announced when the
  // count differs from the stored one.
  if (!is_first && std::exchange(stored->second, count) == count) return;

  // The count is stored before the event, so handlers read the new value from GetRemind. The group
  // sums follow after it.
  GlobalEventSystem->Fire(OtherEventType::REMIND_CAHANGE, name, count);
  UpdateGroups(name);
}

int RemindManager::GetRemind(std::string_view remind_name) const {
  return CountOf(remind_list_, remind_name);
}

int RemindManager::GetRemindGroup(std::string_view group_name) const {
  return CountOf(remindgroup_list_, group_name);
}

void RemindManager::Update(double now_time, double) {
  if (auo_remind_time_ && now_time - *auo_remind_time_ < TICK_SECONDS) return;
  for (const auto& [name, registration] : check_fun_remind_t_) {
    if (!registration->is_auto) continue;
    // The first tick evaluates every automatic reminder. With a time of 2.5, do_time then goes to
    // 1.5, 0.5 and -0.5 on the next three ticks, and the fourth evaluates again.
    if (!auo_remind_time_ || registration->do_time <= 0) {
      registration->do_time = registration->time;
      DoRemind(name);
    } else {
      registration->do_time -= 1;
    }
  }
  // Set after the loop, because an empty value is what marks the first tick for all the reminders
  // in it.
  auo_remind_time_ = now_time;
}

void RemindManager::OnRecvMainRoleInfo() {
  if (start_timer_.IsActive()) return;
  start_timer_ =
      GlobalTimerQuest->AddDelayTimer([this] { Runner::Instance->AddRunObj(this, RUN_LEVEL); }, START_DELAY);
}

bool RemindManager::IsLocked(std::string_view remind_name) const {
  // A reminder without a limit counts as unlocked, and so does every reminder while there is no
  // ViewManager.
  const auto limit = limits_.find(remind_name);
  return limit != limits_.end() && ViewManager::Instance != nullptr &&
         !ViewManager::Instance->CanShowUi(limit->second.view, limit->second.index);
}

void RemindManager::UpdateGroups(std::string_view remind_name) {
  const auto found = memberships_.find(remind_name);
  if (found == memberships_.end()) return;
  for (Membership& membership : found->second) {
    // Read for each group: a handler may have evaluated the reminder again meanwhile.
    const int count = GetRemind(remind_name);
    int& sum = remindgroup_list_[membership.group];
    // Counts may come straight from the server.
    const int64_t wide_sum = int64_t{sum} - std::exchange(membership.count, count) + count;
    // The reminder's former share is replaced by its new one: a sum of 7 with a share going from 2
    // to 5 becomes 10. The 64-bit step keeps extreme counts from overflowing before the clamp.
    sum = static_cast<int>(std::clamp<int64_t>(wide_sum, INT_MIN, INT_MAX));
    GlobalEventSystem->Fire(OtherEventType::REMINDGROUP_CAHANGE, membership.group, int{sum});
  }
}

}  // namespace ostrel
