#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The daily sign-in (server/config/welfare/SignInCfg), on the server's calendar: CSOnSign signs today or
// makes up an earlier day of the month, setting the day's bit of ACTOR_ACTOR_SIGNIN and giving the day's
// reward (doubled from the day's VIP grade); a make-up is free while the VIP grade's allowance lasts (those
// are counted in the high half of ACTOR_CHECKINS_VALUE), then costs resignYb ingots. Answered with
// SCGetEveryDaySignResult, a refusal also with SCSendNotEnough for too few ingots or the server's tip why. A
// new month clears both attributes, at the entry or at the server's new day for a role in the world; the
// month is kept in the store.
void AddWelfareHandlers(Game& game);

}  // namespace ostrel::testserver
