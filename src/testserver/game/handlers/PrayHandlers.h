#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The daily prayer (server/config/activity/DailyPrayerConfig), kept per role and server day in the store:
// CSDailyPrayerReq prays for bound ingots or bound coins (the first of a kind free, then the row's ingots)
// up to the VIP grade's limit (a trial counts as grade 2); every CritAwardTime-th prayer of a kind is
// critical and pays CritAwardRate times. Answered, like the ask for the state, with SCDailyPrayInfo; a refusal
// with SCSendNotEnough for too few ingots, else with the server's tip why. The state is also told unasked at
// the entry into the world and at the server's new day (Game::day_began).
//   game/pray/critical {role}  the role's next prayer is critical
void AddPrayHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
