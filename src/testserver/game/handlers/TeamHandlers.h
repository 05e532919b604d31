#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class Bots;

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
// Answers the role ids of the world in a role's team, the role included; none when it has no team.
using TeamQuery = std::function<std::vector<uint32_t>(uint32_t role_id)>;
TeamQuery AddTeamHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

}  // namespace ostrel::testserver
