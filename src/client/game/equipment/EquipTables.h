#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/game/role/RoleData.h"

namespace ostrel {

class Json;

// The server tables of equipment strengthening, composition and washing, read once into plain rows. Every
// loader takes the table's Json (null for a missing table, which yields empty rows), checks that suits and
// rows are numbered by their positions, and logs what is not.

// An award or consume entry.
struct ItemEntry {
  int type = 0;  // 0 an item; see tagAwardType.
  int id = 0;
  int count = 0;
  std::optional<int> needYb;  // The ingot price of one missing unit, where a table gives it.
  int quality = 0;
  int strong = 0;
  int bind = 0;
  int job = 0;  // Of reincarnation awards: the profession they are for.
  int sex = 0;
};
using ItemEntries = std::vector<ItemEntry>;

// A consume list whose shape depends on the row: a list of entries, or a list of such lists (by profession,
// by sex + 1), nested as deep as the table needs.
struct ConsumeNode {
  ItemEntries entries;
  std::vector<ConsumeNode> lists;

  // The nested list at a 1-based position, or null.
  const ConsumeNode* List(int position) const;
};

// A row of a compose suit. `consume` and `itemLvl` are filled by the tables that have them.
struct ComposeRow {
  int posIndex = 0;
  ItemEntries awards;  // The first is the product.
  ItemEntries consume;
  std::vector<int> itemLvl;  // Lower bound, upper bound (circle × 1000 + level), pieces consumed.
};

struct ComposeSuit {
  int suitIndex = 0;
  std::string title;  // A key of the server's language sheet, or "".
  std::vector<ComposeRow> items;
};
using SuitList = std::vector<ComposeSuit>;

struct StrengthSuitRow {
  int strengLv = 0;
  std::vector<AttrBonus> attr;
};

struct EquipPosStrongConfig {
  std::vector<std::vector<std::vector<AttrBonus>>> attrs;  // [slot][level - 1]
  std::vector<std::vector<ItemEntries>> consumes;          // [slot][level - 1]
  std::vector<StrengthSuitRow> suits;                      // Ascending strengLv.
  std::vector<std::string> names;                          // [slot]
  std::vector<int> props;                                  // [level]; its length is the top level.
};

// Rows of gem item ids; a gem's position in its row gives its level.
using EquipInlayCfg = std::vector<std::vector<int>>;

struct EquipAdvanceCfg {
  std::vector<std::vector<SuitList>> clg;    // [profession - 1][sex]
  std::vector<std::vector<SuitList>> sheng;  // The same for the higher advance.
};

struct EquipCompositeCfg {
  std::vector<SuitList> by_prof;  // [profession - 1]: the first entry's suit list.
  std::vector<std::string> titles;
};

namespace ReincarnationEquipOperatorType {
inline constexpr int Composite = 1;
inline constexpr int Advanced = 2;
}  // namespace ReincarnationEquipOperatorType

struct ReincarnItem {
  ConsumeNode consumes;
  ItemEntries awards;
  int posIndex = 0;
  int needEquipCircle = 0;
  int needEquipType = 0;
  bool isSex = false;
};

struct ReincarnSuit {
  int suitIndex = 0;
  int operatorType = 0;
  std::vector<ReincarnItem> items;
};

struct ReincarnationEquipConfig {
  int EquipMinCircle = 0;
  std::set<int> NoCanComposeID;
  std::vector<ReincarnSuit> Composite;
  std::vector<ReincarnSuit> Advanced;
};

struct AppraisalEquipCfg {
  struct TypeRow {
    int ItemType = 0;
    int EquipNeedLevel = 0;  // circle × 10000 + level
    int RoleNeedLevel = 0;
  };
  struct LineAttr {
    int type = 0;
    std::vector<int> finalAttr;  // [1] is the highest value of the type on the line.
  };

