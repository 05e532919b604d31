#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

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
// kills a monster of the wave every `strike_seconds` (of a wave called up after the summon, from a strike's
// time after the wave stands), `per_visit` times a visit (SCExpFbSummonCount tells
// what is left). The panel's 退出, the time, a way out of the scene and leaving the world (a logout, a closed
// client) end the visit beside the envoy (`leave_to`), settled: nothing of it is paid back, even where the store
// refused the settlement as the role left (it is settled at its next entry or a later turn). A visit under way
// is not resumed: one that only the server lost (it stopped) is paid back as its role enters again for what
// it had not given, the day's entry (on the same server day) while none of its monsters had been killed and
// what its last mage cost while that mage had struck none, and the player told so. Refusals are told as the
// server's tip. CSNpcTalkReq of other
// NPCs and CSComLeftViewOnClkBtn of other panels go to the handlers served before.
//   game/exp_fuben/state {role}  -> {used, inside, wave, kills, experience, finished, monsters, mages_used,
//                                    mage_until, ends_at}
void AddExpFubenHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
