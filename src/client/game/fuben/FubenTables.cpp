/*
 * Turns the dungeon config tables from JSON into typed rows. Load fetches the tables and passes
 * five of them to FromJson, which gives each to its own reader, then adds the FuBen table through
 * ReadFuBen, because that one is keyed by dungeon id instead of carrying the id inside the row.
 * Rows without a usable id are logged and dropped, so one bad row does not cost the rest of its
 * table. Award lists everywhere go through ReadFubenAwards.
 */
#include "client/game/fuben/FubenTables.h"

#include <algorithm>

#include <fmt/format.h>

#include <charconv>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {
namespace {

// A row's dungeon id, or none (logged) when it has no positive one.
std::optional<int> FubenIdOf(const Json& row, std::string_view table) {
  const int id = row["fubenId"].AsInt();
  // Zero is refused along with negatives; FubenData uses 0 as the dungeon id outside any visit, so
  // no row may own it.
  if (id > 0) return id;
  ErrorLog(fmt::format("[FubenData] a row of {} without fubenId is left out:", table), row.Dump());
  return std::nullopt;
}

// The table is itself the list of rows, and their order is kept. Of the doubling cost only the
// count is read.
std::vector<FubenAwardRow> ReadMaterial(const Json& table) {
  std::vector<FubenAwardRow> rows;
  for (const Json& row : table.Items()) {
    const std::optional<int> id = FubenIdOf(row, "FubenAwardCfg");
    if (!id) continue;
    rows.push_back({.fubenId = *id,
                    .fbTime = row["fbTime"].AsInt(),
                    .fbname = row["fbname"].AsString(),
                    .Number = row["Number"].AsInt(),
                    .double_price = row["doubleConsume"]["count"].AsInt(),
                    .award = ReadFubenAwards(row["award"])});
  }
  return rows;
}

std::vector<GameFubenRow> ReadPersonalBoss(const Json& table) {
  std::vector<GameFubenRow> rows;
  // Here the rows sit one level down, under fubenList, unlike the material table.
  for (const Json& row : table["fubenList"].Items()) {
    const std::optional<int> id = FubenIdOf(row, "GameFubenCfg");
    if (!id) continue;
    rows.push_back({.fubenId = *id,
                    .bossId = row["bossId"].AsInt(),
                    .fubenName = row["fubenName"].AsString(),
                    .Number = row["Number"].AsInt(),
                    .need_item_id = row["needItem"]["id"].AsInt(),
                    .need_item_count = row["needItem"]["count"].AsInt(),
                    .needLevel = row["needLevel"].AsInt(),
                    .circle = row["circle"].AsInt(),
                    .double_price = row["doubleConsume"]["count"].AsInt(),
                    .award = ReadFubenAwards(row["award"]),
                    .drops = ReadFubenAwards(row["drops"])});
  }
  return rows;
}

std::optional<TafangFubenCfg> ReadTafang(const Json& table) {
  // A null table is tested before the id, so a config that simply has no tower defence gives no
  // error line; a table that is present but lacks an id does.
  if (table.IsNull()) return std::nullopt;
  const std::optional<int> id = FubenIdOf(table, "TafangFubenCfg");
  if (!id) return std::nullopt;
  TafangFubenCfg cfg{.fubenId = *id,
                     .totalExp = table["totalExp"].AsDouble(),
                     .totalMonsterNum = table["totalMonsterNum"].AsInt(),
                     .finishTime = table["finishTime"].AsDouble()};
  for (const Json& item : table["optItems"].Items()) {
    cfg.optItems.push_back({.item_id = item["item_id"].AsInt(), .icon = item["icon"].AsString()});
  }
  for (const Json& guide : table["guide"].Items()) {
    cfg.guide.push_back({.item_id = guide["item_id"].AsInt(), .times = guide["times"].AsInt()});
  }
  for (const Json& place : table["placePosT"].Items()) {
    // Both coordinates must be numbers, or the place is skipped and later ones move up: of (3,4),
    // one with only x, and (7,8), the second place kept is (7,8).
    if (!place["x"].IsNumber() || !place["y"].IsNumber()) {
      ErrorLog("[FubenData] a tower-defence place without a tile is left out:", place.Dump());
      continue;
    }
    cfg.placePosT.push_back({.x = place["x"].AsInt(), .y = place["y"].AsInt()});
  }
  return cfg;
}

std::optional<WarfareFieldCfg> ReadWarfare(const Json& table) {
  // The scene id alone decides whether the table counts as present, and its absence is not logged.
  if (!table["sceneId"].IsNumber()) return std::nullopt;
  return WarfareFieldCfg{.sceneId = table["sceneId"].AsInt()};
}

std::optional<ChallengeFubenCfg> ReadChallenge(const Json& table) {
  if (table.IsNull()) return std::nullopt;
  const std::optional<int> id = FubenIdOf(table, "challenge_fuben_cfg");
  if (!id) return std::nullopt;
  ChallengeFubenCfg cfg{
      .fubenId = *id, .sceneId = table["sceneId"].AsInt(), .awardItemId = table["awardItemId"].AsInt()};
  // Rounds are neither filtered nor sorted, so a round's index here is its index in the table.
  for (const Json& round : table["RoundList"].Items()) {
    cfg.RoundList.push_back({.monsterCount = round["monsterCount"].AsInt(),
                             .awardItemCount = round["awardItemCount"].AsInt(),
                             .saodangItemCount = round["saodangItemCount"].AsInt()});
  }
  for (const Json& box : table["BoxAwards"].Items())
    cfg.BoxAwards.push_back({.award = ReadFubenAwards(box["award"])});
  return cfg;
}

}  // namespace

