/*
 * Reads rewards, costs, opening times and NPC lists from table JSON into typed records. The
 * readers share a few small helpers: required cells must pass `WholeNumber`, optional ones go
 * through `OptionalNumber`, and a record that fails comes back as nothing, which the list readers
 * drop. Opening times are read once by `ReadOpenTimeRule`, with each window turned into minutes
 * from midnight, and `OpenTimeRule::Covers` then works on those numbers alone.
 */
#include "client/config/ServerRecords.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

// The type is tested before the value is read. A cell of 5.0 counts as the whole number 5, while
// 5.5 gives nothing instead of being cut to 5.
std::optional<int64_t> WholeNumber(const Json& cell) {
  if (!cell.IsNumber()) return std::nullopt;
  const double number = cell.AsDouble();
  if (std::trunc(number) != number) return std::nullopt;
  return cell.AsInt64();
}

// A cell of the wrong type or with a fraction takes the fallback just as a missing one does, and
// nothing is logged.
int64_t OptionalNumber(const Json& cell, int64_t fallback) {
  return WholeNumber(cell).value_or(fallback);
}

template <class Entry, class Read>
std::vector<Entry> ReadList(const Json& entries, Read read) {
  std::vector<Entry> list;
  // An object is taken as one entry, not as a collection of entries. Rejected entries leave no
  // gap, so a position in the result need not match the position in the table.
  if (entries.IsObject()) {
    if (auto entry = read(entries)) list.push_back(*entry);
    return list;
  }
  for (const Json& item : entries.Items()) {
    if (auto entry = read(item)) list.push_back(*entry);
  }
  return list;
}

std::vector<int> Numbers(const Json& list) {
  std::vector<int> numbers;
  for (const Json& item : list.Items()) {
    if (const auto number = WholeNumber(item)) numbers.push_back(static_cast<int>(*number));
  }
  return numbers;
}

// A 0 lifts the limit only when it stands alone. For weekdays, [0] therefore means every day and
// not just Sunday, while [0, 6] means Sunday and Saturday.
bool Allows(const std::vector<int>& list, int value) {
  const bool is_open = list.empty() || (list.size() == 1 && list[0] == 0);
  return is_open || std::ranges::find(list, value) != list.end();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "H:MM" or "HH:MM" as minutes from midnight.
std::optional<int> ClockMinutes(std::string_view text) {
  const size_t colon = text.find(':');
  // The colon may stand at position 1 or 2 with exactly two characters after it: "9:05" has its
  // colon at 1 and size 4. "12:5" fails, as its size is 4 and not 5.
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  const std::string_view hour_text = text.substr(0, colon), minute_text = text.substr(colon + 1);
  // Both parts are checked for digits first, so a sign or a space never reaches `ParseInteger`.
  if (!std::ranges::all_of(hour_text, IsDigit) || !std::ranges::all_of(minute_text, IsDigit))
    return std::nullopt;
  const int64_t hour = ParseInteger(hour_text).value_or(-1), minute = ParseInteger(minute_text).value_or(-1);
  // Hour 24 is allowed only as "24:00", which gives 1440, the end of the day.
  if (hour < 0 || hour > 24 || minute < 0 || minute > 59 || (hour == 24 && minute != 0)) return std::nullopt;
  return static_cast<int>(hour * 60 + minute);
}

}  // namespace

std::optional<RewardEntry> ReadRewardEntry(const Json& entry) {
  const auto type = WholeNumber(entry["type"]);
  const auto count = WholeNumber(entry["count"]);
  if (!type || !count) {
    ErrorLog("a reward entry lacks its kind or amount:", entry.Dump());
    return std::nullopt;
  }
  // `sex` falls back to -1 and not to 0, because 0 names one of the sexes; for `job`, 0 already
  // means every profession.
  return RewardEntry{.type = static_cast<int>(*type),
                     .id = OptionalNumber(entry["id"], 0),
                     .count = *count,
                     .bind = TableFlag(entry["bind"]),
                     .strong = static_cast<int>(OptionalNumber(entry["strong"], 0)),
                     .quality = static_cast<int>(OptionalNumber(entry["quality"], 0)),
                     .job = static_cast<int>(OptionalNumber(entry["job"], 0)),
                     .sex = static_cast<int>(OptionalNumber(entry["sex"], -1))};
}

