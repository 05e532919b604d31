#pragma once

#include "testserver/game/World.h"

namespace ostrel::testserver {

// What a VIP grade's privileges give, as the lines of its row of server/config/vip/VipConfig's
// VipPrivilegeDetail name them to the player ("背包格子增加15格", "挂机经验加成15%"): the number a line names, 0
// for no grade or a grade without that line.

// The bag cells that a grade adds to those a new role starts with.
int VipBagCells(World& world, int grade);

// The share in percent that a grade adds to the experience of each round of hang-up.
int VipHangUpPercent(World& world, int grade);

}  // namespace ostrel::testserver
