#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class GuildRules;

// The castle war (server/config/guild/HcCityWarConfig), on that table's calendar: from starHour to the next
// full hour on the starWeek weekdays (0 Sunday to 6), and on each of the first openServerDay days of the
// server or combineServerDay days of its merge. Its state goes to every role in the world and to a role that
// enters; while it runs, a guild whose members stand alone among the living players of the palace takes the
// city, told as the war's information; the guild that holds it at the end wins, and its members from
// GUILD_TANGEZHU up are the winners (with their body and weapon figures), kept in the store, which answer
// CSGetGcWinInfo. A guild with a living member in the palace or the city has fought; at the end the winning
// guild's members are owed the table's WIN list and their post's (LEADER, DEPUTY_LEADER, ZHANGLAO from
// GUILD_TANGEZHU up), the members of the other guilds that fought the FAIL list, firstawards on the first
// openServerDay (or combineServerDay) days, else afterawards; what is owed is kept in the store and put into
// the bag at once or, while it does not fit or the role is away, on entering. Answers who the castellan is
// (the winners' leader).
//   game/citywar/start {}  a war from now to the next full hour
//   game/citywar/state {}  -> {state, ends_at, occupier}
using CastellanQuery = std::function<std::optional<uint32_t>()>;
CastellanQuery AddCastleWarHandlers(Game& game, ControlRegistry& control, std::shared_ptr<GuildRules> guilds);

}  // namespace ostrel::testserver
