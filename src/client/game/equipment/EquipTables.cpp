/*
 * Reads the equipment configuration from JSON into typed tables and keeps them. Each getter of
 * EquipTables fills its slot at the first call, mostly through LoadOnce and ServerTable, and
 * returns the same object afterwards. The Read functions build on each other, from single item
 * entries up to suits and whole tables. Checks of numbering and order only write to the log: the
 * data is kept as it was read.
 */
#include "client/game/equipment/EquipTables.h"

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"
#include "client/config/Language.h"
#include "client/game/godequip/GodEquipConfig.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {
namespace {

// needYb is read as an optional number, so a cell without a price stays distinct from one with a
// price of 0.
ItemEntry ReadItemEntry(const Json& cell) {
  return {
      .type = cell["type"].AsInt(),
      .id = cell["id"].AsInt(),
      .count = cell["count"].AsInt(),
      .needYb = ReadOptionalNumber(cell["needYb"]),
      .quality = cell["quality"].AsInt(),
      .strong = cell["strong"].AsInt(),
      .bind = TableFlag(cell["bind"]),
      .job = cell["job"].AsInt(),
      .sex = cell["sex"].AsInt(),
  };
}

// Follows the nesting of the JSON to any depth: arrays become child nodes, objects become entries,
// and other values are skipped. An array holding one array of two items and one of a single item
// gives a node with two lists and no entries of its own. Lists and entries keep their own order,
// but not their order relative to each other.
ConsumeNode ReadConsumeNode(const Json& list) {
  ConsumeNode node;
  for (const Json& item : list.Items()) {
    if (item.IsArray()) {
      node.lists.push_back(ReadConsumeNode(item));
    } else if (item.IsObject()) {
      node.entries.push_back(ReadItemEntry(item));
    }
  }
  return node;
}

std::vector<AttrBonus> ReadAttrs(const Json& list) {
  return ReadRows(list, [](const Json& cell) {
    return AttrBonus{.type = cell["type"].AsInt(), .value = cell["value"].AsDouble()};
  });
}

// The material list may be named consume or consumes; the second is read only when the first is
// null.
ComposeRow ReadComposeRow(const Json& row) {
  return {
      .posIndex = row["posIndex"].AsInt(),
      .awards = ReadItemEntries(row["awards"]),
      .consume = ReadItemEntries(row["consume"].IsNull() ? row["consumes"] : row["consume"]),
      .itemLvl = ReadNumbers(row["itemLvl"]),
  };
}

// A suit is numbered by its 1-based position, a row by its position in the suit.
template <class Suits>
void CheckNumbering(const Suits& suits, std::string_view table, int first_suit = 1) {
  // The expected number goes up by one per suit, whatever the suit says, so one wrong number does
  // not make the later ones fail. Numbers 1, 2, 5, 4 log only the third suit.
  int expected_suit = first_suit;
  for (const auto& suit : suits) {
    if (suit.suitIndex != expected_suit) {
      ErrorLog(table, "suit", expected_suit, "has suitIndex", suit.suitIndex);
    }
    for (size_t row = 0; row < suit.items.size(); ++row) {
      if (suit.items[row].posIndex != static_cast<int>(row) + 1) {
        ErrorLog(table, "suit", expected_suit, "row", row + 1, "has posIndex", suit.items[row].posIndex);
      }
    }
    ++expected_suit;
  }
}

// Leaves the numbering unchecked, because the right first number depends on the list this one
// follows; ReadReincarnationEquipConfig checks it once both are read.
std::vector<ReincarnSuit> ReadReincarnSuits(const Json& list) {
  return ReadRows(list, [](const Json& suit) {
    return ReincarnSuit{
        .suitIndex = suit["suitIndex"].AsInt(),
        .operatorType = suit["operatorType"].AsInt(),
        .items = ReadRows(suit["items"],
                          [](const Json& item) {
                            return ReincarnItem{
                                .consumes = ReadConsumeNode(item["consumes"]),
                                .awards = ReadItemEntries(item["awards"]),
                                .posIndex = item["posIndex"].AsInt(),
                                .needEquipCircle = item["needEquipCircle"].AsInt(),
                                .needEquipType = item["needEquipType"].AsInt(),
                                .isSex = TableFlag(item["isSex"]),
                            };
                          }),
    };
  });
}

// The result is indexed by profession, then by the lists within it, both from 0 in table order.
// Each innermost list is a full suit list whose numbering is checked by itself, starting from 1.
std::vector<std::vector<SuitList>> ReadByProfAndSex(const Json& table, std::string_view name) {
  std::vector<std::vector<SuitList>> by_prof;
  for (const Json& prof : table.Items()) {
    by_prof.push_back(ReadRows(prof, [name](const Json& suits) { return ReadSuitList(suits, name); }));
  }
  return by_prof;
}

// Without a ConfigManager this gives an empty Json. LoadOnce keeps whatever it reads first, so the
// manager has to exist before a table is first asked for.
Json ServerTable(std::string_view path) {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(path) : Json();
}

template <class T, class Read>
const T& LoadOnce(std::optional<T>& slot, std::string_view path, std::string_view member, Read read) {
  // The path is looked up only while the slot is empty. A filled slot is not replaced here, so
  // references handed out earlier stay good as long as the slot itself lives.
  if (!slot) slot.emplace(read(ServerTable(path)[member]));
  return *slot;
}

}  // namespace

