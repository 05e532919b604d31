#pragma once

#include <gtest/gtest.h>

#include <string>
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
