#pragma once

#include <cstdint>

namespace ostrel {

// The game server's calendar. The server keeps its days in its own zone (UTC+8 unless the operator's
// parameter "server_utc_offset_hours" says otherwise), so the hour and the weekday of a server time never
// depend on the zone the device is set to.
struct ServerCalendar {
  static constexpr int DEFAULT_UTC_OFFSET_HOURS = 8;

  int year = 1970;
  int month = 1;    // 1 to 12.
  int day = 1;      // 1 to 31.
  int hour = 0;     // 0 to 23.
  int minute = 0;   // 0 to 59.
  int second = 0;   // 0 to 59.
  int weekday = 0;  // 0 Sunday to 6 Saturday.

  // The fields of `unix_time` in a zone `utc_offset_seconds` ahead of UTC.
  static ServerCalendar At(int64_t unix_time, int utc_offset_seconds);
  // The same in the server's zone of the settings.
  static ServerCalendar At(int64_t unix_time) { return At(unix_time, UtcOffsetSeconds()); }
  // The server's zone; an offset outside -12 to +14 hours is logged and taken as the default.
  static int UtcOffsetSeconds();
};

}  // namespace ostrel
