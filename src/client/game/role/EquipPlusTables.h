#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/role/RoleData.h"

namespace ostrel {

class Json;

// A whole-body bonus row of the gem and strengthen totals: reached at `level` by `count` worn pieces.
struct PlusRow {
  std::string name;  // A key of the server's item language sheet.
  int level = 0;
  int count = 0;
  std::vector<AttrBonus> attrs;
};

// A suit of the suit table: 1 an equipment suit (ids from 1), 2 a link-pal suit (ids from 9).
struct SuitRow {
  int suitId = 0;
  int suitType = 0;
  std::vector<int> items;
  std::string name;
  std::vector<AttrBonus> attrs;
};

inline constexpr int SUIT_TYPE_EQUIP = 1;
inline constexpr int SUIT_TYPE_LINK_PAL = 2;

std::vector<PlusRow> ReadPlusRows(const Json& list);
std::vector<SuitRow> ReadSuitRows(const Json& list);

struct EquipPlusTableSet {
  std::vector<PlusRow> slot_plus;   // Row t is strengthen tier t.
  std::vector<PlusRow> stone_plus;  // Looked up by level.
  std::vector<SuitRow> suits;
};

// The read-only tables of the whole-body tiers, each loaded on first use and kept for the run.
class EquipPlusTables {
 public:
  static constexpr std::string_view SLOT_PLUS_PATH = "Equip/SlotPlusCfg";
  static constexpr std::string_view STONE_PLUS_PATH = "Equip/StonePlusCfg";
  static constexpr std::string_view SUIT_PATH = "Equip/SuitConfig";

  EquipPlusTables() = default;
  explicit EquipPlusTables(EquipPlusTableSet given);  // Reads no file.

  const std::vector<PlusRow>& SlotPlus() const;
  const std::vector<PlusRow>& StonePlus() const;
  const std::vector<SuitRow>& Suits() const;

  // The row a tip shows for a strengthen tier (by position) or a gem tier (by level); the first row for tier
  // 0, none past the table.
  const PlusRow* SlotPlusRow(int tier) const;
  const PlusRow* StonePlusRow(int tier) const;

 private:
  mutable std::optional<std::vector<PlusRow>> slot_plus_;
  mutable std::optional<std::vector<PlusRow>> stone_plus_;
  mutable std::optional<std::vector<SuitRow>> suits_;
};

// The strengthen tier of a total of slot strengthen levels: 0 below 60, then one tier per 30 levels.
int StrengthTierOf(int total);

}  // namespace ostrel
