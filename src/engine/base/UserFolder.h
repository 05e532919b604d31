#pragma once

#include <string>

namespace ostrel {

// The folder where this user's own files live: $XDG_DATA_HOME/ostrel, else ~/.local/share/ostrel, else
// "ostrel-data" in the working folder. The client keeps its data there, and the local server its world.
std::string UserDataFolder();

}  // namespace ostrel
