#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "client/protocolcommon/protocol/ExploreMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/TowerClimbs.h"

// The game's rules. A feature is one source file with one function that adds its request handlers, what it
// sends to a role that enters (Game::role_entered) and its own control commands.
namespace ostrel::testserver {

class Bots;
class SceneRules;
class GuildRules;
class HttpRouter;

// The account login, the role list, and creating, deleting and entering with a role. The login's fixed values
// are checked against those of the settings that are given. CSLoginReq, CSCreateRoleReq and CSDelRoleReq can
// be scripted. What the store cannot take is refused: the login with DB_SERVER_CLOSE, the creation with
// DATA_BASE_ERROR, the deletion and the entry with SQL.
void AddLoginHandlers(Game& game);

// The heartbeat and the calendar, kept in the store.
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
//   game/scene/objects {role | scene_id}        -> [{obj_id, kind, name, npc_id, monster_id, hp, item_id, x,
//   y}] game/scene/block {role | scene_id, x, y, blocked}  the server alone refuses steps onto the tile (or,
//                                               with blocked false, takes them again)
//   game/scene/spawn {role, dx, dy | scene_id, x, y; monster_id, name, level, hp, model_id, monster_type,
//                     move_speed, wander, drop_item_id, drop_num, respawn_ms}  -> {obj_id}: a monster, by
//                                               default one that stands still, drops nothing and stays dead
//   game/scene/despawn {obj_id, die}            with die, SCEntityDie before the leave
//   game/scene/wander {enabled}                 stops or starts the wandering
//   game/scene/wander_step {times}              wanders that many times now
// Answers the rules, which other features share.
std::shared_ptr<SceneRules> AddSceneHandlers(Game& game, ControlRegistry& control);

// Death and revival (server/config/relive/ReliveConfig). A role killed has no health, and its client is told
// the in-place price (SCPlaceReliveConsumeDouble: the table's consume) and SCFuhuoAck with the killer, the
// table's autoSeconds on the server's clock, after which the role revives at the revive point by itself (the
// time kept in the store, so that it holds after a restart and for a role out of the world), and the free
// revives left (freeCount, the used ones kept in the store). CSFuhuoReq of a dead role:
// REALIVE_TYPE_BACK_HOME revives it with full health at the world file's new_role place;
// REALIVE_TYPE_HERE_GOLD where it fell, for a free revive, else for the revive items (989) and ACTOR_GOLD
// ingots (yuanbao each) for those missing, in one transaction. Refusals (a living role, too few ingots) are
// logged and answered with nothing. A role that a monster kills (Game::role_killed) falls so, unless it wears
// a ring of the ReviveRing chain (server/config/Equip/SpecialRingConfig) in its left special-ring slot that
// has rested: the ring revives it where it fell with full health and rests 300 seconds on the game's clock,
// kept in the store and told as SCEquipReliveRingCd, and again on entering while it rests.
//   game/relive/kill {role, killer}  the role dies at the killer's hands (any name: a monster's, say)
void AddReliveHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules);

// The skills: a role's first entry learns every skill of its profession's tables (server/config/skill) at
// level 1; they are kept in the store with their proficiency. The list answers CSSkillInfoReq; a cast of a
// usable skill that is not cooling down is performed for the scene, hurts the monster it names when it is
// within the skill's distance, by 20 a level, as a blow of the fights (AddFightHandlers), answers
// SCSetSkillCD with the level's cooldown and gains proficiency, which raises the level by the next level's
// SLD. A cast while cooling down answers only SCSetSkillCD with what is left. The game options are kept per
// role and sent on entering.
//   game/skill/list {role}                -> [{skill_id, level, exp}]
//   game/skill/forget {role, skill_id}    SCForgetSkill
//   game/skill/switch {role, skill_id, off}  SCSkillSwitch; a switched-off skill cannot be cast
void AddSkillHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules);

// The fights (FightRules), which the skills' casts share: a plain attack (CSNearAttackReq) is seen as the
// attacker's swing (SCNearAtk, facing its target) and, within a tile (and one of slack), lands a blow of 50
// points, 100 for a critical hit and none for a dodge: SCEntityBeHit, SCEntityShangBi for a dodge,
// SCAttackOutput with its ATK_TYPE and the target's hit points as SCEntityAttrChange. A monster or bot left
// without hit points dies (SCEntityDie, then it leaves sight); a monster's drop_item_id then lies on its tile
// as a drop (SCVisibleObjEnterFallItem), which CSPickUpItemReq from that tile or the next puts in the first
// free bag cell (ItemGetType::ScenePickup). Refusals are logged and answered with nothing.
//   game/fight/blows {blows: ["hit" | "dodge" | "crit", ...], by: "players" | "monsters"}  how the next blows
//       of the players (the default) or of the monsters turn out
//   game/fight/buff {role, obj_id, buff_id, type, group, seconds, name, value, remove}  SCAddBuff (SCDelBuff
//                                               with remove) for the object (the role's own by default), to
//                                               the role's scene
void AddFightHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules);

// The bag and the item configurations (of the world file's "items"; a request names at most 25 ids, and the
// rest of a longer one goes unanswered). A role's first entry gives it the world file's new_role.items. Using
// an item of the world file with a "heal" gives back that many hit points, up to the role's maximum.
//   game/give_item {role_id, item_id, num}    into the first free cell, as an award
//   game/push_item_configs {item_ids}         to every role in the world, unasked
void AddItemHandlers(Game& game, ControlRegistry& control);

// The storage pages of the table server/config/item/BagConfig, the storage's password lock (kept as a
// digest; a storage with a password is locked at each entry) and its money within the table's limits.
// A locked storage refuses every move; refusals are logged and answered with nothing.
void AddStorageHandlers(Game& game);

// Strengthening, washing, wash transfer, composition (advances, god equipment, materials, reincarnation) and
// item synthesis (CSComposeEquipGem by Equip/EquipSynthesisConfig). The strengthen levels are kept in the
// store and sent to a role that enters; the items paid and given are those of the role's bag
// (BagEquipmentItems), and each request changes them, the levels and the money in one transaction.
// CSEquipStrengthen can be scripted.
//   game/equip/give {role, item_id, count, smith}  a bag item with up to four packed wash lines; its record
//   game/equip/items {role}                        the counts of the role's bag by item id
//   game/equip/wash_values {values}                the next wash answers these instead of a roll
void AddEquipmentHandlers(Game& game, ControlRegistry& control);

// The item operations of the bag's windows, each checked before anything changes and carried out in one
// transaction: the gift chooser (server/config/item/ItemGiftConfig), equipment recycling for experience
// (EquipRecycleConfig), the bag shop (store/NPCStore), the mall (CSBuyItemFromStore: a row of the store
// classes store/classes/{common,equip,stuff,augment}, for the first price of its list), storage cells for
// ingots (item/UserDepotCfg) and throwing coins away. Too little money is answered with SCSendNotEnough, a
// full bag with SCBagIsNotEnough, any other refusal only logged. No table prices bag cells, so the bag never
// grows, and no storage page has a rent.
void AddItemOperationHandlers(Game& game);

// The worn equipment, kept in the store as the role's items on the page ItemStore::WORN, a cell per slot. The
// list answers CSGetOwnEquipInfo, which the client sends on entering. A bag piece is worn in the slot of its
// type (of the world file's "items") and the seat's hand, when the role meets its use conditions; the piece
// worn there goes back to the bag in the same transaction. A piece taken off goes into the first free bag
// cell, and a full bag is answered with SCBagIsNotEnough. The fashion display switches are only logged. Every
// refusal is logged and answered with nothing else.
void AddWearHandlers(Game& game);

