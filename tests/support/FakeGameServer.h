#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/gamenet/GameNet.h"
#include "protocolcommon/BaseProtocolStruct.h"

namespace ostrel::test {

// The far end of the game connection, in memory and worked by hand. A GameNet constructed while it lives
// talks to it instead of the network. Messages really are encoded and decoded on their way.
// It must outlive that GameNet, so declare it before a TestClient.
class FakeGameServer : public GameNetManager {
 public:
  struct Attempt {
    std::string host;
    int port = 0;
    int timeout_ms = 0;
  };
  struct Frame {
    NetId net_id = NO_NET_ID;
    uint16_t msg_type = 0;
    std::string body;
  };

  FakeGameServer() : GameNetManager(/*is_stand_in=*/true) {}

  // Every attempt so far; an attempt's handle and net id are its place here, from 1.
  const std::vector<Attempt>& Attempts() const { return attempts_; }

  // The outcome of the last attempt.
  void Accept();
  void Refuse();

  // Tells the client that the connection has ended: dropped by the server, or closed by the client before.
  void Drop();
  bool IsOpen() const { return is_open_; }

  // Delivers a message at once.
  template <class M>
  void Push(const M& message) {
    std::string body;
    EXPECT_TRUE(message.Encode(body));
    PushBytes(M::MSG_TYPE, body);
  }
  void PushBytes(uint16_t msg_type, std::string_view body) { NotifyRecv(msg_type, body, net_id_); }

  // The requests of class `M` sent since they were last taken.
  template <class M>
  std::vector<M> Take() {
    std::vector<M> messages;
    for (const Frame& frame : sent_) {
      if (frame.msg_type == M::MSG_TYPE) {
        EXPECT_TRUE(messages.emplace_back().Decode(frame.body));
      }
    }
    std::erase_if(sent_, [](const Frame& frame) { return frame.msg_type == M::MSG_TYPE; });
    return messages;
  }
  const std::vector<Frame>& Sent() const { return sent_; }

  int connectAsyn(const std::string& host, int port, int timeout_ms) override;
  void disconnect(NetId net_id) override;
  bool send(NetId net_id, uint16_t msg_type, std::string_view body) override;

 private:
  std::vector<Attempt> attempts_;
  std::vector<Frame> sent_;
  NetId net_id_ = NO_NET_ID;
  bool is_open_ = false;
};

// A fake server with a GameNet of its own that is connected already: all that a controller's test needs.
//
//   Kernel kernel;
//   ConnectedGameServer server;
//   MailCtrl mail;
//   server.Push(SCMailInfo{...});
//   EXPECT_EQ(server.Take<CSGetMail>().size(), 1u);
class ConnectedGameServer : public FakeGameServer {
 public:
  ConnectedGameServer();

 private:
  GameNet net_;
};

}  // namespace ostrel::test
