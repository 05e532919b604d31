#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class Bots;
class SceneRules;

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

}  // namespace ostrel::testserver