// A boss's new owner, told to the roles of its scene (of every scene without a scene_id) as
// SCBossAscriptionChange. The boss lists of server/config/boss/BossChallengeConfig by kind (CSBossInfoReq,
// kind 0 for all), each boss with the seconds until it returns: a kind's first boss lives, each later one
// returns 300 seconds after the one before it, counted from when the list was first asked for. The new-home
// list names the role's scene, and each personal boss has three challenges left. CSFlyBossScene takes the
// role to the boss's place in the table; CSGetInBossSceneReq to the boss's position in the scene of its
// field-boss place (server/config/boss/ModBossConfig), or as CSFlyBossScene for a kind and boss of no place.
// A boss shown as back stands round the place that either request takes the role to (one a scene, its name
// and level from server/config/monster/StdMonster); its kill makes it wait 300 seconds again. Refusals are
// told as the server's tip. On entering, every personal boss is worth a reminder (SCPsBossRemind).
//   game/scene/boss_owner {obj_id, owner, scene_id}  an empty owner for none
//   game/boss/wait {role, boss_type, boss_id, seconds}  the boss returns in that many seconds; its kind told
//   anew
void AddBossHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// The services of the NPCs that the server tables shape. The teleporters (NPCs 21 and 39) offer "传送", which
// answers SCTransmitNpcDialog with the areas and destinations of `ChuanSongYuanCfg`; a destination's function
// takes a role of its level and reincarnations to a walkable tile of its scene. The dark hall's NPC (32)
// shows the entry condition and the floor of `WeiZhiAnDianCfg` with the day's entries used; "进入地图" takes
// a role of its level to the hall's scene, free for the day's first `maxCount` entries and for `Money` bound
// ingots after them. The entries used are kept in the store by role and server day. Other NPCs go to the
// handlers served before.
//   game/dark_hall/state {role}  -> {used}
void AddNpcTableHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// The world boss, on the world file's calendar:
//   world_boss {weekdays, start, seconds, npc_id, place: {x, y}, leave_to: {scene_id, x, y},
//               boss: {monster_id, name, level, hp, attack, x, y}, awards: [[award entries], ...]}
// weekdays 0 (Sunday) to 6, every day without them; start the seconds after midnight. From then for its
// seconds the boss stands in the world boss's scene (35). Talking to the envoy (npc_id) offers "进入地图"
// while it stands, which puts the role at `place`; the world boss panel's leave button (view type 2, button
// 1) puts it at `leave_to`. Each role's damage on the boss adds up, and every blow tells the players there
// the ranking (SCWorldBossHurtInfo: the top ten, its own place and damage, the time left). The fight ends
// when its time is up or the boss falls: the place n of the ranking is owed awards[n - 1] (the last list for
// every later place), given into the bag at once or, while it does not fit or the role is away, on entering;
// when the boss has fallen every ranked role has fought it (Deed::FOUGHT_WORLD_BOSS). The damage, the boss's
// health and the end are kept in the store. CSNpcTalkReq of other NPCs and CSComLeftViewOnClkBtn of other
// panels go to the handlers served before.
//   game/world_boss/state {}  -> {ends_at, boss_hp, boss_obj_id, hurts: {name: damage}}
void AddWorldBossHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// 全民答题 at the main city's 活动使者 (QuizHandlers.cpp): while the quiz's window of the activity table
// runs, the NPC's page offers it to a role of its level, and each answer page scores, pays and ranks by
// the quiz table; the day's best are given its prizes when the window ends. Control: game/quiz/state.
void AddQuizHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// 行会闯关 at the main city's 行会管理员 (GuildStageHandlers.cpp): while its window of the activity table
// runs, a guild member of its level enters at the NPC's button; the kills of the guild's members in it pass
// its stages, each paying every member in it the stage's awards; the panel (SCRefreActivityData) shows the
// stage and the time left. CSExitActivity of other activities goes to the handlers served before.
// Control: game/guild_stages/state.
void AddGuildStageHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes,
                           std::shared_ptr<GuildRules> guilds);

// The attack mode: a known mode is answered with SCPKModeChange, any other is logged and answered with
// nothing.
void AddPkHandlers(Game& game);

// The quests of the fixture quests.json, kept per role in the store (the entrust quest's runs and stars too):
// the taken and offered lists on entering, giving up, and handing in a side quest (CSConmitSubTaskReq), which
// adds the quests that follow. A monster killed (FightRules) counts for the taken quests that ask for it.
// CSNpcTalkReq to an NPC of the role's scene: an empty function answers its page in the dialog markup (its
// quests, each with a reward mark and an accept, continue or hand-in button) and reaches the dialog targets
// that name it; "accept_<id>" and "commit_<id>" take and hand in (experience, coins and ingots paid) its
// quests; any other function, or no NPC, answers the close. An NPC of fixtures/npc_services.json also offers
// its services on its page: a service's function closes the dialog and answers SCOpenView with the service's
// window. The entrust quest 8500 (three runs): CSBookTaskOp (the four-byte body of 6/15),
// CSBookTaskRefreshStar (a star more, up to 10) and CSTaskQuickFinish answer SCBookTaskOpRes; a claim also
// SCBookTaskInfo.
//   game/quest/accept {role, task_id}                        an offered quest is taken
//   game/quest/add {role, task_id}                           a quest of the fixture is taken
//   game/quest/offer {role, task_id}                         a quest of the fixture is offered
//   game/quest/entrust {role}                                SCBookTaskInfo with operation 0 (opens the
//   window)
void AddQuestHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);
// The role's experience, level and fight slots. A role enters with the need of its level (the level table's)
// and the fight slots and battle power that what it wears, its strengthened positions, its wings and its
// runes give (RoleAttributes); after each turn in which its player asked for something they are worked out
// again, and what changed is told with SCMainRoleAttrChange. Experience that a feature pays by itself
// levels the role as a quest's or a kill's does.
void AddProgressHandlers(Game& game);

// Teams of players and bots, kept in the store, a role in one team at most, of up to 20: creating (the role
// alone, as its leader), inviting by name (an inviter without a team founds one), applying to a named role's
// team, the answers, leaving (the next member leads when the leader leaves), dismissing, removing a member,
// handing over the lead, the teams nearby (every other team), and the team on entering. A request to a player
// goes to its client; an online bot answers after its answer time, as bot_answer last said or else as its
// script says. A bot coming online or going offline is told to its teammates as a changed member. Refusals
// are logged and answered with nothing.
//   game/team/add_member {role, name, prof}     a scripted member who is no role of the world
//   game/team/bot_invite {bot, role}            the bot (founding a team if it has none) invites the player
//   game/team/bot_apply {bot, role}             the bot applies to the player's team (a bot leader answers)
//   game/team/bot_answer {bot, answer}          "accept" or "refuse" the invitations and applications to come
//   game/team/of {role}                         -> {leader_id, members: [{role_id, name}]}
void AddTeamHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

// The mailboxes, kept in the store; mail ids are whole numbers as doubles. A role's first entry
// brings a welcome mail from the first bot with the world file's mail.items [{item_id, num, bind, type}] (a
// healing potion without them), and every entry the whole mailbox. Reading marks a mail; taking puts a mail's
// item attachments into free bag cells, all or none (a mail that does not fit stays and goes unnamed in the
// answer), and answers the mails taken; deleting answers the mails deleted, attachments or not.
//   game/mail/send {role, title, content, from, items}  a new mail (from a bot's name), told at once
//   game/mail/list {role}                               -> [{mail_id, title, is_read, rewards}]
// Also the timed system mails of TimedMails.h.
void AddMailHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

// The rankings of every role of the world, bots and players, 50 rows a page: level, level by base profession
// (1 to 3), wing level (roles with wings) and combat power; the asker's own place, 0 when unranked. A request
// for another type is logged and answered with nothing.
void AddRankingHandlers(Game& game);

// The chat lines: a line of the world, horn, camp and trade channels reaches every role in the world, one of
// the near and scene channels the roles of the speaker's scene, one of the guild and team channels the
// speaker only (this server keeps no guilds, and tells no team of a line). A voice line must name the
// speaker's own file in the client's form. Refusals are logged and answered with nothing. A private line goes
// to the online role of that name; an online bot answers it with its script's reply after its answer time.
// Test control:
//   game/chat/bot_say {name, channel = 10, content, voice = false}  the bot speaks on a world or scene
//                                    channel; a voice line names a file of the bot's role id; answers {name,
//                                    role_id}
//   game/chat/tip {tips_type = 128, content}         SCSystemTipsMsg to every role in the world
//   game/chat/horn_count {role, count}               SCSurplusHornCount to that role
void AddChatHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<Bots>& bots);

// The special rings (server/config/Equip/SpecialRingConfig): CSSpecialRingUpLevel wears the first ring of an
// empty slot (15 the left, 16 the right) or replaces the worn one by the next of its chain, for the next
// row's bound coins and ring material (item 1227) in one transaction; the new ring is told with SCOneEquip.
// Every refusal is logged and answered with nothing.
void AddSpecialRingHandlers(Game& game);

