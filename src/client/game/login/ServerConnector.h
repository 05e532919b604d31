#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Subscription.h"

namespace ostrel {

class ServerList;
class UserVo;
struct ServerEntry;

// Gets the account onto a game server: connects, tries again a few times, and sends the login request.
class ServerConnector {
 public:
  static constexpr int MAX_ATTEMPTS = 5;
  static constexpr double FIRST_TIMEOUT = 5;
  static constexpr double RETRY_TIMEOUT = 3;
  static constexpr double RETRY_DELAY = 1;

  ServerConnector(UserVo& user, std::function<void()> on_give_up);

  // Makes the server the account's and connects to one of its ports. An entry without a usable address is
  // logged and refused.
  void EnterServer(const ServerEntry& server);

  // Connects to the server that the data cache names, or to its cross server; false when there is none.
  bool ResumeServer(const ServerList& list);

  // One more attempt at the same address; answers as GameNet does.
  std::optional<bool> Retry();
  void CancelRetry() { retry_timer_.Reset(); }
  void ResetConnectCount() { game_server_connect_times_ = 0; }

  void SendLoginReq();
  void SendCreateAccountReq();

 private:
  void Connect(const std::string& ip, int port);
  void OnConnectGameServer(bool is_succ);

  UserVo& user_;
  std::function<void()> on_give_up_;
  int game_server_connect_times_ = 0;  // Failed attempts.
  Subscription connected_;
  Subscription retry_timer_;
};

}  // namespace ostrel
