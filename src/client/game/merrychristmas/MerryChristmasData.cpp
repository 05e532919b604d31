#include "client/game/merrychristmas/MerryChristmasData.h"

#include "client/game/time/ServerCalendar.h"
#include "client/game/time/TimeCtrl.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;

// Days from 1970-01-01 to a civil date (H. Hinnant's days-from-civil).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

MerryChristmasData::MerryChristmasData(NewYearActConfig cfg)
    : Singleton(this, "MerryChristmasData", OnDuplicate::KEEP_FIRST, " attempt to create singleton twice!"),
      cfg_(std::move(cfg)) {}

std::vector<int> MerryChristmasData::SetInfo(const SCNewYearActInfo& protocol) {
  isOpenAct = true;
  std::vector<int> stored;
  if (protocol.eggs_smashed) {
    eggs_smashed_ = *protocol.eggs_smashed;
    stored.push_back(HitEggsType);
  }
  return stored;
}

int64_t MerryChristmasData::GetEndUnixTime() const {
  const std::vector<int>& end = cfg_.endTime;
  if (end.size() < 6) return 0;
  return DaysFromCivil(end[0], end[1], end[2]) * DAY + end[3] * 3600LL + end[4] * 60LL + end[5] -
         ServerCalendar::UtcOffsetSeconds();
}

double MerryChristmasData::GetRemainTime() const {
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
  return static_cast<double>(GetEndUnixTime()) - now;
}

int MerryChristmasData::SortHitEggsData() {
  const int count = cfg_.dayCount - static_cast<int>(eggs_smashed_.value_or(0)) > 0 ? 1 : 0;
  remindGroup[HitEggsType] = count;
  return count;
}

int MerryChristmasData::GetRemindGroup(int type) const {
  const auto found = remindGroup.find(type);
  return found == remindGroup.end() ? 0 : found->second;
}

}  // namespace ostrel
