#include "client/game/common/CommonStruct.h"

#include <gtest/gtest.h>

#include "client/game/common/CommonConsts.h"
#include "client/game/common/ItemConfig.h"

namespace ostrel {
namespace {

TEST(CommonStructTest, MoneyIsAVirtualItemWhoseAmountMayExceedAStack) {
  EXPECT_EQ(CommonStruct::CoinDataWrapper(5'000'000),
            (ItemRecord{.item_id = COMMON_CONSTS::VIRTUAL_ITEM_BIND_COIN, .num = 5'000'000}));
  EXPECT_EQ(CommonStruct::ExpDataWrapper(), (ItemRecord{.item_id = COMMON_CONSTS::VIRTUAL_ITEM_EXP}));
}

// A kind of item that nothing has filled in is item 1; an item that nothing has filled in is none.
TEST(CommonStructTest, AnEmptyKindOfItemIsItemOneWhileAnEmptyItemIsNone) {
  EXPECT_EQ(ItemConfig().item_id, 1);
  EXPECT_EQ(ItemDataWrapper().item_id, 0);
}

}  // namespace
}  // namespace ostrel