// Positions count from 1, so List(1) is lists[0]. Anything outside gives nullptr, which callers
// must check. The pointer leads into this node and is valid only while its lists stay unchanged.
const ConsumeNode* ConsumeNode::List(int position) const {
  if (position < 1 || position > static_cast<int>(lists.size())) return nullptr;
  return &lists[position - 1];
}

ItemEntries ReadItemEntries(const Json& list) {
  return ReadRows(list, ReadItemEntry);
}

// The table name serves only the log messages of CheckNumbering. Titles are left as they stand in
// the table; ReadEquipCompositeNew translates its own afterwards.
SuitList ReadSuitList(const Json& list, std::string_view table) {
  SuitList suits = ReadRows(list, [](const Json& suit) {
    return ComposeSuit{
        .suitIndex = suit["suitIndex"].AsInt(),
        .title = suit["title"].AsString(),
        .items = ReadRows(suit["items"], ReadComposeRow),
    };
  });
  CheckNumbering(suits, table);
  return suits;
}

// An empty key comes back as it is, without a lookup, so an untitled suit stays untitled.
std::string ScriptTitle(const std::string& key) {
  return key.empty() ? key : Lang::Text("Script", key);
}

EquipPosStrongConfig ReadEquipPosStrongConfig(const Json& table) {
  // attrs and consumes are both indexed by slot and then by row; each cell is itself a list, of
  // bonuses in one and of items in the other.
  EquipPosStrongConfig config;
  for (const Json& slot : table["EquipPosStrongAttrCfg"].Items())
    config.attrs.push_back(ReadRows(slot, ReadAttrs));
  for (const Json& slot : table["EquipPosStrongConsumes"].Items()) {
    config.consumes.push_back(ReadRows(slot, ReadItemEntries));
  }
  config.suits = ReadRows(table["EquiPosStrongSuitAttrCfg"], [](const Json& row) {
    return StrengthSuitRow{.strengLv = row["strengLv"].AsInt(), .attr = ReadAttrs(row["attr"])};
  });
  // Starts at the second row, as each is compared with the one before. Levels 10, 20, 20 log row
  // 3, counted from 1; an equal level is reported as well as a falling one.
  for (size_t row = 1; row < config.suits.size(); ++row) {
    if (config.suits[row].strengLv <= config.suits[row - 1].strengLv) {
      ErrorLog("EquiPosStrongSuitAttrCfg: strengLv does not rise at row", row + 1);
    }
  }
  config.names = ReadTexts(table["EquiPosName"]);
  config.props = ReadNumbers(table["PropList"]);
  return config;
}

