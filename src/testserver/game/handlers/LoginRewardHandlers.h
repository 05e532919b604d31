#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The seven-day login reward (server/config/welfare/SevenGoodGiftCfg), kept per role in the store: each
// server day a role enters counts a login day, up to 7; CSGetSevenDaysLoginRewardInfo answers the days and
// a flag per day (1 claimed) in SCSevenDaysLoadingGetInformation, CSGetSevenDaysLoadingRewardsReq gives a
// reached day's gifts once (a gift of a money's or the experience's virtual item as that money or experience)
// and answers the same. Only entering on a new day of the server's clock counts a
// day; no test command does.
void AddLoginRewardHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
