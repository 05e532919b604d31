/*
 * Checks an item lying on the ground: which icon it picks, how icon and name are drawn, what is
 * logged when the picture is absent, and which clicks hit it. A test fills a record with Record
 * and hands it to AddDrop, which puts the object into the fixture's scene. It then reads the
 * result back through the object's getters, its nodes on the Main layer, its name board or the
 * captured log.
 */
#include "client/game/scene/sceneobj/FallItem.h"

#include <gmock/gmock.h>

#include "ObjectFixture.h"
#include "client/game/common/MoneyType.h"

namespace ostrel {
namespace {

namespace L = InnerLayerType;

class FallItemTest : public test::ObjectFixture {
 protected:
  static std::unique_ptr<FallItemVo> Record(int item_id, std::optional<int64_t> item_type, int icon_id) {
    auto vo = std::make_unique<FallItemVo>();
    vo->obj_id = 400;
    vo->item_id = item_id;
    vo->item_type = item_type;
    vo->icon_id = icon_id;
    vo->name = "金创药";
    vo->color = 0xFF00FF00;
    vo->pos_x = 10;
    vo->pos_y = 10;
    return vo;
  }
  // The scene takes ownership, so the returned reference is good only while the scene keeps the
  // object.
  FallItem& AddDrop(std::unique_ptr<FallItemVo> vo) {
    return scene.Add(std::make_unique<FallItem>(std::move(vo), &director.getGameScene()));
  }
};

TEST_F(FallItemTest, MoneyShowsTheIconOfItsKindAndAnythingElseItsOwnIcon) {
  struct Case {
    int item_id;
    std::optional<int64_t> item_type;
    int icon;
  };
  // An item_id of 0 means money, and item_type then picks the icon. An unknown kind (99) or no
  // kind falls back to the record's own icon 5. Item 77 keeps icon 5 even with a money kind,
  // because a non-zero id is not money.
  const std::vector<Case> cases = {
      {0, EMONEYTYPE::MTBINDCOIN, FallItem::ICON_BIND_COIN},
      {0, EMONEYTYPE::MTCOIN, FallItem::ICON_COIN},
      {0, EMONEYTYPE::MTBINDYUANBAO, FallItem::ICON_BIND_YUANBAO},
      {0, EMONEYTYPE::MTYUANBAO, FallItem::ICON_YUANBAO},
      {0, 99, 5},
      {0, std::nullopt, 5},
      {77, EMONEYTYPE::MTYUANBAO, 5},
  };
  for (const Case& item : cases) {
    FallItem& drop = AddDrop(Record(item.item_id, item.item_type, 5));
    EXPECT_EQ(drop.GetIconId(), item.icon) << item.item_id << " " << item.item_type.value_or(-1);
    EXPECT_EQ(drop.IsCoin(), item.item_id == 0);
  }
}

TEST_F(FallItemTest, DrawsItsIconAtHalfSizeWithItsNameThirtyPixelsOverTheTile) {
  files.Write("res/xui/item/1023.png", test::PngHeader(64, 64));
  FallItem& drop = AddDrop(Record(0, EMONEYTYPE::MTYUANBAO, 5));
  const std::vector<NodePtr> icon = NodesOn(drop, L::Main);
  // Stops the test here if the sprite was not made, since icon[0] would then read past an empty
  // vector.
  ASSERT_EQ(icon.size(), 1U);
  EXPECT_EQ(icon[0]->getScale(), FallItem::ICON_SCALE);
  EXPECT_EQ(icon[0]->getPosition(), Vec2{});
  const NameBoard* board = drop.GetNameBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetNameLine()->getString(), "金创药");
  EXPECT_EQ(board->GetRootNode()->getPositionY(), 30);
  drop.SetNameLayerVisible(false);
  EXPECT_FALSE(board->GetRootNode()->isVisible());
  drop.SetNameLayerVisible(true);
  EXPECT_TRUE(board->GetRootNode()->isVisible());
}

TEST_F(FallItemTest, AMissingIconIsLoggedAndShowsNothing) {
  // No picture is written for icon 4242, so the Main layer stays empty and the log names both ids.
  FallItem& drop = AddDrop(Record(77, std::nullopt, 4242));
  EXPECT_TRUE(NodesOn(drop, L::Main).empty());
  EXPECT_TRUE(log_.Contains("FallItem create sprite error item_id:77 icon_id:4242"));
}

TEST_F(FallItemTest, AClickHitsASquareOfSixtyPixelsEdgesIncluded) {
  FallItem& drop = AddDrop(Record(77, std::nullopt, 5));
  // The box reaches 30 pixels from the centre on both axes. The offset (30, -30) is a corner and
  // still hits, while 31 along one axis misses although the other axis is dead centre.
  const Vec2 centre = drop.GetRealPos();
  EXPECT_TRUE(drop.IsClick(centre.x + 30, centre.y - 30));
  EXPECT_TRUE(drop.IsClick(centre.x - 30, centre.y + 30));
  EXPECT_FALSE(drop.IsClick(centre.x + 31, centre.y));
  EXPECT_FALSE(drop.IsClick(centre.x, centre.y - 31));
  drop.SetLockTime(0);
  // The cast holds because AddDrop built the object from a FallItemVo.
  EXPECT_EQ(static_cast<FallItemVo&>(drop.GetVo()).lock_time, 0);
}

}  // namespace
}  // namespace ostrel
