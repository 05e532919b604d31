#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class Bots;
class SceneRules;
class GuildRules;

// The guilds of the world, kept in the store (members, join requests, depot, red envelope, events and
// relations, written before anything is told of a change): founding, the guild list, the record, the members,
// applications and their review (or entry without review under the recruiting setting), invitations, leaving,
// expulsion, positions below the appointer's own and the hand-over of the lead. Membership sets the role's
// ACTOR_GUILD_ID, ACTOR_SOCIAL_MASK and ACTOR_GUILD_CON and the guild its record names; the members hear of
// joins and departures by member edits, and of a member's online state, level, contribution and position by
// member changes (SCGuildMemberInfoChange). A bot acts only through the controls. An officer asks another
// guild for an alliance with CSSetGuildRelationship, which that guild's leader answers, or ends one; a member
// who accepts a call is moved to the caller's place. Answers the guilds, for the castle war. A captain's new
// boss team opens one of the guild's GuildBossCount fights of the server's day: the boss (the world file's
// dungeon monster row of the boss table's FubenId) stands in the boss's scene, where the members who join are
// sent (up to TeamMaxNum); its kill gives each member the table's Award row of the team's size and sends the
// team to the exit, as does the end of nActivityLastTime unwon.
//   game/guild/name {role, guild_name}      the name alone, without a guild; an empty name for none
//   game/guild/create {leader, guild_name}  -> {guild_id}
//   game/guild/invite {from, to}            an invitation from a member to the player `to`
//   game/guild/apply {role, guild_name}
//   game/guild/expel {by, role}
std::shared_ptr<GuildRules> AddGuildHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots,
                                             std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
