/*
 * Checks the server's time of day against the configured rows about once a second and puts at most
 * one due text per check on the marquee. Nothing is checked until LOADING_COMPLETED adds the
 * object to the Runner. Rows for the day since the opening are tried first, and the weekday rows
 * only when none of those is due.
 */
#include "client/game/sysmsg/ActTimingNews.h"

#include <algorithm>
#include <cmath>

#include "client/events/LoginEventType.h"
#include "client/game/other/OtherData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr double CHECK_INTERVAL = 1;
constexpr double PAUSE_AFTER_NEWS = 30;
constexpr double DUE_WITHIN = 1;  // Seconds before and after its time.

double SecondsOf(double hours, double minutes) {
  return (hours * 60 + minutes) * 60;
}

// Of "H:MM"; a missing part counts as 0.
std::optional<double> ParseTimeOfDay(std::string_view text) {
  // "9:30" gives (9 * 60 + 30) * 60 = 34200 seconds and "12" gives 43200; a part that does not
  // parse gives nullopt, and such a time is never due.
  const std::vector<std::string_view> parts = SplitText(text, ":");
  const auto part = [&parts](size_t index) { return index < parts.size() ? ParseNumber(parts[index]) : 0; };
  const std::optional<double> hours = part(0), minutes = part(1);
  return hours && minutes ? std::optional(SecondsOf(*hours, *minutes)) : std::nullopt;
}

std::optional<std::string> FindDueNews(const std::vector<ShowNewsRow>& rows, double time_of_day) {
  const auto is_due = [time_of_day](const std::string& text) {
    const std::optional<double> time = ParseTimeOfDay(text);
    return time && std::abs(time_of_day - *time) < DUE_WITHIN;
  };
  for (const ShowNewsRow& row : rows) {
    // The first due row in table order wins; others due at the same moment are not shown.
    if (std::ranges::any_of(row.times, is_due)) return row.content;
  }
  return std::nullopt;
}

}  // namespace

ActTimingNews::ActTimingNews()
    : loading_binding_(
          GlobalEventSystem->Bind(LoginEventType::LOADING_COMPLETED, [this] { OnLoadingComplete(); })) {}

void ActTimingNews::OnLoadingComplete() {
  Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

std::vector<ShowNewsRow> ActTimingNews::GetCfgBySeverOpenday(int day) {
  std::vector<ShowNewsRow> rows = LoadShowNews();
  std::erase_if(rows, [day](const ShowNewsRow& row) { return day < row.open_day || day > row.close_day; });
  return rows;
}

std::vector<ShowNewsRow> ActTimingNews::GetCfgByWeeks(int day) {
  std::vector<ShowNewsRow> rows = LoadShowNews();
  // Rows with an open_day other than 0 go by the day since the opening, so they are left out here
  // whatever their week_day.
  std::erase_if(rows, [day](const ShowNewsRow& row) { return row.open_day != 0 || row.week_day != day; });
  return rows;
}

void ActTimingNews::Update(double now_time, double) {
  if (now_time < next_check_time_) return;
  const std::tm date = TimeCtrl::Instance->GetServerTimeFormat();
  // std::tm holds whole seconds, so the fraction comes from the server time itself.
  const double time_of_day =
      SecondsOf(date.tm_hour, date.tm_min) + date.tm_sec + std::fmod(TimeCtrl::Instance->GetServerTime(), 1);

  auto news = FindDueNews(GetCfgBySeverOpenday(OtherData::Instance->GetOpenServerDays()), time_of_day);
  if (!news) news = FindDueNews(GetCfgByWeeks(date.tm_wday), time_of_day);
  // A time stays due for almost two seconds, so the longer pause after a hit keeps the next checks
  // from showing the same text again.
  next_check_time_ = now_time + (news ? PAUSE_AFTER_NEWS : CHECK_INTERVAL);
  if (news) SysMsgCtrl::RollingEffect(std::move(*news), GUNDONGYOUXIAN::CFG_TYPE);
}

}  // namespace ostrel
