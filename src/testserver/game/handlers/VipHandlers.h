#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class HttpRouter;

// The VIP rank (server/config/vip/VipConfig, PayRebateCfg), kept per role in the store: CSGetVIPInfoReq is
// answered with the claimed gifts (SCIssueVIPInfo), CSGetVIPRewardsReq gives a reached level's gift once
// (SCGetVIPRewardResult), CSGetChargeInfo tells the first-recharge rebates (SCChargeInfo). The operator's
// payment notification (/qbx/pay.php, a JSON body {orderid, roleid, amount, serverid, sign}, the sign the MD5
// digest of those four and the setting pay_notify_key) is refused with 403 when its signature is wrong or the
// server has no key; a good one credits once per order id (the orders kept in the store) the ingots to the
// role's withdrawable ingots of the mall (Game::bank_recharge, which tells an online client the count) and
// the VIP points to the role, raises the VIP grade by the points, uses up the grade's rebate and tells the
// role's client its attributes, SCChargeInfo and SCSuperMemberInfo. A role that enters is told SCSuperMemberInfo. The VIP
// trial follows the world file's rule "vip_trial" {level, item_id, seconds}: the level, earned by
// experience, gives a role the card once, the card's use starts the trial once per role, and
// ACTOR_VIP_EXPERIENCE_TIME counts its seconds down on the server's clock to 0.
//   game/vip/trial {role, seconds}  an early start: the trial ends in `seconds`; 0 ends it
void AddVipHandlers(Game& game, ControlRegistry& control, HttpRouter& http);

}  // namespace ostrel::testserver
