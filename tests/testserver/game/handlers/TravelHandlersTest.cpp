// The quick transport, served in the process with the packaged tables: a numbered point puts the role beside
// its NPC, and an unknown point is refused.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/TravelHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::Not;

class TravelHandlersTest : public VillageFixture {
 protected:
  TravelHandlersTest() {
    AddTravelHandlers(game, scenes);
    AddAnn();
  }
};

TEST_F(TravelHandlersTest, AQuickTransportPutsTheRoleBesideThePointsNpcAndNamesIt) {
  // Point 2 is the transporter (NPC 21) of scene 2, at tile (63, 136).
  line->Send(CSQuicklyTransmitReq{.index = 2});
  ASSERT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  const auto change = line->Last<SCChangeScene>();
  EXPECT_EQ(change.scene_id, 2);
  EXPECT_EQ(change.tele_port, static_cast<uint32_t>(TelePort::enTpToNpcAtSameScene));
  EXPECT_EQ(change.tele_value, 21u);
  EXPECT_EQ(role->scene_id, 2);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_X) - 63), 1);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_Y) - 136), 1);
}

// The go buttons of the liveness tasks send kind 7 with an NPC and its scene.
TEST_F(TravelHandlersTest, ATasksGoButtonTakesTheRoleToItsNpcOrSaysWhyNot) {
  line->Send(CSCommonTelePort{.transmit_type = 7, .param_value_1 = 22, .param_value_2 = 2});  // 行会管理员.
  ASSERT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(line->Last<SCChangeScene>().tele_value, 22u);
  EXPECT_EQ(role->scene_id, 2);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_X) - 59), 1);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_Y) - 129), 1);

  line->Send(CSCommonTelePort{.transmit_type = 7, .param_value_1 = 76, .param_value_2 = 2});  // In scene 11.
  EXPECT_THAT(line->Take(), Not(Contains(SCChangeScene::MSG_TYPE)));
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "目的地没有要找的人，无法传送");
  line->Send(CSCommonTelePort{.transmit_type = 9, .param_value_1 = 22, .param_value_2 = 2});
  line->Take();
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该传送方式暂不可用");
  EXPECT_EQ(role->scene_id, 2);
}

TEST_F(TravelHandlersTest, AnUnknownPointIsRefusedAndTheRoleStays) {
  line->Send(CSQuicklyTransmitReq{.index = 77});
  EXPECT_THAT(line->Take(), Not(Contains(SCChangeScene::MSG_TYPE)));
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_TRUE(log.Contains("no point 77"));
}

}  // namespace
}  // namespace ostrel::testserver
