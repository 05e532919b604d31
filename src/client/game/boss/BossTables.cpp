/*
 * Turns the server's JSON tables for bosses, monsters and souls into plain structs. Load fetches
 * the tables and hands them to FromJson and ReadModBossConfig, which build the result row by row
 * through the small readers above them. The readers share no state, and each returns a new value.
 * Boss rows without a positive id are logged and skipped while the rest of the table is kept, so
 * one bad row does not cost the others. Order within lists is the table's own, and several lists
 * carry meaning by position.
 */
#include "client/game/boss/BossTables.h"

#include <charconv>

#include "client/config/ConfigManager.h"
#include "client/game/shop/ShopData.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {
namespace {

// A pair written as a two-number list; none when the value is not one.
std::optional<std::pair<int, int>> PairOf(const Json& value) {
  // A longer list is accepted and its further values ignored: [80, 200, 5] gives 80 and 200.
  if (!value.IsArray() || value.Size() < 2) return std::nullopt;
  return std::pair{value.At(0).AsInt(), value.At(1).AsInt()};
}

// Reads a key as a number only if the whole key is one: "12" gives 12, while "12a", an empty key
// or a number too large for int gives none.
std::optional<int> IdOf(std::string_view key) {
  int id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return id;
}

std::vector<BossItem> ItemsOf(const Json& list) {
  std::vector<BossItem> items;
  for (const Json& item : list.Items()) {
    // A missing sex must read as -1, both sexes, because 0 is itself a value the role's sex is
    // compared with.
    items.push_back({.id = item["id"].AsInt(),
                     .count = item["count"].AsInt(),
                     .bind = TableFlag(item["bind"]),
                     .job = item["job"].AsInt(),
                     .sex = item["sex"].AsInt(-1)});
  }
  return items;
}

BossCfgRow RowOf(const Json& row) {
  // The circle interval and the notice level stay empty when the table has none, so that readers
  // can tell a missing condition from one of zeros. The position has no such distinction and falls
  // back to 0, 0.
  return {.bossId = row["bossId"].AsInt(),
          .sortIndex = row["sortIndex"].AsInt(),
          .nCircleInterval = PairOf(row["nCircleInterval"]),
          .noticeLevel = PairOf(row["noticeLevel"]),
          .monthCardVip = row["monthCardVip"].AsInt(),
          .teleSceneId = row["teleSceneId"].AsInt(),
          .teleScenePos = PairOf(row["teleScenePos"]).value_or(std::pair{0, 0}),
          .bossSceneId = row["bossSceneId"].AsInt(),
          .consumes = ItemsOf(row["consumes"]),
          .award = ItemsOf(row["award"]),
          .fubenID = row["fubenID"].AsInt()};
}

std::vector<BossGroup> GroupsOf(const Json& table) {
  std::vector<BossGroup> groups;
  for (const Json& group : table.Items()) {
    // The reference stays valid for the whole inner loop, as groups grows only at the start of the
    // next round. A group is kept even when none of its rows is.
    BossGroup& kept = groups.emplace_back(BossGroup{.bossType = group["bossType"].AsInt()});
    for (const Json& row : group["bosses"].Items()) {
      BossCfgRow boss = RowOf(row);
      if (boss.bossId <= 0) {
        ErrorLog("[BossData] a boss row without bossId is left out:", row.Dump());
        continue;
      }
      kept.bosses.push_back(std::move(boss));
    }
  }
  return groups;
}

// Keys on the outer level are boss kinds. On the inner level they are boss ids, next to the flag
// clientNoUse.
std::map<int, BossPoints> PointsOf(const Json& table) {
  std::map<int, BossPoints> kinds;
  for (const auto& [type_key, kind] : table.Members()) {
    const std::optional<int> type = IdOf(type_key);
    if (!type) {
      ErrorLog("[BossData] a boss position kind that is no number is left out:", type_key);
      continue;
    }
    // Creates the kind's entry at once, so a kind without a usable point still exists in the map.
    BossPoints& points = kinds[*type];
    for (const auto& [key, point] : kind.Members()) {
      // Tested before the key is read as an id, which would log the flag as an error and drop it.
      if (key == "clientNoUse") {
        points.clientNoUse = TableFlag(point);
        continue;
      }
      const std::optional<int> id = IdOf(key);
      if (!id) {
        ErrorLog("[BossData] a boss position that is no boss id is left out:", key);
        continue;
      }
      // If two keys give the same number, such as "7" and "07", the later one replaces the
      // earlier.
      points.points[*id] = {.sceneId = point["sceneId"].AsInt(),
                            .pos = PairOf(point["pos"]).value_or(std::pair{0, 0})};
    }
  }
  return kinds;
}

std::map<int, MonsterRow> MonstersOf(const Json& table) {
  std::map<int, MonsterRow> monsters;
  for (const auto& [key, row] : table.Members()) {
    const std::optional<int> id = IdOf(key);
    // Unlike in the position table, a key that is no number is passed over without a log entry.
    if (!id) continue;
    monsters[*id] = {
        .name = row["name"].AsString(), .level = row["level"].AsInt(), .modelid = row["modelid"].AsInt()};
  }
  return monsters;
}

SavvySysCfg SoulOf(const Json& table) {
  SavvySysCfg soul{.everyDayTims = table["ExChangeEneryCfg"]["everyDayTims"].AsInt(),
                   .consumeLevel = table["ExChangeEneryCfg"]["consumeLevel"].AsInt()};
  for (const Json& grade : table["soulLayers"].Items()) {
    // A grade is known only by its position in the list, so a grade without points still gets its
    // empty entry; leaving it out would shift the grades after it.
    std::vector<SoulPointRow>& points = soul.soulLayers.emplace_back();
    for (const Json& point : grade.Items()) {
      SoulPointRow row{.level = point["level"].AsInt(),
                       .circle = point["circle"].AsInt(),
                       .consumeEnergy = point["consumeEnergy"].AsInt()};
      for (const Json& prof : point["addAttrs"].Items()) {
        // Position stands for the profession here, so an empty attribute list is kept too.
        std::vector<SoulAttr>& attrs = row.addAttrs.emplace_back();
        for (const Json& attr : prof.Items())
          attrs.push_back({attr["type"].AsInt(), attr["value"].AsDouble()});
      }
      points.push_back(std::move(row));
    }
  }
  // The rows are not sorted here: their ascending order has to come from the table.
  for (const Json& row : table["ExChangeEneryCfg"]["DataConfig"].Items()) {
    soul.DataConfig.push_back({.level = row["level"].AsInt(), .giveEnery = row["giveEnery"].AsInt()});
  }
  return soul;
}

}  // namespace