// The wraith stones of system 43, whose locations open by the best tower floor of the role's climb
// (TowerClimbs). The inlays are kept in the store. An inlay takes one stone of the hole's kind from
// the bag at an open location (server/config/item/DiamondConfig) and gives back the stone it replaces; a
// take-out puts the stone into the bag; an upgrade takes DiamondConfig.upgradeCount more of the inlaid stone
// from the bag, and answers SCGetWraithstonUpgradeHint when there are too few; CSSetWraithstonCompound
// composes by Equip/DiamondCompoundCfg and is answered by the bag changes. Other refusals are logged and
// answered with nothing.
//   game/wraithstone/inlays {role}    -> eleven lists of six stone ids
void AddWraithstoneHandlers(Game& game, ControlRegistry& control, std::shared_ptr<TowerClimbs> climbs);

// The monster tower of server/config/tower/MonTowerConfig, each role's climb (kept in the store) told on
// entering and on CSGetTowerInfo (SCTowerInfo). Entering or going on fights the next floor at once: won
// unless a test asked for a loss, answered with SCTowerFightWin and the climb. The one-key sweep lifts the
// climb to the best floor; a reset (while resets are left) starts the climb again; stopping tells the climb.
// Refusals are logged and answered with nothing.
//   game/tower/lose_next {role}     the next fight is lost
//   game/tower/state {role}         -> {current, best, resets_left}
void AddTowerHandlers(Game& game, ControlRegistry& control, std::shared_ptr<TowerClimbs> climbs);

// The bot players of the world file's "bots" (Bots), for the features that script them, played by the game's
// turns. Nobody logs in as them.
//   game/bots/list {}               -> [{role_id, name, prof, level, online}]
//   game/bots/online {name, online}  a bot comes online or goes offline
//   game/bots/answers {name, answer_ms, friend, team, trade, reply}  how the bot answers the requests to come
//                                    ("accept" or "refuse"; what is not named stays) -> the answers now
std::shared_ptr<Bots> AddBotHandlers(Game& game, ControlRegistry& control);
// The online bots stand in their scenes, walk their routes there and say their lines (BotScript): those
// within sight see them as players and hear their near lines.
void PlayBotsInScenes(Game& game, Bots& bots, std::shared_ptr<SceneRules> scenes);

// The four special slots (server/config/Equip/EquipStoveCfg): CSForgingEquipReq with code 1 to 4 wears the
// first item of an empty slot (position 11 to 14) once the role reaches the slot's activation level, or
// replaces the worn piece by the next of the role's chain for that row's cost in the slot's currency
// (ACTOR_CHING_DRAGON, ACTOR_WHITE_TIGER, ACTOR_RED_SPARROW, ACTOR_XUAN_WU), in one transaction; the piece is
// told with SCOneEquip and the step with SCEuipmentUpgradeResult. Codes 5 to 7 do the same with the stove's
// ring chains (5 the paralysis ring of profession 1, 6 the protection ring of the others, both worn at 15; 7
// the revive ring at 16), a ring's next step being the ring whose id follows it, for nothing. Code 9 wears
// the first bamboo hat (EquipStoveCfg.HatUpgrade) at position 23 or replaces the worn hat by the one whose id
// follows it, for that level's material from the bag. CSGovernmentPostReq 1 raises ACTOR_OFFICE by one level
// (server/config/Equip/office_cfg), the first for nothing and each later one for its row's honour
// (ACTOR_HONER). Every refusal is logged and answered with nothing.
void AddSpecialSlotHandlers(Game& game);
// The step (counted from 0) of the piece a role wears in a special slot along its chain of EquipStoveCfg, by
// the slot's upgrade code (1 to 4); 0 for an empty slot or a piece outside the chain.
int WornSlotStep(Game& game, const Role& role, int upgrade_code);

// The god slots (server/config/GodEquip/GodEquipConfig): a slot's advance level is the advance row of the
// piece worn at slot + 18 (0 for none). CSGodEquipAdvanced type 0 answers the eight levels; type 1 wears the
// slot's next piece for that row's material and coins (bound coins first) in one transaction, told with
// SCOneEquip and the new levels. The strengthen levels (all 0) come at every entry and answer
// CSGodEquipStrengthen. Every refusal, a slot outside 1..8 among them, is logged and answered with nothing.
void AddGodEquipHandlers(Game& game);
// Titles, kept per role in the store with their ends on the server clock. The list and each change
// carry the server's time; wearing an owned title that has not ended sets ACTOR_CURNEWTITLE_VALUE. A title is
// earned, for its row's titleTime of server/config/title/NewTitlesConfig (0 for good), by the world file's
//   title_gains [{title_id, level | quest_id | item_id | castle_war: true}]
// once the role reaches the level, when it hands the quest in, when it uses the item, which is used up as any
// item, or when it is among a castle war's winners (a title owned for good stays so; a timed one gets the new
// end). Other items go to the use served before.
void AddTitleHandlers(Game& game);

// Reincarnation (server/config/vocation/Circle): the next count for its soul at its level, and five soul
// exchanges of the level band's experience and coins for soul, the count left kept in the store.
//   game/circle/exchanges_left {role, left}
void AddCircleHandlers(Game& game, ControlRegistry& control);

// The wings (server/config/wing/Wounts), kept per role in the store: activation, feedings for the
// level's materials or ingots in their place, and a full level moving on.
//   game/wing/set {role, level, exp}
void AddWingHandlers(Game& game, ControlRegistry& control);

// The older wings' stones (server/config/wing/SwingEquipConfig), kept per role in the store:
// CSAddWingHunshiReq takes one of a stone from the bag into the worn older wing (ACTOR_SWING_ID, a row of the
// table) while its count is below the row's maxStones entry; the counts of 493 and 494 show in
// ACTOR_TAKEON_RIDEID (low and high 16 bits), that of 495 in ACTOR_RIDE_EXPIRED_TIME. Refusals are logged and
// answered with nothing.
void AddWingStoneHandlers(Game& game);

// The older, star-based wings (server/config/wing/SwingEquipConfig): CSWingActReq puts on the first row's
// wing (ACTOR_SWING_ID, star ACTOR_SWING_EXP 0); CSWingUpGradeReq takes the star's material count and adds
// to the progress, kept per role in the store; a full star moves on, a full star 9 to the next row's wing.
// Both answer SCWingInfo with the progress, or result 0 for a refusal.
//   game/star_wing/refuse_next {role}   the role's next upgrade is refused
//   game/star_wing/progress {role}      -> {progress}
void AddWingStarHandlers(Game& game, ControlRegistry& control);

// The hero companion: its state (CSSetHeroStateReq, answered with SCIssueHeroState) kept per role in the
// store, and its three pieces (item types 130 to 132 of the world file's items, in slots 1 to 3) put on from
// the bag (SCHeroPutOnEquip, a piece there goes back to the bag) and taken off into it (SCHeroPutOffEquip),
// kept as the role's items. CSGetHeroesListReq answers the hero at level 1 (SCHeroAttrChange, its monster
// that of row 1 of server/config/ActorEvent/HeroEventCfg), its levels with the costs of the tables
// (SCIssueHeroData, the role's bound coins) and its pieces (SCIssueOwnedEquipList), once CSHeroActivateReq
// has activated it (SCIssueActivateHeroMsg). Its level (CSHeroUpgradeReq for the bound coins of the level's
// row, answered SCUpgardeHeroPostback and SCHeroNextLevAttr), its exercise level (CSUpgradeExerciseEnergyReq
// for the spirit of the next row of server/config/ActorEvent/HeroExerciseCfg, answered
// SCIssueUpgradeLiantiResult) and its spirit are kept per role in the store; CSGetHeroExpReq answers
// SCIssueHeroData. Refusals answer 0.
//   game/hero/set_spirit {role, spirit}
//   game/hero/refuse_next {role}   the role's next upgrade or exercise is refused
//   game/hero/level {role}         -> {level}
void AddHeroHandlers(Game& game, ControlRegistry& control);

// The older title operations (CSTitleReq) over the titles that AddTitleHandlers keeps: INFO answers SCTitle
// with the flags of the owned titles that have not ended (title t as bit t - 1); SELECT wears two of them
// (or 0) in ACTOR_CURNEWTITLE_VALUE, the first in bits 0 to 7, and answers SCTitle again.
void AddOlderTitleHandlers(Game& game);

// The wardrobe (server/config/wordrobe/WordrobeConfig), kept per role in the store: using a
// fashion's item (used up as any item) adds the fashion, for its kind's "seconds" in the world file's items
// or for good, and a fashion owned already refuses the use (SCUseItemResult 0); wearing and taking off a
// weapon or clothes fashion, which puts its look (the kind's "shape", else the item id) into
// ACTOR_WEAPON_APPEARANCE or ENTITY_MODEL_ID, told to the players of the role's scene, and gives the role its
// own look back; upgrading one into the next fashion of its list. Other items go to the use served before.
void AddWardrobeHandlers(Game& game);

