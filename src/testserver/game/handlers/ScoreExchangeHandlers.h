#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The treasure-score exchange (server/config/item/TreasureIntegral), spending the treasure points that the
// treasure hunt credits (TreasurePointStore). CSIntegralExchangeBagReq with `count` 0 exchanges the row whose
// number across the groups is `index`: it gives up the row's item (not in group 5) and points for the award
// in one transaction, answers SCFlushXunbaoJiFen and tells every player SCAddAllServerInfo; a points-shop
// purchase (a count) is not served here. CSGetFullScaleAnnouncementInfReq answers the last 50 announcements,
// oldest first, in SCFullScaleInfo.
// The treasure hunt, added after it, serves the same message and hands the exchanges on to it.
void AddScoreExchangeHandlers(Game& game);

}  // namespace ostrel::testserver
