/*
 * Tells whether a text is a window key, by exact comparison: ReCharge and Recharge are two
 * different keys.
 */
#include "client/game/common/ViewName.h"

#include <algorithm>

namespace ostrel::ViewName {

bool Contains(std::string_view name) {
#define OSTREL_LIST_VIEW_NAME(name) name,
  static constexpr std::string_view ALL[] = {OSTREL_VIEW_NAMES(OSTREL_LIST_VIEW_NAME)};
#undef OSTREL_LIST_VIEW_NAME
  return std::ranges::find(ALL, name) != std::end(ALL);
}

}  // namespace ostrel::ViewName
