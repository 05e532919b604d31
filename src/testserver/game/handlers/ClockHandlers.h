#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The heartbeat and the calendar, kept in the store. A role that enters is told the calendar
// (SCOpenServerDays) and the opening time with its game-master level (SCServerTime).
//   game/clock {unix_time, hold}  without unix_time: answers {unix_time}, the server's clock
//   game/open_day {open_server_day, combined_server_day}  both also told to every role in the world
void AddClockHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
