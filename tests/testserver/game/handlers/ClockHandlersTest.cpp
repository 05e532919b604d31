// The server's calendar told to the clients: the open-server day follows the server's clock, and its change
// at the server's midnight is told to every role in the world.

#include <gmock/gmock.h>

#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/ControlCall.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/ClockHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

class ClockHandlersTest : public VillageFixture {
 protected:
  ClockHandlersTest() {
    AddClockHandlers(game, control);
    AddAnn();
  }
  // A turn of the game's loop at the server time `unix_time`, and what it told ann.
  void TickAt(int64_t unix_time) {
    ASSERT_TRUE(game.world.SetNow(unix_time));
    game.ticked.Emit(0);
    line->Take();
  }
};

TEST_F(ClockHandlersTest, TheOpenServerDayChangesAtTheServersMidnightAndIsToldThen) {
  const int64_t midnight = ReadServerClock(game.world.Now()).midnight + 86400;
  test::RunControl(control, "game/open_day", Json::Object({{"open_server_day", 3}}));
  line->Take();
  EXPECT_EQ(line->Last<SCOpenServerDays>().open_server_day, 3);
  TickAt(midnight - 1);
  EXPECT_FALSE(line->Received<SCOpenServerDays>());
  TickAt(midnight);
  ASSERT_TRUE(line->Received<SCOpenServerDays>());
  const SCOpenServerDays calendar = line->Last<SCOpenServerDays>();
  EXPECT_EQ(calendar.open_server_day, 4);
  EXPECT_EQ(calendar.combined_server_day, 0);
  EXPECT_EQ(calendar.open_server_time.raw, ServerUnixTime::FromUnix(midnight - 3 * 86400).raw);  // Day 1's.
  TickAt(midnight + 60);
  EXPECT_FALSE(line->Received<SCOpenServerDays>());  // Told once a day.
}

}  // namespace
}  // namespace ostrel::testserver
