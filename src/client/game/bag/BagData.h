#pragma once

// What the bag features hold besides the bag: the storage pages, the storage's lock and money, the sort
// button's cooldown, the grouping of bag equipment for recycling, counts of bag equipment by level and the
// offers of the bag shop.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/game/bag/BagShopRows.h"
#include "client/game/bag/RecycleTables.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The sizes by which the side windows are placed beside the bag.
namespace BAGVIEWSIZE {
inline constexpr int SHOP_WIDTH = 300;
inline constexpr int SHOP_HEIGHT = 490;
inline constexpr int STORAGE_WIDTH = 398;  // Also the recycling window's.
inline constexpr int BAG_WIDTH = 0;
inline constexpr int BAG_HEIGHT = 0;
}  // namespace BAGVIEWSIZE

// The kinds of storage.
enum DEPOT_TYPE : int {
  DEPOT_NORMAL1 = 0,
  DEPOT_VIP1 = 1,
  DEPOT_VIP2 = 2,
  DEPOTMAX = 3,
};

// The storage's shape and money limits, from the server table `item/BagConfig`.
struct BagConfig {
  int nDepotPages = 3;
  int nDepotRow = 5;
  int nDepotCol = 5;
  int64_t nDepotCoinMax = 0;
  int64_t nDepotYbMax = 0;
  std::map<int, int> DepotOpenCondition;  // By page number, the least VIP grade that may look at the page.

  int StroagePageCount() const { return nDepotRow * nDepotCol; }  // Slots per page.
  // Not for a page that the table gives no grade.
  bool MayShowPage(int page, int vip_grade) const {
    const auto found = DepotOpenCondition.find(page);
    return found != DepotOpenCondition.end() && vip_grade >= found->second;
  }

  // A missing or malformed field keeps its default, and says so in the log.
  static BagConfig FromJson(const Json& table);
  static BagConfig Load();
};

// A recycle band with what the bag holds of it: the pieces whose type gives experience in the band.
struct RecycleRow {
  EquipRecycleRow config;
  int reCycleCount = 0;
  int64_t exp = 0;
  std::vector<Identity> cycleList;  // Their series, in grouping order.
};

class BagData : public Singleton<BagData> {
 public:
  using Record = std::shared_ptr<ItemRecord>;
  using Page = std::map<int, Record>;                        // By slot, from 1.
  using RecycleGroups = std::map<int, std::vector<Record>>;  // By band number, each from 0.

  static constexpr double CLEANUP_CD = 5;  // Seconds between two sorts of the bag.

  explicit BagData(BagConfig config = BagConfig::Load());
  ~BagData();

  const BagConfig& GetConfig() const { return config_; }
  int StroagePageCount() const { return config_.StroagePageCount(); }

  // Storage pages.

  // The page becomes the records at slots 1, 2, ... in order; a page number beyond the table's is stored
  // all the same. The other pages are kept.
  void AddStorageList(uint8_t storage_id, const std::vector<ItemRecord>& records);
  // False, changing nothing, for a page that does not exist, a slot outside it or a slot that is taken.
  bool AddOneStorageItem(int page, int slot, const ItemRecord& record);
  void DelOneStorageItem(int page, int slot);
  int GetStorageItemIndexBySeries(int page, Identity series) const;  // -1 when none.
  // Sets the count of that record; the slot, or 0 when the page does not hold the series.
  int GetStorageItemChangeCountIndex(int page, Identity series, int64_t count);
  // The first empty slot of one page, from 1; none when the page is full or does not exist.
  std::optional<int> GetOneEmptySlot(int page) const;
  // The first empty (page, slot) over all pages, (-1, -1) when all are full.
  std::pair<int, int> GetOneEmptyStorage() const;
  // All pages in one table from 0: page p, slot s under (p - 1) * StroagePageCount + (s - 1).
  std::map<int, Record> GetStorageList() const;
  Record GetStorageItem(int page, int slot) const;
  const std::map<int, Page>& GetStoragePages() const { return storage_list_; }
  // Sorts each page on its own, for the client's view only.
  void SortStorageList();

