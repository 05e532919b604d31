/*
 * Turns the awakening configuration into task rows and level chains, and finds the chain for a
 * type, profession and sex. Load fetches the table and FromJson reads it, calling ReadChain for
 * the innermost lists. Position in the nested lists is the key, so the order of the table's
 * entries decides which profession and sex a chain serves.
 */
#include "client/game/mind/MindTables.h"

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

std::vector<MindLevelRow> ReadChain(const Json& rows) {
  std::vector<MindLevelRow> chain;
  for (const Json& row : rows.Items()) {
    MindLevelRow read{.nowId = row["nowId"].AsInt(),
                      .nextLevelId = row["nextLevelId"].AsInt(-1),
                      .level = row["level"].AsInt(),
                      .firstID = row["firstID"].AsInt()};
    // The cost is a number or a text that spells one.
    if (const std::optional<double> cost = row["consume"].At(0)["count"].ToNumber()) read.cost = *cost;
    // The id is what a worn item is matched against, so a row without a positive one is logged and
    // skipped while the rest of the chain is kept.
    if (read.nowId <= 0) {
      ErrorLog("[MindSysData] a level row without nowId is left out:", row.Dump());
      continue;
    }
    chain.push_back(read);
  }
  return chain;
}

}  // namespace

const std::vector<MindLevelRow>* MindTables::Chain(int type, int prof, int sex) const {
  // Type and profession count from 1 and sex from 0, so type 2, profession 3, sex 1 reads
  // chains[1][2][1]. Each bound is tested before its index is used.
  if (type < 1 || type > static_cast<int>(chains.size())) return nullptr;
  const auto& by_prof = chains[static_cast<size_t>(type - 1)];
  if (prof < 1 || prof > static_cast<int>(by_prof.size())) return nullptr;
  const auto& by_sex = by_prof[static_cast<size_t>(prof - 1)];
  if (sex < 0 || sex >= static_cast<int>(by_sex.size())) return nullptr;
  return &by_sex[static_cast<size_t>(sex)];
}

MindTables MindTables::FromJson(const Json& table) {
  MindTables tables;
  for (const Json& row : table["TaskInfo"].Items()) {
    MindTaskRow task{.index = row["index"].AsInt(),
                     .consumeNum = row["consumeNum"].AsInt(),
                     .consume_grade = row["consumeLevel"].At(0).AsInt(),
                     .consume_level = row["consumeLevel"].At(1).AsInt(),
                     .award_count = row["award"].At(0)["count"].AsInt(),
                     .desc = row["desc"].AsString()};
    for (const Json& type : row["consumeType"].Items()) task.consumeType.push_back(type.AsInt());
    if (task.index <= 0) {
      ErrorLog("[MindTaskData] a task without index is left out:", row.Dump());
      continue;
    }
    tables.tasks.push_back(std::move(task));
  }
  // The order matters: the first key fills type 1, the second type 2.
  const char* keys[] = {"WuSoul", "DefenseSoul"};
  for (size_t type = 0; type < 2; ++type) {
    for (const Json& by_sex : table[keys[type]].Items()) {
      auto& chains = tables.chains[type].emplace_back();
      for (const Json& chain : by_sex.Items()) chains.push_back(ReadChain(chain));
    }
  }
  return tables;
}

MindTables MindTables::Load() {
  // Without a manager the result has no tasks, and Chain returns null for both types.
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("vocation/GodSoulAwakeCfg"));
}

}  // namespace ostrel
