#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/activity/ActivityConfig.h"
#include "client/ports/DailyActivityPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct ActivityPanelState;

// The moment the calendar is read at: the server's weekday and seconds since its midnight, in the server's
// own zone, and the open-server and merged-server days (0: never merged).
struct ActivityClock {
  int weekday = 1;  // 1 Monday to 7 Sunday.
  int seconds = 0;
  int open_server_day = 0;
  int combine_day = 0;

  // The server clock and the server days as the client knows them now: one zone conversion.
  static ActivityClock Now();
};

// One time window of one activity that may run today, with its state at the clock it was sorted at.
struct ActivityRow {
  int type = 0;
  std::vector<int> wdays;
  std::string time_str;  // "12:30-13:00"
  int limitLevel = 0;
  std::optional<int> openServerDay, combineDay, NotOpenServerDay, NotCombineServerDay;
  int open_time = 0;  // Seconds since midnight.
  int end_time = 0;
  int is_open = 0;
  int is_over = 0;
  int is_open_today = 0;

  bool operator==(const ActivityRow&) const = default;
};

// The calendar of the daily activities: the table's activities turned into today's rows, sorted for display,
// and the records of the activities the player takes part in now. It serves the daily-activity port; the
// vitality figures of that port it hands on to whoever served the port before it.
class ActivityData : public Singleton<ActivityData>, public DailyActivityPort {
 public:
  static constexpr int SECOND_TAB_FIRST_ID = 9000;
  static constexpr int COUNTDOWN_SECONDS = 300;
  static constexpr std::string_view ZHENYING_COUNTDOWN = "zhenying_middle";

  explicit ActivityData(StdActivityCfg cfg = StdActivityCfg::Load());
  ~ActivityData() override;

  const StdActivityCfg& Cfg() const { return cfg_; }

  // Tab 1 (also when absent) lists ids below 9000, tab 2 the others; any other tab nothing.
  std::vector<ActivityRow> AllActivitiesOpenTimeCfg(std::optional<int> index = {}) const;
  std::vector<ActivityRow> AllActivitiesOpenTimeCfg(std::optional<int> index,
                                                    const ActivityClock& clock) const;
  const ActivityRecord* GetOneTypeActivityCfg(int id) const { return cfg_.Find(id); }
  std::vector<ActivityAward> GetOneTypeActivityAwardCfg(int id) const;

  static bool IsTodayOpenFunc(const ActivityRecord& record, const ActivityClock& clock);
  static bool IsTodayOpen(const ActivityRow& row, const ActivityClock& clock);
  static void SortActivityList(std::vector<ActivityRow>& rows, const ActivityClock& clock);
  // "hh:mm" in seconds since midnight; a text that is not two numbers gives 0.
  static int GetDayTimeByStr(std::string_view text);

  // The first row of the first tab at the last evaluation: whether it changed (by its opening time), and then
  // 1 while it runs, else the seconds to show before it opens.
  struct CurrentShow {
    bool changed = false;
    int state = 0;
    std::optional<int> seconds;
  };
  CurrentShow getCurActivityShow(const ActivityRow& first, const ActivityClock& clock);
  std::optional<int> getCountDown(const ActivityClock& clock) const;
  const std::optional<ActivityRow>& CurActStateCfg() const { return cur_act_state_cfg_; }

  // The records of the activities the player is in, by activity id.
  void InitGuideData(std::optional<int> activity_id = {});
  bool IsOnActivity(int activity_id) const override { return guide_data_.contains(activity_id); }
  // The activities the player is in, by id.
  std::vector<int> ActivitiesOn() const {
    std::vector<int> ids;
    for (const auto& [id, record] : guide_data_) ids.push_back(id);
    return ids;
  }
  // A 5-second countdown view at the screen's centre, and the back-home revive 3 seconds after the call.
  void ShowZhenyingFuhuoCountdown() override;
  // Records a refresh; answers whether it was the activity's first.
  bool RecordActData(const ActivityPanelState& state);
  struct GuideRecord {
    int64_t total_exp = 0;
    int64_t material = 0;
    int64_t act_left_time = 0;
  };
  const GuideRecord* FindGuideData(int activity_id) const;

  // DailyActivityPort.
  Json GetActivityCfgField(int activity_type, std::string_view field) const override;
  bool IsActivityOpenToday(int activity_type) const override;
  int GetGuildDonateTimes() const override { return previous_.GetGuildDonateTimes(); }
  std::optional<int> GetLivenessTaskLimit(std::string_view task_tag) const override {
    return previous_.GetLivenessTaskLimit(task_tag);
  }

 private:
  // The states of rows whose seconds are set, and their order.
  static void SortByState(std::vector<ActivityRow>& rows, const ActivityClock& clock);

  StdActivityCfg cfg_;
  size_t window_count_ = 0;  // Of the whole table: room enough for the rows of either tab.
  std::optional<ActivityRow> cur_act_state_cfg_;
  std::map<int, GuideRecord> guide_data_;
  Subscription revive_delay_;
  DailyActivityPort& previous_;
  DailyActivityPort::Binding binding_{*this};
};

}  // namespace ostrel
