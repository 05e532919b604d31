/*
 * Places a role's own, guild and spouse names at fixed positions and joins them with backslashes.
 */
#include "testserver/game/RoleNames.h"

#include <array>

namespace ostrel::testserver {

std::string AllName(const Game& game, const Role& role) {
  enum Place { NAME = 0, GUILD = 2, SPOUSE = 5, PLACES };
  std::array<std::string, PLACES> places;
  places[NAME] = role.name;
  if (const auto guild = game.guild_names.find(role.name); guild != game.guild_names.end())
    places[GUILD] = guild->second;
  if (game.spouse_name_of) places[SPOUSE] = game.spouse_name_of(role.id);
  // Counts the places to keep, never fewer than the name's own. A guild without a spouse leaves 3;
  // a spouse keeps all 6, and empty places before it keep their backslashes, so positions hold.
  size_t used = PLACES;
  while (used > 1 && places[used - 1].empty()) --used;
  std::string all_name = places[NAME];
  for (size_t place = 1; place < used; ++place) all_name += "\\" + places[place];
  return all_name;
}

}  // namespace ostrel::testserver
