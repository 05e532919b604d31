#pragma once

#include "engine/base/Json.h"

namespace ostrel::testserver {

class World;

// The body of a new role: its profession's default body, whose number is the base profession (the profession
// modulo 10), for either sex.
int DefaultBody(int prof, int sex);

// The model of a monster of a world file's row: the row's own model_id, else the model of its monster id in
// the server's monster table (StdMonster's modelid), else in the client's (monster_auto's resid), else the
// monster id itself when the world file's scenes or dungeons name it (its own figure), else the first
// monster's.
int MonsterModel(World& world, const Json& row);

// The model of an NPC: the world file's "npc_models" entry for its id, else the NPC id itself, so that every
// NPC of the scene tables has a figure of its own.
int NpcModel(World& world, int npc_id);

// The parts of a role's look that its wings, its bamboo hat and its god equipment give it. The server keeps
// them in the role's attributes (ACTOR_WING_APPEARANCE, the upper half of ACTOR_FOOT_APPEARANCE,
// ACTOR_GOD_EQUIP_EFFECT_ID), which the role's own client and the players who see it draw on its figure.

// The wings of a wing level: that level's form (server/config/wing/Wounts Levels' wingId); 0 before
// activation (level 0) and for a level without a row.
int WingLook(World& world, int wing_level);

// The hat of a bamboo hat item: its stage along server/config/Equip/EquipStoveCfg HatUpgrade, six levels a
// stage, from 1; 0 for an item outside the chain.
int HatLook(World& world, int hat_item_id);

// ACTOR_FOOT_APPEARANCE with `hat` in its upper 16 bits and the lower 16 bits of `foot` kept.
double FootWithHat(double foot, int hat);

// The effect that shines round a role once each of its eight god slots holds a piece; 0 before.
inline constexpr int GOD_EQUIP_SET_EFFECT = 940;
int GodEquipLook(int lowest_god_slot_level);

}  // namespace ostrel::testserver
