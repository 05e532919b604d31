#pragma once

// The role's attribute changes as a test reads them. Many rules change attributes (the server's ticks among
// them), so the change a test asked for may come with others before or after it: a test merges the changes
// since it asked, each attribute at its latest value, and reads the attribute it is about.

#include <algorithm>
#include <optional>

#include "protocolcommon/protocol/MainRoleMessages.h"

namespace ostrel::test {

// Puts a later change over the merged ones: its attributes replace those held, the others are added.
inline void MergeAttrChanges(std::optional<SCMainRoleAttrChange>& merged, const SCMainRoleAttrChange& later) {
  if (!merged) {
    merged = later;
    return;
  }
  for (const AttrChange& attr : later.attr_list) {
    const auto held = std::ranges::find(merged->attr_list, attr.index, &AttrChange::index);
    if (held != merged->attr_list.end()) {
      *held = attr;
    } else {
      merged->attr_list.push_back(attr);
    }
  }
}

// The value the merged changes give an attribute; -1 when none changed it.
inline double AttrIn(const std::optional<SCMainRoleAttrChange>& changes, int index) {
  if (!changes) return -1;
  const auto found = std::ranges::find(changes->attr_list, index, &AttrChange::index);
  return found != changes->attr_list.end() ? found->value : -1;
}

}  // namespace ostrel::test
