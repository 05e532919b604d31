/*
 * Reads the achievement, group, badge and event tables from JSON into plain structures that no
 * longer depend on the configuration manager. Load fetches each table by name, hands the rows to
 * the two Read functions and leaves out what is missing or deleted. Gaps end as default values or
 * absent entries, so later code must look things up by id and not assume a full range.
 */
#include "client/game/achieve/AchieveTables.h"

#include <string>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {

std::optional<AchieveRecord> AchieveRecord::Read(const Json& table) {
  // The table is a list whose first element is the record. Anything but an object there means no
  // record, which Load logs and skips.
  const Json row = table.At(0);
  if (!row.IsObject()) return std::nullopt;
  AchieveRecord record{.id = row["id"].AsInt(),
                       .name = row["name"].AsString(),
                       .groupId = row["groupId"].AsInt(),
                       .showPos = row["showPos"].AsInt(),
                       .isDelete = TableFlag(row["isDelete"]),
                       .event_id = row["conds"].At(0)["eventId"].AsInt(),
                       .count = row["conds"].At(0)["count"].AsInt()};
  for (const Json& award : row["awards"].Items()) {
    record.awards.push_back({.type = award["type"].AsInt(),
                             .id = award["id"].AsInt(),
                             .count = award["count"].AsInt(),
                             .bind = TableFlag(award["bind"])});
  }
  const Json operation = row["operation"];
  if (operation.IsObject())
    record.operation = AchieveOperation{operation["oType"].AsString(), operation["parames"].AsString()};
  return record;
}

BadgeTable BadgeTable::Read(const Json& table) {
  // A missing starToLvl falls back to 5.
  BadgeTable badge{.openLvl = table["openLvl"].AsInt(), .starToLvl = table["starToLvl"].AsInt(5)};
  // Each medal entry is itself a list, and only its first element is read. An icon of -1 marks a
  // level without a picture.
  for (const Json& level : table["medal"].Items())
    badge.medal.push_back({level.At(0)["name"].AsString(), level.At(0)["icon"].AsInt(-1)});
  for (const Json& row : table["leveldetail"].Items()) {
    MedalRow medal_row{.needcoin = row["needcoin"].AsInt64(),
                       .needexp = row["needexp"].AsInt64(),
                       .circle = row["circle"].AsInt(),
                       .level = row["level"].AsInt()};
    for (const Json& line : row["attr"].Items()) {
      // Stays unset without a numeric job, so a bonus for no particular profession differs from
      // one for job 0.
      std::optional<int> job;
      if (line["job"].IsNumber()) job = line["job"].AsInt();
      medal_row.attr.push_back({line["type"].AsInt(), line["value"].AsDouble(), job});
    }
    badge.leveldetail.push_back(std::move(medal_row));
  }
  return badge;
}

AchieveTables AchieveTables::Load(ConfigManager& config) {
  AchieveTables tables;
  // The default of -1 keeps the loop over the ids from running at all.
  tables.max = config.GetServerConfig("achieve/AchieveParam")["max"].AsInt(-1);
  for (const Json& group : config.GetServerConfig("achieve/AchieveGroups").Items())
    tables.group_names.push_back(group["name"].AsString());
  tables.badge = BadgeTable::Read(config.GetServerConfig("achieve/BadgeConfig"));
  for (int id = 0; id <= tables.max; ++id) {
    std::optional<AchieveRecord> record =
        AchieveRecord::Read(config.GetServerConfig("achieve/achieves/achieve" + std::to_string(id)));
    if (!record) {
      // The gap stays in the ids, so a position in records is not an id.
      ErrorLog("[AchieveData] no table of achievement", id);
      continue;
    }
    if (!record->isDelete) tables.records.push_back(std::move(*record));
  }
  const std::vector<Json> events = config.GetServerConfig("achieve/achieves/achieveEvent1").Items();
  // The row's position is the event id: the third row is event 2. A row without a number gets no
  // threshold but still takes up its id.
  for (size_t position = 0; position < events.size(); ++position) {
    const Json first = events[position]["conds"].At(0)["params"].At(0);
    if (first.IsNumber()) tables.thresholds[static_cast<int>(position)] = first.AsInt();
  }
  return tables;
}

AchieveTables AchieveTables::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Load(*ConfigManager::Instance);
}

}  // namespace ostrel
