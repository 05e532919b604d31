#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The merged-server carnival, on the merged days of the world's calendar. CSCombineActInfo is answered with
// the blocks of a type (0: all); CSReqCombineAct claims the day's login gift once, the daily recharge reward
// once the day's ingots reach it, or buys or refreshes the limited shop's goods for their ingots. A refusal is
// told as a tip: no carnival on this day or no such type (该活动未开启), a gift taken (奖励已领取), a reward not
// reached (未达到领取条件), goods sold out; too few ingots as SCSendNotEnough. Paid by other features while it
// runs, owed in the store with what marks them paid: the find-box awards on the first treasure hunt of each
// merged day, the imperial-city awards to each winner of a castle war and the hegemony awards to the
// castellan it crowns; one that does not fit stays owed until the role next enters, and the player is told.
// Once its days are over, the recharge ranking's places go to the roles that reach them. No control command.
void AddMergeServerHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