  // Lock and money.

  void SetStorageLockType(LOCKSTATEID state) { storage_lock_type_ = state; }
  LOCKSTATEID GetStorageLockType() const { return storage_lock_type_; }
  void SetStorageGoldNum(int64_t ingots) { storage_gold_num_ = ingots; }
  void SetStorageCoinNum(int64_t coins) { storage_coin_num_ = coins; }
  int64_t GetStorageGoldNum() const { return storage_gold_num_; }
  int64_t GetStorageCoinNum() const { return storage_coin_num_; }
  // The room left: coins for kind 1 (MoneyType::Coin), ingots for any other.
  int64_t GetStorageCanSaveMoney(int money_kind) const;

  // The bag's sort button.

  double SetCleanupCdEndTime();  // Now plus CLEANUP_CD, on the frame clock.
  double GetCleanupCdEndTime() const { return cleanup_cd_end_time_; }
  bool GetCleanupCdIsEnd() const;

  // Recycling.

  // The band whose pieces an item joins: the first circle band of its circle, or for a piece without circle
  // the first level band whose cap is not below its level; -1 when none, when the item is not worth
  // recycling or when its configuration is unknown.
  static int GetRecycleBagType(int item_id);
  // Every group afresh from the bag, in cell order; washed pieces join none.
  void InitRecycleBagList();
  // One group afresh, by item id from the highest and then unbound first.
  void InitRecycleBagList(int group);
  // The bands open on the server's current day, in table order, with what the groups give in them. The
  // values of every band, shown or not, are kept (GetRecycleRowValues).
  std::vector<RecycleRow> setRecycleBagListData();
  const std::vector<RecycleRow>& GetRecycleRowValues() const { return recycle_rows_; }
  const RecycleGroups& GetRecycleBagList() const { return bag_type_list_; }
  void AddRecycleBagData(const Record& record, int group);
  void DelRecycleBagData(const Record& record);  // From whichever group holds its series.
  // Each band of item/EquipRecoveryCfg as its name and, in brackets, the size of the group of its number.
  std::vector<std::string> GetRecycleBtnList() const;
  const EquipRecycleTable& GetRecycleTable() const { return recycle_table_; }

  // The pieces picked for recycling.
  void InitRecycleList() { recycle_list_.clear(); }
  void AddRecycleData(const Record& record);
  Record DelRecycleData(Identity series);  // The removed record, null when none.
  const std::vector<Record>& GetRecycleList() const { return recycle_list_; }

  // The bag shop: the offers of store 1 from the server's current open day on, in table order.
  std::vector<BagShopRow> SelectBagShopItem() const;

  // Bag equipment.

  // Between two level codes (circle * 1000 + level), circles and levels tested apart, both bounds included.
  int getEQCountByLevel(int min_code, int max_code) const;
  // Of one type (0 for any) and, with a circle above 0, that circle, else that level; none washed.
  int getEQCountByLevelAndType(int circle, int level, int type) const;

 private:
  bool HasPage(int page) const { return page >= 1 && page <= config_.nDepotPages; }

  BagConfig config_;
  std::map<int, Page> storage_list_;
  LOCKSTATEID storage_lock_type_ = LOCKSTATEID::NOT_LOCKED;
  int64_t storage_gold_num_ = 0;
  int64_t storage_coin_num_ = 0;
  double cleanup_cd_end_time_ = 0;
  EquipRecycleTable recycle_table_;
  std::vector<std::string> recovery_names_;  // Of item/EquipRecoveryCfg.
  std::vector<BagShopRow> shop_rows_;
  RecycleGroups bag_type_list_;
  std::vector<RecycleRow> recycle_rows_;
  std::vector<Record> recycle_list_;
};

}  // namespace ostrel
