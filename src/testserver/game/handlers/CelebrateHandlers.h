#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The celebration (server/config/activity/QingdianActConfig), run by the world's calendar ("celebrate") or
// the operator, with its end time and the flags of its open sub-activities. CSQingdianActInfo is answered with
// the blocks of a type (0: every open one); CSReqQingdianAct spins the prize wheel (once or ten times, a spin
// earned by each "onceYb" ingots paid during the run), draws the lottery tower's floor, claims a spending
// target of the consumption race, buys or refreshes the limited shop's goods for their ingots, or claims a
// step of today's time online; every draw comes from a generator seeded by the role and its draws, so a
// restart draws on where it stopped. A refusal is told as a tip: a type that is not open (该活动未开启), goods
// sold out or not for sale, a target or step not reached or taken, too few spins, an award the bag has no
// room for (背包空间不足); too few ingots as SCSendNotEnough. The race's places go to the first spenders who
// reach them once the run ends, owed until they fit and given as the role enters; its monster refresh plays
// while the sub-activity is open.
//   game/events/celebrate {end_time, flags: [0|1...]}      sets the run (end in server short time; 0: none)
//   game/events/celebrate_role {role, scripted?: [n...]}   the positions of the next draws -> the record
void AddCelebrateHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
