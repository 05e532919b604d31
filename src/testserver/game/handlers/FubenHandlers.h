#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The dungeons of server/config/fuben/FuBen (by id: scene, entry tile, type, seconds, entries a day, pass
// condition), kept per role while the server runs. Entering teleports the role (SCEnterFubenInit,
// SCFuBenEnterTimers, and SCIntoMaterialFBDataInfo for a material dungeon) and calls up as many monsters of the
// dungeon's kind (the world file's dungeon_monsters) round the entry as its pass condition counts; each one the
// role kills is counted (SCFubenMonsterNum, SCKillMonsterNum, SCFuBenKillMonsterInfo), and the count finishes
// the visit (SCFinishFuBen). Leaving sends the role back to where it entered from with SCFuBenExit, as does
// leaving the world, and the monsters left go. A finished visit grants its pass awards (passCfg.awards) once,
// by a claim of the task panel's rows or by a draw, which also ends the visit; the doubled claim gives them
// twice for its row's doubleConsume in ingots (FubenAwardCfg, GameFubenCfg), the gold draw twice for the
// second draw kind's cost (passCfg.getAwardsType). A material dungeon is swept outside any dungeon for an
// entry, then drawn the same way; the sweep awaiting its draw is kept with the entries. An entry or a sweep
// takes the items of the dungeon's enterCfg.consumes once the entries left are no more than its paid entries
// (consumeTimes, and ConcVipTimes for each month card held), with the entry; a role short of them is told and
// does not enter. A role below the dungeon's minLevel is refused its entry and its sweep, told that level.
// The entries renew at the server's new day (DailyCounts' rule).
// The tower defence is played where the role stands: its start calls up its monsters round that place in
// twelve waves evenly over its finishTime on the game's clock, and its time or its totalMonsterNum of kills
// finishes it. Refusals are told as the server's tip, and the camp battle's ranking is empty.
//   game/fuben/state {role}        -> {fuben_id, kills, finished, waves_started, monsters, rest: {id: left}}
//   game/fuben/new_day {role}      every entry back, and the list told again
// Answers what a tower defence item (by id) used by a role (by id) does in its visit.
using TafangItemUse = std::function<void(uint32_t role_id, int item_id)>;
TafangItemUse AddFubenHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

// The tower defence as a player reaches it, added after the quests' NPC talk and the bag's use of items,
// which it is asked before: the page of its keeper (the world file's tafang.npc_id), whose button enters it,
// and its items, which are used up as any item is and, inside its waves, placed as towers (`used`).
void AddTafangPlay(Game& game, std::shared_ptr<SceneRules> scenes, TafangItemUse used);

}  // namespace ostrel::testserver
