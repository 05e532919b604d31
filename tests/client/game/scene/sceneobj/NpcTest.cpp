#include "client/game/scene/sceneobj/Npc.h"

#include <gmock/gmock.h>

#include "ObjectFixture.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

class NpcTest : public test::ObjectFixture {
 protected:
  Npc& AddNpc(int task_state = 0) {
    auto vo = std::make_unique<NpcVo>();
    vo->obj_id = 300;
    vo->npc_id = 12;
    vo->name = "老村长";
    vo->pos_x = 10;
    vo->pos_y = 10;
    vo->task_state = task_state;
    vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, NPC_RES);
    return scene.Add(std::make_unique<Npc>(std::move(vo), &director.getGameScene()));
  }
  static double MarkY(Npc& npc) { return npc.GetModel().GetLayerNode(GRQ_SCENE_OBJ, L::TaskMark)->getPositionY(); }
};

TEST_F(NpcTest, StandsFacingDownWithAShadowAndAGreenNameOverItsHeight) {
  Npc& npc = AddNpc();
  Step();
  EXPECT_EQ(SheetOf(npc, L::Main), "res/npc/7/stand_0.png");
  EXPECT_FALSE(IsFlipped(npc, L::Main));
  EXPECT_NE(npc.GetModel().GetShadowSprite(), nullptr);
  EXPECT_EQ(npc.GetNpcId(), 12);
  EXPECT_EQ(npc.GetType(), SceneObjType::Npc);
  const NameBoard* board = npc.GetNameBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetNameLine()->getString(), "老村长");
  EXPECT_EQ(board->GetRootNode()->getPositionY(), npc.GetModel().GetHeight() + 30);
  EXPECT_EQ(SheetOf(npc, L::TaskMark), "");
}

TEST_F(NpcTest, EachQuestStateShowsItsMarkOverTheHeadAndOthersShowNone) {
  const std::vector<std::pair<int, std::string>> cases = {
      {Npc::TASK_STATUS_CAN_ACCEPT, "res/effect/3002.png"},
      {Npc::TASK_STATUS_COMMIT, "res/effect/3003.png"},
      {Npc::TASK_STATUS_ACCEPT_PROCESS, "res/effect/3016.png"},
      {9, ""},
  };
  Npc& npc = AddNpc();
  Step();
  for (const auto& [state, sheet] : cases) {
    npc.SetTaskState(state);
    Step();
    EXPECT_EQ(SheetOf(npc, L::TaskMark), sheet) << state;
  }
  npc.SetTaskState(Npc::TASK_STATUS_COMMIT);
  Step();
  EXPECT_EQ(MarkY(npc), npc.GetModel().GetHeight() + Npc::TASK_MARK_OFFY);
}

TEST_F(NpcTest, AMarkFollowsTheHeightButALostMarkIsNotRedrawnByIt) {
  Npc& npc = AddNpc(Npc::TASK_STATUS_CAN_ACCEPT);
  Step();
  npc.SetHeight(200);
  EXPECT_EQ(MarkY(npc), 275);
  npc.SetTaskState(0);
  EXPECT_EQ(SheetOf(npc, L::TaskMark), "");
  npc.SetHeight(300);
  Step();
  EXPECT_EQ(SheetOf(npc, L::TaskMark), "");
  EXPECT_EQ(MarkY(npc), 275);
}

TEST_F(NpcTest, AClickDrawsTheBlueRingAndCancellingStopsIt) {
  Npc& npc = AddNpc();
  EXPECT_TRUE(npc.CanClick());
  npc.OnClick();
  Step();
  EXPECT_EQ(SheetOf(npc, L::Select), "res/effect/3000.png");
  npc.CancelSelect();
  EXPECT_EQ(SheetOf(npc, L::Select), "");
}

}  // namespace
}  // namespace ostrel
