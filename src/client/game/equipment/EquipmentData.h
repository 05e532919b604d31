#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/game/equipment/BagIndex.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipTables.h"
#include "client/game/equipment/EquipmentConsts.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct StrengthenEntry;

// The equipment store: the strengthen levels as the server last reported them with every lookup on the
// strengthen and gem tables, and the client-side state of the forging pages (compose selection, pending wash
// results, wash-transfer picks, reincarnation marks) with the red-dot counts of the forging features. It
// lives as long as the equipment controller; nothing here is persisted.
class EquipmentData : public Singleton<EquipmentData> {
 public:
  using StrengthList = std::map<STRENGTH_INDEX, StrengthenRecord>;

  // Slots left out of the strengthen page and of the suit minimum: the decoration.
  static constexpr std::array CancelEquipIndex{STRENGTH_INDEX::Decoration};

  explicit EquipmentData(EquipTables tables = {});
  ~EquipmentData();

  const EquipTables& Tables() const { return tables_; }

  // Strengthen store.

  // Replaces every record, each under its own slot, then fires STRENGTH_INFO_CHANGE without a slot. A record
  // whose slot lies outside 0..10 is logged and dropped.
  void SetStrengthList(const std::vector<StrengthenEntry>& records);
  // Replaces one record, then fires STRENGTH_INFO_CHANGE with its slot.
  void StrengthenChange(const StrengthenEntry& record);
  const StrengthList& GetStrengthList() const { return strengthen_list_; }
  // The stored record, or a zero record that is not stored.
  StrengthenRecord GetOneStrengthList(STRENGTH_INDEX slot) const;
  // Asked with a worn position; nothing when that slot has no record.
  std::optional<int> GetOneStrengthLvByEquipIndex(int position) const;
  int GetAllStrengthLevel() const;

  struct SuitState {
    int lowest_level = 0;
    const StrengthSuitRow* row = nullptr;  // The suit row reached, or none.
  };
  SuitState GetCurCoordinatesStrengthLvConfig() const;
  struct NextSuit {
    int threshold = 0;  // 0 once the top row is reached.
    const StrengthSuitRow* row = nullptr;
  };
  NextSuit GetNextCoordinatesStrengthConfigByCurLevel(std::optional<int> level = {}) const;
  // Which hand of a bracelet or ring pair is the better to strengthen: 1 only when hand 0's level is lower.
  int GetBetterStrengthHandPos(int item_type) const;

  // Slot and position lookups.
  static std::optional<STRENGTH_INDEX> GetStrengthIndex(int position);
  static std::optional<int> GetEquipIndex(STRENGTH_INDEX slot);
  static std::optional<int> GetEquipIndex(int slot);
  static bool IsStrengthEquip(int position) { return GetStrengthIndex(position).has_value(); }

  // Strengthen table lookups.
  const std::vector<AttrBonus>* GetStrengthenAttrCfg(int slot, int level) const;
  struct StrengthenCost {
    int item_id = 0;
    int item_count = 0;
    int item_price = 0;  // In ingots, per missing unit.
    int coin = 0;

    bool operator==(const StrengthenCost&) const = default;
  };
  StrengthenCost GetStrengthenConsume(int slot, int level) const;
  const std::vector<std::string>& GetNameList() const { return tables_.Strong().names; }
  int GetTopStrengthLevel() const { return static_cast<int>(tables_.Strong().props.size()); }
  struct GradeStar {
    int grade = 0;
    int star = 0;

    bool operator==(const GradeStar&) const = default;
  };
  static GradeStar FormatStrengthStar(int level);

  // Gem table lookups. A gem's position in its row encodes its level (position mod 15, 0 read as 15).
  struct GemSlot {
    int row = -1;
    int position = -1;
  };
  GemSlot GetStoneSlot(int item_id) const;  // (-1, -1) for an id that is no gem.
  std::optional<int> GetStoneSlotitem(int row, int position) const;
  bool IsStone(int item_id) const { return GetStoneSlot(item_id).row >= 0; }
  bool GetIsProfStone(int prof, int item_id) const;
  bool IsProfStone(int item_id) const;
  static bool IsStoneEquip(int item_type);
  static int GemLevelOf(int position);

  // The gem page's lists, built only when asked. An empty entry pads a list to the page's cells.
  using GemPageList = std::vector<std::optional<ItemRecord>>;
  void InitStoneEquipList();
  const GemPageList& GetStoneBagEquip() const { return stone_bag_equip_; }
  const GemPageList& GetStoneRoleEquip() const { return stone_role_equip_; }
  // Narrowed to the gems that the item's profession may inlay, when it names one.
  GemPageList GetBagStoneList(std::optional<int> item_id = {}) const;

  // Composition.

  const SuitList& getEquipmentCompose_eq() const;
  const SuitList& getEquipmentUpgrade_cfg() const;
  const SuitList& getEquipmentUpgrade_cfg2() const;
  const SuitList& getMaterialyCfg() const { return tables_.Materials(); }
  const SuitList& getDiamondCompoundCfg() const { return tables_.Diamond(); }
  // The reincarnation composition suits, then the advance suits; numbered 1..n in that order.
  std::vector<const ReincarnSuit*> getReincarnationEquipCfg() const;
  int getEQCountByLevel(const std::vector<int>& itemLvl) const;
  struct HaveNeed {
    int64_t have = 0;
    int64_t need = 0;
  };
  HaveNeed GetGodEQCountByConsumesList(const ItemEntries& consume) const;
  void SetEQComposeSuitIndex(std::optional<int> suit) { eqComposeSuitIndex_ = suit; }
  std::optional<int> GetEQComposeSuitIndex() const { return eqComposeSuitIndex_; }
  void SetEQComposeTabbarIndex(int page) { eQComposeTabbarIndex_ = page; }
  int GetEQComposeTabbarIndex() const { return eQComposeTabbarIndex_; }
  // The compose red dot of a kind: 1 equipment composition, 2 advance, 3 higher advance.
  int GetData(int kind) const;
  int64_t GetOneSuitMind(int kind, const std::vector<ComposeRow>& rows) const;

