// Every refusal reaches the player: too few ingots as the not-enough message that offers a recharge, any other
// reason as the server's tip, served in the process with the packaged tables.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/protocol/ChallengeMessages.h"
#include "client/protocolcommon/protocol/ChatMessages.h"
#include "client/protocolcommon/protocol/ExploreMessages.h"
#include "client/protocolcommon/protocol/FubenMessages.h"
#include "client/protocolcommon/protocol/GrowthMessages.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "client/protocolcommon/protocol/RechargeMessages.h"
#include "client/protocolcommon/protocol/RoleHonourMessages.h"
#include "client/protocolcommon/protocol/SocietyMessages.h"
#include "client/protocolcommon/protocol/WelfareMessages.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t DAY = 86400;
constexpr int WING_STONE = 493;
constexpr int NO_DUNGEON = 34;

class RefusalsTest : public VillageFixture {
 protected:
  RefusalsTest() {
    AddPrayHandlers(game, control);
    AddWelfareHandlers(game);
    AddRefiningExpHandlers(game);
    AddScoreExchangeHandlers(game);
    AddWingStoneHandlers(game);
    AddFubenHandlers(game, control, scenes);
    AddVitalityHandlers(game, control);
    AddSocietyHandlers(game, control, AddBotHandlers(game, control));
    // The 15th of a month, so that the 1st can be made up.
    EXPECT_TRUE(game.world.SetNow(MINI_TIME_BASE + 14 * DAY + 12 * 3600));
    game.world.HoldClock();
    AddAnn();
  }
};

TEST_F(RefusalsTest, TooFewIngotsOfferARechargeAndEveryOtherRefusalSaysWhy) {
  enum class Answer { TOO_FEW_INGOTS, TIP };
  struct Case {
    std::string what;
    std::function<void(test::RoleLine&)> ask;
    Answer answer;
  };
  const std::vector<Case> cases{
      {"a paid prayer",
       [](test::RoleLine& line) {
         line.Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_COIN});  // The day's free one.
         line.Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_COIN});
       },
       Answer::TOO_FEW_INGOTS},
      {"a paid make-up sign-in", [](test::RoleLine& line) { line.Send(CSOnSign{.sign_day = 1}); },
       Answer::TOO_FEW_INGOTS},
      {"a sign-in of a later day", [](test::RoleLine& line) { line.Send(CSOnSign{.sign_day = 20}); },
       Answer::TIP},
      {"an experience refining",
       [](test::RoleLine& line) { line.Send(CSRefiningExpReq{.refining_exp_type = 1}); },
       Answer::TOO_FEW_INGOTS},
      {"a points exchange with too few points",
       [](test::RoleLine& line) { line.Send(CSIntegralExchangeBagReq{.index = 1, .count = 0}); }, Answer::TIP},
      {"a wing stone without a worn wing",
       [](test::RoleLine& line) { line.Send(CSAddWingHunshiReq{.hunshi_id = WING_STONE}); }, Answer::TIP},
      {"the experience dungeon", [](test::RoleLine& line) { line.Send(CSExpFbReq{}); }, Answer::TIP},
      {"a dungeon that does not exist",
       [](test::RoleLine& line) { line.Send(CSGEnterFubenReq{.fuben_id = NO_DUNGEON}); }, Answer::TIP},
      {"a friend who does not exist",
       [](test::RoleLine& line) {
         line.Send(CSAddOrDelSomeOne{.opt_type = SOCIETY_OPERATE_TYPE::ADD,
                                     .relate_column = SOCIETY_RELATION_TYPE::FRIEND,
                                     .role_name = "nobody"});
       },
       Answer::TIP},
      {"a vitality grade not reached",
       [](test::RoleLine& line) {
         line.Send(CSActivenessActivityReq{.activeness_type = 2, .activeness_grade = 1});
       },
       Answer::TIP},
  };
  for (const Case& c : cases) {
    line->Take();
    c.ask(*line);
    const std::vector<uint16_t> types = line->Take();
    if (c.answer == Answer::TOO_FEW_INGOTS) {
      EXPECT_THAT(types, testing::Contains(SCSendNotEnough::MSG_TYPE)) << c.what;
      EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, 3) << c.what;
      EXPECT_GT(line->Last<SCSendNotEnough>().currencyCount, 0) << c.what;
    } else {
      EXPECT_THAT(types, testing::Contains(SCSystemTipsMsg::MSG_TYPE)) << c.what;
      EXPECT_FALSE(line->Last<SCSystemTipsMsg>().content.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace ostrel::testserver
