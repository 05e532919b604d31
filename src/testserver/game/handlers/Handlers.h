#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

// The game's rules. A feature is one source file with one function that adds its request handlers, what it
// sends to a role that enters (Game::role_entered) and its own control commands.
namespace ostrel::testserver {

// The account login, the role list, and creating, deleting and entering with a role. The login's fixed values
// are checked against those of the settings that are given. CSLoginReq, CSCreateRoleReq and CSDelRoleReq can
// be scripted. What the store cannot take is refused: the login with DB_SERVER_CLOSE, the creation with
// DATA_BASE_ERROR, the deletion and the entry with SQL.
void AddLoginHandlers(Game& game);

// The heartbeat and the calendar.
//   game/clock {unix_time}
//   game/open_day {open_server_day, combined_server_day}  also told to every role in the world
void AddClockHandlers(Game& game, ControlRegistry& control);

// The scenes (SceneRules). On entering: SCChangeScene before the main role's record; after it
// SCSceneAreaInfo, SCAreaAttr and the enter messages of what the role sees (NPCs and monsters, then players).
// Then the moves (SCObjMove for monsters, SCMomentMove for NPCs, SCObjRun for players, SCTransmitRole for a
// player teleported) and leaves of what it sees. A step of the main role names the tile it leaves and its
// direction; one from another tile than the server's, in no direction, onto a blocked tile, or one that the
// store cannot take, is answered with SCRestPos; a step onto a door changes the scene. NPCs and monsters
// wander every scene_rules.wander_ms of the world file.
//   game/scene/teleport {role, scene_id, x, y}  as a door does: the scene change and what is seen there
//   game/scene/objects {role | scene_id}        -> [{obj_id, kind, name, npc_id, monster_id, x, y}]
//   game/scene/spawn {role, dx, dy | scene_id, x, y; monster_id, name, level, hp, model_id, monster_type,
//                     move_speed, wander}       -> {obj_id}: a monster, by default one that stands still
//   game/scene/despawn {obj_id, die}            with die, SCEntityDie before the leave
//   game/scene/wander {enabled}                 stops or starts the wandering
//   game/scene/wander_step {times}              wanders that many times now
void AddSceneHandlers(Game& game, ControlRegistry& control);

// The bag and the item configurations (of the world file's "items"; a request names at most 25 ids, and the
// rest of a longer one goes unanswered). A role's first entry gives it the world file's new_role.items.
//   game/give_item {role_id, item_id, num}    into the first free cell, as an award
//   game/push_item_configs {item_ids}         to every role in the world, unasked
void AddItemHandlers(Game& game, ControlRegistry& control);

// The storage pages of the table server/config/item/BagConfig, the storage's password lock (kept as a
// digest; a storage with a password is locked at each entry) and its money within the table's limits.
// A locked storage refuses every move; refusals are logged and answered with nothing.
void AddStorageHandlers(Game& game);

// Strengthening, washing, wash transfer and composition. The strengthen levels are kept in the store and sent
// to a role that enters; the items paid and given are those of the role's bag (BagEquipmentItems), and each
// request changes them, the levels and the money in one transaction. CSEquipStrengthen can be scripted.
//   game/equip/give {role, item_id, count, smith}  a bag item with up to four packed wash lines; its record
//   game/equip/items {role}                        the counts of the role's bag by item id
//   game/equip/wash_values {values}                the next wash answers these instead of a roll
void AddEquipmentHandlers(Game& game, ControlRegistry& control);

inline void AddHandlers(Game& game, ControlRegistry& control) {
  AddLoginHandlers(game);
  AddSceneHandlers(game, control);
  AddClockHandlers(game, control);
  AddItemHandlers(game, control);
  AddStorageHandlers(game);
  AddEquipmentHandlers(game, control);
}

}  // namespace ostrel::testserver
