#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

// The game's rules. A feature is one source file with one function that adds its request handlers, what it
// sends to a role that enters (Game::role_entered) and its own control commands.
namespace ostrel::testserver {

class Bots;
class SceneRules;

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
//   game/scene/block {role | scene_id, x, y, blocked}  the server alone refuses steps onto the tile (or,
//                                               with blocked false, takes them again)
//   game/scene/spawn {role, dx, dy | scene_id, x, y; monster_id, name, level, hp, model_id, monster_type,
//                     move_speed, wander}       -> {obj_id}: a monster, by default one that stands still
//   game/scene/despawn {obj_id, die}            with die, SCEntityDie before the leave
//   game/scene/wander {enabled}                 stops or starts the wandering
//   game/scene/wander_step {times}              wanders that many times now
// Answers the rules, which other features share.
std::shared_ptr<SceneRules> AddSceneHandlers(Game& game, ControlRegistry& control);

// The skills: a role's first entry learns every skill of its profession's tables (server/config/skill) at
// level 1; they are kept in the store with their proficiency. The list answers CSSkillInfoReq; a cast of a
// usable skill that is not cooling down is performed for the scene, hurts the monster it names when it is
// within the skill's distance (a monster without hit points dies), answers SCSetSkillCD with the level's
// cooldown and gains proficiency, which raises the level by the next level's SLD. A cast while cooling down
// answers only SCSetSkillCD with what is left. The game options are kept per role and sent on entering.
//   game/skill/list {role}                -> [{skill_id, level, exp}]
//   game/skill/forget {role, skill_id}    SCForgetSkill
//   game/skill/switch {role, skill_id, off}  SCSkillSwitch; a switched-off skill cannot be cast
void AddSkillHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules);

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

// The item operations of the bag's windows, each checked before anything changes and carried out in one
// transaction: the gift chooser (server/config/item/ItemGiftConfig), equipment recycling for experience
// (EquipRecycleConfig), the bag shop (store/NPCStore), storage cells for ingots (item/UserDepotCfg) and
// throwing coins away. Too little money is answered with SCSendNotEnough, a full bag with SCBagIsNotEnough,
// any other refusal only logged. No table prices bag cells, so the bag never grows, and no storage page has a
// rent.
void AddItemOperationHandlers(Game& game);

// The worn equipment, kept in the store as the role's items on the page ItemStore::WORN, a cell per slot. The
// list answers CSGetOwnEquipInfo, which the client sends on entering. A bag piece is worn in the slot of its
// type (of the world file's "items") and the seat's hand, when the role meets its use conditions; the piece worn
// there goes back to the bag in the same transaction. A piece taken off goes into the first free bag cell, and
// a full bag is answered with SCBagIsNotEnough. The fashion display switches are only logged. Every refusal is
// logged and answered with nothing else.
void AddWearHandlers(Game& game);

// A boss's new owner, told to the roles of its scene (of every scene without a scene_id) as SCBossAscriptionChange.
//   game/scene/boss_owner {obj_id, owner, scene_id}  an empty owner for none
void AddBossHandlers(Game& game, ControlRegistry& control);

// The attack mode: a known mode is answered with SCPKModeChange, any other is logged and answered with nothing.
void AddPkHandlers(Game& game);

// The quests of the fixture quests.json, kept per role while the server runs: the taken and offered lists on
// entering, giving up, and handing in a side quest (CSConmitSubTaskReq), which adds the quests that follow.
//   game/quest/accept {role, task_id}                        an offered quest is taken
//   game/quest/add {role, task_id}                           a quest of the fixture is taken
//   game/quest/offer {role, task_id}                         a quest of the fixture is offered
//   game/quest/value {role, task_id, target_index, cur_value}  a target's counter
//   game/quest/finish {role, task_id}                        handed in, and the quests that follow it added
void AddQuestHandlers(Game& game, ControlRegistry& control);

// Teams: creating one (the role alone, as its leader), leaving it, and the team on entering.
//   game/team/add_member {role, name, prof}  a scripted member who is no player
void AddTeamHandlers(Game& game, ControlRegistry& control);

// The chat lines: a line of the world, horn, camp and trade channels reaches every role in the world, one of
// the near and scene channels the roles of the speaker's scene, one of the guild and team channels the speaker
// only (this server keeps no guilds, and tells no team of a line). A voice line must name the speaker's own file in the client's
// form. Refusals are logged and answered with nothing.
void AddChatHandlers(Game& game);

// The special rings (server/config/Equip/SpecialRingConfig): CSSpecialRingUpLevel wears the first ring of an
// empty slot (15 the left, 16 the right) or replaces the worn one by the next of its chain, for the next row's
// bound coins and ring material (item 1227) in one transaction; the new ring is told with SCOneEquip. Every
// refusal is logged and answered with nothing.
void AddSpecialRingHandlers(Game& game);

// The bot players of the world file's "bots" (Bots), for the features that script them. Nobody logs in as them.
//   game/bots/list {}               -> [{role_id, name, prof, level, online}]
//   game/bots/online {name, online}  a bot comes online or goes offline
std::shared_ptr<Bots> AddBotHandlers(Game& game, ControlRegistry& control);

inline void AddHandlers(Game& game, ControlRegistry& control) {
  AddLoginHandlers(game);
  [[maybe_unused]] auto bots = AddBotHandlers(game, control);
  auto scene_rules = AddSceneHandlers(game, control);
  AddSkillHandlers(game, control, std::move(scene_rules));
  AddClockHandlers(game, control);
  AddItemHandlers(game, control);
  AddStorageHandlers(game);
  AddItemOperationHandlers(game);
  AddEquipmentHandlers(game, control);
  AddWearHandlers(game);
  AddPkHandlers(game);
  AddQuestHandlers(game, control);
  AddTeamHandlers(game, control);
  AddBossHandlers(game, control);
  AddChatHandlers(game);
  AddSpecialRingHandlers(game);
}

}  // namespace ostrel::testserver
