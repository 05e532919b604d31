#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "protocolcommon/records/SceneRecords.h"

namespace ostrel {

// The main role's buffs as the own head bar shows them: one cell per buff group, groups in the order in which
// their number first appears in the list, entries of a group in list order (whatever their type).
class MainuiBuffGroups {
 public:
  static constexpr int MAX_SHOWN_COUNT = 9;  // The count image has one digit.
  static constexpr int NEWBIE_PROTECTION_TYPE = 93;

  struct Group {
    int buff_group = 0;
    std::vector<const BuffEntry*> entries;
  };

  // Regroups the list; the groups' storage is kept for the next call, so a steady list allocates nothing.
  void Regroup(const std::vector<BuffEntry>& buff_list);
  std::span<const Group> GetGroups() const { return {groups_.data(), static_cast<size_t>(group_count_)}; }
  int GetGroupCount() const { return group_count_; }

  // The number of groups without building them.
  static int CountGroups(const std::vector<BuffEntry>& buff_list);
  // The number on the buff button's count image.
  static int ShownCount(int group_count) {
    return group_count > MAX_SHOWN_COUNT ? MAX_SHOWN_COUNT : group_count;
  }
  static bool HasNewbieProtection(const std::vector<BuffEntry>& buff_list);

 private:
  std::vector<Group> groups_;  // The first group_count_ are in use.
  int group_count_ = 0;
};

}  // namespace ostrel
