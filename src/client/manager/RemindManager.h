#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/manager/RemindTables.h"
#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The red dots. A feature registers how a reminder is counted and calls DoRemind when its data changes; the
// manager keeps the counts and the sums of their groups, and announces changes with REMIND_CAHANGE and
// REMINDGROUP_CAHANGE.
class RemindManager : public Singleton<RemindManager>, public RunObject {
 public:
  // Answers how many things there are to do; 0 means no dot.
  using CountFunc = std::function<int(std::string_view remind_name)>;

  static constexpr int RUN_LEVEL = 4;
  static constexpr double DEFAULT_PERIOD = 5;

  explicit RemindManager(RemindTables tables = LoadRemindTables());

  // Replaces an earlier registration of the name and keeps its count; holds for as long as the answer lives.
  // With `auto_do` the reminder is also evaluated every ceil(time) + 1 ticks of about a second.
  Subscription RegisterCheckRemind(CountFunc func, std::string_view remind_name, bool auto_do = false,
                                   double time = DEFAULT_PERIOD);

  // Evaluates a registered reminder now. It counts 0 while the window that limits it is locked.
  void DoRemind(std::string_view remind_name);

  // The last count or sum; 0 before the first evaluation.
  int GetRemind(std::string_view remind_name) const;
  int GetRemindGroup(std::string_view group_name) const;

  void Update(double now_time, double elapse_time) override;

 private:
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  struct Registration;

  struct Membership {
    std::string group;
    int count = 0;  // What the reminder has added to the group's sum.
  };

  void OnRecvMainRoleInfo();
  bool IsLocked(std::string_view remind_name) const;
  void UpdateGroups(std::string_view remind_name);

  ByName<RemindLimit> limits_;
  ByName<std::vector<Membership>> memberships_;  // By reminder.
  ByName<int> remind_list_;
  ByName<int> remindgroup_list_;
  ByName<std::shared_ptr<Registration>> check_fun_remind_t_;
  std::optional<double> auo_remind_time_;  // The last automatic tick.
  Subscription main_role_event_;
  Subscription start_timer_;
};

}  // namespace ostrel
