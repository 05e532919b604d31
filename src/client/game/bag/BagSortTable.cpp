/*
 * Turns a list of item ids into ranks and sorts records by them. The constructor fills a dense
 * array with one rank per id, where 0 stands for unranked. Rank reads that array, and Sort builds
 * a key for each record from it and returns the records renumbered.
 */
#include "client/game/bag/BagSortTable.h"

#include <algorithm>
#include <tuple>

#include "client/config/ConfigManager.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int ID_COUNT = 65536;

}  // namespace

BagSortTable::BagSortTable() : ranks_(ID_COUNT, 0) {}

BagSortTable::BagSortTable(const Json& table) : BagSortTable() {
  if (!table.IsArray()) {
    if (!table.IsNull()) ErrorLog("[ItemData] the bag sort table is no list");
    return;
  }
  int rank = 0;
  for (const Json& entry : table.Items()) {
    const int item_id = entry.AsInt(-1);
    if (item_id <= 0 || item_id >= ID_COUNT) {
      ErrorLog("[ItemData] the bag sort table names no item:", entry.Dump());
      continue;
    }
    // A repeated id still uses up a place: 500, 300, 500, 200 gives 500 rank 1, 300 rank 2 and 200
    // rank 4. Malformed entries use none.
    ++rank;
    if (ranks_[item_id] == 0) ranks_[item_id] = static_cast<uint16_t>(std::min(rank, ID_COUNT - 1));
  }
}

BagSortTable BagSortTable::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return BagSortTable(ConfigManager::Instance->GetServerConfig("item/BagSortTable"));
}

int BagSortTable::Rank(int item_id) const {
  return item_id > 0 && item_id < ID_COUNT ? ranks_[item_id] : 0;
}

std::map<int, BagSortTable::Record> BagSortTable::Sort(std::vector<Record> records, int first_key) const {
  std::erase(records, nullptr);
  // Ranked records come first by rank; the others by id, then unbound before bound; ties keep their order.
  struct Keyed {
    // False sorts before true, which puts ranked records first. The index makes the keys unique,
    // so a sort that is not stable still keeps ties in order.
    std::tuple<bool, int, int, int, size_t> key;
    Record record;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const int rank = Rank(records[i]->item_id);
    keyed.push_back({{rank == 0, rank, records[i]->item_id, records[i]->is_bind, i}, std::move(records[i])});
  }
  std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::map<int, Record> sorted;
  int index = first_key;
  for (Keyed& entry : keyed) sorted.emplace_hint(sorted.end(), index++, std::move(entry.record));
  return sorted;
}

}  // namespace ostrel
