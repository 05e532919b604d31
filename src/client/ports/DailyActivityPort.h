#pragma once

#include <optional>
#include <string_view>

#include "client/ports/Port.h"
#include "engine/base/Json.h"

namespace ostrel {

// The daily activities: their table and today's calendar. Activity types are DAILY_ACTIVITY_TYPE values.
class DailyActivityPort : public Port<DailyActivityPort> {
 public:
  // A field of the activity's row of StdActivityCfg; null when the table or the row has none.
  virtual Json GetActivityCfgField(int /*activity_type*/, std::string_view /*field*/) const { return {}; }
  // Whether today's calendar holds an open row of the activity.
  virtual bool IsActivityOpenToday(int /*activity_type*/) const { return false; }
  // The daily-vitality record: the guild donations counted today (0 before any record arrives), and the
  // daily limit of a vitality task by its tag (limitTimes of livenessTask); none without a row.
  virtual int GetGuildDonateTimes() const { return 0; }
  virtual std::optional<int> GetLivenessTaskLimit(std::string_view /*task_tag*/) const {
    return std::nullopt;
  }
  // Whether the player takes part in the activity now (its figures have come, its end has not).
  virtual bool IsOnActivity(int /*activity_type*/) const { return false; }
  // The camp battle's revive: a short countdown in place of the revive window, then back home.
  virtual void ShowZhenyingFuhuoCountdown() {}
};

}  // namespace ostrel
