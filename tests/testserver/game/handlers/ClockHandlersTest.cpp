// The server's calendar told to the clients: the open-server day follows the server's clock, and its change
// at the server's midnight is told to every role in the world; a role that enters is told when the server
// opened, with its game-master level.

#include <gmock/gmock.h>

#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/ControlCall.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/ClockHandlers.h"
#include "testserver/game/handlers/GmHandlers.h"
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

class ServerTimeTest : public VillageFixture {
 protected:
  ServerTimeTest() {
    AddGmHandlers(game, Json::Object({{"ann", 5}}), scenes);
    AddClockHandlers(game, control);
  }
  SCServerTime Enter(std::string_view name, int session_id) {
    Role* entering = game.world.AddRole(game.world.AccountId(std::string(name)).value(),
                                        {.name = std::string(name), .prof = 1});
    EXPECT_TRUE(game.world.SetPlace(*entering, VILLAGE, VILLAGE_START.x, VILLAGE_START.y));
    test::RoleLine entered(game, *entering, session_id);
    game.role_entering.Emit(&entered.Session(), entering);
    game.role_entered.Emit(&entered.Session(), entering);
    entered.Take();
    EXPECT_TRUE(entered.Received<SCServerTime>()) << name;
    return entered.Last<SCServerTime>();
  }
};

TEST_F(ServerTimeTest, ARoleThatEntersIsToldWhenTheServerOpenedAndItsGameMasterLevel) {
  test::RunControl(control, "game/open_day", Json::Object({{"open_server_day", 3}}));
  const int64_t today = ReadServerClock(game.world.Now()).midnight;
  const SCServerTime master = Enter("ann", 1);
  EXPECT_EQ(master.OpenServerUnixTime(), today - 2 * 86400);  // The midnight that began day 1.
  EXPECT_EQ(master.gm_level, 5);
  EXPECT_EQ(master.logic_short_time, game.world.Now() - MINI_TIME_BASE);
  const SCServerTime player = Enter("bob", 2);
  EXPECT_EQ(player.OpenServerUnixTime(), today - 2 * 86400);
  EXPECT_EQ(player.gm_level, 0);
}

}  // namespace
}  // namespace ostrel::testserver
