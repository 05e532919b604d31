/*
 * Turns the command line into server options, starting from fixture files and a database in the
 * user's data folder. A first pass stores the text of each option, then the ports and counts are
 * converted to numbers. The first error is logged and ends the parse with nullopt.
 */
#include "testserver/ServerOptions.h"

#include <cstdint>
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
  // An option that was not given leaves its text empty, and `port` keeps its value.
  if (text.empty()) return true;
  const auto number = ParseInteger(text);
  if (!number || *number < 0 || *number > MAX_PORT) {
    Log("not a port:", text);
    return false;
  }
  port = static_cast<int>(*number);
  return true;
}

template <class Number>
bool ReadCount(std::string_view option, const std::string& text, Number& count) {
  if (text.empty()) return true;
  const auto number = ParseInteger(text);
  // The upper bound lets the number fit both the int and the uint32_t that are filled from here.
  if (!number || *number < 0 || *number > INT32_MAX) {
    Log(option, "takes a whole number of 0 or more, not", text);
    return false;
  }
  count = static_cast<Number>(*number);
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
  std::string refuse_writes;
  std::string refuse_seed;
  // Paths go straight into `options`, while numbers wait as text to be checked. A repeated option
  // overwrites the earlier value.
  const std::map<std::string_view, std::string*> values = {
      {"--http-port", &http_port},         {"--game-port", &game_port},
      {"--world", &options.world_file},    {"--operator", &options.operator_file},
      {"--content", &options.content_dir}, {"--settings", &options.settings_file},
      {"--db", &options.db_file},          {"--refuse-writes", &refuse_writes},
      {"--refuse-seed", &refuse_seed}};

  // The argument after a value option is taken as it stands, even if it looks like an option; a
  // value option in last place is an error.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--test-control") {
      options.test_control = true;
    } else if (args[i] == "--check-memory") {
      options.check_memory = true;
    } else if (const auto value = values.find(args[i]); value != values.end() && i + 1 < args.size()) {
      *value->second = args[++i];
    } else {
      Log("unknown or incomplete option:", args[i]);
      return std::nullopt;
    }
  }
  if (!ReadPort(http_port, options.http_port)) return std::nullopt;
  // Must run between the two ports, so that a given game port still wins: `--http-port 0` alone
  // makes both 0, but adding `--game-port 7005` keeps 7005.
  if (options.http_port == 0) options.game_port = 0;
  if (!ReadPort(game_port, options.game_port)) return std::nullopt;
  if (!ReadCount("--refuse-writes", refuse_writes, options.refuse_writes) ||
      !ReadCount("--refuse-seed", refuse_seed, options.refuse_seed))
    return std::nullopt;
  return options;
}

}  // namespace ostrel::testserver
