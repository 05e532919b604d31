/*
 * Checks gathering points: the picture and its glow, the name board, the click area, the logged
 * failures, and the bonfire with its flame and ring. The fixture writes a small picture atlas, and
 * AddGather joins a record with a configuration row, or with none, and puts the object into the
 * scene. Sizes in the tests come from the atlas frame multiplied by the scale in Row. The flame's
 * size is also checked on its own, without a scene.
 */
#include "client/game/scene/sceneobj/GatherObj.h"

#include <gmock/gmock.h>

#include "ObjectFixture.h"
#include "client/gameui/board/GatherNameBoard.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

class GatherTest : public test::ObjectFixture {
 protected:
  // Two frames of 40 by 60 pixels lie side by side in the atlas, for pictures 5 and 28. A row with
  // any other resid finds no frame here.
  GatherTest() {
    files.Write("res/xui/gather.png", test::PngHeader(128, 128));
    files.Write("res/xui/gather.json", R"({"frames": {"res/xui/gather/gather_5.png": {"rect": [0, 0, 40, 60]},
        "res/xui/gather/gather_28.png": {"rect": [40, 0, 40, 60]}}})");
    director.getAssets().retainAtlas("res/xui/gather.png");
    files.Write("res/ps/10017.png", test::PngHeader(16, 16));
  }
  // An empty row stands for an id that the configuration lacks. For a bonfire, param is its heat
  // and param2 the name shown in brackets before its own.
  Gather& AddGather(std::optional<GatherRow> row, int param = 0) {
    auto vo = std::make_unique<GatherVo>();
    vo->obj_id = 500;
    vo->gather_id = 8;
    vo->param = param;
    vo->SetAttr("param2", VoValue(std::string("青龙帮")));
    vo->pos_x = 10;
    vo->pos_y = 10;
    return scene.Add(std::make_unique<Gather>(std::move(vo), std::move(row), &director.getGameScene()));
  }
  // At scale 1.5 the frame of picture 5 measures 60 by 90 pixels on screen, which the board and
  // click tests rely on.
  static GatherRow Row(int shine, int visual = 1) {
    return {.show_name = "草药", .resid = 5, .scale = 1.5, .visual = visual, .shine = shine};
  }
};

TEST_F(GatherTest, AShiningPointGlowsAboveItsPictureAndADullOneDoesNot) {
  Gather& shining = AddGather(Row(1));
  const std::vector<NodePtr> glow = NodesOn(shining, L::Main + 1);
  ASSERT_EQ(glow.size(), 1U);
  EXPECT_EQ(glow[0]->getName(), "res/ps/10017.plist");
  EXPECT_EQ(glow[0]->getPosition(), (Vec2{0, 20}));
  EXPECT_EQ(glow[0]->getScale(), 1.5);
  Gather& dull = AddGather(Row(0));
  EXPECT_TRUE(NodesOn(dull, L::Main + 1).empty());
  ASSERT_EQ(NodesOn(dull, L::Main).size(), 1U);
  EXPECT_EQ(NodesOn(dull, L::Main)[0]->getOpacity(), 255);
}

TEST_F(GatherTest, ItsNameBoardAndClickAreaFollowThePictureTimesItsScale) {
  Gather& gather = AddGather(Row(0, 0));
  // With visual 0 the picture is still created but fully transparent, so its size can still place
  // the board and the click area.
  EXPECT_EQ(NodesOn(gather, L::Main)[0]->getOpacity(), 0);
  const NameBoard* board = gather.GetNameBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetNameLine()->getString(), "草药");
  // The frame's 60 pixels times 1.5 give 90, and the board stands 30 above that.
  EXPECT_EQ(board->GetRootNode()->getPositionY(), 90 + 30);
  EXPECT_NE(dynamic_cast<const GatherNameBoard*>(board), nullptr);  // The gather kind, which takes the record.
  gather.UpdateNameBoard();
  EXPECT_EQ(board->GetNameLine()->getString(), "草药");
  // The area is measured from the foot, not the centre: 40 times 1.5 is 60 wide, so 30 to either
  // side, and it runs from 0 up to 90. Edges count, so 31 sideways or 1 below the foot misses.
  const Vec2 foot = gather.GetRealPos();
  EXPECT_TRUE(gather.IsClick(foot.x + 30, foot.y + 90));
  EXPECT_TRUE(gather.IsClick(foot.x - 30, foot.y));
  EXPECT_FALSE(gather.IsClick(foot.x + 31, foot.y + 10));
  EXPECT_FALSE(gather.IsClick(foot.x, foot.y - 1));
  gather.OnClick();
  Step();
  EXPECT_EQ(SheetOf(gather, L::Select), "res/effect/3000.png");
}

