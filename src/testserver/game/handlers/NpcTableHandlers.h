#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The services of the NPCs that the server tables shape. The teleporters (NPCs 21 and 39) offer "传送", which
// answers SCTransmitNpcDialog with the areas and destinations of `ChuanSongYuanCfg`; a destination's function
// takes a role of its level and reincarnations to a walkable tile of its scene. The dark hall's NPC (32)
// shows the entry condition and the floor of `WeiZhiAnDianCfg` with the day's entries used; "进入地图" takes
// a role of its level to the hall's scene, free for the day's first `maxCount` entries and for `Money` bound
// ingots after them; a paid entry is asked first, by a notice alert (SCServerOpenAlert) whose button calls
// "EnterDarkHallPaid", which pays and enters. The entries used are kept in the store by role and server day. Other NPCs go to the
// handlers served before.
//   game/dark_hall/state {role}  -> {used}
void AddNpcTableHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
