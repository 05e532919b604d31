#pragma once

#include <cstdint>
#include <optional>

namespace ostrel::testserver {

class World;

// The activity table of the calendar (StdActivityCfg), as the server reads it.
inline constexpr const char* ACTIVITY_TABLE = "server/config/activity/StdActivityCfg.json";

// The end (unix time) of the window of the activity that runs now on the server's clock, by its row's
// weekdays (0 for every day, else 1 Monday to 7 Sunday) and times of day; nothing while none runs or for an
// activity the table lacks.
std::optional<int64_t> ActivityRunningUntil(World& world, int act_id);

}  // namespace ostrel::testserver
