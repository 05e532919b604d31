#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/records/ItemRecord.h"
#include "testserver/game/ItemStore.h"

namespace ostrel::testserver {

class Game;

// What the equipment rules need of a role's bag. The writes are meant to run inside one transaction of the
// request (Database::Transact); false, with the reason logged, when the store cannot take one.
class EquipmentItems {
 public:
  virtual ~EquipmentItems() = default;

  virtual int64_t Count(uint32_t role_id, int item_id) = 0;
  // The role's counts by item id.
  virtual std::map<int, int64_t> Counts(uint32_t role_id) = 0;
  // All or nothing; false when the role holds too few.
  virtual bool Consume(uint32_t role_id, int item_id, int64_t count) = 0;
  // The record's item id, count (num), binding and wash lines, onto the role's stacks of the same kind first,
  // up to its stack size, then as new stacks in the first free bag cells (ItemStore::Put); all or none, none
  // when the bag has too little room. The record of the last stack it went into.
  virtual std::optional<ItemRecord> Add(uint32_t role_id, const ItemRecord& item, ItemGetType reason) = 0;
  // A piece the role holds in its bag or wears; none for a series that it does not hold.
  virtual std::optional<ItemRecord> Find(uint32_t role_id, Identity series) = 0;
  // Takes away the one bag piece of that series; a worn piece is never taken.
  virtual bool Remove(uint32_t role_id, Identity series) = 0;
  // Keeps the wash lines (smith_1 to smith_5) of the item of that series.
  virtual bool SaveLines(uint32_t role_id, const ItemRecord& item) = 0;
};

// The roles' bags in the store. What changes is told to the role's client, with the bag's own messages, by
// Tell once the request's transaction is committed; Forget drops it when the transaction was undone.
class BagEquipmentItems : public EquipmentItems {
 public:
  explicit BagEquipmentItems(Game& game);

  int64_t Count(uint32_t role_id, int item_id) override;
  std::map<int, int64_t> Counts(uint32_t role_id) override;
  bool Consume(uint32_t role_id, int item_id, int64_t count) override;
  std::optional<ItemRecord> Add(uint32_t role_id, const ItemRecord& item, ItemGetType reason) override;
  std::optional<ItemRecord> Find(uint32_t role_id, Identity series) override;
  bool Remove(uint32_t role_id, Identity series) override;
  bool SaveLines(uint32_t role_id, const ItemRecord& item) override;

  void Tell();
  void Forget() { notices_.clear(); }

 private:
  struct Notice {
    enum Kind { ADDED, COUNTED, CHANGED, GONE };
    Kind kind;
    uint32_t role_id;
    StoredItem item;
    ItemGetType reason{};
  };

  // A bag piece, or with `or_worn` also a worn one, of the role.
  std::optional<StoredItem> FindStored(uint32_t role_id, Identity series, bool or_worn);
  // The world's store is opened after the rules are set up.
  ItemStore Store();

  Game& game_;
  std::vector<Notice> notices_;
};

}  // namespace ostrel::testserver
