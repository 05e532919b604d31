#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// One reward shown for an activity: an item (type 0) or an award kind shown as the item that stands for it.
struct ActivityAward {
  int type = 0;
  int id = 0;
  int64_t count = 0;
  int bind = 0;

  static ActivityAward Read(const Json& entry);
};

// What the client reads of one activity of the server's activity table.
struct ActivityRecord {
  int id = 0;
  std::string ruleDesc;
  int limitLevel = 0;
  std::string Delivery;
  std::vector<ActivityAward> awardIcons;
  std::vector<int> weeks;                         // 1 Monday to 7 Sunday; {0} every day.
  std::vector<std::array<std::string, 4>> times;  // {start hour, start minute, end hour, end minute}.
  // Each window of `times` as its calendar row shows it ("12:30-13:00") and in seconds since midnight.
  struct Window {
    std::string time_str;
    int open_time = 0;
    int end_time = 0;
  };
  std::vector<Window> windows;
  bool isShowAll = false;
  std::optional<int> openServerDay, combineDay, NotOpenServerDay, NotCombineServerDay;
  Json raw;  // The whole row, for the fields of the in-activity panels and of other features.
};

// The activity table "activity/StdActivityCfg", by activity id.
struct StdActivityCfg {
  std::map<int, ActivityRecord> records;

  static StdActivityCfg Read(const Json& table);
  // Empty, and logged, when the table cannot be loaded. The worship's level is its own table's levelLimit,
  // which the server's worship asks.
  static StdActivityCfg Load();

  // The level an activity asks, as its row and the condition of its rule text show it.
  void SetLimitLevel(int id, int level);

  const ActivityRecord* Find(int id) const;
};

}  // namespace ostrel
