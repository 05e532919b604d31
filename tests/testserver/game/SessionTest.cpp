/*
 * Runs a session over a real socket pair and counts the messages that reach the other end. With
 * holds_output set, sent messages wait for a flush of the socket; without it they go out at once.
 * The sends themselves log nothing: LogSent later sums them up by kind in one line.
 */
#include "testserver/game/Session.h"

#include <gmock/gmock.h>
#include <sys/socket.h>

#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "support/LogCapture.h"

namespace ostrel::testserver {
namespace {

struct Ends {
  Ends() {
    int fds[2];
    // Both ends are non-blocking, so reading a peer with nothing waiting comes back instead of
    // hanging the test.
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
    session.socket = MessageSocket(Descriptor(fds[0]));
    peer = std::make_unique<MessageSocket>(Descriptor(fds[1]));
  }
  // Takes the messages out as it counts them, so a second call tells only what came since the
  // first.
  int Received() {
    peer->Pump();
    int count = 0;
    while (peer->Next()) ++count;
    return count;
  }
  Session session{.id = 7, .socket = MessageSocket(Descriptor())};
  std::unique_ptr<MessageSocket> peer;
};

TEST(SessionTest, HeldOutputGoesOutAtTheFlushAndTheLogCountsItByKindOnce) {
  test::LogCapture log;
  Ends ends;
  ends.session.holds_output = true;
  ends.session.Send(SCEntityDie{.obj_id = 1});
  ends.session.Send(SCEntityDie{.obj_id = 2});
  ends.session.Send(SCVisibleObjLeave{.obj_id = 1});
  EXPECT_EQ(ends.Received(), 0);
  ends.session.socket.Flush();
  EXPECT_EQ(ends.Received(), 3);

  EXPECT_THAT(log.Lines(), testing::IsEmpty());
  ends.session.LogSent();
  // Nothing was sent since the first call, so this one adds no line.
  ends.session.LogSent();
  ASSERT_EQ(log.Lines().size(), 1U);
  EXPECT_THAT(log.Lines()[0], testing::StartsWith("game\t7\tout\t3 messages: "));
  EXPECT_THAT(log.Lines()[0], testing::HasSubstr("SCEntityDie x2"));
  EXPECT_THAT(log.Lines()[0], testing::HasSubstr("SCVisibleObjLeave x1"));
}

TEST(SessionTest, OutputThatIsNotHeldGoesOutAtOnce) {
  Ends ends;
  ends.session.Send(SCEntityDie{.obj_id = 1});
  EXPECT_EQ(ends.Received(), 1);
}

}  // namespace
}  // namespace ostrel::testserver
