/*
 * Implements the store's part for sign-ups, officers and their offline records, and finds the
 * calendar date of the next war day. Officers come first: a role record is filed by looking up its
 * name among the officers of the last base message, and is dropped if there was none. The date
 * search walks forward day by day in server time and converts the day it finds with integer
 * arithmetic alone.
 */
#include <algorithm>

#include "client/game/citywar/CityWarConfig.h"
#include "client/game/time/ServerCalendar.h"
#include "client/game/citywar/WangChengZhengBaData.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;

// The calendar date of a moment in the server's zone (days since 1970 to year, month and day).
std::pair<int, int> MonthAndDay(int64_t unix_time) {
  // The offset is added before dividing, so that the day changes at the server's midnight. For
  // local day 0 the steps below give day_of_year 306 and month_index 10, hence 1 January.
  int64_t days = (unix_time + ServerCalendar::UtcOffsetSeconds()) / DAY;
  days += 719468;  // From 0000-03-01.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_index = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  // Months are counted from March, which puts the leap day at the end of the year: indexes 0 to 9
  // are March to December, 10 and 11 January and February.
  const auto month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  return {month, day};
}

}  // namespace

void WangChengZhengBaData::SetGongChengGuildList(const SCGongChengGuildList& message) {
  // Any other flag keeps the previous list. SetSBKSignUpList writes the same field, so the later
  // message wins.
  if (message.is_sign_up == 1) sign_up_guild_name_list_ = message.sign_up_guild_list;
}

void WangChengZhengBaData::SetSBKSignUpList(const SCSBKSignUpList& message) {
  if (!message.day_list.empty()) sign_up_guild_name_list_ = message.day_list.back().guild_name_list;
}

void WangChengZhengBaData::SetSbkBaseMsg(const SCSbkBaseMsg& message) {
  sbk_base_msg_ = message;
  // Judged only when the message arrives; the end of the war does not bring the officers back.
  if (GetIsNowGCOpen()) sbk_base_msg_->officers.clear();
}

void WangChengZhengBaData::SetSbkRoleVo(const SCOutlineRoleEquipList& record) {
  if (!sbk_base_msg_) return;
  for (const auto& [position, officer] : sbk_base_msg_->officers) {
    if (!officer.role_name.empty() && officer.role_name == record.name) {
      sbk_role_vo_list_[position] = record;
      return;
    }
  }
}

// The pointer refers to the stored entry, which a later record for the same position overwrites in
// place.
const SCOutlineRoleEquipList* WangChengZhengBaData::GetSbkRoleVo(int position) const {
  const auto found = sbk_role_vo_list_.find(position);
  return found != sbk_role_vo_list_.end() ? &found->second : nullptr;
}

std::optional<GcOpenDate> WangChengZhengBaData::GetNextOpenTimeDate(int64_t server_now) const {
  const HcCityWarConfig* config = HcCityWarConfig::Get();
  if (config == nullptr || config->starWeek.empty()) return std::nullopt;
  const ServerCalendar now = ServerCalendar::At(server_now);
  // Eight steps, so that today's weekday is tried again a week on. With only day 3 listed and the
  // start hour past on a Wednesday, the match comes at ahead 7.
  for (int ahead = 0; ahead <= 7; ++ahead) {
    const int weekday = (now.weekday + ahead) % 7;
    if (ahead == 0 && now.hour >= config->starHour) continue;
    if (std::ranges::find(config->starWeek, weekday) == config->starWeek.end()) continue;
    const auto [month, day] = MonthAndDay(server_now + ahead * DAY);
    return GcOpenDate{.month = month, .day = day, .weekday = weekday};
  }
  return std::nullopt;
}

}  // namespace ostrel