  std::vector<TypeRow> EquipTypeCfg;
  std::vector<ItemEntries> AppraisalItemCfg;            // [kind - 1]: its consume list.
  std::vector<bool> item_yb_allowed;                    // [kind - 1]: isCanUseYBReplace, true if unsaid.
  std::vector<std::vector<LineAttr>> AppraisalAttrCfg;  // [line - 1]
  ItemEntries AppraisalShiftConsumeCfg;
  int elementaryApprIndex = 1;
  int seniorApprIndex = 2;
  std::vector<ItemEntries> member_consumes;  // Of every direct member that is a record with a consume list.
};

ItemEntries ReadItemEntries(const Json& list);
SuitList ReadSuitList(const Json& list, std::string_view table);
// A table's caption: the text that the server's language sheet "Script" holds under the key the table names.
std::string ScriptTitle(const std::string& key);

EquipPosStrongConfig ReadEquipPosStrongConfig(const Json& table);
EquipInlayCfg ReadEquipInlayCfg(const Json& table);
EquipAdvanceCfg ReadEquipAdvanceCfg(const Json& table);
EquipCompositeCfg ReadEquipCompositeNew(const Json& table);
SuitList ReadMaterialsCompositeCfg(const Json& table);
SuitList ReadDiamondCompoundCfg(const Json& table);
ReincarnationEquipConfig ReadReincarnationEquipConfig(const Json& table);
AppraisalEquipCfg ReadAppraisalEquipCfg(const Json& table);

// Every table of these features at once.
struct EquipTableSet {
  EquipPosStrongConfig strong;
  EquipInlayCfg inlay;
  EquipAdvanceCfg advance;
  EquipCompositeCfg composite;
  SuitList materials;
  SuitList diamond;
  ReincarnationEquipConfig reincarnation;
  AppraisalEquipCfg appraisal;
  SuitList god_composite;  // GodEquipConfig.Composite, as the compose page lists it.
};

// The tables as the equipment features read them, each loaded on first use and kept for the run.
class EquipTables {
 public:
  // The module paths under the server tables' folder.
  static constexpr std::string_view STRONG_PATH = "Equip/EquipPosStrongConfig";
  static constexpr std::string_view INLAY_PATH = "Equip/EquipInlayCfg";
  static constexpr std::string_view ADVANCE_PATH = "Equip/EquipAdvanceConfig";
  static constexpr std::string_view COMPOSITE_PATH = "Equip/EquipComposite";
  static constexpr std::string_view MATERIALS_PATH = "Equip/MaterialsComposite";
  static constexpr std::string_view DIAMOND_PATH = "Equip/DiamondCompoundCfg";
  static constexpr std::string_view REINCARNATION_PATH = "Equip/ReincarnationEquipConfig";
  static constexpr std::string_view APPRAISAL_PATH = "Equip/AppraisalEquipCfg";

  EquipTables() = default;
  explicit EquipTables(EquipTableSet given);  // Reads no file.

  const EquipPosStrongConfig& Strong() const;
  const EquipInlayCfg& Inlay() const;
  const EquipAdvanceCfg& Advance() const;
  const EquipCompositeCfg& Composite() const;
  const SuitList& Materials() const;
  const SuitList& Diamond() const;
  const ReincarnationEquipConfig& Reincarnation() const;
  const AppraisalEquipCfg& Appraisal() const;
  const SuitList& GodComposite() const;

 private:
  template <class T>
  using Lazy = std::optional<T>;

  mutable Lazy<EquipPosStrongConfig> strong_;
  mutable Lazy<EquipInlayCfg> inlay_;
  mutable Lazy<EquipAdvanceCfg> advance_;
  mutable Lazy<EquipCompositeCfg> composite_;
  mutable Lazy<SuitList> materials_;
  mutable Lazy<SuitList> diamond_;
  mutable Lazy<ReincarnationEquipConfig> reincarnation_;
  mutable Lazy<AppraisalEquipCfg> appraisal_;
  mutable Lazy<SuitList> god_composite_;
};

}  // namespace ostrel
