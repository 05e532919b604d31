/*
 * Turns the activity table into today's sorted time windows and keeps the records of the
 * activities the player is in. A list call reads one ActivityClock, filters the records by tab and
 * weekday, makes a row per window, then sets each row's flags against that clock and sorts, so the
 * row to show comes out in front. getCurActivityShow stores the row it is given and getCountDown
 * reads that stored row, so there is no countdown before the first such call. RecordActData makes
 * the player's records and InitGuideData drops them; the mere presence of a record counts as
 * taking part.
 */
#include "client/game/activity/ActivityData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "client/core/RenderUnit.h"
#include "client/game/common/AttributeDisplay.h"
#include "client/game/common/ResPath.h"
#include "client/game/fuhuo/FuhuoCtrl.h"
#include "client/game/other/OtherData.h"
#include "client/game/time/ServerCalendar.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

// The whole text must be a number: from_chars stops at the first foreign character, so the end
// check is what turns "30x" away. Empty text and values too large for an int give nullopt too.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool HasDay(const std::vector<int>& days, int weekday) {
  return std::ranges::find(days, weekday) != days.end();
}

}  // namespace

ActivityClock ActivityClock::Now() {
  ActivityClock clock;
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
  const ServerCalendar calendar = ServerCalendar::At(static_cast<int64_t>(std::floor(now)));
  // Sunday comes as 0 from the calendar and has to become 7 here, because a leading 0 in an
  // activity's weekdays means every day.
  clock.weekday = calendar.weekday == 0 ? 7 : calendar.weekday;
  clock.seconds = calendar.hour * 3600 + calendar.minute * 60 + calendar.second;
  if (OtherData::Instance != nullptr) {
    clock.open_server_day = OtherData::Instance->GetOpenServerDays();
    clock.combine_day = OtherData::Instance->GetCombindDays();
  }
  return clock;
}

