#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/MsgAdapter.h"

// What the server tells about a kind of item. The client has no item table of its own.
namespace ostrel {

// The codes of the conditions for using an item.
enum class UseCondition : uint8_t {
  ucLevel = 1,
  ucGender,  // 2 means either sex.
  ucJob,
  ucMountSkillLevel,
  ucSocialMask,
  ucBattlePower,
  ucMinCircle,
  ucMaxCircle,
  ucDiamondPower,
  ucVipLevel,
  ucBanJob,
};

// The bit numbers of an item's flags.
enum class ItemFlag : uint8_t {
  recordLog = 0,
  denyStorage,
  denyGuildDepot,
  autoBindOnTake,
  autoStartTime,
  denyDeal,
  denySell,
  denyDestroy,
  destroyOnOffline,
  destroyOnDie,
  denyDropdown = 10,
  dieDropdown,
  offlineDropdown,
  hideDura,
  denySplite,
  asQuestItem,
  monAlwaysDropdown,
  hideQualityName,
  useOnPractice,
  inlayable,
  denyTipsAutoLine = 20,
  showLootTips,
  denyDropDua,
  denyRepair,
  canDig,
  fullDel,
  diamondAlwaysActive,
  denyBuffOverlay,
  skillRemoveItem,
  denyHeroUse,
  matchAllSuit = 30,
  notConsumeForCircleForge,
  notShowAppear,
  boDelete,
  boPerfectDiamond,
  showdura,
  bMeltingFlag,
};

// A fixed attribute as it travels.
struct ItemAttrEntry {
  uint8_t type = 0;   // A GAME_ATTRIBUTE_TYPE.
  int32_t value = 0;  // See CommonReader::ReadObjBuffAttr.

  template <class IO>
  void Fields(IO& io) {
    io(type, value);
  }
};

// One condition for using an item.
struct ItemCondition {
  UseCondition cond{};
  int32_t value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(cond, value);
  }
};

// One kind of item as it travels; ItemConfig adds what comes from the client's own tables.
struct ItemConfigRecord {
  uint16_t item_id = 1;
  std::string name;
  uint8_t show_quality = 0;  // 0 (white) to 6 (gold).
  uint8_t type = 0;          // Below 31 for equipment.
  uint16_t icon = 0;
  uint16_t shape = 0;  // The appearance of a god-equipment model.
  uint32_t dura = 0;
  uint32_t useDurDrop = 0;
  uint8_t dup = 0;
  uint8_t dealType = 0;
  int32_t dealPrice = 0;
  uint32_t time = 0;
  uint8_t suitId = 0;
  uint8_t colGroup = 0;
  int32_t cdTime = 0;
  int32_t dropBroadcast = 0;
  uint8_t useType = 0;  // With `type`, decides where a piece is worn.
  uint8_t sellBuyType = 0;
  uint16_t contri = 0;
  std::vector<ItemAttrEntry> attr_list;
  std::vector<ItemCondition> conds;
  int64_t flags = 0;      // See HasFlag.
  uint8_t batchType = 0;  // How it is used in batches.
  int32_t openId = 0;     // Above 0, the window that its use button opens.

  bool HasFlag(ItemFlag flag) const { return HasBit(flags, static_cast<int>(flag)); }

  template <class IO>
  void Fields(IO& io) {
    io(item_id, name, show_quality, type, icon, shape, dura, useDurDrop, dup, dealType, dealPrice, time,
       suitId, colGroup, cdTime, dropBroadcast, useType, sellBuyType, contri);
    List<uint8_t>(io, attr_list);
    List<uint8_t>(io, conds);
    io(flags, batchType, openId);
  }
};

}  // namespace ostrel
