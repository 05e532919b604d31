#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/records/ItemRecord.h"
#include "testserver/store/Database.h"

namespace ostrel::testserver {

// One item that a role carries: in the bag (page BAG, cells from 0), on a storage page (from 1, slots from 1),
// worn (page WORN, the cell its equipment slot), listed on the consignment market (page MARKET) or worn by its
// hero (page HERO, the cell its hero slot). Page -3 is the treasure hunt's warehouse.
struct StoredItem {
  uint64_t series = 0;
  uint16_t item_id = 0;
  int64_t num = 0;
  uint8_t is_bind = 0;
  int page = 0;
  int cell = 0;
  std::array<int32_t, 5> smith{};  // The packed wash lines, smith_1 to smith_5.
  int64_t exp_jade = 0;            // The experience an experience jade holds.

  ItemRecord ToRecord() const;
};

// Where an item put into the bag went: the stacks it filled up (with their new counts) and the stacks it
// began.
struct PutItems {
  std::vector<StoredItem> counted;
  std::vector<StoredItem> added;
};

// A role's storage lock and money.
struct StorageState {
  LOCKSTATEID lock_state = LOCKSTATEID::NOT_LOCKED;
  std::string password_digest;  // Empty when no password is set.
  int64_t coins = 0;
  int64_t ingots = 0;
};

// The roles' items and storage in the store. Every write is one transaction; false, with the reason logged,
// when it fails, and then nothing of it is in the file.
class ItemStore {
 public:
  static constexpr int BAG = 0;
  static constexpr int WORN = -1;
  // A listed item waits here, still its seller's, until the market's requests take it back or sell it.
  static constexpr int MARKET = -2;
  // The hero's pieces, each in the cell of its slot.
  static constexpr int HERO = -4;

  explicit ItemStore(Database& database) : database_(database) {}

  // The items of one page, by cell.
  std::vector<StoredItem> Items(uint32_t role_id, int page);
  std::optional<StoredItem> Find(uint32_t role_id, uint64_t series);
  // The lowest free cell of `count` cells from `first`; none when all are taken.
  std::optional<int> FreeCell(uint32_t role_id, int page, int first, int count);

  std::optional<StoredItem> Add(uint32_t role_id, const StoredItem& item);
  // Puts `item` (its id, num, binding and wash lines) into the first `cells` bag cells: first onto the
  // role's stacks of the same id, binding and lines, up to `stack` pieces each, in cell order, then as new
  // stacks of at most `stack` in the lowest free cells. All or nothing: none when it does not fit or the
  // store does not take it, and then nothing of it is kept.
  std::optional<PutItems> Put(uint32_t role_id, const StoredItem& item, int cells, int64_t stack);
  bool Move(uint64_t series, int page, int cell);
  bool SetNum(uint64_t series, int64_t num);
  bool SetSmith(uint64_t series, const std::array<int32_t, 5>& smith);
  bool SetExpJade(uint64_t series, int64_t experience);
  bool Remove(uint64_t series);
  // Takes one piece of `item`'s stack: the stack's count falls by one, or the last piece goes.
  bool TakeOne(const StoredItem& item);

  StorageState Storage(uint32_t role_id);
  bool SaveStorage(uint32_t role_id, const StorageState& state);

  // On a role's first entry: its storage row and its starting items, together. False when it had them.
  bool Seed(uint32_t role_id, const std::vector<StoredItem>& items);

 private:
  Database& database_;
};

}  // namespace ostrel::testserver
