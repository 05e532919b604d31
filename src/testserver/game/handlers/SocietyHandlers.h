#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class Bots;

// Friends, enemies and the blacklist (system 41), kept in the store, with the bots as the other roles: an add
// or delete is answered at once (CSAddOrDelSomeOne can be scripted to be refused, which answers nothing), but
// a friend request to a bot only when an online bot accepts it, after its answer time as its script says;
// friends and the blacklist exclude each other, and the players who hold a role are told when it comes online
// or goes offline. Suggestions are the online bots that are no friends, whatever their level; a search finds
// the role of that exact name and the bots whose names hold the text. An online bot whose script says so
// (BotScript's befriend and propose) asks a player within its sight to be friends, or proposes to a player
// whose friend it is. A proposal (CSMarryRequest kind 0) goes to the player's first online friend: a bot accepts
// unless told otherwise, another player answers in its proposal window, and a refusal is told to the
// proposer (SCToMarryState isSucc 0); a proposal with no friend online, or by or to a married role, is
// refused with a tip saying so. A wedding, kept in the store, is told to each player of the two with
// SCToMarryState and SCFlyFlower, and gives each the showaward of its grade's row of
// server/config/marry/MarrySystemConfig (owed until the bag has room); each player's names, now with the
// spouse's, go to everyone in the world as SCChangeName. Game::spouse_name_of answers a role's spouse, for
// the main role's record at entry and the record of another player.
//   game/society/apply {role, bot}               the bot asks to be the role's friend
// A role killed by another player's role (Game::role_killed_by_role) keeps the death, and the killer becomes
// its enemy, told at once.
//   game/society/kill {role, killer, scene_id}   a death of the role, kept, and the killer made its enemy
//   game/society/relations {role}                -> [{role_id, name, relations}]
//   game/society/request_marry {role, bot}       the bot's marriage request of the friends' list
//   game/marry/propose {role, bot, wedding_index}  the bot proposes; the role's answer weds them or not
//   game/marry/bot_answer {accept}               how the bots answer the next proposal
void AddSocietyHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

}  // namespace ostrel::testserver
