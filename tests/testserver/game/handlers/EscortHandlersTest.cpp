// The escort convoy, served in the process with the packaged table: a cart beside the role, its outcome from
// the test control, the panel opened and closed, and three escorts a day.

#include <gmock/gmock.h>

#include <optional>

#include "client/protocolcommon/protocol/DailyActivityMessages.h"
#include "client/protocolcommon/protocol/TravelMessages.h"
#include "support/ControlCall.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

class EscortHandlersTest : public VillageFixture {
 protected:
  EscortHandlersTest() {
    AddEscortHandlers(game, control, scenes);
    AddAnn();
  }

  HttpResponse Control(const std::string& name, Json args) {
    return test::PostControl(control, name, args.Set("role", "ann"));
  }
  int64_t Start(int grade) {
    line->Send(CSStartEscort{.index = static_cast<uint8_t>(grade)});
    line->Take();
    return line->Last<SCEscortMonsterHandle>().escort_handle;
  }
};

TEST_F(EscortHandlersTest, AStartPutsACartBesideTheRoleAndOpensThePanel) {
  const int64_t cart = Start(3);
  ASSERT_GT(cart, 0);
  EXPECT_NE(scenes->FindScene(1), nullptr);
  const auto panel = line->Last<SCCommonLeftViewInfo>().info;
  EXPECT_EQ(panel.viewType, 5);
  EXPECT_EQ(panel.openState, 1);
  EXPECT_EQ(Start(3), 0);  // One at a time: nothing is sent.
  EXPECT_FALSE(line->Received<SCEscortMonsterHandle>());
}

TEST_F(EscortHandlersTest, EachScriptedOutcomeEndsTheEscortWithItsNotice) {
  struct Case {
    const char* outcome;
    uint8_t award_index;
    uint8_t out_time;
    std::string name;
  } cases[] = {{"arrived", 2, 0, ""}, {"timeout", 0, 1, ""}, {"robbed", 0, 0, "黑风"}};
  int left = 3;
  for (const Case& c : cases) {
    ASSERT_GT(Start(2), 0) << c.outcome;
    EXPECT_EQ(Control("game/escort/outcome",
                      Json::Object({{"outcome", c.outcome}, {"multiple", 2}, {"robber", "黑风"}}))
                  .status,
              200);
    line->Take();
    const auto notice = line->Last<SCEscortTodayRemainCount>();
    EXPECT_EQ(notice.award_index, c.award_index) << c.outcome;
    EXPECT_EQ(notice.isOutTime, c.out_time);
    EXPECT_EQ(notice.name, c.name);
    EXPECT_EQ(notice.remain_count, --left);
    EXPECT_EQ(line->Last<SCEscortMonsterHandle>().escort_handle, 0);
    EXPECT_EQ(line->Last<SCCommonLeftViewInfo>().info.openState, 0);
  }
  EXPECT_EQ(Start(1), 0);  // None left today.
  EXPECT_NE(Control("game/escort/outcome", Json::Object({{"outcome", "arrived"}})).status, 200);
}

TEST_F(EscortHandlersTest, GivingUpEndsWithoutAnOutcomeAndGoingOnStartsTheSameGrade) {
  Start(4);
  line->Send(CSComLeftViewOnClkBtn{.viewType = 5, .btnIndex = 1});
  line->Take();
  const auto notice = line->Last<SCEscortTodayRemainCount>();
  EXPECT_EQ(notice.award_index, 0);
  EXPECT_EQ(notice.isOutTime, 0);
  EXPECT_EQ(line->Last<SCEscortMonsterHandle>().escort_handle, 0);
  line->Send(CSEscortReq{.request_type = 4});
  line->Take();
  EXPECT_GT(line->Last<SCEscortMonsterHandle>().escort_handle, 0);
  EXPECT_EQ(Control("game/escort/state", Json::Object()).status, 200);
}

}  // namespace
}  // namespace ostrel::testserver