EquipInlayCfg ReadEquipInlayCfg(const Json& table) {
  return ReadRows(table, ReadNumbers);
}

EquipAdvanceCfg ReadEquipAdvanceCfg(const Json& table) {
  return {
      .clg = ReadByProfAndSex(table["EquipAdvanceClg"], "EquipAdvanceClg"),
      .sheng = ReadByProfAndSex(table["EquipAdvanceShengClg"], "EquipAdvanceShengClg"),
  };
}

EquipCompositeCfg ReadEquipCompositeNew(const Json& table) {
  EquipCompositeCfg config;
  for (const Json& prof : table.Items()) {
    // titles and by_prof grow together, one element per profession, so the same index fits both.
    config.titles.push_back(ScriptTitle(prof["title"].AsString()));
    // Only the first element of the profession's items is read. The reference points into by_prof
    // and is used up before the next round appends, since growing the vector could move the lists.
    SuitList& suits =
        config.by_prof.emplace_back(ReadSuitList(prof["items"].At(0)["items"], "EquipCompositeNew"));
    for (ComposeSuit& suit : suits) suit.title = ScriptTitle(suit.title);
  }
  return config;
}

SuitList ReadMaterialsCompositeCfg(const Json& table) {
  return ReadSuitList(table, "MaterialsCompositeCfg");
}

SuitList ReadDiamondCompoundCfg(const Json& table) {
  return ReadSuitList(table, "DiamondCompoundCfg");
}

ReincarnationEquipConfig ReadReincarnationEquipConfig(const Json& table) {
  ReincarnationEquipConfig config{
      .EquipMinCircle = table["EquipMinCircle"].AsInt(),
      .Composite = ReadReincarnSuits(table["Composite"]),
      .Advanced = ReadReincarnSuits(table["Advanced"]),
  };
  // The ids are the member names, so each is turned from text into a number. An id whose flag is
  // off is left out, so being in the set is the whole answer.
  for (const auto& [id, banned] : table["NoCanComposeID"].Members()) {
    if (TableFlag(banned)) config.NoCanComposeID.insert(Json(id).AsInt());
  }
  // The compose page lists both as one list, so the numbers run on from one into the other.
  CheckNumbering(config.Composite, "ReincarnationEquipConfig.Composite");
  // With 3 suits in Composite, the first suit of Advanced must carry number 4.
  CheckNumbering(config.Advanced, "ReincarnationEquipConfig.Advanced",
                 static_cast<int>(config.Composite.size()) + 1);
  for (const auto& [suits, kind] : {std::pair{&config.Composite, ReincarnationEquipOperatorType::Composite},
                                    std::pair{&config.Advanced, ReincarnationEquipOperatorType::Advanced}}) {
    // The two lists are read by the same function, so a suit placed in the wrong one shows only by
    // its operatorType.
    for (const ReincarnSuit& suit : *suits) {
      if (suit.operatorType != kind)
        ErrorLog("ReincarnationEquipConfig suit", suit.suitIndex, "has operatorType", suit.operatorType);
    }
  }
  return config;
}

