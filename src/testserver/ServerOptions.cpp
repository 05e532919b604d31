#include "testserver/ServerOptions.h"

#include <map>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "engine/base/Text.h"
#include "engine/base/UserFolder.h"

namespace ostrel::testserver {
namespace {

constexpr int MAX_PORT = 65535;

bool ReadPort(const std::string& text, int& port) {
  if (text.empty()) return true;
  const auto number = ParseInteger(text);
  if (!number || *number < 0 || *number > MAX_PORT) {
    Log("not a port:", text);
    return false;
  }
  port = static_cast<int>(*number);
  return true;
}

// Beside the installed tables, or in the source folder.
std::string FixtureFile(const std::string& name) {
  return PackagedPath("fixtures/" + name, "src/testserver/fixtures/" + name);
}

}  // namespace

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string_view>& args) {
  ServerOptions options{.world_file = FixtureFile("world.json"),
                        .operator_file = FixtureFile("operator.json"),
                        .voice_clip_file = FixtureFile("voice_clip.amr"),
                        .db_file = AsFolder(UserDataFolder()) + "ostrel-server.db"};
  std::string http_port;
  std::string game_port;
  const std::map<std::string_view, std::string*> values = {
      {"--http-port", &http_port},         {"--game-port", &game_port},
      {"--world", &options.world_file},    {"--operator", &options.operator_file},
      {"--content", &options.content_dir}, {"--settings", &options.settings_file},
      {"--db", &options.db_file}};

  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--test-control") {
      options.test_control = true;
    } else if (const auto value = values.find(args[i]); value != values.end() && i + 1 < args.size()) {
      *value->second = args[++i];
    } else {
      Log("unknown or incomplete option:", args[i]);
      return std::nullopt;
    }
  }
  if (!ReadPort(http_port, options.http_port)) return std::nullopt;
  if (options.http_port == 0) options.game_port = 0;
  if (!ReadPort(game_port, options.game_port)) return std::nullopt;
  return options;
}

}  // namespace ostrel::testserver
