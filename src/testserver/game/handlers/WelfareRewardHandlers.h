#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The welfare rewards past the sign-in, kept per role in the store. CSGetOnlineReward answers the online state
// (SCOnlineRewardInfo) and the level rewards' flags (SCLevelGiftFlag); the online time counts while the role
// is in the world, on the server's clock, per day (the chests of OnlineTimeAward open after their seconds,
// once a day) and per week (ten ingots an hour, claimed the week after). CSGetLevelGift claims a row of
// LevelGift from its level on. CSEnterGuildGift gives a role in a guild the awards of enterGuideGift once
// (a role in no guild, or one that took them, is told so as a tip), answered, as CSGetOnlineReward is too,
// by SCEnterGuildGift with whether they are taken. The funds of InvestmentPlanCfg are bought for their `price` in ingots and
// their rows claimed when due (by days since the purchase, or by reincarnation or level; the first row on
// buying); each answer is SCGetInvestment, and both funds' are told at the entry. The online state is told
// anew at the server's new day. A CSNpcTalkReq of object 0 calling "checkNewPlayerNumber,<code>,1"
// redeems a code of fixtures/gift_codes.json once per role; a bad or used code is told as a tip. Other
// CSNpcTalkReq go to the handlers served before.
void AddWelfareRewardHandlers(Game& game);

}  // namespace ostrel::testserver
