/*
 * Translates between typed requests and the key texts and named values of the window registry.
 * Send turns one request into its key and values and passes them to the main screen's window;
 * Parse does the reverse for the gathered parameters. Both directions rest on the index of the
 * alternative in Request, which also selects the key text, so a new alternative needs its key at
 * the same position and its payload handled in both Read and ValuesOf.
 */
#include "client/game/mainui/MainuiFlush.h"

#include <array>
#include <utility>

#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"

namespace ostrel::MainuiFlush {
namespace {

// Reading and writing share these fields, which keeps the value names of both directions the same.
constexpr FlushField<AnyValue> DATA{"data"};
constexpr FlushField<bool> IS_SHOW{"is_show"};
constexpr FlushField<bool> VISIBLE{"visible"};
constexpr FlushField<int> CD_TIME{"cd_time"};

// The key texts, in the order of the alternatives of Request.
constexpr std::array<std::string_view, std::variant_size_v<Request>> KEYS{
    "other_task_guide_left",
    "other_task_guide_right",
    "other_task_guide_bottom",
    "task_other_data",
    "clear_task_other_data",
    "smallparts_area",
    "act_skillbar_auto_fight_effect",
    "cancel_skillbar_auto_fight_effect",
    "icon_pos",
    "passive_change_iconbar",
    "skillbar_visible",
    "nReliveRingCd",
};

// A value that is not found gives the fallback, so a bare key still makes a complete request.
template <class T>
T ValueOr(const FlushValues& values, const FlushField<T>& field, T fallback) {
  const T* found = values.Find(field);
  return found != nullptr ? *found : fallback;
}

AnyValue RecordOf(const FlushValues& values) {
  return ValueOr(values, DATA, AnyValue());
}

// The request of the alternative at `index`, read from the values given under its key.
template <size_t index>
Request Read(const FlushValues& values) {
  using T = std::variant_alternative_t<index, Request>;
  if constexpr (std::is_same_v<T, GuideLeft> || std::is_same_v<T, GuideRight> ||
                std::is_same_v<T, GuideBottom>) {
    return T{RecordOf(values)};
  } else if constexpr (std::is_same_v<T, TaskOtherData>) {
    return T{RecordOf(values)};
  } else if constexpr (std::is_same_v<T, PassiveChangeIconbar>) {
    return T{ValueOr(values, IS_SHOW, false)};
  } else if constexpr (std::is_same_v<T, SkillbarVisible>) {
    // Without a value the skill bar counts as visible, matching the default of the struct, while
    // PassiveChangeIconbar falls back to false.
    return T{ValueOr(values, VISIBLE, true)};
  } else if constexpr (std::is_same_v<T, ReliveRingCd>) {
    return T{ValueOr(values, CD_TIME, 0)};
  } else {
    return T{};
  }
}

// The fold visits the keys in the order of Request, not in the order of their arrival, and adds at
// most one request per key.
template <size_t... index>
void ReadAll(const FlushParams& params, std::vector<Request>& out, std::index_sequence<index...>) {
  ((params.Has(KEYS[index]) ? out.push_back(Read<index>(params[KEYS[index]])) : void()), ...);
}

FlushValues ValuesOf(const Request& request) {
  return std::visit(
      [](const auto& value) -> FlushValues {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, GuideLeft> || std::is_same_v<T, GuideRight> ||
                      std::is_same_v<T, GuideBottom>) {
          // An empty record is left out entirely; Read then finds no data and restores an empty
          // record.
          return value.record ? FlushValues{DATA(value.record)} : FlushValues{};
        } else if constexpr (std::is_same_v<T, TaskOtherData>) {
          return FlushValues{DATA(value.table)};
        } else if constexpr (std::is_same_v<T, PassiveChangeIconbar>) {
          return FlushValues{IS_SHOW(value.is_show)};
        } else if constexpr (std::is_same_v<T, SkillbarVisible>) {
          return FlushValues{VISIBLE(value.visible)};
        } else if constexpr (std::is_same_v<T, ReliveRingCd>) {
          return FlushValues{CD_TIME(value.cd_time)};
        } else {
          return FlushValues{};
        }
      },
      request);
}

}  // namespace

std::string_view KeyOf(const Request& request) {
  // GuideLeft is alternative 0 and gives "other_task_guide_left"; ReliveRingCd is alternative 11
  // and gives "nReliveRingCd".
  return KEYS[request.index()];
}

void Send(const Request& request) {
  if (ViewManager::Instance == nullptr) return;
  ViewManager::Instance->FlushView(ViewName::MainUi, 0, KeyOf(request), ValuesOf(request));
}

std::vector<Request> Parse(const FlushParams& params) {
  std::vector<Request> requests;
  ReadAll(params, requests, std::make_index_sequence<std::variant_size_v<Request>>());
  // Clearing beats filling, whichever came first: with both keys pending, the clear request stays
  // and the table is dropped.
  if (params.Has(KEYS[Request(ClearTaskOtherData{}).index()])) {
    std::erase_if(requests, [](const Request& request) { return std::holds_alternative<TaskOtherData>(request); });
  }
  return requests;
}

}  // namespace ostrel::MainuiFlush
