/*
 * Picks the folder from the environment, passing over variables that are unset or empty.
 */
#include "engine/base/UserFolder.h"

#include <cstdlib>

#include "engine/base/Files.h"

namespace ostrel {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from null, which getenv returns for an unset variable.
  return value != nullptr ? value : "";
}

}  // namespace

std::string UserDataFolder() {
  if (const std::string folder = Variable("XDG_DATA_HOME"); !folder.empty())
    return AsFolder(folder) + "ostrel";
  if (const std::string home = Variable("HOME"); !home.empty()) return AsFolder(home) + ".local/share/ostrel";
  return "ostrel-data";
}

}  // namespace ostrel
