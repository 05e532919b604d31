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

}  // namespace ostrel::testserver
