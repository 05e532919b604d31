#pragma once

#include <memory>

#include "testserver/game/Game.h"

namespace ostrel {
class Json;
}

namespace ostrel::testserver {

class SceneRules;

// Game-master accounts and their commands. The operator file's "gm_accounts" ({"<account>": level}, empty by
// default, so no role is a game master) gives a role of a listed account that GM level (ACTOR_GM_LEVEL) as
// it enters; any other role enters with 0. A chat line that begins with "@" is a command and never chat:
// from a role above GM level 3 it is served ("@level N" sets the level, 1 to MAX_GM_LEVEL_SET; "@addmoney T
// N" adds N of money type T (0 bound coins, 1 coins, 2 bound ingots, 3 ingots) up to MAX_AMOUNT; "@make ID"
// puts one item of the world's catalogue in the bag; "@move S" puts the role at the entry of scene S, the
// arrival tile of the first door into it or, when no door leads there, its walkable tile nearest to the
// map's centre) and answered with the tip "GM命令已执行"; the panel's other commands, which reload the
// server's scripts and tables (read once for the whole run here), are refused with "本服务器不支持该命令",
// a bad argument with "GM命令参数错误", and any command from another role with "你没有GM权限".
inline constexpr int GM_COMMAND_LEVEL = 3;  // A role needs a GM level above this one.
inline constexpr int MAX_GM_LEVEL_SET = 100;
void AddGmHandlers(Game& game, const Json& gm_accounts, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
