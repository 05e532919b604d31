/*
 * Stores the latest castle war messages and derives from them, the configuration and the server
 * clock the winners' figures, the start and end texts and the award list in force. The setters
 * only replace fields, apart from the winners', which also prompts the worship to refresh; the
 * getters compute their result anew on each call. Functions that depend on the time take it as a
 * parameter, with overloads that pass the server clock's current second.
 */
#include "client/game/citywar/WangChengZhengBaData.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "client/config/Language.h"
#include "client/game/citywar/CityWarConfig.h"
#include "client/game/time/ServerCalendar.h"
#include "client/game/other/OtherData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/worship/WorshipCtrl.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/SocialMaskDef.h"

namespace ostrel {
namespace {

// Days count from 1, so the 0 used when OtherData is absent is never a first day. With first_days
// 3, days 1 to 3 pass and 4 does not.
bool InFirstDays(int day, int first_days) {
  return day >= 1 && day <= first_days;
}

std::string WeekdayName(int weekday) {
  return Language::Text("Common", "CHNWeekDays", weekday);
}

}  // namespace

WangChengZhengBaData::WangChengZhengBaData()
    : Singleton(this, "WangChengZhengBaData", OnDuplicate::TAKE_OVER,
                " Attemp to create a singleton twice !") {}

void WangChengZhengBaData::SetGongChengWarInfo(const SCGongChengWarInfo* message) {
  // A message without an occupant leaves the previous occupant and guild list in place.
  if (message == nullptr || message->occupy_name.empty()) return;
  occupy_name_ = message->occupy_name;
  guild_name_list_ = message->guild_name_list;
}

std::pair<std::string, std::vector<std::string>> WangChengZhengBaData::GongChengWarInfo() const {
  return {occupy_name_, guild_name_list_};
}

void WangChengZhengBaData::SetGongChengWarWinInfo(const SCGongChengWarWinInfo* message) {
  if (message == nullptr) return;
  win_info_ = message->win_guild_list;
  win_guild_name_ = message->guild_name;
  // The call passes no winners, so both fields are written before it for a refresh that reads this
  // store.
  if (WorshipCtrl::Instance != nullptr) WorshipCtrl::Instance->ChangeMonarchInfoFlush();
}

std::optional<CastleWarWinner> WangChengZhengBaData::GetChengZhuInfo() const {
  const auto leader = std::ranges::find(win_info_, SOCIAL_MASK_DEF::GUILD_LEADER, &CastleWarWinner::pos);
  if (leader == win_info_.end()) return std::nullopt;
  return *leader;
}

// Makes one pass over the records per figure and adds a slot even when nothing matches, so the
// result has five entries. A leader and two GUILD_TANGEZHU give: leader, empty, first, second,
// empty.
std::vector<GcWinSlot> WangChengZhengBaData::GetGcWarWinInfoList() const {
  using namespace SOCIAL_MASK_DEF;
  std::vector<CastleWarWinner> records = win_info_;  // Taken marks stay in this copy.
  std::vector<bool> taken(records.size(), false);
  std::vector<GcWinSlot> slots;
  for (const int position :
       {GUILD_LEADER, GUILD_ASSIST_LEADER, GUILD_TANGEZHU, GUILD_TANGEZHU, GUILD_TANGEZHU}) {
    GcWinSlot slot;
    for (size_t k = 0; k < records.size(); ++k) {
      if (taken[k] || records[k].pos != position) continue;
      // Without the mark, the three GUILD_TANGEZHU passes would all find the same record.
      taken[k] = true;
      slot = {.record = records[k], .isNull = false};
      break;
    }
    slots.push_back(std::move(slot));
  }
  return slots;
}

bool WangChengZhengBaData::IsGcWarSceneId() const {
  return IsGcWarSceneId(ScenePort::Get().GetSceneId());
}

bool WangChengZhengBaData::IsGcWarSceneId(int scene_id) const {
  const HcCityWarConfig* config = HcCityWarConfig::Get();
  // Scene id 0 is refused first, so it cannot match a configured id that is 0.
  return config != nullptr && scene_id != 0 &&
         (scene_id == config->huangGongId || scene_id == config->shachengId);
}

std::string WangChengZhengBaData::GetNextGcStartTimeStr(int64_t server_now) const {
  const HcCityWarConfig* config = HcCityWarConfig::Get();
  if (config == nullptr) return {};
  const ServerCalendar now = ServerCalendar::At(server_now);
  const int open_day = OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
  const int combined_day = OtherData::Instance != nullptr ? OtherData::Instance->GetCombindDays() : 0;
  const bool before_start = now.hour < config->starHour;
  // This hour takes precedence over the opening, merge and weekday texts below.
  if (now.hour == config->now_hour) return Language::Text("WangChengZhengBa", "StartTime", 1);
  if (InFirstDays(open_day, config->openServerDay) && before_start)
    return FormatText(Language::Text("WangChengZhengBa", "StartTime", 2), config->starHour);
  if (InFirstDays(combined_day, config->combineServerDay) && before_start)
    return FormatText(Language::Text("WangChengZhengBa", "StartTime", 3), config->starHour);
  // Must precede front(), which is undefined on an empty vector.
  if (config->starWeek.empty()) return "无";
  int weekday = config->starWeek.front();  // No war day is left this week.
  // Takes the first listed day still ahead, which relies on starWeek being in ascending order.
  // With days 2, 4, 6 and start hour 20, Thursday (4) at 19:00 gives 4, at 20:00 gives 6, and
  // Saturday at 20:00 falls back to 2.
  for (const int day : config->starWeek) {
    if (day > now.weekday || (day == now.weekday && before_start)) {
      weekday = day;
      break;
    }
  }
  return FormatText(Language::Text("WangChengZhengBa", "StartTime", 4), WeekdayName(weekday),
                    config->starHour);
}

std::string WangChengZhengBaData::GetNextGcStartTimeStr() const {
  return GetNextGcStartTimeStr(ServerNow());
}

std::string WangChengZhengBaData::GetGcWarEndTime(int64_t server_now) {
  const ServerCalendar now = ServerCalendar::At(server_now);
  // At 20:12:30 this is 3600 - 750 = 2850 seconds, shown as "47:30"; exactly on the hour it shows
  // "60:00".
  const int left = 3600 - (now.minute * 60 + now.second);
  return fmt::format("{:02}:{:02}", left / 60, left % 60);
}

std::string WangChengZhengBaData::GetGcWarEndTime() const {
  return GetGcWarEndTime(ServerNow());
}

const std::vector<Json>* WangChengZhengBaData::GetGongChengWarAwardList() {
  const HcCityWarConfig* config = HcCityWarConfig::Get();
  if (config == nullptr) return nullptr;
  const int open_day = OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
  const int combined_day = OtherData::Instance != nullptr ? OtherData::Instance->GetCombindDays() : 0;
  const bool first =
      InFirstDays(open_day, config->openServerDay) || InFirstDays(combined_day, config->combineServerDay);
  // Points into the configuration, which keeps ownership; the result is null only when there is no
  // configuration.
  return first ? &config->firstawards : &config->afterawards;
}

int64_t WangChengZhengBaData::ServerNow() {
  return TimeCtrl::Instance != nullptr ? static_cast<int64_t>(std::floor(TimeCtrl::Instance->GetServerTime()))
                                       : 0;
}

}  // namespace ostrel
