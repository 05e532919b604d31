#pragma once

// The equipment that the main role wears, one record per slot of EquipIndex.
//
//   Feed        SetDataList (the full list), ChangeDataInGrid (one piece), SetEquipSmithValByParam
//   Queries     slots, series, types, strengthen levels, names
//   Listeners   NotifyDataChangeCallBack: (whole table) or (item id, slot, reason)
//   Tiers       gem, equipment-suit and link-pal tiers, rebuilt after every change (EquipDataTiers.cpp)
//   Better      whether an item beats what is worn, and which hand a bracelet or ring goes to

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/common/EquipIndex.h"
#include "client/game/role/EquipPlusTables.h"
#include "client/ports/EquipPort.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct ItemConfigRecord;

enum class EquipChangeReason : int { REMOVED = 0, ADDED = 1, REPLACED = 2 };

// What a change listener hears: the whole table may have changed, or one slot did. A removal names the
// piece that left, an addition or replacement the piece now in the slot.
struct EquipChange {
  bool is_all = true;
  int item_id = 0;
  int slot = -1;
  EquipChangeReason reason = EquipChangeReason::REPLACED;

  bool operator==(const EquipChange&) const = default;
};

// The answer of the better-equipment tests: the worn piece that the item beats, if it beats one; none of it
// when the item is better because a slot of its type is free.
struct BetterEquip {
  bool is_better = false;
  const ItemConfigRecord* beaten_config = nullptr;
  std::shared_ptr<ItemRecord> beaten;

  explicit operator bool() const { return is_better; }
};

// Fed by the role controller from the worn-equipment messages. A record whose item configuration is not
// known yet waits for it: full-list records in the pending list, single changes in the parked list. It
// serves as the EquipPort of the shared code for as long as it lives.
class EquipData : public Singleton<EquipData>, public EquipPort {
 public:
  using Record = std::shared_ptr<ItemRecord>;
  using GridTable = std::map<int, Record>;
  using Listener = Signal<EquipChange>::Handler;

  // The use types of special rings.
  enum SpecialRingType { FH = 1, MB = 2, HS = 3 };

  // Both link-pal pieces must belong to a suit for its tier.
  static constexpr int LINK_PAL_PIECES = 2;
  // Pieces of a suit id or higher that the equipment-suit tier needs.
  static constexpr int SUIT_PIECES = 10;
  static constexpr int FIRST_LINK_PAL_SUIT = 9;

  explicit EquipData(EquipPlusTables tables = {});
  EquipData(const EquipData&) = delete;
  EquipData& operator=(const EquipData&) = delete;
  ~EquipData() override;

  // Feed.

  // The records wait in the pending list until their configurations are known, then fill their slots.
  // Slots that the list does not mention keep what they hold.
  void SetDataList(const std::vector<ItemRecord>& equip_list);
  // One piece put on, changed, or (with num 0) taken off.
  void ChangeDataInGrid(const ItemRecord& record);
  // Clause 0 to 4 sets smith_1 to smith_5 of every worn record with that series; no listener hears it.
  void SetEquipSmithValByParam(Identity series, int clause, int32_t value);

  // Queries.

  const GridTable& GetGridTable() const { return grid_data_list_; }
  WornItems GetDataList() const override;
  AnyValue GetGridData(int slot) const override;
  Record GetEquip(int slot) const;
  Record GetEquipBySeries(Identity series) const;
  // The slot of the type without a hand: the right one for bracelets and rings.
  Record GetEquipByType(int item_type) const;
  Record GetEquipInfoFromRole(int item_id) const;
  int GetDataCount() const { return static_cast<int>(grid_data_list_.size()); }
  // -1 for a type that is not worn. Bracelets and rings go left for hand 0, right for any other hand.
  int GetEquipIndexByType(int item_type, int hand) const override;
  static int GetEquipTypeByIndex(int slot);
  // Bracelets and rings are worn on either hand.
  static bool HasTwoHands(int item_type);
  // The slot's strengthen level as the god-equipment data (slots 19 to 26) or the strengthening data (the
  // others) knows it, or none.
  static std::optional<int> GetEquipStrengthLvBySlot(int slot);
  // The level last written into the worn piece of a slot, or none.
  std::optional<int> GetSlotStrength(int slot) const;
  static bool CannotTakeOffEquip(int item_type);
  static std::string GetEquipPartNameByType(int item_type);
  static std::string GetEquipCellNameByType(int item_type);
  // The pieces still waiting for their configurations.
  const std::vector<ItemRecord>& GetPendingList() const { return equip_list_; }
  const std::vector<ItemRecord>& GetParkedList() const { return equip_change_list_; }