// Member order matters: previous_ is declared ahead of binding_, so it fetches the serving port
// before this object is bound to it. The other way round, forwarded calls such as
// GetGuildDonateTimes could end up calling themselves.
ActivityData::ActivityData(StdActivityCfg cfg)
    : Singleton(this, "ActivityData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      cfg_(std::move(cfg)),
      previous_(DailyActivityPort::Get()) {
  for (const auto& [id, record] : cfg_.records) window_count_ += record.windows.size();
  InitGuideData();
}

ActivityData::~ActivityData() = default;

std::vector<ActivityRow> ActivityData::AllActivitiesOpenTimeCfg(std::optional<int> index) const {
  return AllActivitiesOpenTimeCfg(index, ActivityClock::Now());
}

std::vector<ActivityRow> ActivityData::AllActivitiesOpenTimeCfg(std::optional<int> index,
                                                                const ActivityClock& clock) const {
  const int tab = index.value_or(1);
  std::vector<ActivityRow> rows;
  if (tab != 1 && tab != 2) return rows;
  rows.reserve(window_count_);
  for (const auto& [id, record] : cfg_.records) {
    // The first test skips the other tab's ids: for id 9001 and tab 1 it reads false != true. The
    // second looks at weekdays alone, so a row can be listed although the server-day rules close
    // it today.
    if ((id < SECOND_TAB_FIRST_ID) != (tab == 1) || !IsTodayOpenFunc(record, clock)) continue;
    // Two windows give two rows of the same type; a record without windows gives none.
    for (const ActivityRecord::Window& window : record.windows) {
      rows.push_back({.type = id,
                      .wdays = record.weeks,
                      .time_str = window.time_str,
                      .limitLevel = record.limitLevel,
                      .openServerDay = record.openServerDay,
                      .combineDay = record.combineDay,
                      .NotOpenServerDay = record.NotOpenServerDay,
                      .NotCombineServerDay = record.NotCombineServerDay,
                      .open_time = window.open_time,
                      .end_time = window.end_time});
    }
  }
  // The windows' seconds were read with the table, so only the states and the order are left to do.
  SortByState(rows, clock);
  return rows;
}

std::vector<ActivityAward> ActivityData::GetOneTypeActivityAwardCfg(int id) const {
  const ActivityRecord* record = cfg_.Find(id);
  return record != nullptr ? record->awardIcons : std::vector<ActivityAward>{};
}

// Decides only whether an activity is listed. isShowAll outranks the weekdays, so its rows may
// still end up with is_open_today 0.
bool ActivityData::IsTodayOpenFunc(const ActivityRecord& record, const ActivityClock& clock) {
  if (record.isShowAll) return true;
  if (!record.weeks.empty() && record.weeks.front() == 0) return true;
  return HasDay(record.weeks, clock.weekday);
}

// The first test that decides ends the call: the every-day mark, the excluded days, the fixed
// days, and last the weekday.
bool ActivityData::IsTodayOpen(const ActivityRow& row, const ActivityClock& clock) {
  if (!row.wdays.empty() && row.wdays.front() == 0) return true;
  const int server_day = clock.open_server_day;
  const int combine_day = clock.combine_day;
  // With NotOpenServerDay 3, day 2 is open whatever the weekday, day 3 is closed, and from day 4
  // the later tests decide. The merged-server rule works alike but is passed over while
  // combine_day is 0.
  if (row.NotOpenServerDay || row.NotCombineServerDay) {
    if (row.NotOpenServerDay) {
      if (server_day < *row.NotOpenServerDay) return true;
      if (server_day == *row.NotOpenServerDay) return false;
    }
    if (row.NotCombineServerDay && combine_day > 0) {
      if (combine_day < *row.NotCombineServerDay) return true;
      if (combine_day == *row.NotCombineServerDay) return false;
    }
  }
  // With openServerDay 3, days 1 and 2 are closed and day 3 is open whatever the weekday; from day
  // 4 the merged-server rule and then the weekday decide.
  if (row.openServerDay || row.combineDay) {
    if (row.openServerDay && server_day <= *row.openServerDay) return server_day == *row.openServerDay;
    if (row.combineDay && combine_day > 0 && combine_day <= *row.combineDay)
      return combine_day == *row.combineDay;
  }
  return HasDay(row.wdays, clock.weekday);
}

// "12:30" gives 45000. Hour 24 is let through so that "24:00" can end a window at 86400, beyond
// the last second of the day. Rejected text gives 0, which a caller can't tell from "00:00".
int ActivityData::GetDayTimeByStr(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return 0;
  const std::optional<int> hour = ParseInt(text.substr(0, colon));
  const std::optional<int> minute = ParseInt(text.substr(colon + 1));
  if (!hour || !minute || *hour < 0 || *hour > 24 || *minute < 0 || *minute > 59) return 0;
  return (*hour * 60 + *minute) * 60;
}

void ActivityData::SortActivityList(std::vector<ActivityRow>& rows, const ActivityClock& clock) {
  for (ActivityRow& row : rows) {
    const size_t dash = row.time_str.find('-');
    const std::string_view text = row.time_str;
    row.open_time = GetDayTimeByStr(text.substr(0, dash));
    // Without a dash the whole text was read as the opening time and the end becomes 0, so such a
    // row never counts as open.
    row.end_time = dash == std::string_view::npos ? 0 : GetDayTimeByStr(text.substr(dash + 1));
  }
  SortByState(rows, clock);
}

void ActivityData::SortByState(std::vector<ActivityRow>& rows, const ActivityClock& clock) {
  const int now = clock.seconds;
  for (ActivityRow& row : rows) {
    // The opening second belongs to the window and the closing one doesn't: "12:30-13:00" is open
    // from 45000 to 46799.
    row.is_open = row.open_time <= now && now < row.end_time ? 1 : 0;
    row.is_over = row.end_time < now ? 1 : 0;
    row.is_open_today = IsTodayOpen(row, clock) ? 1 : 0;
  }
  // Running rows go latest opened first; idle ones put those still to come ahead of those that are
  // over. At 12:00, with all open today, 10:00-11:00, 11:30-12:30, 11:50-13:00 and 15:00-16:00
  // come out as 11:50, 11:30, 15:00, 10:00.
  std::ranges::sort(rows, [](const ActivityRow& a, const ActivityRow& b) {
    if (a.is_open_today != b.is_open_today) return a.is_open_today > b.is_open_today;
    if (a.is_open != b.is_open) return a.is_open > b.is_open;
    if (a.is_open == 1 && a.open_time != b.open_time) return a.open_time > b.open_time;
    if (a.is_open == 0 && a.is_over != b.is_over) return a.is_over < b.is_over;
    if (a.is_open == 0 && a.open_time != b.open_time) return a.open_time < b.open_time;
    return a.type < b.type;  // Only so that a list comes out the same every time.
  });
}

ActivityData::CurrentShow ActivityData::getCurActivityShow(const ActivityRow& first,
                                                           const ActivityClock& clock) {
  CurrentShow show;
  // Has to be compared before the next line overwrites the stored row, and getCountDown below
  // needs the new row already in place.
  show.changed = !cur_act_state_cfg_ || cur_act_state_cfg_->open_time != first.open_time;
  cur_act_state_cfg_ = first;
  if (first.is_open == 1 && first.is_open_today == 1) {
    show.state = 1;
  } else {
    show.seconds = getCountDown(clock);
  }
  return show;
}

// Both ends count: for a 12:30 opening, 12:25:00 gives 300, 12:24:59 gives nothing and 12:30:00
// gives 0. The is_open_today flag is the stored one and isn't worked out again for this clock.
std::optional<int> ActivityData::getCountDown(const ActivityClock& clock) const {
  if (!cur_act_state_cfg_ || cur_act_state_cfg_->is_open_today != 1) return std::nullopt;
  const int left = cur_act_state_cfg_->open_time - clock.seconds;
  if (left < 0 || left > COUNTDOWN_SECONDS) return std::nullopt;
  return left;
}

// Once a record is dropped, the activity's next refresh counts as its first again and its sums
// restart at 0.
void ActivityData::InitGuideData(std::optional<int> activity_id) {
  if (activity_id) {
    guide_data_.erase(*activity_id);
  } else {
    guide_data_.clear();
  }
}

bool ActivityData::RecordActData(const ActivityPanelState& state) {
  const auto [found, first] = guide_data_.try_emplace(static_cast<int>(state.act_id));
  GuideRecord& record = found->second;
  // Gains are added up while the time left is replaced: messages with 100 and 50 experience leave
  // 150. Other activities than these two get a record whose figures stay 0.
  if (state.act_id == DAILY_ACTIVITY_TYPE::BI_GUAN) {
    record.total_exp += state.total_exp;
    record.material += state.material;
    record.act_left_time = state.act_left_time;
  } else if (state.act_id == DAILY_ACTIVITY_TYPE::JU_MO) {
    record.act_left_time = state.act_left_time;
  }
  return first;
}

// The pointer survives the adding of other records, since map nodes don't move, but not the
// erasing of this one.
const ActivityData::GuideRecord* ActivityData::FindGuideData(int activity_id) const {
  const auto found = guide_data_.find(activity_id);
  return found != guide_data_.end() ? &found->second : nullptr;
}

void ActivityData::ShowZhenyingFuhuoCountdown() {
  constexpr int SECONDS = 5;
  constexpr double REVIVE_AFTER = 3;
  constexpr double DIGITS_LEFT = 130;
  // A view of this name that is still up is left to run instead of being doubled. The revive timer
  // below is set in either case.
  if (UiInstanceMgr* popups = UiInstanceMgr::Instance;
      popups != nullptr && popups->GetCountdownView(ZHENYING_COUNTDOWN) == nullptr) {
    const auto bg = XUI::CreateImageView(0, 0, ResPath::GetScene("fb_bg_101"));
    const auto word = XUI::CreateImageView(0, 0, ResPath::GetScene("zyz_fuhuo_word"));
    if (bg && word) {
      const Size size = bg->getContentSize();
      bg->setPosition(size.center());
      word->setPosition(size.center());
      const auto digits = CommonDataManager::CreateLabelAtlasImage(SECONDS);
      digits->setPosition(size.center() - Vec2{DIGITS_LEFT, 0});
      const Size screen = HandleRenderUnit != nullptr ? HandleRenderUnit->GetSize() : Size{};
      popups->CreateOneCountdownView(std::string(ZHENYING_COUNTDOWN), SECONDS,
                                     {.x = screen.width / 2, .y = screen.height / 2, .content_size = size},
                                     {.num_node = digits, .num_type = "zdl_y_", .folder_name = "scene"},
                                     {bg, word});
    }
  }
  if (GlobalTimerQuest != nullptr) {
    // The request goes out while the digits still have two of their five seconds to run.
    revive_delay_ = GlobalTimerQuest->AddDelayTimer(
        [] { FuhuoCtrl::SendFuhuoReq(REALIVE_TYPE::REALIVE_TYPE_BACK_HOME); }, REVIVE_AFTER);
  }
}

Json ActivityData::GetActivityCfgField(int activity_type, std::string_view field) const {
  const ActivityRecord* record = cfg_.Find(activity_type);
  return record != nullptr ? record->raw[field] : Json();
}

// True only while a window is running at this moment; one that opens later today gives false.
bool ActivityData::IsActivityOpenToday(int activity_type) const {
  const ActivityClock clock = ActivityClock::Now();
  const int tab = activity_type < SECOND_TAB_FIRST_ID ? 1 : 2;
  for (const ActivityRow& row : AllActivitiesOpenTimeCfg(tab, clock)) {
    if (row.type == activity_type && row.is_open == 1 && row.is_open_today == 1) return true;
  }
  return false;
}

}  // namespace ostrel
