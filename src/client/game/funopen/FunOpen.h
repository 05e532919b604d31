#pragma once

// The function-unlock rules: whether a window, or one of its tabs, may be shown and opened, by the role's
// level, the server's open day and the role's reincarnation circle, and then by a switch the feature itself
// keeps. The check is registered with the window registry, which asks it for every opening, every main-screen
// icon, every locked tab and every reminder with a visibility limit. A level change re-applies the locked
// tabs and the icon bar at once and fires a few unlock reminders once per run.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/config/Exports.h"
#include "client/game/common/BaseController.h"
#include "client/manager/ViewManager.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct RoleAttrChange;

class FunOpen : public BaseController {
 public:
  // A feature's own say over its window, asked once the rows allow it.
  using Switch = std::function<FunOpenAnswer()>;

  // Without rows the table funopen_auto is read. The check is registered with the registry, when there is
  // one.
  explicit FunOpen(std::optional<std::vector<FunOpenRow>> rows = std::nullopt);
  ~FunOpen() override;

  // `is_open` is true when the window is about to be opened, false when it is only asked whether it shows.
  FunOpenAnswer CheckFunOpen(std::string_view view_name, std::optional<int> index, bool is_open) const;

  // Replaces the switch of a window; an empty one leaves the window to its rows.
  void SetSwitch(std::string_view view_name, Switch view_switch);

  // The windows whose unlock reminders have fired in this run.
  const std::set<std::string, std::less<>>& RemindCache() const { return remind_cache_; }

 private:
  struct Rule {
    FunOpenRow row;
    std::optional<int> tab;  // The tab a Tab row governs; none for a Modular row or an unknown tab name.
  };
  struct Entry {
    std::vector<Rule> rules;
    Switch view_switch;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  static std::optional<FunOpenAnswer> Refusal(const FunOpenRow& row, int level, int circle, int open_day,
                                              bool is_open);
  void SetDefaultSwitches();
  void OnRoleChange(const RoleAttrChange& change);
  void FireUnlockReminds(const std::string& view_name);

  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  std::set<std::string, std::less<>> remind_cache_;
  Subscription check_;
  Subscription role_observer_;
};

}  // namespace ostrel
