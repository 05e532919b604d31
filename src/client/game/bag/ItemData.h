#pragma once

// The items the player carries and what the client knows of each kind of item.
//
//   Feed          SetDataList, AddOneItem, DeleteOneItem, BagItemNumChange, BagItemInfoChange, AddItemConfig
//   Listeners     NotifyDataChangeCallBack, NotifyItemConfigCallBack, NoticeItemChange
//   Configuration GetItemConfig (fetched on demand, see ItemConfigCache)
//   Sorting       SortBagList, GetItemSortByItemTable
//   Queries       the bag table, counts, gems, runes, names and the item vocabulary

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/game/bag/BagSortTable.h"
#include "client/game/bag/ConsignmentTypes.h"
#include "client/game/bag/ItemChangeNotices.h"
#include "client/game/bag/ItemConfigCache.h"
#include "client/game/bag/ItemEnums.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "client/systool/Runner.h"
#include "engine/Color.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The bag as a table from cell (from 0) to item record, exactly as the bag messages deliver it, and the
// configurations of the item kinds. It sends nothing itself: its owner, the bag controller, hands it the
// requests it may make. It serves as the ItemPort of the shared code for as long as it lives.
class ItemData : public Singleton<ItemData>, public RunObject, public ItemPort {
 public:
  using Record = std::shared_ptr<ItemRecord>;  // Shared with the gem and rune lists and the windows.
  using BagTable = std::map<int, Record>;
  using ChangeListener = ItemChangeNotices::Listener;
  // Gem type to gem level to the number of such gems in the bag.
  using StoneList = std::map<int, std::map<int, int64_t>>;
  // Rune vessel (from 0, as the rune store numbers them) to the rune records of the bag.
  using RuneList = std::map<int, std::vector<Record>>;

  static constexpr int RUN_LEVEL = 8;

  // What the model asks of its owner.
  struct Requests {
    std::function<void(const std::vector<uint16_t>& item_ids)> item_configs;  // At most 25 ids.
    std::function<void(int item_id)> fly_icon;                                // A gain to show.
    std::function<void()> bag_list;                                           // The whole bag again.
  };

  explicit ItemData(Requests requests = {});
  ~ItemData() override;

  // Feed, from the bag messages.

  // The list becomes the bag table, sorted at once (one LIST notice); gems and runes are counted afresh.
  void SetDataList(const std::vector<ItemRecord>& records);
  // Into the lowest empty open cell. When every open cell is taken the bag here is out of step with the
  // server's: the item is kept in the next cell beyond them, and the whole bag is asked for again.
  void AddOneItem(const ItemRecord& record, ItemGetType reason);
  // These three change nothing for a series that the bag does not hold.
  void DeleteOneItem(Identity series);
  void BagItemNumChange(Identity series, int64_t num);
  void BagItemInfoChange(const ItemRecord& record);
  // Stores configurations, asked for or not, and tells the configuration listeners.
  void AddItemConfig(const std::vector<ItemConfigRecord>& configs);
  // The connection has ended: configurations asked for and not received are asked for again next time.
  void OnConnectionLost() { config_cache_.ForgetRequests(); }

  // Listeners.

  // Hears every bag change; under a key (its owner) a listener is added once.
  Subscription NotifyDataChangeCallBack(ChangeListener listener, const void* key = nullptr) {
    return notices_.Listen(std::move(listener), key);
  }
  void UnNotifyDataChangeCallBack(const void* key) { notices_.Unlisten(key); }
  Subscription NotifyItemConfigCallBack(ConfigObserver observer) override {
    return config_listeners_.Connect(std::move(observer));
  }
  void NoticeItemChange(const ItemChange& change) { notices_.Notice(change); }

  // Configuration.

  // Null while unknown, and then fetched once.
  const ItemConfig* GetItemConfig(int item_id) override { return config_cache_.Get(item_id); }
  const ItemConfigCache& GetConfigCache() const { return config_cache_; }

  // Sorting.

  // Re-keys the bag table in sort order from cell 0 and raises LIST. The server is told nothing.
  void SortBagList();
  BagTable GetItemSortByItemTable(std::vector<Record> records, int first_key) const {
    return sort_table_.Sort(std::move(records), first_key);
  }
  const BagSortTable& GetSortTable() const { return sort_table_; }
  // The joins that gather the stacks of each kind that stacks (its configuration allows more than one piece
  // a stack, `dup`) and of one bind state: each later stack, in cell order, into the first.
  struct StackMerge {
    Identity source;
    Identity target;
  };
  std::vector<StackMerge> GetStackMerges();

  // Queries of the bag.

