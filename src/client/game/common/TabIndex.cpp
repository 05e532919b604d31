/*
 * Looks a page's number up by its exact name, case included, in a table generated from the same
 * list as the constants.
 */
#include "client/game/common/TabIndex.h"

#include <utility>

namespace ostrel::TabIndex {

std::optional<int> Find(std::string_view name) {
#define OSTREL_LIST_TAB_INDEX(name, value) {#name, value},
  static constexpr std::pair<std::string_view, int> ALL[] = {OSTREL_TAB_INDEXES(OSTREL_LIST_TAB_INDEX)};
#undef OSTREL_LIST_TAB_INDEX
  for (const auto& [member, value] : ALL) {
    if (member == name) return value;
  }
  return std::nullopt;
}

}  // namespace ostrel::TabIndex
