// The quick transport and the transport charm, served in the process with the packaged tables: a numbered
// point puts the role beside its NPC, and an unknown point is refused; the charm shows the teleporter's
// destinations and is spent by the travel to one of them, a refused travel spending nothing.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/game/Game.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/handlers/Items.h"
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

  static constexpr int CHARM = 994;
  // A stack of `num` charms in ann's bag.
  uint64_t GiveCharms(int64_t num) {
    const auto added =
        Store(game).Add(role->id, {.item_id = CHARM, .num = num, .page = ItemStore::BAG, .cell = 0});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  int64_t CharmsLeft() {
    int64_t left = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == CHARM) left += item.num;
    return left;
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

TEST_F(TravelHandlersTest, TheCharmShowsTheTeleportersDestinationsAndIsSpentByTheTravel) {
  const uint64_t series = GiveCharms(2);
  line->Take();
  line->Send(CSUseItemReq{.series = {series}});
  ASSERT_THAT(line->Take(), Contains(SCTransmitDialog::MSG_TYPE));
  const auto areas = line->Last<SCTransmitDialog>().area_list;
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areas[0].title, "城市区域");
  ASSERT_EQ(areas[0].btn_list.size(), 4u);
  EXPECT_EQ(areas[0].btn_list[1].btn_name, "Dravmor城");
  EXPECT_EQ(areas[0].btn_list[1].scene_id, 2);
  EXPECT_EQ(areas[0].btn_list[1].level, 10);
  EXPECT_EQ(areas[1].btn_list[8].circle, 1);
  EXPECT_EQ(areas[1].btn_list[8].area, 2);  // As the client numbers the buttons.
  EXPECT_EQ(areas[1].btn_list[8].index, 9);
  EXPECT_EQ(CharmsLeft(), 2) << "showing the destinations spends nothing";

  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 10}}));
  line->Send(CSTransmitStoneReq{.area_index = 1, .btn_index = 2});
  const auto answers = line->Take();
  EXPECT_THAT(answers, Contains(SCChangeScene::MSG_TYPE));
  EXPECT_THAT(answers, Contains(SCItemChangeNum::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 2);
  EXPECT_EQ(CharmsLeft(), 1);
  line->Send(CSTransmitStoneReq{.area_index = 1, .btn_index = 1});
  EXPECT_THAT(line->Take(), Contains(SCDeleteOneItem::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(CharmsLeft(), 0);
}

// Each refusal is told, and the role stays with its charms.
TEST_F(TravelHandlersTest, ARefusedCharmTravelIsToldAndSpendsNothing) {
  struct Case {
    int64_t charms;
    uint8_t area, index;
    const char* tip;
  };
  const Case cases[] = {
      {0, 1, 2, "背包中没有传送符"},       {1, 1, 3, "不满足该地点的传送条件"},  // 漠城 wants level 50.
      {1, 2, 9, "不满足该地点的传送条件"},  // 熔岩炼狱 wants a reincarnation.
      {1, 4, 1, "现在无法传送"},            // No fourth area.
      {1, 1, 5, "现在无法传送"},            // No fifth city.
  };
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 40}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "area " << int{c.area} << ", destination " << int{c.index});
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      Store(game).Remove(item.series);
    if (c.charms > 0) GiveCharms(c.charms);
    line->Take();
    line->Send(CSTransmitStoneReq{.area_index = c.area, .btn_index = c.index});
    EXPECT_THAT(line->Take(), Not(Contains(SCChangeScene::MSG_TYPE)));
    EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, c.tip);
    EXPECT_EQ(role->scene_id, 1);
    EXPECT_EQ(CharmsLeft(), c.charms);
  }
}

}  // namespace
}  // namespace ostrel::testserver
