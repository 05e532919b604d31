/*
 * Reads the prayer table and holds the counts of the last report. Load falls back to the built-in
 * defaults when the manager or the table is absent, and Read turns the JSON into limits and rows.
 * MaxTimes and Row map one-based grades and prayer numbers onto zero-based vectors.
 * SetDailyPrayInfo compares old and new counts to tell which side was prayed on, and the window
 * places its effect by that.
 */
#include "client/game/pray/PrayData.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

int64_t FirstCount(const Json& list) {
  // The first entry of the list supplies the amount; further entries are ignored.
  return list.At(0)["count"].AsInt64();
}

}  // namespace

DailyPrayerConfig DailyPrayerConfig::Read(const Json& table) {
  DailyPrayerConfig config{.normalPrayerMaxTime = table["normalPrayerMaxTime"].AsInt(3),
                           .freePrayerTime = table["freePrayerTime"].AsInt(1),
                           .CritAwardRate = table["CritAwardRate"].AsInt(2),
                           .CritAwardTime = table["CritAwardTime"].AsInt(5)};
  for (const Json& limit : table["vipPrayerMaxTime"].Items())
    config.vipPrayerMaxTime.push_back(limit.AsInt());
  for (const Json& row : table["Time"].Items()) {
    config.Time.push_back({.consume = FirstCount(row["consume"]),
                           .awardBindYb = FirstCount(row["awardBindYb"]),
                           .awardBindCoin = FirstCount(row["awardBindCoin"])});
  }
  // PrayView::SideOf takes a remainder by this value, so zero must not get through.
  if (config.CritAwardTime <= 0) config.CritAwardTime = 1;
  return config;
}

DailyPrayerConfig DailyPrayerConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json table = ConfigManager::Instance->GetServerConfig("activity/DailyPrayerConfig");
  if (!table.IsObject()) {
    ErrorLog("[DailyPrayerConfig] the table activity/DailyPrayerConfig cannot be loaded");
    // The defaults have no rows, so Row returns null for every number and the window shows rewards
    // and costs of 0.
    return {};
  }
  return Read(table);
}

int DailyPrayerConfig::MaxTimes(int vip_grade) const {
  // With entries {4, 6}, grade 2 gives 6, while grades 0 and 3 give normalPrayerMaxTime.
  if (vip_grade >= 1 && vip_grade <= static_cast<int>(vipPrayerMaxTime.size()))
    return vipPrayerMaxTime[static_cast<size_t>(vip_grade) - 1];
  return normalPrayerMaxTime;
}

const PrayTimeRow* DailyPrayerConfig::Row(int64_t n) const {
  // Callers ask for count + 1, which can run past the end of the table, so they must handle null.
  if (n < 1 || n > static_cast<int64_t>(Time.size())) return nullptr;
  return &Time[static_cast<size_t>(n) - 1];
}

PrayData::PrayData(DailyPrayerConfig cfg)
    : Singleton(this, "PrayData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      cfg_(std::move(cfg)) {}

void PrayData::SetDailyPrayInfo(uint32_t total_yb, uint32_t total_coin, uint32_t yb_count,
                                uint32_t coin_count, uint8_t crit) {
  total_yb_num = total_yb;
  total_coin_num = total_coin;
  // The comparison needs the old counts, so it comes before they are overwritten. Going from 1
  // ingot prayer to 2 selects the ingot side; unchanged or lower counts leave the last side
  // standing.
  if (yb_count > pray_yb_count) type = YB_SIDE;
  if (coin_count > pray_coin_count) type = COIN_SIDE;
  pray_yb_count = yb_count;
  pray_coin_count = coin_count;
  is_crit = crit;
}

}  // namespace ostrel
