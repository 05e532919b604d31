#include "native/net/SocketNetManager.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/base/MessageSocket.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"
#include "support/PollUntil.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

constexpr int LONG_TIMEOUT_MS = 60'000;

// A real loopback socket at the far end, worked byte by byte.
class SocketNetManagerTest : public testing::Test {
 protected:
  SocketNetManagerTest() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);

    manager.setConnectHandler([this](bool is_suc, int, NetId id) {
      net_id = id;
      events.push_back(is_suc ? "up" : "failed");
    });
    manager.setRecvHandler([this](uint16_t msg_type, std::string_view body, NetId id) {
      events.push_back(fmt::format("{}:{}", msg_type, body));
      if (body == "bye") manager.disconnect(id);
    });
    manager.setDisconnectHandler([this](NetId) { events.push_back("down"); });
  }

  // The events so far, once there are `count` of them.
  std::vector<std::string> Await(size_t count) {
    PollUntil([&] { return manager.Poll(), events.size() >= count; });
    return std::exchange(events, {});
  }

  void Connect(const std::string& host = "127.0.0.1") {
    listen(listener.Get(), 1);
    manager.connectAsyn(host, port, LONG_TIMEOUT_MS);
    ASSERT_THAT(Await(1), ElementsAre("up"));
    peer = Descriptor(accept(listener.Get(), nullptr, nullptr));
  }

  void Write(std::string_view bytes) {
    ASSERT_EQ(write(peer.Get(), bytes.data(), bytes.size()), std::ssize(bytes));
  }

  LogCapture log;
  Descriptor listener{socket(AF_INET, SOCK_STREAM, 0)};
  Descriptor peer;
  int port = 0;
  SocketNetManager manager;
  NetId net_id = NO_NET_ID;
  std::vector<std::string> events;
};

TEST_F(SocketNetManagerTest, ReadsFramesHoweverTheStreamIsCut) {
  Connect("localhost");
  const std::string frames = Bytes("04000000 0102 6869  02000000 0700");
  for (const char& byte : frames) {
    Write({&byte, 1});
    manager.Poll();
  }
  Write(frames + frames);
  EXPECT_THAT(Await(6), ElementsAre("513:hi", "7:", "513:hi", "7:", "513:hi", "7:"));
}

TEST_F(SocketNetManagerTest, SendsMoreThanTheSocketTakesAtOnceInOrder) {
  Connect();
  const std::string largest(MsgHandler::MAX_FRAME_SIZE - 2, 'x');
  std::string expected;
  for (uint16_t msg_type = 1; msg_type <= 8; ++msg_type) {
    EXPECT_TRUE(manager.send(net_id, msg_type, largest));
    expected += Bytes(fmt::format("00001000 {:02x}00", msg_type)) + largest;
  }
  EXPECT_FALSE(manager.send(net_id, 9, largest + "x"));

  std::string received;
  std::string chunk(largest.size(), 0);
  PollUntil([&] {
    manager.Poll();
    received.append(chunk, 0,
                    std::max<ssize_t>(recv(peer.Get(), chunk.data(), chunk.size(), MSG_DONTWAIT), 0));
    return received.size() >= expected.size();
  });
  EXPECT_TRUE(received == expected);
}

TEST_F(SocketNetManagerTest, DeliversWhatCameWholeBeforeAServerClosedMidMessage) {
  Connect();
  Write(Bytes("02000000 0700  09000000 0800 01"));
  peer = {};
  EXPECT_THAT(Await(2), ElementsAre("7:", "down"));
  EXPECT_TRUE(log.Contains("a game connection ended in the middle of a message"));
  EXPECT_FALSE(manager.send(net_id, 1, ""));
}

TEST_F(SocketNetManagerTest, DeliversNothingAfterItsOwnDisconnect) {
  Connect();
  Write(Bytes("05000000 0700 627965  02000000 0800"));
  EXPECT_THAT(Await(2), ElementsAre("7:bye", "down"));
}

TEST_F(SocketNetManagerTest, ClosesOnAnImpossibleFrameLength) {
  for (const char* length : {"01000000", "01001000"}) {
    log.Clear();
    Connect();
    Write(Bytes(length));
    EXPECT_THAT(Await(1), ElementsAre("down"));
    EXPECT_EQ(log.Errors().size(), 1u);
  }
}

TEST_F(SocketNetManagerTest, ReportsARefusalLaterAndABadAddressAtOnce) {
  EXPECT_EQ(manager.connectAsyn("", port, LONG_TIMEOUT_MS), GameNetManager::NO_HANDLE);
  EXPECT_EQ(manager.connectAsyn("127.0.0.1", 65536, LONG_TIMEOUT_MS), GameNetManager::NO_HANDLE);
  EXPECT_NE(manager.connectAsyn("127.0.0.1", port, LONG_TIMEOUT_MS), GameNetManager::NO_HANDLE);
  EXPECT_TRUE(events.empty());
  EXPECT_THAT(Await(1), ElementsAre("failed"));
}

TEST_F(SocketNetManagerTest, TimesOutWhenNobodyAnswers) {
  // A listener that never accepts stops answering once its queue is full.
  listen(listener.Get(), 0);
  bool timed_out = false;
  for (int attempt = 0; attempt < 8 && !timed_out; ++attempt) {
    manager.connectAsyn("127.0.0.1", port, 50);
    timed_out = Await(1).at(0) == "failed";
  }
  EXPECT_TRUE(timed_out);
}

}  // namespace
}  // namespace ostrel::test
