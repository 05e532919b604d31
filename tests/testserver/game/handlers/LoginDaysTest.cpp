// The login days of a role that stays in the world across the server's midnight: the new day counts once, for
// the seven-day login reward and for the achievements' login days alike, as a fresh entry would.

#include <gmock/gmock.h>

#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/LoginRewardHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

constexpr size_t TWO_LOGIN_DAYS = 6, THREE_LOGIN_DAYS = 7;  // The achievements of two and three login days.

class LoginDaysTest : public VillageFixture {
 protected:
  LoginDaysTest() {
    AddAchieveHandlers(game, control);
    AddLoginRewardHandlers(game, control);
    AddAnn();
    game.ticked.Emit(0);  // The game's first turn learns the day it starts in.
  }

  int SevenDayLogins() {
    line->Send(CSGetSevenDaysLoginRewardInfo{});
    line->Take();
    return line->Last<SCSevenDaysLoadingGetInformation>().add_up_days;
  }

  SCAchieveInfo Achievements() {
    line->Send(CSAchieveInfoReq{});
    line->Take();
    return line->Last<SCAchieveInfo>();
  }
};

TEST_F(LoginDaysTest, ARoleOnlineAcrossMidnightCountsTheNewDayOnce) {
  ASSERT_EQ(SevenDayLogins(), 1);
  ASSERT_FALSE(Achievements().IsFinished(TWO_LOGIN_DAYS));

  ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 86400 + 60));  // 00:01.
  game.ticked.Emit(0);
  line->Take();
  EXPECT_EQ(line->Last<SCSevenDaysLoadingGetInformation>().add_up_days, 2) << "told at the new day";
  EXPECT_EQ(SevenDayLogins(), 2);
  EXPECT_TRUE(Achievements().IsFinished(TWO_LOGIN_DAYS));

  // More turns of the day, and an entry on it, count nothing more.
  ASSERT_TRUE(game.world.SetNow(game.world.Now() + 3600));
  game.ticked.Emit(0);
  line->Enter();
  EXPECT_EQ(SevenDayLogins(), 2);
  EXPECT_FALSE(Achievements().IsFinished(THREE_LOGIN_DAYS));
}

}  // namespace
}  // namespace ostrel::testserver
