#pragma once

// What the client knows of the player's hero companion: its record and attributes, its equipment, levels and
// currencies, its state. The getters that other features call are static and answer for a missing object
// (resting, not activated, no lines), since nothing in the game creates one.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "client/game/role/RoleData.h"
#include "protocolcommon/AttrTable.h"
#include "protocolcommon/protocol/HeroMessages.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ZhanjiangData : public Singleton<ZhanjiangData> {
 public:
  static constexpr int EXPENDMONEY = 100000;  // The bound coins the automatic hero call needs.
  // The item types of the hero's three pieces.
  static constexpr int itHeroCuff = 130;
  static constexpr int itHeroNecklace = 131;
  static constexpr int itHeroHolyFlute = 132;
  static constexpr int MERGE_SHARE = 10;  // The merged hero adds a tenth of its attack.

  struct HeroRecord {
    int hero_id = 0;
    int hero_type = 0;
    std::string hero_name;
    int model_id = 0;
    int monster_id = 0;
    int wing_id = 0;
    int weapon_id = 0;
    int level = 0;
    std::vector<AttrEntry> attrs;  // Nine entries in a fixed order.
    int critical_value = 0;
  };
  struct HeroData {
    int level = 1;
    int exer_ener_lev = 1;
    int64_t spirit_value = 0;
    int64_t need_spirit = 0;
    int64_t need_bindGold = 0;
    int64_t bind_gold = 0;
  };
  // The main lines, then the merge lines, whose first has the type "fight_power".
  struct MergeLine {
    std::string type;  // A number, or "fight_power".
    AttrRow row;
  };
  using AttrLines = std::pair<std::vector<AttrRow>, std::vector<MergeLine>>;
  // What the next level adds: by line type (the attribute number, or "fight_power" among the merge lines).
  using Increases = std::map<std::string, double>;

  ZhanjiangData();

  void SetHeroAttrData(const SCHeroAttrChange& protocol);
  void SetOwnedEquipList(const SCIssueOwnedEquipList& protocol);
  void PutOnEquipData(const SCHeroPutOnEquip& protocol);
  void PutOffEquipData(const SCHeroPutOffEquip& protocol);
  void SetHeroNextLevAttr(const SCHeroNextLevAttr& protocol);
  void SetHeroNextLiantiAttr(const SCIssueHeroNextLiantiAttr& protocol);
  void SetHeroData(const SCIssueHeroData& protocol);
  void SetHeroState(const SCIssueHeroState& protocol) { hero_state_ = protocol.hero_state; }
  void SetUpHeroLvResult(int is_succeed) { up_lv_result_ = is_succeed; }
  void SetUpLiantiLvResult(int is_succeed) { up_lianti_result_ = is_succeed; }
  void SetHeroPreState(std::optional<int> state) { prev_state_ = state.value_or(REST); }

  // Whoever asks: they answer for a missing object too.
  static int GetHeroState();
  static bool IsActivatedSucc();
  static std::optional<AttrLines> GetHeroAttrData();
  // (main increases, merge increases) from the hero's lines to the next level's attributes; nothing before
  // activation or at the top level.
  std::pair<Increases, Increases> SetHeroNextAttrsAdd() const;
  // The model record for the window's model widget; none before the first attribute message.
  std::optional<AttrTable> GetHeroModelIdData() const;
  const std::string* GetHeroName() const { return hero_ ? &hero_->hero_name : nullptr; }
  int GetCriticalValue() const { return hero_ ? hero_->critical_value : 0; }

  int GetHeroPreState() const { return prev_state_.value_or(REST); }
  bool IsUpHeroLvSucc() const { return up_lv_result_ == 1; }
  bool IsUpLiantiLvSucc() const { return up_lianti_result_ == 1; }
  std::optional<std::vector<AttrEntry>> GetHeroAttrList() const;
  const std::map<int, ItemRecord>& GetOwnedEquipList() const { return owned_equip_; }
  const std::vector<AttrEntry>& GetHeroNextLvAttrsData() const { return next_lev_attr_; }
  const std::vector<AttrEntry>& GetNextLiantiAttrs() const { return next_lev_lianti_attr_; }
  const HeroData& GetHeroData() const { return hero_data_; }
  static int GetExerciseRemindNum() { return 0; }
  // 1 when the role has reached the table's role level and its bound coins pay the hero's next level.
  int GetHeroRemindNum() const;
  bool IsShowExerciseRemindIcon() const;

  // The merge lines of a list of nine entries: its six attack values, a tenth each, after their power line.
  static std::vector<MergeLine> CalcuFutiAttrs(const std::vector<AttrEntry>& attrs);
  // Places the received pieces by slot (1 cuff, 2 necklace, 3 holy flute); an item of another type is
  // dropped. Runs when forced or when the last sort did not finish. While an item's configuration has not
  // arrived the list keeps its previous order, and the sort runs again as configurations arrive.
  void SortEquipList(bool force);
  bool IsEquipSortFinished() const { return sort_finished_; }

 private:
  static constexpr int REST = static_cast<int>(HERO_STATE::REST);

  std::optional<HeroRecord> hero_;
  std::vector<ItemRecord> received_equip_;
  std::map<int, ItemRecord> owned_equip_;
  std::vector<AttrEntry> next_lev_attr_;
  std::vector<AttrEntry> next_lev_lianti_attr_;
  HeroData hero_data_;
  std::optional<int> hero_state_;
  std::optional<int> prev_state_;
  std::optional<int> up_lv_result_;
  std::optional<int> up_lianti_result_;
  bool sort_finished_ = true;
  Subscription config_arrivals_;  // Held while a sort waits for an item's configuration.
};

}  // namespace ostrel
