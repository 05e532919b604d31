#pragma once

#include <cstdint>

#include "protocolcommon/CommonReader.h"

namespace ostrel::testserver {

// A moment of the server's clock as its own time zone reads it.
struct ServerClockTime {
  int weekday = 0;  // 0 Sunday to 6 Saturday.
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t midnight = 0;  // Unix seconds of the day's start.
};

// The base of mini times is a midnight of the server's time zone, and a Friday.
constexpr ServerClockTime ReadServerClock(int64_t unix_time) {
  constexpr int64_t DAY = 86400;
  constexpr int BASE_WEEKDAY = 5;
  const int64_t since = unix_time - MINI_TIME_BASE;
  const int64_t days = since >= 0 ? since / DAY : -((-since + DAY - 1) / DAY);
  const auto in_day = static_cast<int>(since - days * DAY);
  return {.weekday = static_cast<int>(((days % 7) + 7 + BASE_WEEKDAY) % 7),
          .hour = in_day / 3600,
          .minute = in_day / 60 % 60,
          .second = in_day % 60,
          .midnight = MINI_TIME_BASE + days * DAY};
}

}  // namespace ostrel::testserver
