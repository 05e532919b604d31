#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/game/role/RoleData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// What reaching a reincarnation count asks.
struct CircleConsume {
  int needLevel = 0;
  int64_t consumeSoul = 0;
};

// One soul exchange of a band of role levels, from minLevel up to but without maxLevel.
struct SoulExchangeRow {
  int minLevel = 0;
  int maxLevel = 0;
  int64_t consumeExp = 0;
  int64_t addSoul = 0;
  int64_t consumesCoin = 0;
};

// The reincarnation table Circle.
struct CircleTable {
  int activeLevel = 0;                          // The role level from which the red dot can light.
  std::map<int, CircleConsume> CircleConsumes;  // By the count to be reached.
  std::vector<int> circleItem;                  // The two soul items, in display order.
  std::vector<SoulExchangeRow> CircleSoulExchange;

  // A malformed row is logged and left out.
  static CircleTable Read(const Json& table);
  static CircleTable Load();  // "vocation/Circle"
};

// The role's reincarnation in figures: how many soul exchanges are left and what the table asks.
class ZhuanshengData : public Singleton<ZhuanshengData> {
 public:
  explicit ZhuanshengData(CircleTable table);
  ~ZhuanshengData();

  const CircleTable& Table() const { return table_; }

  // The attributes that count n grants to the role's profession; none when the count grants nothing.
  static std::optional<std::vector<AttrBonus>> GetRoleZhuanshengCfg(int n);
  const CircleConsume* GetZhuanshengConsumeCfg(int n) const;
  const std::vector<int>& GetZhuanShengItemIdList() const { return table_.circleItem; }
  const SoulExchangeRow* GetZhuanshengSoulExchangeCfg(int level) const;

  void SetCultivationRemainingTime(int n) { cultivation_remaining_time_ = n; }
  int GetCultivationRemainingTime() const { return cultivation_remaining_time_; }

  // 1 when the next count may be reached now: the level is high enough and the soul suffices.
  int GetZhuanshengRemind() const;

 private:
  CircleTable table_;
  int cultivation_remaining_time_ = 0;
};

}  // namespace ostrel
