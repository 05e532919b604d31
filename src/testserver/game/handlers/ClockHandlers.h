#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The heartbeat and the calendar, kept in the store.
//   game/clock {unix_time}
//   game/open_day {open_server_day, combined_server_day}  also told to every role in the world
void AddClockHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
