/*
 * Turns the activity table's JSON into one OpenServerBlock per type, in the order of NAMES, so
 * that a type number finds its block by index. Load fetches the table, FromJson walks the names
 * and BlockFromJson reads the fields of every page kind from each block, whichever type it belongs
 * to.
 */
#include "client/game/openserviceacitivity/OpenServerConfig.h"

#include "client/config/ConfigManager.h"

namespace ostrel {
namespace {

OpenServerBlock BlockFromJson(const Json& block) {
  OpenServerBlock cfg;
  // Anything but an object leaves is_present false, which Block reports as null.
  if (!block.IsObject()) return cfg;
  cfg.is_present = true;
  cfg.ActivityOpenDay = block["ActivityOpenDay"].AsInt();
  cfg.ActivityCloseDay = block["ActivityCloseDay"].AsInt();
  for (const Json& pack : block["gift"].Items()) {
    std::vector<GiftStageCfg> stages;
    for (const Json& stage : pack.Items()) {
      stages.push_back(
          {.yb = stage["yb"].AsInt(), .name = stage["name"].AsString(), .awards = stage["awards"].Items()});
    }
    cfg.gift.push_back(std::move(stages));
  }
  for (const Json& group : block["HuntBossId"].Items()) {
    std::vector<int> ids;
    for (const Json& boss : group.Items()) ids.push_back(boss["bossID"].AsInt());
    cfg.HuntBossId.push_back(std::move(ids));
  }
  // "Awards" and the lower-case "awards" read further down are different keys and fill different
  // fields.
  const Json awards = block["Awards"];
  for (const Json& row : awards.Items()) {
    // The shape of a row tells its kind: an array is a boss group's awards, an object with
    // awardGrade a consumption place, any other a competition grade.
    if (row.IsArray()) {
      cfg.bossAwards.push_back(row.Items());
    } else if (row.Has("awardGrade")) {
      cfg.places.push_back({.rank = row["rank"].AsInt(),
                            .awardGrade = row["awardGrade"].AsInt(),
                            .awards = row["awards"].Items()});
    } else {
      cfg.grades.push_back({.level = row["level"].AsInt(),
                            .circl = row["circl"].AsInt(),
                            .maxCount = row["maxCount"].AsInt(),
                            .awards = row["awards"].Items()});
    }
  }
  for (const Json& row : block["rank"].Items()) cfg.rank.push_back(row["awards"].Items());
  const Json comfort = block["CommonAward"];
  cfg.comfortCount = comfort["awardGrade"].AsInt();
  cfg.comfortReward = comfort["awards"].Items();
  cfg.awards = block["awards"].Items();
  return cfg;
}

}  // namespace

const OpenServerBlock* OpenServerConfig::Block(int type) const {
  // Type 1 is blocks[0] and type 10 is blocks[9]; the range check must come before the subtraction
  // and cast.
  if (type < 1 || type > TYPE_COUNT) return nullptr;
  const OpenServerBlock& block = blocks[static_cast<size_t>(type - 1)];
  return block.is_present ? &block : nullptr;
}

OpenServerConfig OpenServerConfig::FromJson(const Json& table) {
  OpenServerConfig cfg;
  if (!table.IsObject()) return cfg;
  for (size_t k = 0; k < NAMES.size(); ++k) cfg.blocks[k] = BlockFromJson(table[NAMES[k]]);
  return cfg;
}

OpenServerConfig OpenServerConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/OpenServerConfig"));
}

}  // namespace ostrel
