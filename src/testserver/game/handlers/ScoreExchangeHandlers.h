#pragma once

#include <functional>

#include "client/protocolcommon/protocol/ExploreMessages.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The treasure-score exchange (server/config/item/TreasureIntegral), spending the treasure points that the
// treasure hunt credits (TreasurePointStore). CSIntegralExchangeBagReq with `count` 0 exchanges the row whose
// number across the groups is `index`: it gives up the row's item (not in group 5) and points for the award
// in one transaction, answers SCFlushXunbaoJiFen and tells every player SCAddAllServerInfo; a points-shop
// purchase (a count) is not served here. CSGetFullScaleAnnouncementInfReq answers the last 50 announcements,
// oldest first, in SCFullScaleInfo.
// Answers its handler of the exchange, for the treasure hunt, which serves the same message, to hand over to.
using ScoreExchangeHandler = std::function<void(Game&, Session&, const CSIntegralExchangeBagReq&)>;
ScoreExchangeHandler AddScoreExchangeHandlers(Game& game);

}  // namespace ostrel::testserver
