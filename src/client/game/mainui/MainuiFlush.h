#pragma once

// The refreshes that other features ask of the main screen. Inside the client they are typed: a key and its
// payload. Only at the window registry's boundary (ViewManager::FlushView of ViewName::MainUi) do they become
// the key texts and named values that every window takes.

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "client/gameui/AnyValue.h"
#include "client/gameui/FlushParams.h"

namespace ostrel::MainuiFlush {

// A tracker guide slot shows its record, or its default without one.
struct GuideLeft {
  AnyValue record;
};
struct GuideRight {
  AnyValue record;
};
struct GuideBottom {
  AnyValue record;
};
// Fills the guide slots named in a table from slot key to guide record.
struct TaskOtherData {
  AnyValue table;
};
// All three guide slots back to their defaults; wins over TaskOtherData of the same refresh.
struct ClearTaskOtherData {};
// The top-right block recomputes the role's map area.
struct SmallpartsArea {};
struct ActSkillbarAutoFightEffect {};
struct CancelSkillbarAutoFightEffect {};
// The icon bar lays its icons out again.
struct IconPos {};
// True folds the icon bar away; false unfolds it unless the player folded it.
struct PassiveChangeIconbar {
  bool is_show = false;
};
struct SkillbarVisible {
  bool visible = true;
};
// Seconds of revive-ring cooldown left.
struct ReliveRingCd {
  int cd_time = 0;
};

using Request = std::variant<GuideLeft, GuideRight, GuideBottom, TaskOtherData, ClearTaskOtherData,
                             SmallpartsArea, ActSkillbarAutoFightEffect, CancelSkillbarAutoFightEffect,
                             IconPos, PassiveChangeIconbar, SkillbarVisible, ReliveRingCd>;

// The key text of a request, as senders outside the client's types give it.
std::string_view KeyOf(const Request& request);

// Asks the main screen for a refresh through the window registry.
void Send(const Request& request);

// What one refresh pass gathered, as requests: one per known key, with the latest values. Unknown keys, and
// TaskOtherData while ClearTaskOtherData is pending, are left out. A value of the wrong type counts as none.
std::vector<Request> Parse(const FlushParams& params);

}  // namespace ostrel::MainuiFlush