// Buying from the store classes (server/config/store/classes/common, equip, stuff, augment: the items of the
// first entry) at the offer's first price. Bought with auto_use, an item with a "soul" in the world file's
// item kinds is used at once and adds that much soul per piece; anything else goes into the bag. Answered
// with SCReplyBuyItemResult, 0 for every refusal. A row with "singleBuyLimit" sells that many purchases to a
// role (counted in the store, told as SCShopBuyOneData, and all of them as SCShopBuyData on entering); one
// purchase gives "buyOnceCount" pieces. The recharged ingots waiting for a role are set by control, told on
// CSInquireCanExtractIngot and drawn into its ingots by CSWithdrawIngotReq (none beyond what waits).
// SCFirstLoginToday goes to a role on its first entry of each server day.
//   game/shop/withdrawable {role, count}  the ingots waiting for the role
void AddShopHandlers(Game& game, ControlRegistry& control);

// The open-server discount (server/config/activity/OpenServerDiscountCfg): each role buys the day's packs in
// order for their "nowYb" ingots, while the open-server day is at most "openDay". GetInfo answers the role's
// next pack of the day and the end of the last day; a purchase of that pack pays, adds its awards to the bag,
// keeps the next pack in the store and answers the next index. Any other purchase is refused with nothing.
void AddDiscountHandlers(Game& game);

// The flash sale (server/config/activity/FlashsaleConfig) runs by the calendar of the world's "flash_sale"
// ({open_days, start: seconds after midnight, seconds}) on the server clock. Its state goes as SCLimitShopState
// to every role on entering and to the world when a sale starts or ends, with the role's goods as
// SCLimitShopInfo while it runs. Then CSLimitShopRep asks for the goods ("limitCount" rows drawn by "prob",
// drawn anew for each sale and at the free refresh), buys one (within its "limitCount", for its ingot price,
// into the bag) or refreshes them for "refreshYb" ingots; each is answered with SCLimitShopInfo. Each role's
// goods and purchases are kept in the store.
//   game/flash_sale/goods {role}            -> [{index, count}]
void AddFlashSaleHandlers(Game& game, ControlRegistry& control);

// The common operating activity (server/config/activity/CommonActConfig), set by the operator through test
// control and kept in the store: its state (SCCommonActStateInfo, end time and open flags) goes to every role
// on entering and whenever it is set; CSReqCommonAct is answered with the blocks of the asked types that the
// flags open. CSReqCommonActOption claims a recharge tier (the ingots of the payments credited while it
// runs), an online tier (the seconds online today reached, counted while the role is in the world and anew
// each server day), buys goods on offer (within their limit, for their ingots, into the bag) or refreshes
// them for "refreshYb" ingots; the goods are "limitCount" rows taken in turn and renewed free at
// "refreshTime". Each is answered with the changed block; refusals are logged. Each role's progress is kept
// in the store.
//   game/events/operate {end_time, flags}  the event (end in server short time, 0 for none), told at once
//   game/events/operate_role {role, offer: [index...]}  -> the role's record
void AddEventHandlers(Game& game, ControlRegistry& control);
void AddMergeServerHandlers(Game& game, ControlRegistry& control);
void AddHappyActHandlers(Game& game, ControlRegistry& control);

// The second operating activity: SCOPerateTwoState on entering and whenever it is set, with every block while
// it runs; CSOperateTwoAct is answered with the asked type's blocks. CSReqOperateTwo claims the login gift,
// the daily recharge reward (today's credited payments at "limitCount"), a continuous-recharge day (the
// grade's amount paid on that many server days, counted from the payments credited while it runs) or the
// consumption reward, buys fashion goods (within a row's optional "limitCount") or the next level of a gift
// pack for ingots, or exchanges a boss-collect row's items for its prize. The consumption and its ranking are
// the ingots the world's roles spent since the event was turned on (the spending ledger's). Kept in the
// store.
//   game/events/operate_two {end_time, state}  the event (end in server short time), told at once
//   game/events/operate_two_role {role, login_claimed, daily_claimed}  -> the role's record
void AddOperateTwoHandlers(Game& game, ControlRegistry& control);

// The server revelry: SCServerRevelryState on entering and whenever it is set, with every block while it
// runs; CSReqServerRevelryInfo is answered with the asked type's blocks (0: all). CSReqServerRevelryOperator
// exchanges a boss-collect row's items for its prize, claims an online row (today's online seconds at its
// "onlineTime", counted while the role is in the world, anew each server day), a single-recharge row (one
// credited payment at its "yuanbao") or an accumulated row (the payments credited while it runs at its
// "yuanbao"), or buys the discount gift on offer on the event's discount day for its ingots, which puts the
// next gift on offer. Each is answered with the changed block; refusals are logged. Kept in the store.
//   game/events/server_revelry {state, end_time, discount_day}  the event (end in server short time), told at
//                                                               once
//   game/events/server_revelry_role {role, discount_index}  -> the role's record
void AddServerRevelryHandlers(Game& game, ControlRegistry& control);

// The open-server activities: the open types (all on a new store) told at entry with the opening's
// midnight; CSGetOpenServerActivityData answered with the type's block (the time left to its last day, the
// day, the rank among the world's roles); CSOpenServerActivityOperator buys a gift pack's next stage for its
// ingots, claims a competition grade reached while places are left, a boss group's reward once its bosses
// are killed, or the consolation reward once enough is spent; CSGetOpenServerActivityRankData answered with
// the world's roles by the ranked value (level and circle, wing level, the worn rune's and pearl's steps along
// their chains, the sum of the strengthening levels, battle power). Operations are served on the days of
// their type. A hunt boss is marked killed when the role strikes it down on the hunt's days.
//   game/open_server/types {types: [type...]}  the open types, told at once
void AddOpenServerHandlers(Game& game, ControlRegistry& control);
void AddCelebrateHandlers(Game& game, ControlRegistry& control);

// The New Year event, from the table's start to its end on the server's calendar: a role entering while it
// runs is told all its blocks; CSNewYearActInfo answered with the blocks of a type or all; CSReqNewYearAct
// claims the login gift (from its level), a recharge tier reached by the ingots recharged during the event,
// buys a gift pack once for its price, claims a race tier reached by the ingots spent during the event (the
// spending ledger), or smashes eggs: one free smash a server day, the others for their ingots, the prizes
// drawn by a generator seeded by the role and its draws (SCHitEggsAwardList of the egg kind). Each role's
// part is kept in the store.
//   game/events/new_year_role {role, scripted: [prize...]}  the next prizes drawn
void AddNewYearHandlers(Game& game, ControlRegistry& control);

// The guilds of the world, kept in the store (members, join requests, depot, red envelope, events and
// relations, written before anything is told of a change): founding, the guild list, the record, the
// members, applications and their review (or entry without review under the recruiting setting),
// invitations, leaving, expulsion, positions below the appointer's own and the hand-over of the lead.
// Membership sets the role's ACTOR_GUILD_ID, ACTOR_SOCIAL_MASK and ACTOR_GUILD_CON and the guild its record
// names; the members hear of joins and departures by member edits. A bot acts only through the controls. An
// officer asks another guild for an alliance with CSSetGuildRelationship, which that guild's leader answers,
// or ends one; a member who accepts a call is moved to the caller's place. Answers the guilds, for the castle
// war.
//   game/guild/name {role, guild_name}      the name alone, without a guild; an empty name for none
//   game/guild/create {leader, guild_name}  -> {guild_id}
//   game/guild/invite {from, to}            an invitation from a member to the player `to`
//   game/guild/apply {role, guild_name}
//   game/guild/expel {by, role}
std::shared_ptr<GuildRules> AddGuildHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots,
                                             std::shared_ptr<SceneRules> scenes);
// The rune vessels (server/config/item/RuneConfig), kept in the store. CSRuneInfo answers
// SCGetRuneInfo; CSRuneWear takes one rune of the bag stack into its vessel's hole (the rune worn there
// before goes back to the bag, and a full bag refuses the wear) and answers SCRuneWear and SCShowrRuneEffect
// (1 for a vessel's first rune, else 2); CSRuneUpgrade (op type 2) moves the role's ACTOR_RUNE_ESSENCE into
// the vessel up to its level's need, answers SCUpGradeRuneVessel and, on a new level, SCShowrRuneEffect 2;
// CSRuneChangePithy cuts the whole stack into essence and answers SCChangePithyResponse. Every refusal is
// logged and answered with nothing.
//   game/rune/vessels {role}  -> [{index, level, essence, holes: [{hole, item_id}]}]
void AddRuneHandlers(Game& game, ControlRegistry& control);

