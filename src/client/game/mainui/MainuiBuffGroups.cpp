/*
 * Sorts a buff list into groups in one pass, through a table from group number to slot, and
 * answers two questions about such a list without building groups.
 */
#include "client/game/mainui/MainuiBuffGroups.h"

#include <algorithm>
#include <bitset>
#include <limits>

namespace ostrel {
namespace {

constexpr size_t GROUP_NUMBERS = std::numeric_limits<decltype(BuffEntry::buff_group)>::max() + 1;

}  // namespace

// The groups hold pointers into buff_list, so their entries are valid only while that list lives
// unchanged. Buff groups 7, 3, 7 give slot 0 with two entries and slot 1 with one.
void MainuiBuffGroups::Regroup(const std::vector<BuffEntry>& buff_list) {
  std::array<int16_t, GROUP_NUMBERS> index_of;
  index_of.fill(-1);
  for (int i = 0; i < group_count_; ++i) groups_[static_cast<size_t>(i)].entries.clear();
  group_count_ = 0;
  for (const BuffEntry& entry : buff_list) {
    // A reference, so the slot given below is written back to the table and later entries of the
    // same group find it.
    int16_t& index = index_of[entry.buff_group];
    if (index < 0) {
      index = static_cast<int16_t>(group_count_++);
      if (groups_.size() < static_cast<size_t>(group_count_)) groups_.emplace_back();
      groups_[static_cast<size_t>(index)].buff_group = entry.buff_group;
    }
    groups_[static_cast<size_t>(index)].entries.push_back(&entry);
  }
  for (size_t i = static_cast<size_t>(group_count_); i < groups_.size(); ++i) groups_[i].entries.clear();
}

// A repeated group sets the same bit again, so 7, 3, 7 counts as 2.
int MainuiBuffGroups::CountGroups(const std::vector<BuffEntry>& buff_list) {
  std::bitset<GROUP_NUMBERS> seen;
  for (const BuffEntry& entry : buff_list) seen.set(entry.buff_group);
  return static_cast<int>(seen.count());
}

bool MainuiBuffGroups::HasNewbieProtection(const std::vector<BuffEntry>& buff_list) {
  return std::any_of(buff_list.begin(), buff_list.end(),
                     [](const BuffEntry& entry) { return entry.buff_type == NEWBIE_PROTECTION_TYPE; });
}

}  // namespace ostrel
