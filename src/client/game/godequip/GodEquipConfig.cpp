/*
 * Turns the god-equipment JSON table into typed rows that the rest of the feature looks up by slot
 * and level. Load fetches the table and hands it to Read, which fills one GodEquipConfig section
 * by section through the shared row readers. ReadCost and CompositeSuits work on rows already
 * read: the first folds a consume list into four numbers, the second reshapes the compose sets for
 * the equipment page.
 */
#include "client/game/godequip/GodEquipConfig.h"

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"
#include "client/game/equipment/EquipmentConsts.h"
#include "client/game/wraithstone/WraithstoneConfig.h"
#include "protocolcommon/AwardType.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// Reads a two-level table, slot then level, and lets `read` turn each innermost value into a Row.
// A slot without levels gets no entry, so lookups must treat a missing slot like a missing level.
template <class Row, class Read>
std::map<int, std::map<int, Row>> BySlotAndLevel(const Json& table, Read read) {
  std::map<int, std::map<int, Row>> rows;
  for (const auto& [slot, levels] : NumberedRows(table)) {
    for (const auto& [level, row] : NumberedRows(levels)) rows[slot][level] = read(row);
  }
  return rows;
}

}  // namespace

// Copies the sets in table order, so the result stays valid without this config.
SuitList GodEquipConfig::CompositeSuits() const {
  SuitList suits;
  for (const ComposeSet& set : Composite) {
    ComposeSuit& suit = suits.emplace_back(ComposeSuit{.suitIndex = set.suitIndex, .title = set.title});
    for (const ComposeItem& item : set.items) {
      suit.items.push_back({.posIndex = item.posIndex, .awards = item.awards, .consume = item.consumes});
    }
  }
  return suits;
}

// A later record overwrites an earlier one of the same kind; nothing is summed. Bound money with
// count 500 followed by an item with count 3 gives coins 500, item_count 3 and, without needYb,
// ingots 0.
GodEquipConfig::Cost GodEquipConfig::ReadCost(const ItemEntries& records) {
  Cost cost;
  for (const ItemEntry& record : records) {
    if (record.type == tagAwardType::qatBindMoney) {
      cost.coins = record.count;
    } else {
      cost.item_id = record.id;
      cost.item_count = record.count;
      cost.ingots = record.needYb.value_or(0);
    }
  }
  return cost;
}

GodEquipConfig GodEquipConfig::Read(const Json& table) {
  GodEquipConfig config;
  config.GodEquipNumber = table["GodEquipNumber"].AsInt();
  for (const auto& [slot, name] : NumberedRows(table["GodEquiPosName"]))
    config.GodEquiPosName[slot] = name.AsString();
  for (const auto& [slot, position] : NumberedRows(table["GodEquipIndexCorrespondPos"])) {
    config.GodEquipIndexCorrespondPos[slot] = position.AsInt();
  }
  int position = 1;
  for (const Json& set : table["Composite"].Items()) {
    ComposeSet& read = config.Composite.emplace_back(
        ComposeSet{.title = ScriptTitle(set["title"].AsString()), .suitIndex = set["suitIndex"].AsInt()});
    // Sets are expected to be numbered 1, 2, 3 in table order. With indexes 1 and 3 the second is
    // logged, as 2 was due, but it is still kept.
    if (read.suitIndex != position++)
      ErrorLog("[GodEquipConfig] compose set", read.suitIndex, "is out of place");
    for (const Json& item : set["items"].Items()) {
      read.items.push_back({.consumes = ReadItemEntries(item["consumes"]),
                            .awards = ReadItemEntries(item["awards"]),
                            .posIndex = item["posIndex"].AsInt()});
    }
  }
  const Json strong = table["GodEquipPosStrongConfig"];
  config.GodEquipPosStrongConsumes = BySlotAndLevel<ItemEntries>(
      strong["GodEquipPosStrongConsumes"], [](const Json& row) { return ReadItemEntries(row); });
  config.GodEquipPosStrongAttrCfg = BySlotAndLevel<std::vector<AttrEntry>>(
      strong["GodEquipPosStrongAttrCfg"], [](const Json& row) { return ReadAttrList(row); });
  for (const Json& row : strong["GodEquiPosStrongSuitAttrCfg"].Items()) {
    config.GodEquiPosStrongSuitAttrCfg.push_back(
        {.strengLv = row["strengLv"].AsInt(), .attr = ReadAttrList(row["attr"])});
  }
  const Json advanced = table["GodEquipAdvancedConfig"];
  // Kept apart from the rows so that a missing section can be told from one with no rows.
  config.has_advanced_config = advanced.IsObject();
  config.GodEquipPosAdvancedConsumeAndAward =
      BySlotAndLevel<AdvanceRow>(advanced["GodEquipPosAdvancedConsumeAndAward"], [](const Json& row) {
        AdvanceRow read{.consumes = ReadItemEntries(row["consumes"])};
        // The awards here are a single object, so it is wrapped in an array for the list reader.
        // The IsObject test below leaves `awards` unset when the member is absent or has another
        // shape.
        const ItemEntries awards = ReadItemEntries(Json::Array({row["awards"]}));
        if (row["awards"].IsObject() && !awards.empty()) read.awards = awards.front();
        return read;
      });
  for (const Json& row : advanced["GodEquiPosAdvancedSuitAttrCfg"].Items()) {
    config.GodEquiPosAdvancedSuitAttrCfg.push_back(
        {.suitLv = row["suitLv"].AsInt(), .attr = ReadAttrList(row["attr"])});
  }
  return config;
}

// Without a ConfigManager the result is an empty config, in which every lookup finds nothing.
GodEquipConfig GodEquipConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerConfig(PATH));
}

}  // namespace ostrel
