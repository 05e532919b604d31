/*
 * Works out which ring step comes next, whether the role can pay for it and which rows the list
 * shows. A tab and a profession give a ring type, the type and the worn ring give a row, and its
 * nextRingId leads to the row whose price CountRemind checks. Results are kept by remind name. Row
 * pointers lead into config_ and must not outlive this store.
 */
#include "client/game/specialring/SpecialRingData.h"

#include <algorithm>

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"

namespace ostrel {

SpecialRingData::SpecialRingData(SpecialRingConfig config)
    : Singleton(this, "SpecialRingData"), config_(std::move(config)) {}

std::optional<int> SpecialRingData::ChangeIndexToType(int tab_index, int profession) {
  if (tab_index == TabIndex::special_ring_fuhuo) return 1;
  if (tab_index != TabIndex::special_ring_mabi) return std::nullopt;
  if (profession == 1) return 2;
  if (profession == 2 || profession == 3) return 3;
  return 1;
}

void SpecialRingData::setCurRingIndex(int ring_type, int ring_id) {
  const SpecialRingRow* row = config_.Row(ring_type, ring_id);
  cur_ring_index_ = row != nullptr ? row->index : 0;
}

const SpecialRingRow* SpecialRingData::WornRow(int ring_type, int ring_id) const {
  if (ring_id == 0) return nullptr;
  const SpecialRingRow* row = config_.Row(ring_type, ring_id);
  // Still null when the chain is empty or the type is outside 1 to 3, so callers have to check.
  return row != nullptr ? row : config_.Top(ring_type);
}

const SpecialRingRow* SpecialRingData::NextRow(int ring_type, int ring_id) const {
  if (ring_id == 0) {
    // An empty slot of type 1 starts at ring 1177.
    const std::optional<int> first = SpecialRingConfig::FirstRingId(ring_type);
    return first ? config_.Row(ring_type, *first) : nullptr;
  }
  const SpecialRingRow* worn = WornRow(ring_type, ring_id);
  if (worn == nullptr || worn->nextRingId == -1) return nullptr;
  return config_.Row(ring_type, worn->nextRingId);
}

int SpecialRingData::CountRemind(int ring_type, int ring_id, const RingHoldings& holdings) const {
  const SpecialRingRow* next = NextRow(ring_type, ring_id);
  if (next == nullptr) return 0;
  // Reaching a price exactly is enough: 50 items held against 50 needed passes.
  const bool enough = holdings.level >= next->needLevel && holdings.bind_coin >= next->needCoin &&
                      holdings.material >= next->consumeCount;
  return enough ? 1 : 0;
}

bool SpecialRingData::CanActivation(const RingHoldings& holdings, int profession, int unlock_level) {
  if (holdings.level < unlock_level) return false;
  // In the order of holdings.worn, since one loop index reads both arrays.
  const std::array<std::pair<std::string_view, int>, 2> slots{
      std::pair{RemindName::SpecialRing1, TabIndex::special_ring_fuhuo},
      std::pair{RemindName::SpecialRing2, TabIndex::special_ring_mabi}};
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    const int type = ChangeIndexToType(slots[slot].second, profession).value_or(1);
    SetRemindData(slots[slot].first, CountRemind(type, holdings.worn[slot], holdings));
  }
  return true;
}

bool SpecialRingData::SetRemindData(std::string_view remind_name, int value) {
  const auto found = remind_num_list_.find(remind_name);
  if (found != remind_num_list_.end()) {
    if (found->second == value) return false;
    found->second = value;
    return true;
  }
  // A new name counts as changed only with a value other than 0, because GetRemindNum already
  // answers 0 for a missing name.
  remind_num_list_.emplace(std::string(remind_name), value);
  return value != 0;
}

int SpecialRingData::GetRemindNum(std::string_view remind_name) const {
  const auto found = remind_num_list_.find(remind_name);
  return found == remind_num_list_.end() ? 0 : found->second;
}

std::vector<SpecialRingRow> SpecialRingData::RingListRows(int ring_type, int cur_index) const {
  std::vector<SpecialRingRow> rows;
  const auto* chain = config_.Chain(ring_type);
  if (chain == nullptr) return rows;
  for (const auto& [id, row] : *chain) {
    const int d = cur_index - row.index;
    // Steps of one stage lie at most 4 apart and neighbouring stages at least 996 (1005 to 2001),
    // so 5 tells them apart. With cur_index 2003, rows 1005, 2003 and 3001 are listed, while 2002
    // and 2004 are left out.
    const bool listed = d >= 5 ? row.index % 1000 == 5 : d <= -5 ? row.index % 1000 == 1 : d == 0;
    if (listed) rows.push_back(row);
  }
  // The chain comes sorted by ring id, which need not follow the steps.
  std::sort(rows.begin(), rows.end(),
            [](const SpecialRingRow& a, const SpecialRingRow& b) { return a.index < b.index; });
  return rows;
}

int SpecialRingData::LitStars(int cur_index, int row_index) {
  const int d = cur_index - row_index;
  if (d >= 5) return 5;
  // The last digit is the star: 2003 lights 3.
  if (d == 0) return row_index % 10;
  return 0;
}

}  // namespace ostrel
