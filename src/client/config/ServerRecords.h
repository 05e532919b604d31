#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

// Checked readers of the records that recur across the server's tables. A malformed record is logged and
// left out; a missing optional field takes its documented default.
namespace ostrel {

// One reward: `type` the award kind (0 an item, `id` its item id), `count` the amount.
struct RewardEntry {
  int type = 0;
  int64_t id = 0;
  int64_t count = 0;
  bool bind = false;  // Absent: not bound.
  int strong = 0;
  int quality = 0;
  int job = 0;   // 1 to 3: for that profession only; 0: every profession.
  int sex = -1;  // 0 or 1: for that sex only; -1: either.

  bool IsForJob(int role_job) const { return job == 0 || job == role_job; }
  bool IsForSex(int role_sex) const { return sex == -1 || sex == role_sex; }
};

// A cost: the same record, `count` taken from the role.
struct ConsumeEntry {
  int type = 0;
  int64_t id = 0;
  int64_t count = 0;
  bool bind = false;
  int quality = 0;
  int strong = 0;
};

// Nothing, logged, when `type` or `count` is not a whole number.
std::optional<RewardEntry> ReadRewardEntry(const Json& entry);
std::optional<ConsumeEntry> ReadConsumeEntry(const Json& entry);

// A list of entries, or a single entry standing as the value of a field.
std::vector<RewardEntry> ReadRewardList(const Json& entries);
std::vector<ConsumeEntry> ReadConsumeList(const Json& entries);

// A window of one day in minutes from midnight, `end` not included; "24:00", and "0:00" after a later
// start, end the day (1440).
struct ClockWindow {
  int start = 0;
  int end = 0;

  bool Covers(int minute_of_day) const { return start <= minute_of_day && minute_of_day < end; }
};

// "12:00-12:10": hours of one or two digits (0 to 24), minutes of two. Nothing, logged, for any other text.
std::optional<ClockWindow> ParseClockWindow(std::string_view text);

// When an activity opens. An empty list, or one holding only 0, sets no limit; weekdays are 0 (Sunday) to
// 6; no windows is the whole day; an empty `open_days` list (the rule's `opensererday`) sets no limit on the
// open-server day either.
struct OpenTimeRule {
  std::vector<int> months;
  std::vector<int> days;
  std::vector<int> weeks;
  std::vector<ClockWindow> windows;
  std::vector<int> open_days;

  // `weekday` 0 (Sunday) to 6, `open_day` the open-server day, counted from 1.
  bool Covers(int month, int day, int weekday, int minute_of_day, int open_day) const;
};

// Malformed windows are logged and left out.
OpenTimeRule ReadOpenTimeRule(const Json& rule);

struct NpcCondition {
  int type = 0;
  std::vector<int64_t> values;
};

// An NPC of an activity: `scene_id` in the server's numbering, `name` a text of the sheet `EntityName` or "".
struct NpcEntry {
  int scene_id = 0;
  std::string name;
  std::vector<NpcCondition> conds;
};

// A list whose only element is an empty record stands for no NPC. Entries without a scene are logged and
// left out.
std::vector<NpcEntry> ReadNpcList(const Json& list);

}  // namespace ostrel