std::optional<ConsumeEntry> ReadConsumeEntry(const Json& entry) {
  const auto type = WholeNumber(entry["type"]);
  const auto count = WholeNumber(entry["count"]);
  // A negative amount is refused as well, since taking it from the role would give instead of
  // cost. It is logged with the same message as a missing amount.
  if (!type || !count || *count < 0) {
    ErrorLog("a consume entry lacks its kind or amount:", entry.Dump());
    return std::nullopt;
  }
  return ConsumeEntry{.type = static_cast<int>(*type),
                      .id = OptionalNumber(entry["id"], 0),
                      .count = *count,
                      .bind = TableFlag(entry["bind"]),
                      .quality = static_cast<int>(OptionalNumber(entry["quality"], 0)),
                      .strong = static_cast<int>(OptionalNumber(entry["strong"], 0))};
}

std::vector<RewardEntry> ReadRewardList(const Json& entries) {
  return ReadList<RewardEntry>(entries, ReadRewardEntry);
}

std::vector<ConsumeEntry> ReadConsumeList(const Json& entries) {
  return ReadList<ConsumeEntry>(entries, ReadConsumeEntry);
}

std::optional<ClockWindow> ParseClockWindow(std::string_view text) {
  const size_t dash = text.find('-');
  // Without a dash, `substr` yields the whole text here and `end` stays empty, so the check below
  // rejects the window.
  const auto start = ClockMinutes(text.substr(0, dash));
  const auto end = dash == std::string_view::npos ? std::nullopt : ClockMinutes(text.substr(dash + 1));
  if (!start || !end || *start == 24 * 60) {
    ErrorLog("malformed time window:", text);
    return std::nullopt;
  }
  // "22:00-0:00" becomes 1320 to 1440. "0:00-0:00" keeps its end at 0 and is refused by the next
  // check.
  const int day_end = (*end == 0 && *start > 0) ? 24 * 60 : *end;
  // A window does not run past midnight: "23:00-1:00" gives 1380 and 60 and is refused. Such a
  // span takes two windows, "23:00-24:00" and "0:00-1:00".
  if (day_end <= *start) {
    ErrorLog("a time window that ends before it starts:", text);
    return std::nullopt;
  }
  return ClockWindow{*start, day_end};
}

// The limits must all hold together, while within one list a single match is enough. `open_days`
// does not go through `Allows`, so a lone 0 there is compared like any other day and does not lift
// the limit.
bool OpenTimeRule::Covers(int month, int day, int weekday, int minute_of_day, int open_day) const {
  const bool in_window = windows.empty() || std::ranges::any_of(windows, [&](const ClockWindow& window) {
                           return window.Covers(minute_of_day);
                         });
  const bool on_open_day = open_days.empty() || std::ranges::find(open_days, open_day) != open_days.end();
  return Allows(months, month) && Allows(days, day) && Allows(weeks, weekday) && in_window && on_open_day;
}

OpenTimeRule ReadOpenTimeRule(const Json& rule) {
  OpenTimeRule read{.months = Numbers(rule["months"]),
                    .days = Numbers(rule["days"]),
                    .weeks = Numbers(rule["weeks"]),
                    .windows = {},
                    .open_days = Numbers(rule["opensererday"])};
  for (const Json& window : rule["minutes"].Items()) {
    if (const auto parsed = ParseClockWindow(window.AsString())) read.windows.push_back(*parsed);
  }
  return read;
}

std::vector<NpcEntry> ReadNpcList(const Json& list) {
  std::vector<NpcEntry> npcs;
  for (const Json& item : list.Items()) {
    // Skipped before the scene is checked, so that the empty record standing for no NPC is not
    // logged as an error.
    if (item.Size() == 0) continue;
    const auto scene = WholeNumber(item["sceneId"]);
    if (!scene) {
      ErrorLog("an NPC entry without its scene:", item.Dump());
      continue;
    }
    NpcEntry npc{.scene_id = static_cast<int>(*scene), .name = item["name"].AsString(), .conds = {}};
    for (const Json& cond : item["conds"].Items()) {
      NpcCondition read{.type = static_cast<int>(OptionalNumber(cond["condType"], 0)), .values = {}};
      // An unreadable value becomes 0 instead of being dropped, so that the values after it keep
      // their positions.
      for (const Json& value : cond["values"].Items()) read.values.push_back(OptionalNumber(value, 0));
      npc.conds.push_back(std::move(read));
    }
    npcs.push_back(std::move(npc));
  }
  return npcs;
}

}  // namespace ostrel