AppraisalEquipCfg ReadAppraisalEquipCfg(const Json& table) {
  AppraisalEquipCfg config;
  config.EquipTypeCfg = ReadRows(table["EquipTypeCfg"], [](const Json& row) {
    return AppraisalEquipCfg::TypeRow{row["ItemType"].AsInt(), row["EquipNeedLevel"].AsInt(),
                                      row["RoleNeedLevel"].AsInt()};
  });
  // AppraisalItemCfg and item_yb_allowed come from the same rows in the same order, so one index
  // serves both. A row that does not say isCanUseYBReplace counts as allowed.
  config.AppraisalItemCfg =
      ReadRows(table["AppraisalItemCfg"], [](const Json& row) { return ReadItemEntries(row["consume"]); });
  for (const Json& row : table["AppraisalItemCfg"].Items())
    config.item_yb_allowed.push_back(TableFlag(row["isCanUseYBReplace"], true));
  // Two levels deep: the outer index is the line, the inner one the attribute within it, each with
  // its type and its list of final values.
  config.AppraisalAttrCfg = ReadRows(table["AppraisalAttrCfg"], [](const Json& line) {
    return ReadRows(line["AttrCfg"], [](const Json& row) {
      return AppraisalEquipCfg::LineAttr{row["type"].AsInt(), ReadNumbers(row["finalAttr"])};
    });
  });
  config.AppraisalShiftConsumeCfg = ReadItemEntries(table["AppraisalShiftConsumeCfg"]["consume"]);
  // The two indices fall back to 1 and 2 when the table does not give them.
  config.elementaryApprIndex = table["AppraisalItemType"]["elementaryApprIndex"].AsInt(1);
  config.seniorApprIndex = table["AppraisalItemType"]["seniorApprIndex"].AsInt(2);
  // Collects the materials of every member that is an object with a consume array, whatever its
  // name. AppraisalShiftConsumeCfg is therefore found here too when it has that form, besides
  // being read by name above.
  for (const auto& [name, member] : table.Members()) {
    if (member.IsObject() && member["consume"].IsArray())
      config.member_consumes.push_back(ReadItemEntries(member["consume"]));
  }
  return config;
}

// A table given here fills its slot, so its getter returns it and never turns to the
// configuration. Slots left empty are loaded on demand, which lets a caller supply just some of
// the tables.
EquipTables::EquipTables(EquipTableSet given)
    : strong_(std::move(given.strong)),
      inlay_(std::move(given.inlay)),
      advance_(std::move(given.advance)),
      composite_(std::move(given.composite)),
      materials_(std::move(given.materials)),
      diamond_(std::move(given.diamond)),
      reincarnation_(std::move(given.reincarnation)),
      appraisal_(std::move(given.appraisal)),
      god_composite_(std::move(given.god_composite)) {}

const EquipPosStrongConfig& EquipTables::Strong() const {
  return LoadOnce(strong_, STRONG_PATH, "EquipPosStrongConfig", ReadEquipPosStrongConfig);
}

const EquipInlayCfg& EquipTables::Inlay() const {
  return LoadOnce(inlay_, INLAY_PATH, "EquipInlayCfg", ReadEquipInlayCfg);
}

const EquipAdvanceCfg& EquipTables::Advance() const {
  // Both tables live in one module, which is the record read here.
  if (!advance_) advance_.emplace(ReadEquipAdvanceCfg(ServerTable(ADVANCE_PATH)));
  return *advance_;
}

const EquipCompositeCfg& EquipTables::Composite() const {
  return LoadOnce(composite_, COMPOSITE_PATH, "EquipCompositeNew", ReadEquipCompositeNew);
}

const SuitList& EquipTables::Materials() const {
  return LoadOnce(materials_, MATERIALS_PATH, "MaterialsCompositeCfg", ReadMaterialsCompositeCfg);
}

const SuitList& EquipTables::Diamond() const {
  return LoadOnce(diamond_, DIAMOND_PATH, "DiamondCompoundCfg", ReadDiamondCompoundCfg);
}

const ReincarnationEquipConfig& EquipTables::Reincarnation() const {
  return LoadOnce(reincarnation_, REINCARNATION_PATH, "ReincarnationEquipConfig",
                  ReadReincarnationEquipConfig);
}

const SuitList& EquipTables::GodComposite() const {
  // These suits come through GodEquipConfig instead of ServerTable. The result is kept in the
  // slot, so GodEquipConfig is loaded here at most once per EquipTables.
  if (!god_composite_) god_composite_.emplace(GodEquipConfig::Load().CompositeSuits());
  return *god_composite_;
}

const AppraisalEquipCfg& EquipTables::Appraisal() const {
  return LoadOnce(appraisal_, APPRAISAL_PATH, "AppraisalEquipCfg", ReadAppraisalEquipCfg);
}

}  // namespace ostrel
