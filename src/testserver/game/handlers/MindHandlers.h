#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The two minds (server/config/vocation/GodSoulAwakeCfg), kept per role in the store:
// CSGetMindTaskInfo is answered with the task states and the wear flags, CSGetMindWear sets a flag.
// CSMindUpgradeReq wears the first level of an empty mind (slot 29 the attack mind, 30 the defence mind) for
// one attack material (the first of items 1463, 1464, 1325 that the bag holds) or five of item 1326, or
// replaces the worn level by the next for its god soul (PROP_ACTOR_GOD_SOUL). CSOPMindTask hands in a task's
// pieces (unwashed bag equipment of its reincarnation grade or level and of its types) for its award in god
// soul, once. An attack material used from the bag (CSUseItemReq, after the bag's own use) activates the
// attack mind with that material, and is kept, with SCUseItemResult 0, when the mind is active. Each change is
// all or nothing; every refusal is logged and told to the player by a tip.
void AddMindHandlers(Game& game);

}  // namespace ostrel::testserver
