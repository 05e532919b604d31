#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/KeyedList.h"

// System 12: the store, whose entries have ids of their own, and withdrawing ingots. System 129: NPC shops.
namespace ostrel {

// The sales figure of one article.
struct SoldGoodsEntry {
  int32_t item_id = 0;
  int32_t total_sold_num = 0;
  uint8_t sort_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_id, total_sold_num, sort_id);
  }
};

// Buys from the store.
struct CSBuyItemFromStore : ClientMessage<CSBuyItemFromStore, 12, 1> {
  int32_t buy_id = 0;  // The store entry, not an item id.
  int32_t buy_count = 0;
  uint8_t auto_use = 0;  // 1 uses the items at once.

  template <class IO>
  void Fields(IO& io) {
    io(buy_id, buy_count, auto_use);
  }
};

// The result of a purchase.
struct SCReplyBuyItemResult : ServerMessage<SCReplyBuyItemResult, 12, 1> {
  uint8_t is_succeed = 1;

  template <class IO>
  void Fields(IO& io) {
    io(is_succeed);
  }
};

// Asks how many recharged ingots can be withdrawn into the game.
struct CSInquireCanExtractIngot : ClientMessage<CSInquireCanExtractIngot, 12, 3> {};

// The number of ingots that can be withdrawn.
struct SCIssuePCanWithdrawIngotNum : ServerMessage<SCIssuePCanWithdrawIngotNum, 12, 3> {
  uint32_t can_withdraw_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(can_withdraw_num);
  }
};

// Withdraws ingots into the game.
struct CSWithdrawIngotReq : ClientMessage<CSWithdrawIngotReq, 12, 4> {
  int32_t withdraw_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(withdraw_num);
  }
};

// The store's sales figures.
struct SCIssueDynamicStoreData : ServerMessage<SCIssueDynamicStoreData, 12, 4> {
  std::vector<SoldGoodsEntry> sold_goods_info_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, sold_goods_info_list);
  }
};

// How often the player has bought each entry.
struct SCShopBuyData : ServerMessage<SCShopBuyData, 12, 14> {
  std::map<uint16_t, int32_t> shopBuyData;  // shopItemId to buyCount.

  template <class IO>
  void Fields(IO& io) {
    KeyedList<uint16_t>(io, shopBuyData);
  }
};

// The new purchase count of one entry.
struct SCShopBuyOneData : ServerMessage<SCShopBuyOneData, 12, 15> {
  uint16_t shopId = 0;
  uint32_t buyCount = 0;

  template <class IO>
  void Fields(IO& io) {
    io(shopId, buyCount);
  }
};

// Buys from an NPC shop.
struct CSNpcShopBuy : ClientMessage<CSNpcShopBuy, 129, 1> {
  int16_t item_id = 0;
  int16_t item_count = 0;
  uint8_t npc_stord_id = 0;  // The bag's shop is 1.

  template <class IO>
  void Fields(IO& io) {
    io(item_id, item_count, npc_stord_id);
  }
};

// Asks for the goods of an NPC shop.
struct CSNpcShopInfo : ClientMessage<CSNpcShopInfo, 129, 4> {
  uint8_t npc_stord_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(npc_stord_id);
  }
};

using StoreMessages = MessageList<CSBuyItemFromStore, SCReplyBuyItemResult, CSInquireCanExtractIngot,
                                  SCIssuePCanWithdrawIngotNum, CSWithdrawIngotReq, SCIssueDynamicStoreData,
                                  SCShopBuyData, SCShopBuyOneData, CSNpcShopBuy, CSNpcShopInfo>;

}  // namespace ostrel
