#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace ostrel {

class Json;

// The window, or tab of a window, that must be unlocked before a reminder counts.
struct RemindLimit {
  std::string view;
  std::optional<int> index;
};

// Which reminders each group sums, and which reminders wait for an unlock.
struct RemindTables {
  std::map<std::string, std::set<std::string>> groups;
  std::map<std::string, RemindLimit, std::less<>> limits;
};

// Reads the two tables and adds the members of their sources to the groups that are unions of others.
RemindTables ParseRemindTables(const Json& remind_group, const Json& remind_limit);

// The tables of the game.
RemindTables LoadRemindTables();

}  // namespace ostrel