BossTables BossTables::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  BossTables tables = FromJson(ConfigManager::Instance->GetServerConfig("boss/BossChallengeConfig"),
                               ConfigManager::Instance->GetServerConfig("monster/StdMonster"),
                               ConfigManager::Instance->GetServerConfig("soul/SavvySysCfg"));
  // FromJson leaves the field bosses and the shop rows empty, so they are filled in afterwards.
  tables.ModBossConfig = ReadModBossConfig(ConfigManager::Instance->GetServerConfig("boss/ModBossConfig"));
  tables.ShopCommon =
      ShopData::ReadClass(ConfigManager::Instance->GetServerConfig("store/classes/common"), "common");
  return tables;
}

std::vector<ModBossRow> BossTables::ReadModBossConfig(const Json& table) {
  std::vector<ModBossRow> rows;
  for (const Json& row : table["ModBossConfig"].Items()) {
    ModBossRow kept{.type = row["type"].AsInt(),
                    .BossId = row["BossId"].AsInt(),
                    .BossName = row["BossName"].AsString(),
                    .Time = row["Time"].AsInt(),
                    .award = ItemsOf(row["award"]),
                    .cs_index = row["cs_index"].AsInt(),
                    .npc_id = row["npc_id"].AsInt(),
                    .scene_id = row["scene_id"].AsInt(),
                    .scene_name = row["scene_name"].AsString()};
    if (kept.BossId <= 0) {
      ErrorLog("[BossData] a field-boss row without BossId is left out:", row.Dump());
      continue;
    }
    // One list for each profession, in table order. An empty one is kept so that the later
    // professions do not move up.
    for (const Json& prof : row["drop"].Items()) kept.drop.push_back(ItemsOf(prof));
    rows.push_back(std::move(kept));
  }
  return rows;
}

// For callers without a soul table; an empty value takes its place.
BossTables BossTables::FromJson(const Json& challenge, const Json& monsters) {
  return FromJson(challenge, monsters, Json());
}

BossTables BossTables::FromJson(const Json& challenge, const Json& monsters, const Json& soul) {
  // The challenge table is read twice, once for the groups and once for the positions.
  return {.BossChallengeConfig = GroupsOf(challenge["BossChallengeConfig"]),
          .BossMapPoint = PointsOf(challenge["BossMapPoint"]),
          .StdMonster = MonstersOf(monsters),
          .soul = SoulOf(soul)};
}

}  // namespace ostrel
