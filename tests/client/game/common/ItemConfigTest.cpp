/*
 * Checks how an item record becomes an ItemConfig: which texts and colour stand in when the item
 * or its quality is unknown, and how its attributes are keyed and scaled.
 */
#include "client/game/common/ItemConfig.h"

#include <gtest/gtest.h>

#include "protocolcommon/GameAttributeType.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

using namespace GAME_ATTRIBUTE_TYPE;

TEST(ItemConfigTest, AnUnknownItemOfAnUnknownQualityGetsThePlainTextsAndWhite) {
  test::TestHost host;
  const auto config = ItemConfig::FromRecord({.item_id = 64999, .name = "剑", .show_quality = 7});
  EXPECT_EQ(config.name, "剑");
  EXPECT_EQ(config.desc, "空！");
  EXPECT_EQ(config.getWay, "空!!");
  EXPECT_EQ(config.color, "fff7d8");
  // Quality 6 has a colour of its own, so white is not simply the answer for every quality.
  EXPECT_NE(ItemConfig::FromRecord({.show_quality = 6}).color, config.color);
}

TEST(ItemConfigTest, ADroppedAttributeLeavesAGap) {
  test::TestHost host;
  const auto config =
      ItemConfig::FromRecord({.attr_list = {{MAX_HP_ADD, 2500}, {MAX_MP_ADD, 0}, {MAX_HP_POWER, 2500}}});
  EXPECT_EQ(config.staitcAttrs.size(), 2u);
  // Keys are positions in the record's list counted from 1. The zero at 2 is dropped without
  // moving the third up, and 2500 ten-thousandths become 0.25.
  EXPECT_EQ(config.staitcAttrs.at(1).value, 2500);
  EXPECT_EQ(config.staitcAttrs.at(3).value, 0.25);
}

}  // namespace
}  // namespace ostrel
