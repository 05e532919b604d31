/*
 * Holds the tower table and the climb last reported by the server, and works out from both what
 * the window shows. Floors are numbered from 1 while the table is indexed from 0, so lookups go
 * through GetTowerCfgByFloor, which checks the range.
 */
#include "client/game/tower/TowerBattleData.h"

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "engine/base/Json.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/protocol/ChallengeMessages.h"

namespace ostrel {
namespace {

std::optional<TowerPrice> PriceOf(const Json& list) {
  // Only the first entry of a price list counts; an empty list means no price, which PriceText
  // shows as an empty text.
  if (list.Size() == 0) return std::nullopt;
  const Json first = list.At(0);
  return TowerPrice{.count = first["count"].AsInt(), .type = first["type"].AsInt()};
}

std::string PriceText(const std::optional<TowerPrice>& price) {
  if (!price) return {};
  return std::to_string(price->count) + Language::Text("MoneyType", price->type);
}

}  // namespace

MonTowerConfig MonTowerConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("tower/MonTowerConfig"));
}

MonTowerConfig MonTowerConfig::FromJson(const Json& table) {
  MonTowerConfig config{.SetBangYuanconsume = PriceOf(table["SetBangYuanconsume"]),
                        .saoDangConsume = PriceOf(table["saoDangConsume"])};
  for (const Json& floor : table["FloorConfig"].Items()) {
    config.FloorConfig.push_back({.passAward = ReadFubenAwards(floor["passAward"]),
                                  .passAward2 = ReadFubenAwards(floor["passAward2"]),
                                  .bBossFloor = TableFlag(floor["bBossFloor"])});
  }
  return config;
}

TowerBattleData::TowerBattleData(MonTowerConfig table)
    : Singleton(this, "TowerBattleData"), table_(std::move(table)) {}

void TowerBattleData::SetTowerInfo(const SCTowerInfo& info) {
  leaveTimes_ = info.leaveTimes;
  currTowerFloor_ = info.currTowerFloor;
  maxTowerFloor_ = info.maxTowerFloor;
  leaveRefreshTimes_ = info.leaveRefreshTimes;
}

const TowerFloorRow* TowerBattleData::GetTowerCfgByFloor(int floor) const {
  // Floor 1 is entry 0. Callers do ask for floors beyond the table, such as the roof above the top
  // floor, and get null.
  if (floor < 1 || floor > GetFloorsCount()) return nullptr;
  return &table_.FloorConfig[floor - 1];
}

bool TowerBattleData::GetIsBossFloor(int floor) const {
  const TowerFloorRow* row = GetTowerCfgByFloor(floor);
  return row != nullptr && row->bBossFloor;
}

std::vector<TowerFloorEntry> TowerBattleData::GetShowTowerFloor() const {
  // With 10 floors and 4 cleared this gives 5, 6 and 7. At 9 and at 10 alike it gives 10, 11 and
  // 12, so entries may lie past the table, and the drawing side must handle them.
  const int first = currTowerFloor_ == GetFloorsCount() ? currTowerFloor_ : currTowerFloor_ + 1;
  return {{first}, {first + 1}, {first + 2}};
}

int TowerBattleData::GetShownCurrentFloor() const {
  // The same rule as the first entry of GetShowTowerFloor; change both together, or the number
  // shown will differ from the lowest storey drawn.
  return currTowerFloor_ == GetFloorsCount() ? currTowerFloor_ : currTowerFloor_ + 1;
}

std::string TowerBattleData::GetConsumeRefreshStr() const {
  return PriceText(table_.SetBangYuanconsume);
}

std::string TowerBattleData::GetConsumeOneKeyStr() const {
  return PriceText(table_.saoDangConsume);
}

}  // namespace ostrel
