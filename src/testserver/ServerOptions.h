#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::testserver {

inline constexpr std::string_view USAGE =
    "usage: ostrel-server [--http-port 8888] [--game-port 7001] [--content DIR] [--world FILE]\n"
    "                     [--operator FILE] [--settings FILE] [--db FILE] [--test-control]\n"
    "A port of 0 picks a free one; --http-port 0 does so for the game port too.\n"
    "Accounts and roles are kept in the --db file, by default ostrel-server.db in the user's data folder\n"
    "(that of the client); --db :memory: keeps them only while the server runs.";

// The command line of ostrel-server. The defaults are what a desktop client expects.
struct ServerOptions {
  // Logs the reason and answers nothing for a command line that makes no sense.
  static std::optional<ServerOptions> Parse(const std::vector<std::string_view>& args);

  int http_port = 8888;
  int game_port = 7001;
  std::string content_dir;  // Files of the content network; may be empty.
  std::string world_file;
  std::string operator_file;
  std::string voice_clip_file;  // The AMR clip that bots say as voice messages.
  std::string settings_file;  // Holds the keys; without it, no signature or password is checked.
  std::string db_file;        // The store of accounts and roles, or ":memory:".
  bool test_control = false;
};

}  // namespace ostrel::testserver
