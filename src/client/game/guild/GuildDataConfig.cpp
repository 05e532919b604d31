// The GuildConfig lookups of GuildData and the guild bonfire questions.

#include <algorithm>
#include <string>

#include "client/config/ConfigManager.h"
#include "client/game/bag/ItemData.h"
#include "client/game/guild/GuildData.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

constexpr std::string_view GUILD_CONFIG = "guild/GuildConfig";
constexpr std::string_view BONFIRE_TABLE = "guildbonfire_auto";

// Levels are keyed by their decimal text, so level 3 of guildLevel is read at ["guildLevel"]["3"].
// A missing row, or one that is not an object, comes back as null, which lets callers chain a
// field lookup without checking first.
Json Row(std::string_view part, int level) {
  const Json row = GuildData::GetGuildCfg()[part][std::to_string(level)];
  return row.IsObject() ? row : Json();
}

// (required level, required circle) from the use conditions, 0 for one missing.
std::pair<int, int> RequiredLevel(const ItemConfigRecord& config) {
  std::pair<int, int> level{0, 0};
  // A later condition of the same kind replaces an earlier one: two level conditions of 50 and
  // then 60 leave 60.
  for (const ItemCondition& condition : config.conds) {
    if (condition.cond == UseCondition::ucLevel) level.first = condition.value;
    if (condition.cond == UseCondition::ucMinCircle) level.second = condition.value;
  }
  return level;
}

// The first row of `rows` for the item's circle whose level band (upper bound first) holds its level and,
// when `needs_value`, that has a value for its type; that value, or 0.
int DepotValue(std::string_view rows, const ItemConfigRecord* config, bool needs_value) {
  if (config == nullptr) return 0;
  const auto [level, circle] = RequiredLevel(*config);
  const std::string type = std::to_string(config->type);
  for (const Json& row : GuildData::GetGuildCfg()["guildDepot"][rows].Items()) {
    const Json band = row["itemLevel"];
    if (!row["itemCircle"].IsNumber() || !band.At(0).IsNumber() || !band.At(1).IsNumber()) continue;
    // Both ends of the band are inclusive. With a band of [80, 60], levels 60, 70 and 80 pass and
    // 59 and 81 do not; the circle has to be equal.
    if (row["itemCircle"].AsInt() != circle || band.At(0).AsInt() < level || band.At(1).AsInt() > level)
      continue;
    const Json value = row["addGX"][type];
    // A donation lookup passes over a matching row without a number for this type and may still
    // find one further down. A cost lookup stops at the first matching row, whatever that row
    // holds.
    if (needs_value && !value.IsNumber()) continue;
    return value.AsInt();
  }
  return 0;
}

}  // namespace

Json GuildData::GetGuildCfg() {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(GUILD_CONFIG) : Json();
}

std::optional<Json> GuildData::GetGuildLevelCfgBylevel(int level) {
  Json row = Row("guildLevel", level);
  // Gives callers an empty optional for an unknown level instead of a null row they could mistake
  // for data.
  if (row.IsNull()) return std::nullopt;
  return row;
}

int GuildData::GetGuildUpgradeCoin(int level) {
  return Row("guildUpgrade", level)["needGuildCoin"].AsInt();
}

int GuildData::GetGuildLeaveCD() {
  return GetGuildCfg()["global"]["leftTimeLimit"].AsInt();
}

int GuildData::GetGuildNextLevelNeedExp() const {
  return Row("guildLevel", guild_info_.cur_guild_level)["needExp"].AsInt();
}

Json GuildData::GetGuildFlagCfg(std::optional<int> level) {
  const Json rows = GetGuildCfg()["GuildFlagBufs"];
  const std::optional<int> row = GetGuildFlagRow(level, static_cast<int>(rows.Size()));
  // The row number from GetGuildFlagRow counts from 1 and the array from 0, so row 1 reads element
  // 0; no row gives null.
  return row ? rows.At(static_cast<size_t>(*row - 1)) : Json();
}

int GuildData::GetDonateEquipValue(const ItemConfigRecord* config) {
  return DepotValue("itemIputIn", config, true);
}

int GuildData::GetDonateEquipCost(const ItemConfigRecord* config) {
  return DepotValue("itemGetOut", config, false);
}

// Rebuilds the shared member list and returns a reference to it, so the next call empties what an
// earlier caller still holds. Copy the records to keep them.
const std::vector<ItemRecord>& GuildData::GetDonateEquipList() {
  guild_bag_list_.clear();
  if (ItemData::Instance == nullptr) return guild_bag_list_;
  for (const auto& [index, record] : ItemData::Instance->GetBagItemDataList()) {
    if (!record) continue;
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(record->item_id);
    if (config == nullptr) break;
    // Bound items are left out, and so are items for which no guildDepot row gives a positive
    // value.
    if (record->is_bind != 1 && GetDonateEquipValue(config) > 0) guild_bag_list_.push_back(*record);
  }
  return guild_bag_list_;
}

Json GuildData::GetBonfireOtherCfg() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json row = ConfigManager::Instance->GetAutoConfig(BONFIRE_TABLE)["other_cfg"].At(0);
  return row.IsObject() ? row : Json();
}

bool GuildData::IsGatherBonfire(int gather_id) {
  const Json id = GetBonfireOtherCfg()["gathar_id"];
  // The number check comes first so that a missing id cannot match a gather id of 0.
  return id.IsNumber() && id.AsInt() == gather_id;
}

}  // namespace ostrel
