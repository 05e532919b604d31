#include "client/game/standin/StandInCombat.h"

#include <gmock/gmock.h>

#include "client/events/OtherEventType.h"
#include "client/game/mainui/MainuiData.h"
#include "client/ports/SkillCastPort.h"
#include "client/protocolcommon/protocol/SkillMessages.h"
#include "client/systool/EventSystem.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StandInCombatTest : public testing::Test {
 protected:
  StandInCombatTest() {
    // Collects the announced modes in order. The subscription is stored in a member so that the
    // listener lasts as long as the test.
    modes = GlobalEventSystem->Bind(OtherEventType::GUAJI_TYPE_CHANGE,
                                    [this](int mode) { seen.push_back(mode); });
  }

  TestUi ui;
  ConnectedGameServer server;
  MainuiData mainui;
  StandInCombat combat;
  Subscription modes;
  std::vector<int> seen;
};

TEST_F(StandInCombatTest, OneModeServesBothPortsAndEachChangeIsAnnouncedOnce) {
  SkillCastPort& cast = SkillCastPort::Get();
  cast.SetGuajiType(GuajiType::HalfAuto);
  // Setting the same mode again must not announce it, so HalfAuto appears once in the list of
  // events, as 1, followed by Auto as 2.
  cast.SetGuajiType(GuajiType::HalfAuto);
  CombatPort::Get().SetGuajiType(GuajiType::Auto);
  EXPECT_EQ(cast.GetGuajiType(), GuajiType::Auto);
  // This port gives the mode as a plain int, the other one as the enum.
  EXPECT_EQ(CombatPort::Get().GetGuajiType(), static_cast<int>(GuajiType::Auto));
  EXPECT_THAT(seen, ElementsAre(1, 2));
}

TEST_F(StandInCombatTest, TheArmedAreaSkillAndTheModeMirrorAreTheMainScreens) {
  SkillCastPort& cast = SkillCastPort::Get();
  cast.SetAreaSkillId(8);
  cast.SetAreaSkillRange(6);
  cast.SetAutoFightType(GuajiType::HalfAuto);
  // Values set through the port are read back from MainuiData, which shows that both use one
  // store.
  EXPECT_EQ(mainui.GetAreaSkillId(), 8);
  EXPECT_EQ(cast.GetAreaSkillId(), 8);
  EXPECT_EQ(mainui.GetAreaSkillRange(), 6);
  EXPECT_EQ(mainui.GetAutoFightType(), GuajiType::HalfAuto);
}

TEST_F(StandInCombatTest, ASkillOrderIsSentAtOnceAndAPlainAttackIsNot) {
  SkillCastPort& cast = SkillCastPort::Get();
  EXPECT_EQ(cast.SelectAtkTarget(true), std::nullopt);  // No scene, no enemy.
  // Skill id 0 is the plain attack and sends no request, even with a position given.
  cast.DoAtkOperate({.skill_id = 0, .x = 3, .y = 4});
  EXPECT_THAT(server.Take<CSUseSkillReq>(), IsEmpty());
  cast.DoAtkOperate({.skill_id = 9, .x = 3, .y = 4, .dir = 2});
  const std::vector<CSUseSkillReq> sent = server.Take<CSUseSkillReq>();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].skill_id, 9);
  // No target was named in the order, so the object id goes out as 0 beside the position and
  // direction.
  EXPECT_EQ(sent[0].obj_id, 0);
  EXPECT_EQ(sent[0].pos_x, 3);
  EXPECT_EQ(sent[0].pos_y, 4);
  EXPECT_EQ(sent[0].dir, 2);
}

}  // namespace
}  // namespace ostrel::test
