#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "client/game/compose/ComposeTables.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCEuipmentUpgradeResult;

// A row of a slot page's shop: one piece of a store row, bought and used at once.
struct ComposeShopRow {
  int item_id = 0;
  int num = 1;
  int is_bind = 0;
  int64_t price = 0;
  int key = 0;    // The page.
  int id = 0;     // The store row, which the buy request names.
  int limit = 0;  // The daily limit shown as a badge; 0 for none.
};

// A step of a chain as the chain lookup answers it: the row itself, or none for the activation of an empty
// slot, and the step after it, or none at the top.
struct ChainStep {
  const StoveRow* row = nullptr;
  const StoveRow* next = nullptr;
};

// The lookups of the four special slots (the Lingyu, Lingdun, Lingzhu and Lingfu pages of the upgrade window),
// the office badge and the stove's special rings over ComposeTables, and the last upgrade grade the server
// reported for each upgrade code. What the role wears, its level, profession and currencies are read through
// EquipPort and RolePort at each call.
class ComposeData : public Singleton<ComposeData> {
 public:
  // The upgrade codes of CSForgingEquipReq; the bamboo hat sends 9.
  enum SHENQI_TYPE { YP = 1, HD = 2, BS = 3, SZ = 4, MBJZ = 5, HSJZ = 6, FHJZ = 7, XZ = 8 };
  static constexpr int HAT_UPGRADE_CODE = 9;

  explicit ComposeData(ComposeTables tables = ComposeTables::Load());

  const ComposeTables& Tables() const { return tables_; }

  // 1 to 4 for the four slot pages (page / 10), 0 for any other page.
  static int SlotOrdinal(int page);
  // The worn position of a page: 11 to 14 for the slot pages, 15 or 16 by hand for the ring page.
  static std::optional<int> GetEquipIndex(int page, std::optional<int> hand_pos = {});
  static int GetShenqiType(int page, std::optional<int> hand_pos = {});
  // The role's amount of the page's currency; 0 for other pages.
  static int64_t GetHasStuff(int page);
  // The OBJ_ATTR slot of a page's currency, or nothing.
  static std::optional<int> StuffAttr(int page);
  // The page of a currency's OBJ_ATTR slot, or nothing.
  static std::optional<int> PageOfStuffAttr(int attr_slot);

  // The role's chain of a page: its profession's, or the only one; null when the table has none.
  const StoveChain* ChainOf(int page) const;
  // Item 0 asks for the activation row: (none, first row). Nothing for an item outside the chain.
  std::optional<ChainStep> GetComposeConsumeCfg(int item_id, int page) const;
  // The ring row of an item on a hand (1 the right) and its position in the chain, from 1.
  std::optional<std::pair<const StoveRow*, int>> GetSpecialRingData(int item_id, int hand_pos) const;
  // The stove's ring chain of a hand (1 the right): the right-hand ring for everybody, the left-hand ring of
  // the role's profession.
  const StoveChain& RingChainOf(int hand_pos) const;
  // The upgrade code of the ring a hand shows: the paralysis ring's, the protection ring's or the revive ring's.
  int RingShenqiType(int hand_pos) const;

  // The activation level of a slot ordinal; 0 when the table has none.
  int ActiveLevel(int ordinal) const;

  // The red-dot rule: 1 when the slot can be activated or its next step paid, else 0.
  int GetNum(int page) const;
  int GetLingYuRemind() const;
  int GetLingDunRemind() const;
  int GetLingZhuRemind() const;
  int GetLingFuRemind() const;

  std::vector<ComposeShopRow> GetShopData(int page) const;
  const std::vector<GotoGetRow>* GetGotoGetStuffCfg(int page) const;

  const std::vector<OfficeRow>& GetOfficeCfg() const { return tables_.office_levels; }
  const OfficeRow* GetOfficeList(int level) const;
  // The row's entry for a profession, by default the role's.
  const OfficeJob* GetOfficeItemCfg(int level, std::optional<int> prof = {}) const;
  std::optional<int> GetOfficeProf(int item_id) const;

  void SetShenqiGrade(const SCEuipmentUpgradeResult& msg);
  const std::map<int, int>& GetShenQiLevel() const { return shengqi_level_; }

  // The item worn at a page's position, 0 for none.
  static int WornItemId(int page);

 private:
  ComposeTables tables_;
  std::map<int, int> shengqi_level_;
};

}  // namespace ostrel
