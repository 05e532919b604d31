#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// Strengthening, washing, wash transfer, composition (advances, god equipment, materials, reincarnation) and
// item synthesis (CSComposeEquipGem by Equip/EquipSynthesisConfig). The strengthen levels are kept in the
// store and sent to a role that enters; the items paid and given are those of the role's bag
// (BagEquipmentItems), and each request changes them, the levels and the money in one transaction. The money
// is paid by the price rule (coins for what bound coins do not cover); too little of it is told as
// SCSendNotEnough of its kind.
// CSEquipStrengthen can be scripted.
//   game/equip/give {role, item_id, count, smith}  a bag item with up to four packed wash lines; its record
//   game/equip/items {role}                        the counts of the role's bag by item id
//   game/equip/wash_values {values}                the next wash answers these instead of a roll
void AddEquipmentHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
