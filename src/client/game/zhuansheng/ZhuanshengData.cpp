/*
 * Turns the reincarnation config into lookup tables and answers what a count costs, what it grants
 * and whether the next one is within reach. The table is read once and kept unchanged, while the
 * role's level, count and soul are fetched from RolePort at each question. Lookups that find
 * nothing yield null or nullopt.
 */
#include "client/game/zhuansheng/ZhuanshengData.h"

#include <string>

#include "client/config/ConfigManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

int Attr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

}  // namespace

CircleTable CircleTable::Read(const Json& table) {
  CircleTable circle;
  circle.activeLevel = table["activeLevel"].AsInt();
  const std::vector<Json> consumes = table["CircleConsumes"].Items();
  for (size_t i = 0; i < consumes.size(); ++i) {
    const Json& row = consumes[i];
    if (!row.IsObject()) continue;  // A count without a row cannot be reached.
    // Keyed by position plus one: the first row is count 1, and a skipped second row still leaves
    // the third at count 3.
    circle.CircleConsumes[static_cast<int>(i) + 1] = {.needLevel = row["needLevel"].AsInt(),
                                                      .consumeSoul = row["consumeSoul"].AsInt64()};
  }
  for (const Json& id : table["circleItem"].Items()) circle.circleItem.push_back(id.AsInt());
  for (const Json& row : table["CircleSoulExchange"].Items()) {
    if (!row["minLevel"].IsNumber() || !row["maxLevel"].IsNumber()) {
      ErrorLog("[ZhuanshengData] a soul exchange row without its level band is left out");
      continue;
    }
    circle.CircleSoulExchange.push_back({.minLevel = row["minLevel"].AsInt(),
                                         .maxLevel = row["maxLevel"].AsInt(),
                                         .consumeExp = row["consumeExp"].AsInt64(),
                                         .addSoul = row["addSoul"].AsInt64(),
                                         .consumesCoin = row["consumesCoin"].AsInt64()});
  }
  return circle;
}

CircleTable CircleTable::Load() {
  // An empty table has no costs, so the red dot stays dark.
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerConfig("vocation/Circle"));
}

ZhuanshengData::ZhuanshengData(CircleTable table)
    : Singleton(this, "ZhuanshengData"), table_(std::move(table)) {}

ZhuanshengData::~ZhuanshengData() = default;

std::optional<std::vector<AttrBonus>> ZhuanshengData::GetRoleZhuanshengCfg(int n) {
  // For n = 0 the unsigned index below would wrap round to the largest size_t.
  if (n < 1 || ConfigManager::Instance == nullptr) return std::nullopt;
  const Json table = ConfigManager::Instance->GetServerConfig("vocation/circleAddProp/prop" +
                                                              std::to_string(Attr(OBJ_ATTR::ACTOR_PROF)));
  const Json rows = table.At(static_cast<size_t>(n) - 1);
  if (!rows.IsArray()) return std::nullopt;
  return RoleData::ReadAttrList(rows);
}

const CircleConsume* ZhuanshengData::GetZhuanshengConsumeCfg(int n) const {
  const auto found = table_.CircleConsumes.find(n);
  return found == table_.CircleConsumes.end() ? nullptr : &found->second;
}

const SoulExchangeRow* ZhuanshengData::GetZhuanshengSoulExchangeCfg(int level) const {
  for (const SoulExchangeRow& row : table_.CircleSoulExchange) {
    // The upper bound is exclusive: with bands 80 to 90 and 90 to 100, level 90 matches only the
    // second. Where bands overlap, the first row wins. The pointer refers into table_ and lives as
    // long as this object.
    if (row.minLevel <= level && level < row.maxLevel) return &row;
  }
  return nullptr;
}

int ZhuanshengData::GetZhuanshengRemind() const {
  const int level = Attr(OBJ_ATTR::CREATURE_LEVEL);
  if (level < table_.activeLevel) return 0;
  // A role at count 2 is measured against row 3; past the last row there is no next count and the
  // dot stays dark.
  const CircleConsume* next = GetZhuanshengConsumeCfg(Attr(OBJ_ATTR::ACTOR_CIRCLE) + 1);
  if (next == nullptr || next->needLevel > level) return 0;
  // Compared as a double instead of through Attr, because the cost is 64-bit and a large soul
  // value may not fit an int.
  return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_CIRCLE_SOUL) >= static_cast<double>(next->consumeSoul) ? 1
                                                                                                        : 0;
}

}  // namespace ostrel
