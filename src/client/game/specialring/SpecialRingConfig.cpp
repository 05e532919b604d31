/*
 * Turns the ring table into three maps, one for each ring type, and answers lookups on them. Load
 * fetches the table and the constructor runs ReadChain once for each key. Types count from 1 but
 * the arrays from 0, so Chain and FirstRingId check the range and subtract one, while Row and Top
 * go through Chain.
 */
#include "client/game/specialring/SpecialRingConfig.h"

#include <string_view>

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// The position fixes the ring type (position 0 is type 1), so the order must match
// specialRingFirstId.
constexpr std::array<std::string_view, SpecialRingConfig::TYPE_COUNT> CHAIN_KEYS{"ReviveRing", "DizzyRing",
                                                                                 "HuTiRing"};

std::map<int, SpecialRingRow> ReadChain(const Json& list, std::string_view key) {
  std::map<int, SpecialRingRow> chain;
  int position = 0;
  for (const Json& cell : list.Items()) {
    // Counts skipped rows too, so a logged number is the row's place in the table, from 1.
    ++position;
    const SpecialRingRow row{.index = cell["index"].AsInt(),
                             .ringId = cell["ringId"].AsInt(),
                             .needLevel = cell["needLevel"].AsInt(),
                             .needCoin = cell["needCoin"].AsInt(),
                             .consumeCount = cell["consumes"]["count"].AsInt(),
                             .nextRingId = cell["nextRingId"].AsInt(-1)};
    if (row.ringId <= 0 || row.index <= 0) {
      ErrorLog(fmt::format("SpecialRingConfig: {} row {} has no ringId or index; left out", key, position));
      continue;
    }
    // The first row of a repeated ring stays; emplace does not overwrite it.
    if (!chain.emplace(row.ringId, row).second) {
      ErrorLog(fmt::format("SpecialRingConfig: {} row {} repeats ring {}; left out", key, position, row.ringId));
    }
  }
  return chain;
}

}  // namespace

SpecialRingConfig::SpecialRingConfig(const Json& table) {
  for (int type = 0; type < TYPE_COUNT; ++type) {
    chains_[type] = ReadChain(table[CHAIN_KEYS[type]], CHAIN_KEYS[type]);
  }
}

SpecialRingConfig SpecialRingConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return SpecialRingConfig(ConfigManager::Instance->GetServerConfig("Equip/SpecialRingConfig"));
}

const std::map<int, SpecialRingRow>* SpecialRingConfig::Chain(int ring_type) const {
  if (ring_type < 1 || ring_type > TYPE_COUNT) return nullptr;
  return &chains_[ring_type - 1];
}

// The result points into the map of this object and must not outlive it.
const SpecialRingRow* SpecialRingConfig::Row(int ring_type, int ring_id) const {
  const auto* chain = Chain(ring_type);
  if (chain == nullptr) return nullptr;
  const auto found = chain->find(ring_id);
  return found == chain->end() ? nullptr : &found->second;
}

std::optional<int> SpecialRingConfig::FirstRingId(int ring_type) {
  if (ring_type < 1 || ring_type > TYPE_COUNT) return std::nullopt;
  return specialRingFirstId[ring_type - 1];
}

const SpecialRingRow* SpecialRingConfig::Top(int ring_type) const {
  const auto* chain = Chain(ring_type);
  if (chain == nullptr) return nullptr;
  const SpecialRingRow* top = nullptr;
  // The map is sorted by ringId, not by step, so the highest index has to be searched for.
  for (const auto& [id, row] : *chain) {
    if (top == nullptr || row.index > top->index) top = &row;
  }
  return top;
}

}  // namespace ostrel
