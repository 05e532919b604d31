#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/base/Json.h"

namespace ostrel::testserver {

// A role's time in the world on one server day: the seconds of day `day` counted up to `since`, the server
// time from which the count goes on while the role is in the world (0 while it is away). A new day starts
// the count again, a visit under way counting from the day's midnight. While the role is in the world its
// feature folds the count in once a minute, so that a server killed loses at most that minute.
struct DayOnlineTime {
  static constexpr int64_t FOLD_SECONDS = 60;

  int64_t day = 0;
  int64_t seconds = 0;
  int64_t since = 0;

  void Arrive(int64_t now) { since = now; }
  void Leave(int64_t now) {
    seconds = SecondsAt(now);
    since = 0;
  }
  // Counts the visit under way into the day's seconds once a minute has passed since its count last went on,
  // so that what the store holds lags the visit by at most a minute. True when it did, and the record is
  // then to be kept.
  bool FoldAt(int64_t now) {
    if (since <= 0 || now - since < FOLD_SECONDS) return false;
    seconds = SecondsAt(now);
    since = now;
    return true;
  }
  int64_t SecondsAt(int64_t now) const {
    return seconds + (since > 0 ? std::max<int64_t>(now - since, 0) : 0);
  }
  // False when `today` is the day counted already; else starts its count.
  bool RollTo(int64_t today, int64_t midnight) {
    if (day == today) return false;
    day = today;
    seconds = 0;
    if (since > 0) since = std::max(since, midnight);
    return true;
  }

  // Kept in a feature's record under "online_day", "online_seconds" and the feature's own key of `since`.
  void AddTo(Json& record, std::string_view since_key) const {
    record.Set("online_day", day);
    record.Set("online_seconds", seconds);
    record.Set(since_key, since);
  }
  static DayOnlineTime From(const Json& record, std::string_view since_key) {
    return {record["online_day"].AsInt64(), record["online_seconds"].AsInt64(), record[since_key].AsInt64()};
  }
};

}  // namespace ostrel::testserver