// Experience refining (server/config/item/ExpRefineConfig), kept in the store: the period begins at the start
// of the open-server day when first asked and lasts the table's days on the server's clock (game/clock moves
// it). CSRefiningExpReq of type 0 answers SCGetRefiningExpMsg; type 1 refines once, within the period and the
// day's count, for the next row's ingots, gives the row's experience and answers the new state (the old one
// when refused: too few ingots with SCSendNotEnough, else with the server's tip why).
void AddRefiningExpHandlers(Game& game);

// The treasure-score exchange (server/config/item/TreasureIntegral), spending the treasure points that the
// treasure hunt credits (TreasurePointStore). CSIntegralExchangeBagReq with `count` 0 exchanges the row whose
// number across the groups is `index`: it gives up the row's item (not in group 5) and points for the award
// in one transaction, answers SCFlushXunbaoJiFen and tells every player SCAddAllServerInfo; a points-shop
// purchase (a count) is not served here. CSGetFullScaleAnnouncementInfReq answers the last 50 announcements,
// oldest first, in SCFullScaleInfo.
// Answers its handler of the exchange, for the treasure hunt, which serves the same message, to hand over to.
using ScoreExchangeHandler = std::function<void(Game&, Session&, const CSIntegralExchangeBagReq&)>;
ScoreExchangeHandler AddScoreExchangeHandlers(Game& game);

// The war pets (server/config/monster/PetConfig), one roster per role kept in the store, every pet locked at
// first. CSGetMarsList answers SCMarsList; CSSetMarsState activates a locked pet once one of its conditions
// holds (taking the ingots of a held ingot condition), sends a resting pet to fight (the one fighting before
// rests; past the free fights for the row's ingots) or rests a fighting one, each change told in
// SCMarsUpdate.
void AddMarsHandlers(Game& game);

// The experience jades (server/config/item/ExpJadeConfig), served before the bag's own use of items: a jade
// used with an option (CSUseItemReq param 1 to 4) within the day's uses, which held month cards raise, gives
// that option's experience of a full jade; an option above the role's VIP grade takes its ingots or is
// refused. The jade is used up as any item and SCExpJadeDayCount tells the day's uses; a refusal answers
// SCUseItemResult 0. Every other item goes to the use served before.
void AddExpJadeHandlers(Game& game);
// Friends, enemies and the blacklist (system 41), kept in the store, with the bots as the other roles: an add
// or delete is answered at once (CSAddOrDelSomeOne can be scripted to be refused, which answers nothing), but
// a friend request to a bot only when an online bot accepts it, after its answer time as its script says;
// friends and the blacklist exclude each other, and the players who hold a role are told when it comes online
// or goes offline. Suggestions are the online bots that are no friends, whatever their level; a search finds
// the role of that exact name and the bots whose names hold the text. A proposal (CSMarryRequest kind 0) goes
// to the player's first online friend among the bots, who accepts unless told otherwise; a wedding, kept in
// the store, is answered with SCToMarryState and SCFlyFlower.
//   game/society/apply {role, bot}               the bot asks to be the role's friend
//   game/society/kill {role, killer, scene_id}   a death of the role, kept, and the killer made its enemy
//   game/society/relations {role}                -> [{role_id, name, relations}]
//   game/society/request_marry {role, bot}       the bot's marriage request of the friends' list
//   game/marry/propose {role, bot, wedding_index}  the bot proposes; the role's answer weds them or not
//   game/marry/bot_answer {accept}               how the bots answer the next proposal
void AddSocietyHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

// The two minds (server/config/vocation/GodSoulAwakeCfg), kept per role in the store:
// CSGetMindTaskInfo is answered with the task states and the wear flags, CSGetMindWear sets a flag.
// CSMindUpgradeReq wears the first level of an empty mind (slot 29 the attack mind, 30 the defence mind) for
// one attack material (the first of items 1463, 1464, 1325 that the bag holds) or five of item 1326, or
// replaces the worn level by the next for its god soul (PROP_ACTOR_GOD_SOUL). CSOPMindTask hands in a task's
// pieces (unwashed bag equipment of its reincarnation grade or level and of its types) for its award in god
// soul, once. Each change is all or nothing; refusals are logged and answered with nothing.
void AddMindHandlers(Game& game);
// The face-to-face trade (system 13). A player asks another by name; a bot that is online answers after its
// answer time as its script says (a refusal is told as SCExchangeRefuse), a player is asked. Items must be unbound bag items and ingots within the balance; a locked side takes no
// more. When both sides are locked and have confirmed, the items and ingots change hands in one transaction,
// or the trade is cancelled with nothing moved. A bot locks and confirms when its partner does.
//   game/trade/bot_offer {name, item_id, num, money}  what the bot offers in its next trade; the item is made
//   game/trade/bot_ask {name, role}                   the bot asks the role (by name) to trade
//   game/trade/bot_cancel {name}                      the bot cancels its trade
//   game/trade/gold {name}                            -> {gold}
void AddTradeHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

// The consignment market (system 27), kept in the store: a listing holds an unbound bag item of its seller on
// the market's page for a day of the server clock, at a price in ingots; a role has at most 10, ended ones
// included. A running listing is taken back with operation 0, an ended one with 1; a purchase of another's
// running listing moves the item and the ingots in one transaction. Every refusal is logged and answered 0.
//   game/consign/bot_list {name, item_id, num, price, seconds}  a bot lists a new item -> {series}
//   game/consign/end {role}                                      the role's listings end now
//   game/consign/listings {}                                     -> [{handle, seller, item_id, price,
//   remain}]
void AddConsignHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

// The treasure hunt (system 36) of the table server/config/treasure/DmkjCfg: a draw of kind k pays its ingots
// (kind 1 its item instead, when the bag holds it) and puts `num` bound prizes, drawn by a seeded generator
// from the first library's show for the role's profession, into the role's warehouse of 520 cells, for 10
// points a prize (ACTOR_AUTH_SCORE and the treasure points, both in the store). The warehouse moves to the
// bag as far as the bag has room; the points shop sells its rows for points (and a row's needItem); recycling
// turns the warehouse's equipment within a level and circle into 5 points each; quick use spends its
// experience items. Refusals are logged. A CSIntegralExchangeBagReq with the count 0, which no purchase
// sends, goes to `exchange`, the score exchange's handler.
//   game/explore/seed {seed}  the draws from now on follow this seed
void AddExploreHandlers(Game& game, ControlRegistry& control, ScoreExchangeHandler exchange = {});

// Looking at another player: CSGetOtherOneEquipInfo answers the record (attributes, worn pieces, strengthen
// levels, guild) of a role of that name that is in the world or an online bot; CSGetOutLinePlayerInfo that of
// any role, by id (by name for id 0), with the show type asked. Unknown or offline roles are logged and
// answered with nothing.
//   game/browse/wear {name, item_id, slot, strengthen_level}  a new piece on the role's body (a free slot)
void AddBrowseHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

// Inner strength (server/config/vocation/InnerStrengthCfg, by level): CSInnerUpgradeReq raises the level once
// the next level's experience is gathered, spends it and sets the level's maximum inner power; a refusal is
// only logged.
void AddInnerHandlers(Game& game);

// The teleports. CSCommonTelePort to an NPC (TelePort kinds 1 and 2: the NPC's id and its scene's id) puts
// the role beside the NPC of the scene's table, and the scene change names the kind and the NPC.
// CSQuicklyTransmitReq does the same for the NPC of its numbered point in server/config/npc/ChuansongPoint
// ({id, ncpid, scene_id}). CSUserTeleportReq takes the role to a place of server/config/npc/NpcTeleportConfig
// (group, position from 1) once it has the place's level and reincarnations, and answers SCTeleportInfoRet.
// The random stone (item 990), used from the bag, is used up and puts the role on a random walkable tile of
// its scene; the bag's other items are handed over to the item use served before. Refusals are logged and
// answered with nothing.
void AddTravelHandlers(Game& game, std::shared_ptr<SceneRules> rules);

