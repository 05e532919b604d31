#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// Hang-up (server/config/welfare/HangUpConfig and HangUpCity), kept per role in the store: CSStartHangUp
// starts in an area of the role's level and combat power (SCStartHangUp), CSStopHangUp stops (SCStopHangUp);
// every oneRewardTime of the server's clock while hanging up gathers the area's rewards, at most
// maxRewardTimes a start, raised by the rate of a boost buff that runs, its experience also by the share that
// the role's VIP grade names (VipHangUpPercent); CSShowRewadHangUp lists what waits
// (SCShowRewadHangUp) and CSGetRewadHangUp gives it (SCGetRewadHangUp). The boost items of HangUpCity, used
// from the bag, give their buff (SCAddBuff) for their seconds; other items go to the use served before. A
// role that enters while hanging up is told SCGetLoginHangUp, and its running boost.
void AddHangUpHandlers(Game& game);

}  // namespace ostrel::testserver
