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

// The vitality's go button of a task served by an NPC sends the quick transport of the point whose NPC is
// the task's: each such task has its point, and the point puts the role beside that NPC.
TEST_F(TravelHandlersTest, EveryVitalityTaskOfAnNpcHasAPointThatTakesTheRoleThere) {
  const Json tasks = game.world.Table("server/config/activity/LivenessActivityCfg.json")["livenessTask"];
  const Json points = game.world.Table("server/config/npc/ChuansongPoint.json");
  int npc_tasks = 0;
  for (const auto& [tag, task] : tasks.Members()) {
    if (task["open_type"].AsInt() != 1) continue;
    ++npc_tasks;
    SCOPED_TRACE(tag);
    const int npc_id = task["open_tag"].AsInt();
    std::optional<Json> point;
    for (const Json& row : points.Items())
      if (row["ncpid"].AsInt() == npc_id) point = row;
    ASSERT_TRUE(point.has_value()) << "no point of NPC " << npc_id;
    ASSERT_TRUE(scenes->Teleport(*role, 3, {81, 88}));  // From another scene each time.
    line->Take();
    line->Send(CSQuicklyTransmitReq{.index = static_cast<uint16_t>((*point)["id"].AsInt())});
    ASSERT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
    EXPECT_EQ(line->Last<SCChangeScene>().tele_value, static_cast<uint32_t>(npc_id));
    EXPECT_EQ(role->scene_id, (*point)["scene_id"].AsInt());
  }
  EXPECT_EQ(npc_tasks, 9);
}

TEST_F(TravelHandlersTest, AnUnknownPointIsRefusedAndTheRoleStays) {
  line->Send(CSQuicklyTransmitReq{.index = 77});
  EXPECT_THAT(line->Take(), Not(Contains(SCChangeScene::MSG_TYPE)));
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_TRUE(log.Contains("no point 77"));
}

}  // namespace
}  // namespace ostrel::testserver