// The dungeons of server/config/fuben/FuBen (by id: scene, entry tile, type, seconds, entries a day, pass
// condition), kept per role while the server runs. Entering teleports the role (SCEnterFubenInit,
// SCFuBenEnterTimers, and SCIntoMaterialFBDataInfo for a material dungeon) and calls up as many monsters of the
// dungeon's kind (the world file's dungeon_monsters) round the entry as its pass condition counts; each one the
// role kills is counted (SCFubenMonsterNum, SCKillMonsterNum, SCFuBenKillMonsterInfo), and the count finishes
// the visit (SCFinishFuBen). Leaving sends the role back to where it entered from with SCFuBenExit, as does
// leaving the world, and the monsters left go. A finished visit grants its reward once, by a claim or by a
// draw, which also ends the visit. A material dungeon is swept outside any dungeon for an entry, then drawn.
// The tower defence is played where the role stands: its start calls up its monsters round that place in
// twelve waves evenly over its finishTime on the game's clock, and its time or its totalMonsterNum of kills
// finishes it. Refusals are told as the server's tip, and the camp battle's ranking is empty.
//   game/fuben/state {role}        -> {fuben_id, kills, finished, waves_started, monsters, rest: {id: left}}
//   game/fuben/new_day {role}      every entry back, and the list told again
void AddFubenHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// The experience dungeon (ExpFubenHandlers.cpp), by the world file's
//   exp_fuben {npc_id, scene_id, place: {x, y}, monster_centre: {x, y}, leave_to: {scene_id, x, y}, level,
//              entries, seconds, waves, wave_monsters, exp_per_kill, monster: {monster row},
//              mage: {item_id, ingots, per_visit, seconds, strike_seconds}}
// Its envoy's "进入副本" takes a role of its level into its scene at `place`, `entries` times a server day (kept
// in the store), for `seconds`. The panel (view type 1) shows the wave's kills, the wave and the experience
// gained in 万; CSExpFbReq FLUSH_MONSTER calls up the first wave of `wave_monsters` round `monster_centre`,
// and each wave killed (a deed, Game::deed_done) calls up the next, up to `waves`. Each kill of a wave's
// monster pays `exp_per_kill` at once. SUMMON_MAGE takes a token (item_id) from the bag, or else `ingots`
// ACTOR_GOLD ingots (BUY_MAGE always ingots; too few are answered with SCSendNotEnough): for `seconds` a mage
// kills a monster of the wave every `strike_seconds`, `per_visit` times a visit (SCExpFbSummonCount tells
// what is left). The panel's 退出, the time and leaving the world end the visit beside the envoy
// (`leave_to`); a visit under way is not kept. Refusals are told as the server's tip. CSNpcTalkReq of other
// NPCs and CSComLeftViewOnClkBtn of other panels go to the handlers served before.
//   game/exp_fuben/state {role}  -> {used, inside, wave, kills, experience, finished, monsters, mages_used,
//                                    mage_until, ends_at}
void AddExpFubenHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// The escort convoy (server/config/escort/EscortConfig), three a day of the server's clock per role: a start
// puts a cart of the chosen grade beside the role, tells its id and opens the escort panel. While the role
// stands within followMaxDst tiles of it, the cart steps towards EscortDest; there it arrives and pays the
// grade's experience and bound coins (twice inside DoubleEscortTime on the server's clock); after escortTime
// seconds it runs out of time; killed by a role it is robbed by that role. Each outcome ends the escort with
// the count notice, the id 0 and the panel closed. The panel's give-up button ends it without an outcome;
// going on starts the last grade again.
//   game/escort/state {role}  -> {cart, grade, left, x, y}
void AddEscortHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// The common left panel (server/config/fuben/CommonLeftViewConfig): a role that comes into a scene that a row
// lists is told that row's record, with every parameter empty and the time left 600 seconds.
//   game/leftview/show {role, view_type, open_state, remain_time, params}  any record; params in layout order
void AddLeftViewHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<SceneRules>& scenes);

// The brave checkpoint challenge (server/config/fuben/challenge_fuben_cfg), each role's progress kept in the
// store and told on entering as an information notice: a chest is taken once its checkpoint (5 × its number)
// is cleared, for its BoxAwards row's awards (none taken while the bag lacks room), and up to five sweeps are
// made once a checkpoint is, the n-th giving the cleared rows' saodangItemCount times 1, 1.5, 2, 3 or 4 of
// item 462 for that many times 10 ingots times 0, 0.8, 0.7, 0.6 or 0.5. Entering puts the role on the table's
// enterPos in its sceneId and starts the first checkpoint not cleared (SCEnterFubenInit with its level): its
// RoundList monsterCount monsters stand round the entry, each kill is counted (SCFubenMonsterNum,
// SCKillMonsterNum), and the last clears it: its row's awardItemCount of the table's awardItemId go into the
// bag with it (none when the bag is full), told as a result notice (one or all cleared) and the information
// notice, the next checkpoint following at once. A checkpoint not cleared within 180 seconds on the game's
// clock is failed (out of time) and its monsters go. Leaving, or leaving the world, sends the role back to
// where it entered from. Refusals are logged.
//   game/brave/state {role}  -> {cleared, chests_taken, sweeps_made, fighting, monsters}
void AddBraveHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// The castle war (server/config/guild/HcCityWarConfig), on the world file's calendar:
//   castle_war {weekdays, hour}  weekdays 0 (Sunday) to 6; the war runs from that hour to the next
// Its state goes to every role in the world and to a role that enters; while it runs, a guild whose members
// stand alone among the living players of the palace takes the city, told as the war's information; the
// guild that holds it at the end wins, and its members from GUILD_TANGEZHU up are the winners, kept in the
// store, which answer CSGetGcWinInfo. A guild with a living member in the palace or the city has fought; at
// the end the winning guild's members are owed the table's WIN list and their post's (LEADER, DEPUTY_LEADER,
// ZHANGLAO from GUILD_TANGEZHU up), the members of the other guilds that fought the FAIL list, firstawards on
// the first openServerDay (or combineServerDay) days, else afterawards; what is owed is kept in the store and
// put into the bag at once or, while it does not fit or the role is away, on entering. Answers who the
// castellan is (the winners' leader).
//   game/citywar/start {}  a war from now to the next full hour
//   game/citywar/state {}  -> {state, ends_at, occupier}
using CastellanQuery = std::function<std::optional<uint32_t>()>;
CastellanQuery AddCastleWarHandlers(Game& game, ControlRegistry& control, std::shared_ptr<GuildRules> guilds);

// The worship of the castellan (server/config/activity/WorshipMonarchCfg), kept in the store: a
// voter starts at star level 1 and casts MaxVoteCount votes at most, each adding its star level's poll_num to
// the supporting or opposing ballots; a re-roll (while votes are left) draws a new star level by the rows'
// prob with a seeded generator, for the first MonarchRenovateConsmue count of bound coins; only the castellan
// draws the award, the base MonarchGiveAward grown by the supporting share. Refusals are logged and answered
// with nothing.
//   game/worship/seed {seed}   the re-rolls from now on follow this seed
//   game/worship/state {role}  -> {star_num, vote_count, monarch_draw_count, support_vote_num,
//   oppose_vote_num}
void AddWorshipHandlers(Game& game, ControlRegistry& control, CastellanQuery castellan);

// The office rank (server/config/office/ExploitCfg, ExploitExchangeCfg): CSGetOfficeUpgrade 1 raises
// PROP_ACTOR_EXPLOIT_LEVEL for the next level's exploit, 2 exchanges the level band's experience (the first
// band outside every band) for its exploit, five times (the count left kept in the store), and answers
// SCTimesLeft, as 3 does. Refusals are logged and answered with nothing.
//   game/office/exchanges_left {role, left}
void AddOfficeHandlers(Game& game, ControlRegistry& control);