  // Fixed values: nothing in the client changes them.
  struct FabaoInfo {
    int64_t fabao_gain_time = 0;
    int fabao_id = 0;
  };
  FabaoInfo GetFabaoInfo() const { return {}; }
  int GetXueFuLevel() const { return 0; }
  int GetZhanHunLevel() const { return 0; }

  // Listeners.

  // Under a key (the listener's owner) a second registration moves the listener to the end of the list;
  // without one every registration adds a listener.
  Subscription NotifyDataChangeCallBack(Listener listener, const void* key);
  void UnNotifyDataChangeCallBack(const void* key) { listeners_.Disconnect(key); }
  // The port's form: the slot that changed, or none for the whole table.
  Subscription NotifyDataChangeCallBack(ChangeObserver observer) override;

  // Tiers.

  int GetCurrentLevel() const { return gem_level_; }
  const std::map<int, int>& GetGemData() const { return max_stone_data_; }
  struct GemLevelData {
    int num = 0;
    std::vector<int> equips;  // Slots.
  };
  const std::map<int, GemLevelData>& GetGemJiaChengData() const { return level_data_; }
  int GetSuitEquipLevel() const { return suit_level_; }
  const std::map<int, int>& GetSuitLevelList() const { return suit_level_t_; }
  const std::map<int, int>& GetSuitIndexLevel() const { return index_t_; }
  int GetSuitLinkPalLevel() const { return linkPal_level_; }
  const std::map<int, int>& GetSuitLinkPalList() const { return linkPal_level_t_; }
  const std::map<int, int>& GetSuitLinkPalIndexLevel() const { return linkPal_index_t_; }
  static bool IsLinkPal(int slot) { return slot == EquipIndex::Lingzhu || slot == EquipIndex::Lingfu; }
  const EquipPlusTables& Tables() const { return tables_; }

  // Better equipment.

  // Without use_conds the role's level, circle, sex and profession are not asked; ignore_level leaves out
  // only level and circle. An item whose configuration is unknown is never better.
  BetterEquip GetIsBetterEquip(const ItemRecord* item, bool use_conds = true, bool ignore_level = false);
  // The same on the item's own score, without use conditions.
  BetterEquip GetIsBetterEquipByCompare(const ItemRecord* item);
  static bool GetEquipHasStone(const ItemRecord* record);
  // The seat a piece of that type is put on with: 0 left hand, 1 right hand.
  int GetEquipHandPos(int item_type, int use_type);
  // The level of the gem in a gem field, 0 for none.
  static int GemLevelOfField(int row, int32_t field);

 private:
  static const ItemConfigRecord* ConfigOf(int item_id);
  void SortDataList();
  void ApplyChange(const ItemRecord& record);
  // Keeps the level that the strength data gives the slot now, or none.
  void ReadSlotStrength(int slot);
  void OnItemConfig(const std::vector<ItemConfigRecord>& configs);
  void OnStrengthChange(std::optional<int> slot);
  void ListenForConfigs();
  void Notify(const EquipChange& change) const { listeners_.Emit(change); }
  void RecomputeTiers();
  void SetGemLevel();
  void SetSuitEquipCount();
  void SetSuitLinkPalCount();
  BetterEquip CompareWithWorn(const ItemRecord& item, const ItemConfigRecord& config, bool with_wash);
  bool PassesConds(const ItemConfigRecord& config, bool ignore_level) const;

  EquipPlusTables tables_;
  GridTable grid_data_list_;
  std::map<int, int> slot_strength_;  // Slot to the level written into its piece.
  std::vector<ItemRecord> equip_list_;
  std::vector<ItemRecord> equip_change_list_;
  Signal<EquipChange> listeners_;

  int gem_level_ = 0;
  std::map<int, GemLevelData> level_data_;
  std::map<int, int> max_stone_data_;
  int suit_level_ = 0;
  std::map<int, int> suit_level_t_, index_t_, level_t_;
  int linkPal_level_ = 0;
  std::map<int, int> linkPal_level_t_, linkPal_index_t_, lp_level_t_;

  Subscription config_arrivals_;
  Subscription strength_changes_;
  EquipPort::Binding port_binding_{*this};
};

}  // namespace ostrel
