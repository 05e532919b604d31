/*
 * Loads the slot, stone and suit tables from the server config, each on its first use, and turns
 * their JSON into rows. The accessors all go through LoadOnce, which fills an optional member once
 * and then returns the kept rows. The row lookups and the pointers they return rest on those kept
 * tables.
 */
#include "client/game/role/EquipPlusTables.h"

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int FIRST_STRENGTH_TOTAL = 60;
constexpr int STRENGTH_TIER_STEP = 30;
constexpr int LAST_ROW_TOTAL = 480;

std::vector<AttrBonus> ReadAttrs(const Json& list) {
  return ReadRows(list, [](const Json& cell) {
    return AttrBonus{.type = cell["type"].AsInt(), .value = cell["value"].AsDouble()};
  });
}

Json LoadTable(std::string_view path) {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(path) : Json();
}

// The rows under `member`, and under `inner` within it when given.
template <class T, class Read>
const T& LoadOnce(std::optional<T>& slot, std::string_view path, std::string_view member, Read read,
                  std::string_view inner = {}) {
  // The slot is filled even when the table is missing, so a failed load is logged once and not
  // tried again. ConfigManager must therefore be ready before the first access.
  if (!slot) {
    Json rows = LoadTable(path)[member];
    if (!inner.empty()) rows = rows[inner];
    if (rows.IsNull()) Log("[EquipPlusTables] no table", path);
    slot = read(rows);
  }
  return *slot;
}

}  // namespace

std::vector<PlusRow> ReadPlusRows(const Json& list) {
  return ReadRows(list, [](const Json& row) {
    return PlusRow{.name = row["name"].AsString(),
                   .level = row["level"].AsInt(),
                   .count = row["count"].AsInt(),
                   .attrs = ReadAttrs(row["attrs"])};
  });
}

std::vector<SuitRow> ReadSuitRows(const Json& list) {
  return ReadRows(list, [](const Json& row) {
    return SuitRow{.suitId = row["suitId"].AsInt(),
                   .suitType = row["suitType"].AsInt(),
                   .items = ReadNumbers(row["items"]),
                   .name = row["name"].AsString(),
                   .attrs = ReadAttrs(row["attrs"])};
  });
}

// All three optionals are filled here, even by empty lists, so LoadOnce finds nothing left to
// load.
EquipPlusTables::EquipPlusTables(EquipPlusTableSet given)
    : slot_plus_(std::move(given.slot_plus)),
      stone_plus_(std::move(given.stone_plus)),
      suits_(std::move(given.suits)) {}

const std::vector<PlusRow>& EquipPlusTables::SlotPlus() const {
  return LoadOnce(slot_plus_, SLOT_PLUS_PATH, "SlotPlusCfg", ReadPlusRows);
}

const std::vector<PlusRow>& EquipPlusTables::StonePlus() const {
  return LoadOnce(stone_plus_, STONE_PLUS_PATH, "StonePlusCfg", ReadPlusRows);
}

const std::vector<SuitRow>& EquipPlusTables::Suits() const {
  return LoadOnce(suits_, SUIT_PATH, "SuitConfig", ReadSuitRows, "Suit");
}

const PlusRow* EquipPlusTables::SlotPlusRow(int tier) const {
  const std::vector<PlusRow>& rows = SlotPlus();
  // Tiers 0 and 1 both give the first row, since positions count from 1.
  const int position = tier == 0 ? 1 : tier;
  if (position < 1 || position > static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(position - 1)];
}

const PlusRow* EquipPlusTables::StonePlusRow(int tier) const {
  const std::vector<PlusRow>& rows = StonePlus();
  if (tier == 0) return rows.empty() ? nullptr : &rows.front();
  // Levels may have gaps: with rows for 3 and 5, tier 4 finds nothing.
  for (const PlusRow& row : rows) {
    if (row.level == tier) return &row;
  }
  return nullptr;
}

int StrengthTierOf(int total) {
  if (total < FIRST_STRENGTH_TOTAL) return 0;
  const int above = total - FIRST_STRENGTH_TOTAL;
  // Rounds up, so a total of 75 (15 above the first) already gives 1. An exact multiple is not
  // rounded and needs the extra one below: 60 gives 0 + 1 and 90 gives 1 + 1.
  const int steps = (above + STRENGTH_TIER_STEP - 1) / STRENGTH_TIER_STEP;
  if (total >= LAST_ROW_TOTAL || above % STRENGTH_TIER_STEP == 0) return steps + 1;
  return steps;
}

}  // namespace ostrel
