#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ItemRecord.h"

// System 8: the bag's contents and what can be done with one item, which is named by its series.
namespace ostrel {

// How an item came into the bag.
enum class ItemGetType : uint8_t {
  OtherGetItem,
  ScenePickup,
  DepotTakeOut,
  DealGetItem,
  TakeOnItem,
  TakeOffItem,
  AwardItem = 7,
  SplitItem,
  BrokedownItem,
  ForgingItem,
};

// Destroys an item.
struct CSDeleteItemReq : ClientMessage<CSDeleteItemReq, 8, 1> {
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// An item is gone.
struct SCDeleteOneItem : ServerMessage<SCDeleteOneItem, 8, 1> {
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// Asks for the whole bag.
struct CSGetBagListReq : ClientMessage<CSGetBagListReq, 8, 2> {};

// An item entered the bag.
struct SCAddOneItemToBag : ServerMessage<SCAddOneItemToBag, 8, 2> {
  ItemRecord equip;
  ItemGetType reason{};

  template <class IO>
  void Fields(IO& io) {
    io(equip, reason);
  }
};

// Asks what more cells cost.
struct CSGetExpandBagCost : ClientMessage<CSGetExpandBagCost, 8, 3> {
  uint8_t expand_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(expand_num);
  }
};

// The new count of a stack.
struct SCItemChangeNum : ServerMessage<SCItemChangeNum, 8, 3> {
  Identity series;
  uint16_t num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(series, num);
  }
};

// Buys more cells.
struct CSExpandBagReq : ClientMessage<CSExpandBagReq, 8, 4> {
  uint8_t expand_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(expand_num);
  }
};

// The whole bag.
struct SCRoleBagItemList : ServerMessage<SCRoleBagItemList, 8, 4> {
  std::vector<ItemRecord> item_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, item_list);
  }
};

// Splits items off a stack.
struct CSSplitItemReq : ClientMessage<CSSplitItemReq, 8, 5> {
  Identity series;
  uint16_t split_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(series, split_num);
  }
};

// The price of more cells.
struct SCExpandBagCost : ServerMessage<SCExpandBagCost, 8, 5> {
  uint8_t is_can_expand = 0;
  int32_t cost = 0;

  template <class IO>
  void Fields(IO& io) {
    io(is_can_expand, cost);
  }
};

// Merges one stack into another.
struct CSMergeItemReq : ClientMessage<CSMergeItemReq, 8, 6> {
  Identity source_series;
  Identity target_series;

  template <class IO>
  void Fields(IO& io) {
    io(source_series, target_series);
  }
};

// Uses an item.
struct CSUseItemReq : ClientMessage<CSUseItemReq, 8, 7> {
  Identity series;
  uint8_t is_hero = 0;  // 0 for the role itself.
  int32_t param = 0;    // The option chosen for an experience jade, from 1; else 0.
  uint32_t num = 1;
  std::string target_role_name;

  template <class IO>
  void Fields(IO& io) {
    io(series, is_hero, param, num, target_role_name);
  }
};

// The outcome of enhancing an item.
struct SCEnhanceItemResult : ServerMessage<SCEnhanceItemResult, 8, 8> {
  Identity series;
  uint8_t enhance_type = 0;
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(series, enhance_type, result);
  }
};

// Asks what working on a piece requires.
struct CSGetDisposeEquipNeed : ClientMessage<CSGetDisposeEquipNeed, 8, 9> {
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// The content of a worn piece or of a bag item changed.
struct SCOneItemInfoChange : ServerMessage<SCOneItemInfoChange, 8, 9> {
  ItemRecord equip;

  template <class IO>
  void Fields(IO& io) {
    io(equip);
  }
};

// The outcome of a use.
struct SCUseItemResult : ServerMessage<SCUseItemResult, 8, 10> {
  uint16_t item_id = 0;
  uint8_t result = 0;  // 0 is failure.

  template <class IO>
  void Fields(IO& io) {
    io(item_id, result);
  }
};

// Refills an item with a potion.
struct CSFillSourceReq : ClientMessage<CSFillSourceReq, 8, 11> {
  Identity drugs_series;
  Identity source_series;

  template <class IO>
  void Fields(IO& io) {
    io(drugs_series, source_series);
  }
};

// A notice of a new piece of equipment.
struct SCBagGetNewEquip : ServerMessage<SCBagGetNewEquip, 8, 13> {
  Identity series;
  uint8_t get_channel = 0;

  template <class IO>
  void Fields(IO& io) {
    io(series, get_channel);
  }
};

// Throws coins away.
struct CSDiscardGoldReq : ClientMessage<CSDiscardGoldReq, 8, 14> {
  uint32_t num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(num);
  }
};

// An item's time ran out.
struct SCOneItemExpire : ServerMessage<SCOneItemExpire, 8, 14> {
  Identity series;
  uint8_t item_pos = 0;

  template <class IO>
  void Fields(IO& io) {
    io(series, item_pos);
  }
};

// Asks which pieces can be upgraded.
struct CSGetCanUpEquipReq : ClientMessage<CSGetCanUpEquipReq, 8, 15> {};

// Uses a strengthening talisman. None of its fields travels.
struct CSUsePerfectStrengthenTalisman : ClientMessage<CSUsePerfectStrengthenTalisman, 8, 16> {
  Identity equip_series;
  Identity talisman_series;
  uint8_t equip_pos = 0;
};

// A notice of a new item.
struct SCBagAddNewItem : ServerMessage<SCBagAddNewItem, 8, 16> {
  uint16_t item_id = 0;
  uint8_t item_num = 0;
  uint8_t item_pos = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_id, item_num, item_pos);
  }
};

// A notice of a gift from another player.
struct SCOtherGiveItemsNotification : ServerMessage<SCOtherGiveItemsNotification, 8, 21> {};

// The bag has too little room.
struct SCBagIsNotEnough : ServerMessage<SCBagIsNotEnough, 8, 22> {};

using BagMessages =
    MessageList<CSDeleteItemReq, SCDeleteOneItem, CSGetBagListReq, SCAddOneItemToBag, CSGetExpandBagCost,
                SCItemChangeNum, CSExpandBagReq, SCRoleBagItemList, CSSplitItemReq, SCExpandBagCost,
                CSMergeItemReq, CSUseItemReq, SCEnhanceItemResult, CSGetDisposeEquipNeed, SCOneItemInfoChange,
                SCUseItemResult, CSFillSourceReq, SCBagGetNewEquip, CSDiscardGoldReq, SCOneItemExpire,
                CSGetCanUpEquipReq, CSUsePerfectStrengthenTalisman, SCBagAddNewItem,
                SCOtherGiveItemsNotification, SCBagIsNotEnough>;

}  // namespace ostrel