  const BagTable& GetBagItemDataList() const { return grid_data_list_; }
  Record GetGridData(int index) const;
  Record GetItemInBagBySeries(Identity series) const;
  int64_t GetItemNumInBagBySeries(Identity series) const;
  int64_t GetItemNumInBagById(int item_id, std::optional<int> is_bind = {}) const;
  int64_t GetItemDurabilityInBagById(int item_id, std::optional<int> is_bind = {}) const;
  Record GetItem(int item_id) const;
  Record GetOneItem(int item_id) const { return GetItem(item_id); }
  int GetItemIndex(int item_id) const;  // -1 when none.
  // The open bag cells, from the main role's record.
  static int GetBagGridCount();
  int GetEmptyNum() const;
  std::vector<Record> GetBagEquipList();
  bool GetIsHaveWashAttrByItemId(int item_id) const;
  // Whether the bag holds an item marked for quick use.
  bool GetIsHasQuickUseItem() const;
  // A full experience jade whose notice the player has not followed yet.
  Record GetFullExpJade();
  // The player has followed the full-jade notice of that record; a record that replaces it comes unmarked.
  void SetTipsFlag(Identity series) { tips_flags_.insert(series); }
  const StoneList& GetBagStoneList() const { return stone_list_; }
  const RuneList& GetBagRuneList() const { return rune_list_; }

  // Queries of the configurations; an unknown one is fetched and answers as said.

  double GetItemScore(const ItemRecord* record);  // 0.
  std::string GetItemName(int item_id);           // "error".
  Color3B GetItemColor(int item_id);              // White.
  bool GetExpBallIsFullByData(const ItemRecord* record);
  bool GetExpBallIsFullByData(const CellItem& item) override;
  // Asked of the worn equipment, for a cell that carries its item record.
  bool GetEquipHasStone(const CellItem& item) override;
  bool GetIsBetterEquip(const CellItem& item, bool limits, bool skip_level) override;
  bool GetIsEquip(int item_id) override;
  // (required level, required circle), 0 for a condition missing.
  std::pair<int, int> GetItemLevel(int item_id);
  // Whether a piece of equipment is worth recycling for the main role: its sex or profession condition
  // excludes the role, or it scores no more than the piece the role wears of its type. Not for an unknown
  // configuration, anything that is no equipment, or a type the role wears nothing of.
  bool GetIsCanRecycle(int item_id);

  static bool GetIsEquipType(std::optional<int> type) { return type && *type < itEquipMax; }
  static bool GetIsStuff(int type) { return type == itFunctionItem || type == itRune; }
  static bool GetIsDrug(int type) { return type == itMedicaments || type == itFastMedicaments; }
  static bool CanUseItemType(int type);
  bool GetIsTransferStone(int item_id) override { return item_id >= 500 && item_id <= 502; }
  static bool GetIsHeroEquip(int /*item_id*/) { return false; }
  ItemSpecialEffect GetSpecialEffectIdByItemID(int item_id) override;
  // The item that stands for an award of a kind that is no item (experience, coins, ingots) in item cells,
  // from the award-kind map; none for the item kind and for a kind the map does not hold.
  std::optional<int> GetVirtualItemId(int award_type) override;
  // Through the tip controller, when there is one.
  void OpenItem(const CellItem& item, ItemTipFrom from, const AnyValue& param) override;
  // Of a dropped item with its kind.
  static int GetFallPriority(int item_id, std::optional<int> item_type);
  // The display name of an item type; materials for the types from 100, else "".
  static std::string GetItemTypeName(int type);
  // The market category of an item type: materials for the types from 100, else the first category of the
  // consignment table that holds the type, else "".
  static std::string GetConsignmentTypeName(int type);
  // Opens the window of "ViewName" or "ViewName#tab"; a tab that is no number opens the default tab.
  static void OpenViewByCfg(std::string_view text);

  // Do nothing each frame; the model is on the runner as its neighbours are.
  void Update(double /*now_time*/, double /*elapse_time*/) override {}

  // Always 0 while the client runs; the bag window's closed cells count from them.
  int max_knapsack_valid_num = 0;
  int max_storage_valid_num = 0;

 private:
  std::optional<int> FindCell(Identity series) const;
  int FirstEmptyCell(int from) const;
  void CountStones();
  void AddStones(const ItemRecord& record, int64_t sign);
  void RecountStones(int item_id);
  void GroupRunes();
  void PutRune(const Record& record);
  void RemoveRune(const Record& record);
  static void DoRemind(std::initializer_list<std::string_view> names);

  Requests requests_;
  BagTable grid_data_list_;
  ItemConfigCache config_cache_;
  Signal<std::vector<ItemConfigRecord>> config_listeners_;
  ItemChangeNotices notices_;
  BagSortTable sort_table_;
  ConsignmentTypes consignment_types_;
  std::map<int, std::pair<int, int>> stone_table_;  // Gem item id to (type, level).
  std::map<int, int64_t> exp_jade_table_;           // Jade item id to its full store.
  std::set<Identity> tips_flags_;  // The records whose full-jade notice was followed.
  StoneList stone_list_;
  RuneList rune_list_;
  Subscription disconnected_;
  ItemPort::Binding port_binding_{*this};
};

}  // namespace ostrel
