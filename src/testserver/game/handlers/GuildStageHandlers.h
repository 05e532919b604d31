#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;
class GuildRules;

// 行会闯关 at the main city's 行会管理员 (GuildStageHandlers.cpp): while its window of the activity table
// runs, a guild member of its level enters at the NPC's button; the kills of the guild's members in it pass
// its stages, each paying every member in it the stage's awards; the panel (SCRefreActivityData) shows the
// stage and the time left. CSExitActivity of other activities goes to the handlers served before.
// Control: game/guild_stages/state.
void AddGuildStageHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes,
                           std::shared_ptr<GuildRules> guilds);

}  // namespace ostrel::testserver