TEST_F(GatherTest, AMissingRowOrPictureIsLoggedAndShowsNothing) {
  Gather& no_row = AddGather(std::nullopt);
  EXPECT_TRUE(log_.Contains("gather_config not find, gather_id:8"));
  EXPECT_EQ(no_row.GetNameBoard(), nullptr);
  GatherRow row = Row(1);
  // Without a resid the object logs the gap and goes on with picture 1. The atlas has no frame for
  // that, so the sprite error follows, and no glow is made although the row asks for one.
  row.resid.reset();
  Gather& no_res = AddGather(row);
  EXPECT_TRUE(log_.Contains("Gather res_id == nil gather_id:8"));
  EXPECT_TRUE(log_.Contains("Gather create sprite error gather_id:8 res_id:1"));
  EXPECT_TRUE(NodesOn(no_res, L::Main + 1).empty());
}

TEST_F(GatherTest, AHotBonfireBurnsWithAFlameAndARingOfTwelve) {
  GatherRow row = Row(0);
  row.resid = 28;
  row.bonfire_timereward_range = 5;
  Gather& bonfire = AddGather(row, 6500);
  Step();
  EXPECT_EQ(bonfire.GetName(), "【青龙帮】·草药");
  EXPECT_EQ(SheetOf(bonfire, L::Buff), "res/effect/3166.png");
  EXPECT_DOUBLE_EQ(bonfire.GetModel().GetLayerNode(GRQ_SCENE_OBJ, L::Buff)->getScale(), 1.5);
  // The ring takes the layers directly after the flame's, so index 0 is the flame and the ring
  // starts at 1.
  for (int index = 1; index <= Gather::BONFIRE_RING_COUNT; ++index) {
    EXPECT_EQ(SheetOf(bonfire, L::Buff + index), "res/effect/3156.png") << index;
  }
  // The first ring flame stands straight above the origin, at 80 + 110 = 190. The tolerance allows
  // for floating-point rounding.
  const Vec2 first = bonfire.GetModel().GetLayerNode(GRQ_SCENE_OBJ, L::Buff + 1)->getPosition();
  EXPECT_NEAR(first.x, 0, 1e-9);
  EXPECT_NEAR(first.y, 0.8 * 100 + 110, 1e-9);
  EXPECT_EQ(NodesOn(bonfire, L::Main).size(), 2U);  // The picture and the extra effect of picture 28.
  // One below 3000, the heat at which the flame has scale 1, so the same row draws no flame.
  Gather& cold = AddGather(row, 2999);
  EXPECT_EQ(SheetOf(cold, L::Buff), "");
}

// The values fit a line from 1 at 3000 to 2 at 10000, rounded to tenths. 6500 is halfway and gives
// 1.5; 3400 gives 1 + 400 / 7000, about 1.057, which becomes 1.1.
TEST(GatherFlameTest, TheFlameGrowsByTenthsWithTheHeat) {
  EXPECT_DOUBLE_EQ(Gather::BonfireFlameScale(3000), 1);
  EXPECT_DOUBLE_EQ(Gather::BonfireFlameScale(6500), 1.5);
  EXPECT_DOUBLE_EQ(Gather::BonfireFlameScale(10000), 2);
  EXPECT_DOUBLE_EQ(Gather::BonfireFlameScale(3400), 1.1);
}

}  // namespace
}  // namespace ostrel
