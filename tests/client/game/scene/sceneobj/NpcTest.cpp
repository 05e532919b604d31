/*
 * Checks NPCs: the standing figure with its shadow and name, the quest mark over the head, the
 * selection ring, and the drawing order of two close neighbours. AddNpc puts a figure into the
 * scene, and most tests then call Step before reading its layers. The last test looks at the
 * recorded drawing instead of the nodes, because overlap shows only in the order and bounds of
 * what was painted.
 */
#include "client/game/scene/sceneobj/Npc.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "ObjectFixture.h"
#include "native/headless/RecordingCanvas.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

class NpcTest : public test::ObjectFixture {
 protected:
  // The defaults give one NPC with no quest mark. Tests that add a second one pass another obj_id
  // and position.
  Npc& AddNpc(int task_state = 0, std::string name = "老村长", int64_t obj_id = 300, int x = 10, int y = 10) {
    auto vo = std::make_unique<NpcVo>();
    vo->obj_id = obj_id;
    vo->npc_id = 12;
    vo->name = std::move(name);
    vo->pos_x = x;
    vo->pos_y = y;
    vo->task_state = task_state;
    vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, NPC_RES);
    return scene.Add(std::make_unique<Npc>(std::move(vo), &director.getGameScene()));
  }
  // Dereferences the layer's node, so call it only after a mark has been drawn. The node stays
  // when the mark is cleared, and keeps its last position.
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
  // One NPC goes through these states in turn, so the order matters: the unknown state 9 comes
  // last and has to clear the mark left by the state before it.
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
  // The mark stands 75 above the height: 200 + 75 = 275.
  EXPECT_EQ(MarkY(npc), 275);
  npc.SetTaskState(0);
  EXPECT_EQ(SheetOf(npc, L::TaskMark), "");
  // With no mark showing, a new height must neither bring the sheet back nor move the empty node.
  // A move would have put it at 375.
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

// Two NPCs a tile apart, one behind the other: each name stands over its own figure's head, and the one in
// front (lower on the screen) is drawn, body and name, over the one behind.
TEST_F(NpcTest, TwoCloseNpcsShowTheirNamesOverTheirOwnHeadsAndTheNearerInFront) {
  // A larger tile y lies farther back and higher on the screen, so the first NPC is the one
  // behind.
  AddNpc(0, "后面", 300, 10, 11);
  AddNpc(0, "前面", 301, 10, 10);
  Step();
  // The records come in drawing order, so a smaller index means painted earlier and therefore
  // underneath.
  const std::vector<RecordingCanvas::Record> records = RecordingCanvas::Capture();
  std::vector<size_t> bodies;
  for (size_t at = 0; at < records.size(); ++at) {
    // Keeps the NPC figures alone; shadows, names and other images would upset the count of two.
    if (records[at].kind == RecordingCanvas::Kind::IMAGE && records[at].content.starts_with("res/npc/"))
      bodies.push_back(at);
  }
  ASSERT_EQ(bodies.size(), 2u);
  // Gives the index of the text, or records.size() when it was never drawn. The two assertions
  // below catch that value before it is used as an index.
  const auto name_at = [&](std::string_view name) {
    return static_cast<size_t>(std::ranges::find_if(records,
                                                    [&](const RecordingCanvas::Record& record) {
                                                      return record.kind == RecordingCanvas::Kind::TEXT &&
                                                             record.content == name;
                                                    }) -
                               records.begin());
  };
  const size_t behind = bodies[0];
  const size_t in_front = bodies[1];
  const size_t behind_name = name_at("后面");
  const size_t front_name = name_at("前面");
  ASSERT_LT(behind_name, records.size());
  ASSERT_LT(front_name, records.size());
  // The one behind stands higher on the screen and is drawn first, its name with it.
  EXPECT_GT(records[behind].bounds.y, records[in_front].bounds.y);
  // The name behind is painted before the body in front, so the nearer figure can cover it.
  // Drawing all names after all bodies would fail here.
  EXPECT_LT(behind_name, in_front);
  EXPECT_LT(in_front, front_name);
  // Heights grow upwards, so a label whose lower edge is at or above the figure's top clears the
  // head. The centres may differ by one pixel.
  for (const auto& [body, name] : {std::pair{behind, behind_name}, std::pair{in_front, front_name}}) {
    const Rect& figure = records[body].bounds;
    const Rect& label = records[name].bounds;
    EXPECT_GE(label.y, figure.maxY()) << records[name].content;
    EXPECT_NEAR(label.center().x, figure.center().x, 1) << records[name].content;
  }
}

}  // namespace
}  // namespace ostrel