// Every entry is kept, in table order and with duplicates, so an index into the result matches the
// index in the config list.
std::vector<FubenAward> ReadFubenAwards(const Json& list) {
  std::vector<FubenAward> awards;
  for (const Json& award : list.Items()) {
    awards.push_back({.type = award["type"].AsInt(),
                      .id = award["id"].AsInt(),
                      .count = award["count"].AsInt(),
                      .bind = TableFlag(award["bind"])});
  }
  return awards;
}

std::map<int, FuBenRow> FubenTables::ReadFuBen(const Json& table) {
  std::map<int, FuBenRow> rows;
  for (const auto& [key, row] : table.Members()) {
    int id = 0;
    // from_chars stops at the first character that is not part of the number, so the end pointer
    // must be checked as well: "12a" reads 12 but is refused. An empty key or one too large for an
    // int sets the error, and "-3" fails the sign test.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc() || end != key.data() + key.size() || id <= 0 || !row.IsObject()) {
      ErrorLog("[FubenData] a row of FuBen without a dungeon id is left out:", key);
      continue;
    }
    const Json pass = row["passCfg"];
    // The reference points at the row inside the map, so the loops below fill the stored row and
    // not a copy. pass_monster_count takes the first pass condition only.
    FuBenRow& read =
        rows[id] = {.sceneID = row["sceneID"].AsInt(),
                    .fbname = row["fbname"].AsString(),
                    .getAwardsType = pass["getAwardsType"].AsInt(),
                    .pass_monster_count = pass["passConds"].At(0)["count"].AsInt(),
                    .awards = ReadFubenAwards(pass["awards"]),
                    .gold_draw_price = pass["getAwardsType"].At(1)["consumes"].At(0)["count"].AsInt(),
                    .minLevel = row["minLevel"].AsInt(),
                    .enter_consumes = ReadFubenAwards(row["enterCfg"]["consumes"]),
                    .consumeTimes = row["enterCfg"]["consumeTimes"].AsInt()};
    // All pass conditions are collected here, for RequiredKills.
    for (const Json& cond : pass["passConds"].Items()) read.pass_counts.push_back(cond["count"].AsInt());
    for (const Json& extra : row["enterCfg"]["ConcVipTimes"].Items())
      read.ConcVipTimes.push_back(extra.AsInt());
  }
  return rows;
}

int FuBenRow::RequiredKills() const {
  // The largest count decides, never below 0: conditions of 20 and 35 need 35 kills, though
  // pass_monster_count says 20. The empty case is split off because max_element would then return
  // the end, which must not be dereferenced.
  return pass_counts.empty() ? 0 : std::max(0, *std::max_element(pass_counts.begin(), pass_counts.end()));
}

// Leaves the fuben map empty; Load fills it afterwards.
FubenTables FubenTables::FromJson(const Json& material, const Json& personal_boss, const Json& tafang,
                                  const Json& warfare, const Json& challenge) {
  return {.material = ReadMaterial(material),
          .personal_boss = ReadPersonalBoss(personal_boss),
          .tafang = ReadTafang(tafang),
          .warfare = ReadWarfare(warfare),
          .challenge = ReadChallenge(challenge)};
}

FubenTables FubenTables::Load() {
  // Without a config manager the tables come back empty, so dungeon lookups find no row and every
  // id has type 0.
  if (ConfigManager::Instance == nullptr) return {};
  ConfigManager& config = *ConfigManager::Instance;
  FubenTables tables = FromJson(
      config.GetServerConfig("fuben/FubenAwardCfg"), config.GetServerConfig("fuben/GameFubenCfg"),
      config.GetServerConfig("fuben/TafangFubenCfg"), config.GetServerConfig("warfare/WarfareFieldCfg"),
      config.GetServerConfig("fuben/challenge_fuben_cfg"));
  tables.fuben = ReadFuBen(config.GetServerConfig("fuben/FuBen"));
  return tables;
}

}  // namespace ostrel
