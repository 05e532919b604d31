#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// One row of the prayer table: the n-th prayer of a kind in a day.
struct PrayTimeRow {
  int64_t consume = 0;        // Ingots.
  int64_t awardBindYb = 0;    // Of an ingot prayer.
  int64_t awardBindCoin = 0;  // Of a coin prayer.
};

// The table "activity/DailyPrayerConfig".
struct DailyPrayerConfig {
  int normalPrayerMaxTime = 3;
  std::vector<int> vipPrayerMaxTime;  // Entry g for VIP grade g, from 1.
  int freePrayerTime = 1;
  int CritAwardRate = 2;
  int CritAwardTime = 5;
  std::vector<PrayTimeRow> Time;

  static DailyPrayerConfig Read(const Json& table);
  static DailyPrayerConfig Load();
  // The daily limit of either kind for a VIP grade: its entry, else the normal limit.
  int MaxTimes(int vip_grade) const;
  // The row of the n-th prayer, from 1; none past the table's end.
  const PrayTimeRow* Row(int64_t n) const;
};

// The daily prayer as the server last reported it.
class PrayData : public Singleton<PrayData> {
 public:
  static constexpr int YB_SIDE = 2;
  static constexpr int COIN_SIDE = 1;
  static constexpr int NOTHING_TO_SHOW = 2;

  explicit PrayData(DailyPrayerConfig cfg = DailyPrayerConfig::Load());

  const DailyPrayerConfig& Cfg() const { return cfg_; }
  // The side whose count grew becomes the last prayer's side; the coin side when both did.
  void SetDailyPrayInfo(uint32_t total_yb, uint32_t total_coin, uint32_t yb_count, uint32_t coin_count,
                        uint8_t crit);
  uint32_t GetTotalYbNum() const { return total_yb_num; }
  uint32_t GetTotalCoinNum() const { return total_coin_num; }
  uint32_t GetPrayYbCount() const { return pray_yb_count; }
  uint32_t GetPrayCoinCount() const { return pray_coin_count; }
  int GetIsCrit() const { return is_crit; }
  void ResetIsCrit() { is_crit = NOTHING_TO_SHOW; }
  int GetPrayType() const { return type; }

 private:
  DailyPrayerConfig cfg_;
  uint32_t total_yb_num = 0;
  uint32_t total_coin_num = 0;
  uint32_t pray_yb_count = 0;
  uint32_t pray_coin_count = 0;
  int is_crit = NOTHING_TO_SHOW;
  int type = 0;
};

}  // namespace ostrel