  // Stones.
  int GetComposeStoneRemind() const;
  // Whether the bag holds, for some hole of the location index (1..11), a stone of the hole's kind above the
  // level inlaid there: 1 or 0. The second form takes the bag's stone counts already read.
  int GetWraithStoneRemindByEquipIndex(int location_index) const;
  int GetWraithStoneRemindByEquipIndex(int location_index, const BagStoneCounts& stones) const;
  // The open locations, the decoration left out, that can take a better stone.
  int GetWraithStoneRemind() const;

  // Wash and appraisal.

  void SetTempAppraisalEquipSeries(Identity series) { series_ = series; }
  Identity GetTempAppraisalEquipSeries() const { return series_; }
  void SetTempAppraisalOperatorType(int kind) { operatorType_ = kind; }
  int GetTempAppraisalOperatorType() const { return operatorType_; }
  void SetTempAppraisalAttrVal(std::vector<int32_t> values) { temp_appraisal_val_ = std::move(values); }
  const std::vector<int32_t>& GetTempAppraisalAttrVal() const { return temp_appraisal_val_; }
  // Whether pending results wait for the player's decision.
  bool HasTempAppraisalAttrVal() const;
  static std::optional<WashAttr> GetAppraisalAttrByNumberVal(int32_t packed) {
    return WashAttr::Unpack(packed);
  }
  std::string GetAttrContentByParam(int type, double value) const;
  bool GetIsHaveAppraisalItem() const;
  // 0 nothing worn there, 2 the worn piece was never washed, 1 otherwise.
  int GetEquipIsAppraisalByEquipIndex(int position) const;
  int GetAppraisalEquipRemind() const;
  std::vector<ItemRecord> GetCanWashEquipList() const;
  const AppraisalEquipCfg::TypeRow* GetAppraisalEquipTypeCfgByEquipType(int item_type) const;
  static int32_t GetAppraisalValByIndex(const ItemRecord* record, int line);
  void SetWashItemSeries(int bag_index, std::optional<Identity> series);
  const std::optional<ItemRecord>& GetTempItemSeries() const { return washItem_; }
  struct WashCost {
    int64_t have = 0;
    int64_t need = 0;
    int64_t price = 0;
  };
  std::optional<WashCost> GetCostConsumeNameAndNum(int kind) const;
  bool GetIsMaxValue(int line, int type, int value) const;

  // Wash transfer.

  // The first pick is the source; every later one replaces the target and rebuilds the preview.
  void SetWashChangeEquip(const ItemRecord& record);
  void SetPreViewEquip();
  void InitWashChangeEquip();
  void ClearNeedWashChangeEquip();  // Target and preview.
  const std::optional<ItemRecord>& GetWashChangeEquip() const { return washChangeEquip_; }
  const std::optional<ItemRecord>& GetNeedWashChangeEquip() const { return needWashChangeEquip_; }
  const std::optional<ItemRecord>& GetPreViewEquip() const { return preViewEquip_; }
  // Counted from 0, as the grid shows it.
  std::vector<ItemRecord> GetWashBagList() const;
  std::vector<ItemRecord> GetWashBagListByType() const;
  void FindCanWashChangeEquip(const ItemRecord& record, std::vector<ItemRecord>& list) const;
  static void PushBackeInBagList(std::vector<ItemRecord>& list, const ItemRecord& record) {
    list.push_back(record);
  }

  // Reincarnation equipment.

  int GetReincarnComposeRemind();
  int GetReincarnSuitRemind(int kind, int row = 0, int item = 0) const;
  struct ReincarnConsume {
    int item_id = 0;
    int type = 0;
    int item_count = 0;
    int bind = 0;

    bool operator==(const ReincarnConsume&) const = default;
  };
  struct ReincarnConsumePair {
    std::optional<ReincarnConsume> material;
    std::optional<ReincarnConsume> equipment;
  };
  ReincarnConsumePair GetReincarnComposeConsumeData(int kind, const ReincarnItem* item) const;

  // The bag's counts, rebuilt when the bag has changed since they were last read.
  const BagIndex& Bag() const;

 private:
  bool StoreRecord(const StrengthenEntry& record);
  static bool IsCancelled(STRENGTH_INDEX slot);
  const SuitList& AdvanceList(const std::vector<std::vector<SuitList>>& table) const;
  int64_t CountOneRow(int kind, const ComposeRow& row) const;

  EquipTables tables_;
  StrengthList strengthen_list_;
  std::map<int, std::map<int, int>> reincarn_remind_list_;
  GemPageList stone_bag_equip_, stone_role_equip_, bag_stone_list_;  // Row → item → 1.

  std::optional<int> eqComposeSuitIndex_;
  int eQComposeTabbarIndex_ = 1;
  Identity series_;
  int operatorType_ = 0;
  std::vector<int32_t> temp_appraisal_val_;
  std::optional<ItemRecord> washItem_;
  std::optional<ItemRecord> washChangeEquip_, needWashChangeEquip_, preViewEquip_;

  mutable BagIndex bag_index_;
  mutable bool bag_index_stale_ = true;
  Subscription config_arrivals_;
};

}  // namespace ostrel