// The achievements, the liveness chests and the medal (server/config/achieve): the finished and claimed flags
// and the event counts of each role, kept in the store. CSAchieveInfoReq answers SCAchieveInfo. Play
// counts the events of its kinds (atoms): a monster killed, a dungeon passed (Game::dungeon_passed), a team
// joined, a friend added, a strengthening, a store purchase and an escort started (Game::deed_done), a level
// gained by experience (Game::levelled_up) and each server day a role enters (a login day); an event with a
// threshold (a condition of paramType 1 and one number) counts once, when the kind's total reaches it (the
// login days, the role's level, the strengthenings, passes and the like so far; kept), any other every time.
// The first login does the login task; a personal, wild or elite boss killed, a material dungeon passed and
// an hour in the world on a server day (over its visits, kept once a minute) their liveness tasks, and a
// guild donation, a store purchase, an escort started, a strengthening, a gem inlaid, a wing feeding, a daily
// quest handed in, a calendar activity joined, a world boss fallen under the role's blows, a vote of the
// worship, a treasure hunt and a wave of the experience dungeon cleared theirs (Game::deed_done); an event
// that reaches an achievement's target finishes it
// (SCAchieveFinishEventtRigger, then SCFinishOneAchieve), and a liveness task finished adds its liveness to
// ACTOR_ACTIVITY_EXP, which finishes the chests whose threshold it reaches. The liveness tasks and chests
// (isDayRefresh) are a server day's: on the next day they are unfinished and unclaimed again, their counts
// and ACTOR_ACTIVITY_EXP zero, told to a role in the world as SCAchieveInfo at once, whose login task the new
// day then does. CSAchieveRewardReq of a finished,
// unclaimed achievement gives its awards (achievement points into ACTOR_ACHIEVE_VALUE) and answers
// SCAchieveRewardResult 1, else 0. CSAchieveUpgradeMedal activates ACTOR_MEDAL_LEVEL at the medal's open
// level, or raises it one position for that position's points and coins (bound coins first).
//   game/achieve/event {role, event_id, times}  an event that play does not count happened that many more
//                                               times; one that play counts is refused
void AddAchieveHandlers(Game& game, ControlRegistry& control);

// The daily vitality (server/config/activity/LivenessActivityCfg), each role's day kept in the store:
// CSActivenessActivityReq 1 answers SCVitalityAcitivityInfromation 1 (claimed grades, points, completions), 3
// answers 3 (the icon's state), 2 claims a reached grade once for its items and answers 2 (a refusal with the
// server's tip). A task done counts up to its limitTimes for its score, told as a 1 that carries every task's
// completions, and the guild donation task also as a 4; the server's new day tells every role in the world
// its 1 of zeros. The sign-in, the guild donation, the strengthening, the escort, a daily quest and a
// calendar activity joined (Game::deed_done), a paid order (the daily recharge), a kill of one of the
// personal-boss task's bosses or of another boss of the boss hall, and a material dungeon passed (the table's
// material dungeons in id order do the five dungeon tasks) do their tasks.
//   game/vitality/task {role, tag, times}  a task that play does not do was done that many more times; one
//                                          that play does is refused
void AddVitalityHandlers(Game& game, ControlRegistry& control);

// The tutorial's progress, kept per role in the store: CSGetGuideInfo operation 0 is answered with
// SCGuideInfoMsg (the saved guide in the low 16 bits, the next-function preview above them), operation 1
// saves the guide (flag 0) or the preview (flag 1); a value outside 16 bits is logged and dropped.
//   game/guide/open {role, guide_id}  SCGuideOpenByServer starts that guide
//   game/guide/state {role}           -> {guide_id, preview_id}
void AddGuideHandlers(Game& game, ControlRegistry& control);

// The daily activities on the activity table's calendar, by its weekdays and windows on the server's clock:
// the activity window's join button of an activity taken part in where the role stands (CSCommonTelePort of
// the activity kind, its Delivery "activityMove,<id>,...") takes a role of the row's level into the activity
// while a window runs, answering 145/20 and 145/21, or tells the player why not. The panel is fed by play:
// the seclusion's periods pay experience and material, a monster killed in the camp battle scores, and every
// role in the battle is sent the three best scores with its own; the martial contest and the ingot carnival
// are played as ActivityPlay.h says. The role leaves by 145/20 or at its window's end (145/22). 145/40 gives
// the reward of the whole resource pack once per role (145/41). Both are kept in the store.
//   game/activity/start {role, act_id, seconds}  takes the role in; an activity that does not run now opens
//                                               early for it, for `seconds` (1800 when absent)
//   game/activity/stop {role, act_id}
//   game/activity/state {role} -> {act_id, starts_at, ends_at, paid_to, score, scored_at, out, wave}
void AddActivityHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);
// The VIP rank (server/config/vip/VipConfig, PayRebateCfg), kept per role in the store: CSGetVIPInfoReq is
// answered with the claimed gifts (SCIssueVIPInfo), CSGetVIPRewardsReq gives a reached level's gift once
// (SCGetVIPRewardResult), CSGetChargeInfo tells the first-recharge rebates (SCChargeInfo). The operator's
// payment notification (/qbx/pay.php, a JSON body {orderid, roleid, amount, serverid, sign}, the sign the MD5
// digest of those four and the setting pay_notify_key) is refused with 403 when its signature is wrong or the
// server has no key; a good one credits the ingots and VIP points once per order id (the orders kept in the
// store), raises the VIP grade by the points, uses up the grade's rebate and tells the role's client its
// attributes, SCChargeInfo and SCSuperMemberInfo. A role that enters is told SCSuperMemberInfo. The VIP
// trial follows the world file's rule "vip_trial" {level, item_id, seconds}: the level, earned by
// experience, gives a role the card once, the card's use starts the trial once per role, and
// ACTOR_VIP_EXPERIENCE_TIME counts its seconds down on the server's clock to 0.
//   game/vip/trial {role, seconds}  an early start: the trial ends in `seconds`; 0 ends it
void AddVipHandlers(Game& game, ControlRegistry& control, HttpRouter& http);
// The daily sign-in (server/config/welfare/SignInCfg), on the server's calendar: CSOnSign signs today or
// makes up an earlier day of the month, setting the day's bit of ACTOR_ACTOR_SIGNIN and giving the day's
// reward (doubled from the day's VIP grade); a make-up is free while the VIP grade's allowance lasts (those
// are counted in the high half of ACTOR_CHECKINS_VALUE), then costs resignYb ingots. Answered with
// SCGetEveryDaySignResult, a refusal also with SCSendNotEnough for too few ingots or the server's tip why. A
// new month clears both attributes; the month is kept in the store.
void AddWelfareHandlers(Game& game);
// Hang-up (server/config/welfare/HangUpConfig and HangUpCity), kept per role in the store: CSStartHangUp
// starts in an area of the role's level and combat power (SCStartHangUp), CSStopHangUp stops (SCStopHangUp);
// every oneRewardTime of the server's clock while hanging up gathers the area's rewards, at most
// maxRewardTimes a start, raised by the rate of a boost buff that runs; CSShowRewadHangUp lists what waits
// (SCShowRewadHangUp) and CSGetRewadHangUp gives it (SCGetRewadHangUp). The boost items of HangUpCity, used
// from the bag, give their buff (SCAddBuff) for their seconds; other items go to the use served before. A
// role that enters while hanging up is told SCGetLoginHangUp, and its running boost.
void AddHangUpHandlers(Game& game);
// The seven-day login reward (server/config/welfare/SevenGoodGiftCfg), kept per role in the store: each
// server day a role enters counts a login day, up to 7; CSGetSevenDaysLoginRewardInfo answers the days and
// a flag per day (1 claimed) in SCSevenDaysLoadingGetInformation, CSGetSevenDaysLoadingRewardsReq gives a
// reached day's gifts once and answers the same. Only entering on a new day of the server's clock counts a
// day; no test command does.
void AddLoginRewardHandlers(Game& game, ControlRegistry& control);
// The daily prayer (server/config/activity/DailyPrayerConfig), kept per role and server day in the store:
// CSDailyPrayerReq prays for bound ingots or bound coins (the first of a kind free, then the row's ingots)
// up to the VIP grade's limit (a trial counts as grade 2); every CritAwardTime-th prayer of a kind is
// critical and pays CritAwardRate times. Answered, like the ask for the state, with SCDailyPrayInfo; a refusal
// with SCSendNotEnough for too few ingots, else with the server's tip why.
//   game/pray/critical {role}  the role's next prayer is critical
void AddPrayHandlers(Game& game, ControlRegistry& control);
// The welfare rewards past the sign-in, kept per role in the store. CSGetOnlineReward answers the online state
// (SCOnlineRewardInfo) and the level rewards' flags (SCLevelGiftFlag); the online time counts while the role
// is in the world, on the server's clock, per day (the chests of OnlineTimeAward open after their seconds,
// once a day) and per week (ten ingots an hour, claimed the week after). CSGetLevelGift claims a row of
// LevelGift from its level on. The funds of InvestmentPlanCfg are bought for their `price` in ingots and
// their rows claimed when due (by days since the purchase, or by reincarnation or level; the first row on
// buying); each answer is SCGetInvestment. A CSNpcTalkReq of object 0 calling "checkNewPlayerNumber,<code>,1"
// redeems a code of fixtures/gift_codes.json once per role; a bad or used code is told as a tip. Other
// CSNpcTalkReq go to the handlers served before.
void AddWelfareRewardHandlers(Game& game);
// The recharge offers, kept per role in the store: the first-recharge flag (server/config/vip/
// FirstChargeConfig) goes from 0 to 1 with the first credited payment and to 2 when CSGetFirstChargeGiftReq
// has given the rewards meant for the role's base profession and sex; SCFirstChargeInformation tells it at
// entry and after each change. The daily offer (server/config/vip/DailyChargeConfig, the grades of type 0,
// index 0) counts the ingots credited on the server day; CSEveryDayChargeDrawAwardReq gives a grade reached
// and not claimed once that day. SCEveryDayChargeDataRet tells it at entry, after each payment and claim.
// Continuous recharge (server/config/activity/ContinueRechargeCfg) runs ActivityContinueDay days from the
// opening: each grade counts the days on which the day's payments reach its needYB, and
// CSReqContinuRechargeDraw gives a day package once that many days are counted, once. SCContinuReChargeInfo
// answers CSReqContinuRechargeInfo and each claim, and is told at entry and after each payment while it runs.
// The level gifts (server/config/vip/PopLevelGiftCfg): CSLevelGiftAward gives the unclaimed gift of the role's
// level, its rows for the role's base profession and sex; SCFetchLevelGiftSucc tells the flags at entry and
// after each claim. The gifts of levels below the role's that it has not claimed (a gain of several levels
// passed them) go into its bag when it rises by experience (Game::levelled_up), told with the table's mail
// title and text.
void AddRechargeHandlers(Game& game);
// The month cards (server/config/vip/VipConcCfg, a row per card with its `days`): a card is held while its
// expiry slot (ACTOR_VIP_EXPIRE_TIME, ACTOR_VIP_EXPIRETIME2_VALUE, ACTOR_VIP_EXPIRETIME3_VALUE, server
// mini-time) lies ahead of the clock. CSMonthCardOp buys a card not held (buyNeedYB, from now), renews a held
// one (renewalNeedYB, added to its expiry) or buys all three (the s_ prices), for ACTOR_GOLD ingots with the
// card's BuyGift or renewalGift, in one transaction; too few ingots are answered with SCSendNotEnough. Every
// request and every entry is answered with SCMonthCardState.
void AddMonthCardHandlers(Game& game);
// The gift packs (server/config/welfare/GodPacketConfig, global GodPacketConfig), kept per role in the store:
// CSGetGodPacketReward claims the pack of an index once, after the pack before it, from the pack's level and
// for its ConsumeYb in ACTOR_GOLD ingots (too few are answered with SCSendNotEnough), giving its awards in
// the same transaction. SCGodPacketInfo tells the flags at entry and after each claim.
void AddGodPacketHandlers(Game& game);

