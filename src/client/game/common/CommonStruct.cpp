/*
 * Pairs an amount with the virtual item id of one currency or of experience, leaving the other
 * ItemRecord fields at their defaults. The amount goes in as given, zero included.
 */
#include "client/game/common/CommonStruct.h"

#include "client/game/common/CommonConsts.h"

namespace ostrel::CommonStruct {

// Uses the bound coins' id, not VIRTUAL_ITEM_COIN.
ItemRecord CoinDataWrapper(int64_t num) {
  return {.item_id = COMMON_CONSTS::VIRTUAL_ITEM_BIND_COIN, .num = num};
}

ItemRecord BindGoldDataWrapper(int64_t num) {
  return {.item_id = COMMON_CONSTS::VIRTUAL_ITEM_BINDGOL, .num = num};
}

ItemRecord ExpDataWrapper(int64_t num) {
  return {.item_id = COMMON_CONSTS::VIRTUAL_ITEM_EXP, .num = num};
}

ItemRecord NvWaShiDataWrapper(int64_t num) {
  return {.item_id = COMMON_CONSTS::VIRTUAL_ITEM_NVWASHI, .num = num};
}

ItemRecord XianHunDataWrapper(int64_t num) {
  return {.item_id = COMMON_CONSTS::VIRTUAL_ITEM_XIANHUN, .num = num};
}

ItemRecord YuanLiDataWrapper(int64_t num) {
  return {.item_id = COMMON_CONSTS::VIRTUAL_ITEM_YUANLI, .num = num};
}

}  // namespace ostrel::CommonStruct
