#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The recharge offers, kept per role in the store: the first-recharge flag (server/config/vip/
// FirstChargeConfig) goes from 0 to 1 with the first credited payment and to 2 when CSGetFirstChargeGiftReq
// has given the rewards meant for the role's base profession and sex; SCFirstChargeInformation tells it at
// entry and after each change. The daily offer (server/config/vip/DailyChargeConfig, the grades of type 0,
// index 0) counts the ingots credited on the server day; CSEveryDayChargeDrawAwardReq gives a grade reached
// and not claimed once that day. SCEveryDayChargeDataRet tells it at entry, at the server's new day, after each payment and claim.
// Continuous recharge (server/config/activity/ContinueRechargeCfg) runs ActivityContinueDay days from the
// opening: each grade counts the days on which the day's payments reach its needYB, and
// CSReqContinuRechargeDraw gives a day package once that many days are counted, once. SCContinuReChargeInfo
// answers CSReqContinuRechargeInfo and each claim, and is told at entry and after each payment while it runs.
// The level gifts (server/config/vip/PopLevelGiftCfg): CSLevelGiftAward gives the unclaimed gift of the role's
// level, its rows for the role's base profession and sex; SCFetchLevelGiftSucc tells the flags at entry and
// after each claim. The gifts of levels below the role's that it has not claimed (a gain of several levels
// passed them) go into its bag when it rises by experience (Game::levelled_up), told with the table's mail
// title and text.
void AddRechargeHandlers(Game& game);

}  // namespace ostrel::testserver
