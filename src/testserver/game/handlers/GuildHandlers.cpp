#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {

void AddGuildHandlers(Game& game, ControlRegistry& control) {
  control.Add("game/guild/name", [&game](const Json& args) {
    const std::string role = args["role"].AsString();
    const std::string guild = args["guild_name"].AsString();
    if (role.empty()) throw ControlError("no role named");
    // A backslash would split the names that the record carries.
    if (guild.find('\\') != std::string::npos) throw ControlError("a guild name holds no backslash");
    if (guild.empty()) {
      game.guild_names.erase(role);
    } else {
      game.guild_names[role] = guild;
    }
    Log("guild of", role, "is now", guild.empty() ? "none" : guild);
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
