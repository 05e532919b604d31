#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::testserver {

inline constexpr std::string_view USAGE =
    "usage: ostrel-server [--http-port 8888] [--game-port 7001] [--content DIR] [--world FILE]\n"
    "                     [--operator FILE] [--settings FILE] [--db FILE] [--test-control]\n"
    "                     [--check-memory] [--refuse-writes ONE_IN [--refuse-seed SEED]]\n"
    "A port of 0 picks a free one; --http-port 0 does so for the game port too.\n"
    "Accounts and roles are kept in the --db file, by default ostrel-server.db in the user's data folder\n"
    "(that of the client); --db :memory: keeps them only while the server runs.\n"
    "--check-memory compares, after each turn, what the game holds with what a restart would read, and logs\n"
    "the first difference; --refuse-writes has the store refuse one write in ONE_IN at random.";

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
  bool check_memory = false;  // After each turn, memory is compared with the store (MemoryCheck.h).
  int refuse_writes = 0;      // The store refuses one write in so many at random; 0 none.
  uint32_t refuse_seed = 1;
};

}  // namespace ostrel::testserver