// The keys of the roles' uploaded head pictures (CSSetAvatarTimeStamp), kept in the store; a role takes
// keys only once the avatar host holds both its pictures, and 0 and 0 take it back to the default head. The
// refusals are told as the server's tip. Every role in the world hears of a change as SCRoleAvatarKeys, and
// a role that enters the keys of every role with an uploaded head.
void AddAvatarKeyHandlers(Game& game);
// The role's rename without a card (CSForceRenameReq): a name of 1 to 6 characters, no wider than 12 (a wide
// character counts two), with no "*" or white space and not another role's, is kept in the store and
// answered with SCChangeRoleNameInfo, and every role in the world sees it as SCChangeName. Refusals are told as
// the server's tip.
void AddRenameHandlers(Game& game);
// The older wing evolution and its magic circle (WingEvolRules, auto_new/wing_auto), kept per role in the
// store: CSSwingInfoReq answers the info; CSWingPromoteJinghua and CSWingFaZhenUpgrade make attempts that
// fill the bless value towards the next row for the row's materials (the missing ones for ingots at the
// mall's price with auto-buy; too few ingots answered with SCSendNotEnough, other refusals as the server's
// tip), answered with the growth, the info and the result; CSWingUseImage and CSWingUseGrade choose a look
// reached.
//   game/wing_evol/set {role, jinhua, select_jinhua_img, jinhua_bless, special_img_flag, grade, use_grade,
//                       grade_bless_val, pills: [{id, count}]}  sets the state up and tells the info
void AddWingEvolHandlers(Game& game, ControlRegistry& control);

inline void AddHandlers(Game& game, ControlRegistry& control) {
  AddLoginHandlers(game);
  auto bots = AddBotHandlers(game, control);
  auto scene_rules = AddSceneHandlers(game, control);
  PlayBotsInScenes(game, *bots, scene_rules);
  AddReliveHandlers(game, control, scene_rules);
  AddSkillHandlers(game, control, scene_rules);
  AddFubenHandlers(game, control, scene_rules);
  AddEscortHandlers(game, control, scene_rules);
  AddLeftViewHandlers(game, control, scene_rules);
  AddBraveHandlers(game, control, scene_rules);
  AddGuideHandlers(game, control);
  AddFightHandlers(game, control, scene_rules);
  AddClockHandlers(game, control);
  AddItemHandlers(game, control);
  AddStorageHandlers(game);
  AddItemOperationHandlers(game);
  AddEquipmentHandlers(game, control);
  AddWearHandlers(game);
  AddPkHandlers(game);
  AddQuestHandlers(game, control, scene_rules);
  AddProgressHandlers(game);
  AddTeamHandlers(game, control, bots);
  AddBossHandlers(game, control, scene_rules);
  AddWorldBossHandlers(game, control, scene_rules);  // After the quests' NPC talk and the escort's panel.
  AddNpcTableHandlers(game, control, scene_rules);   // After the quests' NPC talk.
  AddQuizHandlers(game, control, scene_rules);       // After the quests' NPC talk.
  AddExpFubenHandlers(game, control, scene_rules);   // After the panels and the quests' NPC talk.
  AddChatHandlers(game, control, bots);
  AddSpecialRingHandlers(game);
  AddMindHandlers(game);
  AddSpecialSlotHandlers(game);
  AddGodEquipHandlers(game);
  AddTitleHandlers(game);
  AddCircleHandlers(game, control);
  AddWingHandlers(game, control);
  AddWingStoneHandlers(game);
  AddWingStarHandlers(game, control);
  AddHeroHandlers(game, control);
  AddOlderTitleHandlers(game);
  AddAvatarKeyHandlers(game);
  AddRenameHandlers(game);
  AddWingEvolHandlers(game, control);
  AddWardrobeHandlers(game);
  AddShopHandlers(game, control);
  AddRechargeHandlers(game);
  AddMonthCardHandlers(game);
  AddGodPacketHandlers(game);
  AddDiscountHandlers(game);
  AddFlashSaleHandlers(game, control);
  AddEventHandlers(game, control);
  AddMergeServerHandlers(game, control);
  AddHappyActHandlers(game, control);
  AddOperateTwoHandlers(game, control);
  AddServerRevelryHandlers(game, control);
  AddOpenServerHandlers(game, control);
  AddCelebrateHandlers(game, control);
  AddNewYearHandlers(game, control);
  auto guilds = AddGuildHandlers(game, control, bots, scene_rules);
  AddGuildStageHandlers(game, control, scene_rules, guilds);
  AddMailHandlers(game, control, bots);
  AddRankingHandlers(game);
  AddRuneHandlers(game, control);
  AddRefiningExpHandlers(game);
  auto score_exchange = AddScoreExchangeHandlers(game);
  AddMarsHandlers(game);
  AddExpJadeHandlers(game);
  AddSocietyHandlers(game, control, bots);
  auto tower_climbs = std::make_shared<TowerClimbs>(game.world);
  AddWraithstoneHandlers(game, control, tower_climbs);
  AddTowerHandlers(game, control, tower_climbs);
  AddTradeHandlers(game, control, bots);
  AddConsignHandlers(game, control, bots);
  AddExploreHandlers(game, control, std::move(score_exchange));
  AddBrowseHandlers(game, control, bots);
  AddInnerHandlers(game);
  AddWorshipHandlers(game, control, AddCastleWarHandlers(game, control, std::move(guilds)));
  AddOfficeHandlers(game, control);
  AddAchieveHandlers(game, control);
  AddVitalityHandlers(game, control);
  AddHangUpHandlers(game);
  AddLoginRewardHandlers(game, control);
  AddPrayHandlers(game, control);
  AddTravelHandlers(game, scene_rules);  // After every other user of CSUseItemReq.
  // After the travel handlers: it takes the teleports into activities.
  AddActivityHandlers(game, control, std::move(scene_rules));
}

}  // namespace ostrel::testserver
