/*
 * Bars a name that contains a listed word anywhere in it, compared byte for byte, so case matters.
 */
#include "testserver/game/RoleNameWords.h"

namespace ostrel::testserver {

bool HasBarredWord(World& world, std::string_view name) {
  for (const Json& word : world.Table("config_usernamefilter.json").Items()) {
    const std::string barred = word.AsString();
    // An empty entry is skipped because find would match it in any name.
    if (!barred.empty() && name.find(barred) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace ostrel::testserver
