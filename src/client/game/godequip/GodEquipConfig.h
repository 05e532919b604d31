#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "client/game/equipment/EquipTables.h"

namespace ostrel {

class Json;

// The god-equipment table, read once into typed rows. Slots count 1..8; levels count from 1. A missing table
// reads as empty; a member of the wrong shape reads as absent, with an error logged.
struct GodEquipConfig {
  static constexpr std::string_view PATH = "GodEquip/GodEquipConfig";

  // A compose row: its consumes, its awards (the first is the product) and the god slot it makes.
  struct ComposeItem {
    ItemEntries consumes;
    ItemEntries awards;
    int posIndex = 0;
  };
  struct ComposeSet {
    std::string title;  // A key of the server's language sheet.
    int suitIndex = 0;
    std::vector<ComposeItem> items;
  };
  struct StrengSuitRow {
    int strengLv = 0;
    std::vector<AttrEntry> attr;
  };
  struct AdvanceRow {
    ItemEntries consumes;
    std::optional<ItemEntry> awards;  // Its id is the item that the piece is at that level.
  };
  struct AdvanceSuitRow {
    int suitLv = 0;
    std::vector<AttrEntry> attr;
  };
  // A cost level as four numbers: the material and its count, its ingots and the coins; 0 for what is
  // missing.
  struct Cost {
    int item_id = 0;
    int item_count = 0;
    int ingots = 0;
    int coins = 0;

    bool operator==(const Cost&) const = default;
  };

  int GodEquipNumber = 0;
  std::map<int, std::string> GodEquiPosName;      // By slot.
  std::map<int, int> GodEquipIndexCorrespondPos;  // Slot → worn position.
  std::vector<ComposeSet> Composite;
  std::map<int, std::map<int, ItemEntries>> GodEquipPosStrongConsumes;            // [slot][level]
  std::map<int, std::map<int, std::vector<AttrEntry>>> GodEquipPosStrongAttrCfg;  // [slot][level]
  std::vector<StrengSuitRow> GodEquiPosStrongSuitAttrCfg;                         // Ascending strengLv.
  std::map<int, std::map<int, AdvanceRow>> GodEquipPosAdvancedConsumeAndAward;    // [slot][level]
  std::vector<AdvanceSuitRow> GodEquiPosAdvancedSuitAttrCfg;                      // Ascending suitLv.
  bool has_advanced_config = false;  // Whether the table has GodEquipAdvancedConfig at all.

  // The compose sets as the equipment compose page lists them: each row's consumes as its input.
  SuitList CompositeSuits() const;

  // The cost of a level: coins from bound-money records, the last material record for the rest.
  static Cost ReadCost(const ItemEntries& records);

  static GodEquipConfig Read(const Json& table);
  static GodEquipConfig Load();
};

}  // namespace ostrel
