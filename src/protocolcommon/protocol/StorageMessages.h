#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ItemRecord.h"

// System 23: the personal storage, its money and its password lock. `storage_id` is a page, counted from 1.
namespace ostrel {

enum class LOCK_OP_ID : uint8_t {
  OP_UNLOCK = 1,  // For a while.
  OP_LOCK,
  OP_SET_LOCK,
  OP_CHG_LOCK,
  OP_DEL_LOCK,
};

enum class LOCKSTATEID : uint8_t {
  NOT_LOCKED,  // No password is set.
  UNLOCKED,    // For a while.
  LOCKED,
};

// Asks for the items of a page.
struct CSStorageListReq : ClientMessage<CSStorageListReq, 23, 1> {
  uint8_t storage_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(storage_id);
  }
};

// The items of a page, each marked with its `storage_id`.
struct SCStorageList : ServerMessage<SCStorageList, 23, 1> {
  uint8_t storage_id = 0;
  std::vector<ItemRecord> storage_list;

  template <class IO>
  void Fields(IO& io) {
    io(storage_id);
    List<uint8_t>(io, storage_list, [&](ItemRecord& item) {
      io(item);
      if (io.IsReading()) item.storage_id = storage_id;
    });
  }
};

// Stores a bag item on a page.
struct CSMoveItemToStorageFromBag : ClientMessage<CSMoveItemToStorageFromBag, 23, 2> {
  uint8_t storage_id = 0;
  Identity item_series;

  template <class IO>
  void Fields(IO& io) {
    io(storage_id, item_series);
  }
};

// An item was stored; it is marked with its `storage_id`.
struct SCStorageAddItem : ServerMessage<SCStorageAddItem, 23, 2> {
  uint8_t storage_id = 0;
  ItemRecord item;

  template <class IO>
  void Fields(IO& io) {
    io(storage_id, item);
    if (io.IsReading()) item.storage_id = storage_id;
  }
};

// Takes a stored item back into the bag.
struct CSMoveItemToBagFromStorage : ClientMessage<CSMoveItemToBagFromStorage, 23, 3> {
  uint8_t storage_id = 0;
  Identity item_series;

  template <class IO>
  void Fields(IO& io) {
    io(storage_id, item_series);
  }
};

// An item left a page.
struct SCStorageRemoveItem : ServerMessage<SCStorageRemoveItem, 23, 3> {
  uint8_t storage_id = 0;
  Identity item_series;

  template <class IO>
  void Fields(IO& io) {
    io(storage_id, item_series);
  }
};

// Asks for the rent of the pages.
struct CSStorageRentInfoReq : ClientMessage<CSStorageRentInfoReq, 23, 4> {};

// When the rent of a page runs out.
struct SCStorageDeadline : ServerMessage<SCStorageDeadline, 23, 4> {
  uint8_t storage_id = 0;
  uint32_t deadline = 0;

  template <class IO>
  void Fields(IO& io) {
    io(storage_id, deadline);
  }
};

// Destroys a stored item.
struct CSRemoveStorageItem : ClientMessage<CSRemoveStorageItem, 23, 5> {
  uint8_t storage_id = 0;
  Identity item_series;

  template <class IO>
  void Fields(IO& io) {
    io(storage_id, item_series);
  }
};

// The rent of the pages.
struct SCStoragRentInfo : ServerMessage<SCStoragRentInfo, 23, 5> {
  std::vector<uint32_t> rant_info;  // One value per page.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, rant_info);
  }
};

// Works the lock. The passwords must never be logged.
struct CSStorageLockReq : ClientMessage<CSStorageLockReq, 23, 6> {
  LOCK_OP_ID req_type{};
  std::string password;    // For all but OP_LOCK.
  std::string n_password;  // The new one, for OP_CHG_LOCK.

  template <class IO>
  void Fields(IO& io) {
    io(req_type);
    if (req_type != LOCK_OP_ID::OP_LOCK) io(password);
    if (req_type == LOCK_OP_ID::OP_CHG_LOCK) io(n_password);
  }
};

// The count of a stored stack changed.
struct SCStoragItemNumchange : ServerMessage<SCStoragItemNumchange, 23, 6> {
  uint8_t storage_id = 0;
  Identity series;
  uint16_t item_change_num = 0;  // The new count, not the difference.

  template <class IO>
  void Fields(IO& io) {
    io(storage_id, series, item_change_num);
  }
};

// Asks for the state of the lock.
struct CSStorageLockTypeReq : ClientMessage<CSStorageLockTypeReq, 23, 7> {};

// The state of the lock.
struct SCStoragLockType : ServerMessage<SCStoragLockType, 23, 7> {
  LOCKSTATEID lock_type{};
  uint8_t non_use_password = 0;
  int32_t non_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(lock_type, non_use_password, non_time);
  }
};

// Puts money in or takes it out.
struct CSStorageMoneyReq : ClientMessage<CSStorageMoneyReq, 23, 8> {
  uint8_t type = 0;        // 1 in, 2 out.
  uint8_t money_type = 0;  // MoneyType::Coin or MoneyType::Yuanbao.
  int32_t money_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(type, money_type, money_num);
  }
};

// The ingots and coins in the storage.
struct SCStoragMoney : ServerMessage<SCStoragMoney, 23, 9> {
  uint32_t gold_val = 0;
  uint32_t coin_val = 0;

  template <class IO>
  void Fields(IO& io) {
    io(gold_val, coin_val);
  }
};

// Buys every closed cell up to one.
struct CSStorageBuyCell : ClientMessage<CSStorageBuyCell, 23, 10> {
  uint8_t cell_id = 0;  // Counted from 1 over all pages.

  template <class IO>
  void Fields(IO& io) {
    io(cell_id);
  }
};

using StorageMessages =
    MessageList<CSStorageListReq, SCStorageList, CSMoveItemToStorageFromBag, SCStorageAddItem,
                CSMoveItemToBagFromStorage, SCStorageRemoveItem, CSStorageRentInfoReq, SCStorageDeadline,
                CSRemoveStorageItem, SCStoragRentInfo, CSStorageLockReq, SCStoragItemNumchange,
                CSStorageLockTypeReq, SCStoragLockType, CSStorageMoneyReq, SCStoragMoney, CSStorageBuyCell>;

}  // namespace ostrel
