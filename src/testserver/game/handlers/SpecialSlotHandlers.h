#pragma once

#include <cstdint>
#include <optional>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The four special slots (server/config/Equip/EquipStoveCfg): CSForgingEquipReq with code 1 to 4 wears the
// first item of an empty slot (position 11 to 14) once the role reaches the slot's activation level, or
// replaces the worn piece by the next of the role's chain for that row's cost in the slot's currency
// (ACTOR_CHING_DRAGON, ACTOR_WHITE_TIGER, ACTOR_RED_SPARROW, ACTOR_XUAN_WU), in one transaction; the piece is
// told with SCOneEquip and the step with SCEuipmentUpgradeResult. Codes 5 to 7 do the same with the stove's
// ring chains (5 the paralysis ring of profession 1, 6 the protection ring of the others, both worn at 15; 7
// the revive ring at 16), a ring's next step being the ring whose id follows it, for nothing. Code 9 wears
// the first bamboo hat (EquipStoveCfg.HatUpgrade) at position 23 or replaces the worn hat by the one whose id
// follows it, for that level's material from the bag; the role wears the hat's look (ACTOR_FOOT_APPEARANCE,
// Looks.h), shown to the players of its scene. CSGovernmentPostReq 1 raises ACTOR_OFFICE by one level
// (server/config/Equip/office_cfg), the first for nothing and each later one for its row's honour
// (ACTOR_HONER). Every refusal is told as a tip.
void AddSpecialSlotHandlers(Game& game);

// The step (counted from 0) of the piece a role wears in a special slot along its chain of EquipStoveCfg, by
// the slot's upgrade code (1 to 4); 0 for an empty slot or a piece outside the chain.
int WornSlotStep(Game& game, const Role& role, int upgrade_code);

// The role attribute that holds the currency of a special slot, by its upgrade code (1 to 4).
std::optional<uint8_t> SlotStuff(int upgrade_code);

}  // namespace ostrel::testserver
