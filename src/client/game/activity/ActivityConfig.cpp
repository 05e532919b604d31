/*
 * Reads the server's activity table into typed records keyed by activity id. Load fetches the
 * table, lets Read convert it row by row, and then overrides the worship's level from its own
 * table, which needs the record to exist already. Values that may be absent stay optional so that
 * absence differs from 0, and the raw row is kept beside the typed fields for features that need
 * more of it.
 */
#include "client/game/activity/ActivityConfig.h"

#include <cctype>
#include <charconv>

#include "client/config/ConfigManager.h"
#include "client/game/activity/ActivityData.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"

namespace ostrel {
namespace {

std::optional<int> OptionalInt(const Json& row, std::string_view key) {
  const Json value = row[key];
  if (!value.IsNumber()) return std::nullopt;
  return value.AsInt();
}

// A weekday may be stored as a number or as its text; anything else reads as no day.
int WeekdayOf(const Json& value) {
  if (value.IsNumber()) return value.AsInt();
  const std::string text = value.AsString();
  // The whole text has to be a number: "3" gives 3, while "3a" and an empty text give -1.
  int day = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
  return error == std::errc() && end == text.data() + text.size() ? day : -1;
}

}  // namespace

ActivityAward ActivityAward::Read(const Json& entry) {
  return {.type = entry["type"].AsInt(),
          .id = entry["id"].AsInt(),
          .count = entry["count"].AsInt64(),
          .bind = TableFlag(entry["bind"])};
}

StdActivityCfg StdActivityCfg::Read(const Json& table) {
  StdActivityCfg config;
  for (const auto& [key, row] : table.Members()) {
    if (!row.IsObject()) continue;
    ActivityRecord record;
    record.id = row["id"].AsInt();
    record.ruleDesc = row["ruleDesc"].AsString();
    record.limitLevel = row["limitLevel"].AsInt();
    record.Delivery = row["Delivery"].AsString();
    for (const Json& entry : row["awardIcons"].Items())
      record.awardIcons.push_back(ActivityAward::Read(entry));
    const Json open = row["tOpenTime"];
    for (const Json& day : open["weeks"].Items()) record.weeks.push_back(WeekdayOf(day));
    for (const Json& window : open["times"].Items()) {
      // Each part may be stored as a number or as text. The parts 12, 30, 13, 00 held as text
      // become "12:30-13:00" for display, and "12:30" and "13:00" are converted separately for the
      // comparable times.
      std::array<std::string, 4> parts;
      for (size_t k = 0; k < parts.size(); ++k) {
        const Json part = window.At(k);
        parts[k] = part.IsNumber() ? std::to_string(part.AsInt()) : part.AsString();
      }
      std::string time_str = parts[0] + ":" + parts[1] + "-" + parts[2] + ":" + parts[3];
      record.windows.push_back({.time_str = time_str,
                                .open_time = ActivityData::GetDayTimeByStr(parts[0] + ":" + parts[1]),
                                .end_time = ActivityData::GetDayTimeByStr(parts[2] + ":" + parts[3])});
      record.times.push_back(std::move(parts));
    }
    record.isShowAll = TableFlag(row["isShowAll"]);
    record.openServerDay = OptionalInt(row, "openServerDay");
    record.combineDay = OptionalInt(row, "combineDay");
    record.NotOpenServerDay = OptionalInt(row, "NotOpenServerDay");
    record.NotCombineServerDay = OptionalInt(row, "NotCombineServerDay");
    record.raw = row;
    // Records are found by their own id, so a row whose key disagrees is logged and left out
    // rather than filed under either number. Other rows are still read.
    if (std::to_string(record.id) != key) {
      ErrorLog("[StdActivityCfg] row " + key + " holds the id " + std::to_string(record.id) + "; skipped");
      continue;
    }
    config.records.emplace(record.id, std::move(record));
  }
  return config;
}

StdActivityCfg StdActivityCfg::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json table = ConfigManager::Instance->GetServerConfig("activity/StdActivityCfg");
  if (!table.IsObject()) {
    ErrorLog("[StdActivityCfg] the table activity/StdActivityCfg cannot be loaded");
    return {};
  }
  StdActivityCfg config = Read(table);
  const Json worship = ConfigManager::Instance->GetServerConfig("activity/WorshipMonarchCfg");
  if (worship["levelLimit"].IsNumber())
    config.SetLimitLevel(DAILY_ACTIVITY_TYPE::MO_BAI, worship["levelLimit"].AsInt());
  return config;
}

// Changes both the number and the wording, so the two agree. An id without a record is ignored.
void StdActivityCfg::SetLimitLevel(int id, int level) {
  const auto found = records.find(id);
  if (found == records.end()) return;
  ActivityRecord& record = found->second;
  record.limitLevel = level;
  // The rule text names the level in its condition, "参与条件：…70级".
  std::string& text = record.ruleDesc;
  constexpr std::string_view CONDITION = "参与条件：", LEVEL = "级";
  // The search for the unit starts at the condition, so a level named earlier in the text is not
  // touched. If either mark is missing, the text stays as it is and only limitLevel changes.
  const size_t condition = text.find(CONDITION);
  const size_t unit = condition == std::string::npos ? condition : text.find(LEVEL, condition);
  if (unit == std::string::npos) return;
  // Walks back from the unit over the digits before it. With level 65, a condition ending in "70级"
  // becomes "65级". The cast matters because isdigit is undefined for negative chars, which the
  // bytes of multi-byte text can be.
  size_t digits = unit;
  while (digits > condition && std::isdigit(static_cast<unsigned char>(text[digits - 1])) != 0) --digits;
  if (digits < unit) text.replace(digits, unit - digits, std::to_string(level));
}

// The pointer refers into the map: adding other records leaves it valid, but replacing or clearing
// the table does not.
const ActivityRecord* StdActivityCfg::Find(int id) const {
  const auto found = records.find(id);
  return found != records.end() ? &found->second : nullptr;
}

}  // namespace ostrel
