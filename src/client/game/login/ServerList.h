#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

// The operator's list of game servers, as the player sees and uses it. No window is needed here.
namespace ostrel {

inline constexpr int LOGIN_SEVER_GROUP = 10;  // Servers on a page.

enum class ServerStatus { HotServer = 1, NewServer, NoOpenServer, TestServer, pauseServer };

// Names of login-atlas images: the icon of a cell's status, and the lamp that tells whether it is open.
std::string_view GetServerTypeIcon(ServerStatus status);
std::string_view GetServerStatusIcon(ServerStatus status);

// The server's Unix time: that of the list, moved on by the time since the operator answered.
double EstimateServerTime();

// The key of the shared value that holds the id of the server this account logged in to last.
std::string LastLoginServerKey();

struct ServerEntry {
  static constexpr int FLAG_NEW = 2;
  static constexpr int FLAG_HIDDEN = 4;
  static constexpr int FIRST_TEST_ID = 2000;

  static ServerEntry FromJson(const Json& json);

  ServerStatus GetStatus(double server_time = EstimateServerTime()) const;
  bool IsTestServer() const { return id >= FIRST_TEST_ID; }

  // Whether the operator must be asked before the account enters.
  bool NeedsEntryCheck() const { return is_new == 0; }

  // The text of the recommended and the last-login button.
  std::string GetShortcutText() const;

  // One of the server's ports, at random; nothing, and a logged error, when they are not all real ports.
  std::optional<int> DrawPort() const;

  bool operator==(const ServerEntry&) const = default;

  int id = 0;
  int key_id = 0;  // Orders the pages.
  std::string name;
  std::string ip;
  int port = 0;
  std::optional<int> max_port;  // One past the last port.
  std::optional<int64_t> open_time;
  int64_t pause_time = 0;  // When the pause ends; 0 for none.
  int flag = 0;
  std::optional<int> is_new;
};

using ServerPage = std::vector<ServerEntry>;

// The servers that one account may see. It can be empty: then there is no page and every entry is null.
class ServerList {
 public:
  ServerList() = default;
  // `last_login` is the stored id of the account's last server, as text.
  ServerList(const Json& server_info, bool is_test_account, std::string_view last_login);

  // The list of GLOBAL_CONFIG for the account that is logging in.
  static ServerList Load();

  // In the operator's order.
  const std::vector<ServerEntry>& GetServers() const { return servers_; }
  int GetLastLoginId() const { return last_server_; }

  const ServerEntry* GetServerData(int id) const;
  // Falls back on the last entry.
  const ServerEntry* GetServerDataByList(int id) const;
  const ServerEntry* GetRecommendedServer() const { return GetServerDataByList(recommend_server_); }
  // Also the default server.
  const ServerEntry* GetLastLoginServer() const { return GetServerDataByList(last_server_); }

  // The newest servers come first, on the pages and within each; all test servers make one last page.
  std::vector<ServerPage> BuildPages() const;

  std::string GetPageLabel(const ServerPage& page) const;
  std::string GetCellText(const ServerEntry& server) const;

  // The number under which the player knows an id or a key_id.
  int GetDisplayNumber(int number) const;

 private:
  std::vector<ServerEntry> servers_;
  int server_offset_ = 0;
  int recommend_server_ = 1;
  int last_server_ = 1;
};

}  // namespace ostrel
