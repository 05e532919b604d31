#include "client/game/common/CommonStruct.h"

#include <gtest/gtest.h>

#include "client/game/common/CommonConsts.h"

namespace ostrel {
namespace {

TEST(CommonStructTest, MoneyIsAVirtualItemWhoseAmountMayExceedAStack) {
  EXPECT_EQ(CommonStruct::CoinDataWrapper(5'000'000),
            (ItemRecord{.item_id = COMMON_CONSTS::VIRTUAL_ITEM_BIND_COIN, .num = 5'000'000}));
  EXPECT_EQ(CommonStruct::ExpDataWrapper(), (ItemRecord{.item_id = COMMON_CONSTS::VIRTUAL_ITEM_EXP}));
}

}  // namespace
}  // namespace ostrel
