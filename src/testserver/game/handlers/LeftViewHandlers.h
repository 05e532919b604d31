#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The common left panel (server/config/fuben/CommonLeftViewConfig): a role that comes into a scene that a row
// lists is told that row's record, with every parameter empty and the time left 600 seconds; the camp
// battle's row is told by the camp battle (CampWarHandlers.h), the guild demon's by the guild's instances
// (GuildAreaHandlers.h).
//   game/leftview/show {role, view_type, open_state, remain_time, params}  any record; params in layout order
void AddLeftViewHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<SceneRules>& scenes);

}  // namespace ostrel::testserver
