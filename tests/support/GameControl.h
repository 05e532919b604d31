#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Digest.h"
#include "support/ServerProcess.h"

// Typed forms of the game server's control commands; testserver/game/GameControl.h lists them all.
namespace ostrel::test {

// Has the server send `message` to every connected client, or to one account's.
template <class M>
void PushFromServer(const ServerProcess& server, const M& message, const std::string& account = {}) {
  std::string body;
  EXPECT_TRUE(message.Encode(body));
  Json args = Json::Object({{"msg_type", M::MSG_TYPE}, {"body", Base64Encode(body)}});
  if (!account.empty()) args.Set("account", account);
  server.Control("game/push", args);
}

// The server's clock, which a test may have moved off the wall clock.
inline int64_t ServerNow(const ServerProcess& server) {
  return server.Control("game/clock", Json::Object())["unix_time"].AsInt64();
}

// Has the server set attributes of the named role (slot, value) and send them to its client.
inline void SetAttrs(const ServerProcess& server, std::string_view role,
                     const std::vector<std::pair<int, double>>& attrs) {
  Json values = Json::Object();
  for (const auto& [slot, value] : attrs) values.Set(std::to_string(slot), value);
  server.Control("game/set_attrs", Json::Object({{"role", std::string(role)}, {"attrs", values}}));
}

// The requests of class `M` that the server has received since it started.
template <class M>
std::vector<M> RequestsSeen(const ServerProcess& server) {
  std::vector<M> requests;
  for (const Json& seen :
       server.Control("game/requests", Json::Object({{"msg_type", M::MSG_TYPE}})).Items()) {
    EXPECT_TRUE(requests.emplace_back().Decode(Base64Decode(seen["body"].AsString()).value_or("")));
  }
  return requests;
}

// Has the server answer the next `M` with the given result code.
template <class M, class Result>
void ScriptResult(const ServerProcess& server, Result result) {
  server.Control("game/script",
                 Json::Object({{"msg_type", M::MSG_TYPE}, {"result", static_cast<int>(result)}}));
}

}  // namespace ostrel::test
