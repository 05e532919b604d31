/*
 * Does arithmetic on attributes in two shapes: lists of typed entries and the fixed Attribute
 * record. Merging and comparing lists goes through a map keyed by type and ends in the order of
 * SortAttr, while the record functions mostly loop over FIELDS, so a value takes part through its
 * row there. Scoring is a chain: packed wash fields become a list, the list's hit-point share is
 * added as an amount, and the profession's valuations weigh the entries. Nothing is cached here;
 * the profession and hit points are read from RolePort at each call, so the same list can score
 * differently later.
 */
#include "client/game/common/AttributeMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"
#include "client/game/common/GameEnum.h"
#include "client/ports/RolePort.h"
#include "engine/base/TableFlag.h"
#include "engine/base/Text.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel::CommonDataManager {
namespace {

constexpr double TEN_THOUSANDTHS = 10000;

// The combat power of one point.
constexpr double HP_WEIGHT = 0.1;
constexpr double DEFENCE_WEIGHT = 1.122;
constexpr double ATTACK_WEIGHT = 1.795;
constexpr double EXTRA_DAMAGE_WEIGHT = 1.36;
constexpr double TOUGHNESS_WEIGHT = 5.714;  // At a critical strike value of 10000.

// A profession is its base profession plus this much per stage.
constexpr int PROF_STAGE_STEP = 10;

// Rows with fewer than four spellings are padded with empty ones, which lookups have to skip. The
// speed has none at all: it is added and multiplied with the rest, but never read from a row or
// matched by name.
struct Field {
  double Attribute::*member;
  std::array<std::string_view, 4> spellings;  // In tables, by precedence.
};

constexpr Field FIELDS[] = {
    {&Attribute::max_hp, {"max_hp", "maxhp", "hp", "qixue"}},
    {&Attribute::gong_ji, {"gong_ji", "attack", "gongji"}},
    {&Attribute::fang_yu, {"fang_yu", "fangyu"}},
    {&Attribute::ming_zhong, {"ming_zhong", "mingzhong"}},
    {&Attribute::shan_bi, {"shan_bi", "shanbi"}},
    {&Attribute::bao_ji, {"bao_ji", "baoji"}},
    {&Attribute::jian_ren, {"jian_ren", "jianren", "baoji_shanghai"}},
    {&Attribute::fujia_shanghai, {"fujia_shanghai", "fujiashanghai"}},
    {&Attribute::dikang_shanghai, {"dikang_shanghai", "dikangshanghai"}},
    {&Attribute::move_speed, {}},
};

// By base profession, from 1. A value without a rate here is never scaled.
constexpr Attribute EVEN_RATES = [] {
  Attribute rates;
  rates.max_hp = rates.gong_ji = rates.fang_yu = 1;
  return rates;
}();
constexpr std::array PROF_ATTR_RATE{EVEN_RATES, EVEN_RATES, EVEN_RATES, EVEN_RATES};

struct AttackSlots {
  int prof;
  int min;
  int max;
};

constexpr AttackSlots ATTACK_SLOTS[] = {
    {GameEnum::ROLE_PROF_1, OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN, OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX},
    {GameEnum::ROLE_PROF_2, OBJ_ATTR::CREATURE_MAGIC_ATTACK_MIN, OBJ_ATTR::CREATURE_MAGIC_ATTACK_MAX},
    {GameEnum::ROLE_PROF_3, OBJ_ATTR::CREATURE_WIZARD_ATTACK_MIN, OBJ_ATTR::CREATURE_WIZARD_ATTACK_MAX},
};

// 0 stands for a profession that does not read as an integer.
int RoleProf() {
  return ToInt(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)).value_or(0);
}

Json ServerRow(std::string_view table, int key) {
  return ConfigManager::Instance->GetServerConfig(table)[std::to_string(key)];
}

using ValueByType = std::map<int, double>;

// A later entry overwrites an earlier one of its type: {5, 10} and then {5, 3} leave 3.
ValueByType LastOfEachType(const AttrList& list) {
  ValueByType values;
  for (const AttrEntry& entry : list) values[entry.type] = entry.value;
  return values;
}

AttrList ToSortedList(const ValueByType& values) {
  AttrList list;
  for (const auto& [type, value] : values) list.push_back({type, value});
  std::ranges::sort(list, SortAttr);
  return list;
}

bool IsBaseType(int type) {
  return type >= GAME_ATTRIBUTE_TYPE::PHYSICAL_ATTACK_MIN_ADD &&
         type <= GAME_ATTRIBUTE_TYPE::MAGIC_DEFENCE_MAX_ADD && !IsFloatAttr(type);
}

}  // namespace

bool SortAttr(const AttrEntry& a, const AttrEntry& b) {
  return IsBaseType(a.type) != IsBaseType(b.type) ? IsBaseType(a.type) : a.type < b.type;
}

AttrList AddAttr(const AttrList& first, const AttrList& second) {
  ValueByType sums = LastOfEachType(first);
  // A type that `first` lacks starts from 0, and duplicates in `second` all count: 10 plus entries
  // of 3 and 4 gives 17.
  for (const AttrEntry& entry : second) sums[entry.type] += entry.value;
  return ToSortedList(sums);
}

AttrList LerpAttributeAttr(const AttrList& from, const AttrList& to) {
  ValueByType gains = LastOfEachType(to);
  for (const AttrEntry& entry : from) {
    // Only types that `to` has are looked at, so one found in `from` alone adds no negative entry.
    // From {5: 10} to {5: 15, 6: 4} the gains are 5 and 4.
    if (const auto gain = gains.find(entry.type); gain != gains.end()) gain->second -= entry.value;
  }
  // An unchanged value goes too, not just a loss.
  std::erase_if(gains, [](const auto& gain) { return gain.second <= 0; });
  return ToSortedList(gains);
}

AttrList MulAtt(AttrList list, double factor) {
  for (AttrEntry& entry : list) entry.value *= factor;
  return list;
}

AttrList ExceptLocalJobAttr(AttrList list) {
  // An unknown profession is treated as the first, so that a row can still be looked up.
  const int prof = RoleProf() != 0 ? RoleProf() : GameEnum::ROLE_PROF_1;
  for (const int hidden : ReadNumbers(ServerRow("vocation/ACTOR_EXCEPT_ATTR", prof))) {
    std::erase_if(list, [hidden](const AttrEntry& entry) { return entry.type == hidden; });
  }
  return list;
}

Attribute AddAttributeAttr(Attribute a, const Attribute& b) {
  for (const Field& field : FIELDS) a.*field.member += b.*field.member;
  return a;
}

Attribute MulAttribute(Attribute attribute, double factor) {
  for (const Field& field : FIELDS) attribute.*field.member *= factor;
  return attribute;
}

Attribute GetAttributteByClass(const Json& info) {
  Attribute attribute;
  for (const auto& [member, spellings] : FIELDS) {
    // The first spelling that holds a number wins: a row with both "attack" and "gongji" gives
    // "attack". A field for which no spelling does keeps its default.
    const auto name = std::ranges::find_if(
        spellings, [&](std::string_view spelling) { return !spelling.empty() && info[spelling].ToNumber(); });
    if (name != spellings.end()) attribute.*member = info[*name].AsDouble();
  }
  return attribute;
}

double GetProfAttrValue(double value, std::string_view name) {
  // Profession 12 has base 2 and takes the second rate. A base of 0 has no rate, and its value
  // comes back unrounded.
  const int base_prof = RoleProf() % PROF_STAGE_STEP;
  // An empty name has to leave here, because it would match the padding in FIELDS.
  if (base_prof < 1 || std::cmp_greater(base_prof, PROF_ATTR_RATE.size()) || name.empty()) return value;
  for (const auto& [member, spellings] : FIELDS) {
    const double rate = PROF_ATTR_RATE[base_prof - 1].*member;
    // Only a rated value is rounded: 105.7 becomes 105 for "gongji" but stays 105.7 for "baoji".
    if (rate != 0 && std::ranges::count(spellings, name) > 0) return std::floor(value * rate);
  }
  return value;
}

// Toughness counts only in proportion to the critical strike value. With 1000 hit points, 100
// defence, 100 attack, toughness 10 and critical strike 5000 the sum is 100 + 112.2 + 179.5 +
// 28.57, which gives 420.
double GetCapability(const Attribute& attribute) {
  return std::floor(attribute.max_hp * HP_WEIGHT + attribute.fang_yu * DEFENCE_WEIGHT +
                    attribute.gong_ji * ATTACK_WEIGHT + attribute.fujia_shanghai * EXTRA_DAMAGE_WEIGHT +
                    attribute.jian_ren * TOUGHNESS_WEIGHT * attribute.bao_ji / TEN_THOUSANDTHS);
}

std::vector<Valuation> GetEquipValuaion() {
  // The row is chosen by the whole profession value, not by the base profession.
  const Json rows = ServerRow("item/EquipValuation", RoleProf());
  if (rows.IsNull()) ErrorLog("EquipValuation has no rows for profession", RoleProf());
  return ReadRows(rows, [](const Json& row) {
    return Valuation{row["attrId"].AsInt(), row["unitVal"].AsDouble()};
  });
}

AttrList GetSpecialAttr(const AttrList& list) {
  using namespace GAME_ATTRIBUTE_TYPE;
  ValueByType values = LastOfEachType(list);
  // The share applies to the role's present maximum plus the list's own flat bonus; a type missing
  // from the list reads as 0. With 10000 hit points, a bonus of 500 and a share of 0.1 the entry
  // is 1050.
  const double max_hp = RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_MAX_HP) + values[MAX_HP_ADD];
  return {AttrEntry{MAX_HP_ADD, max_hp * values[MAX_HP_POWER]}};
}

double GetAttrSetScore(const AttrList& list) {
  const std::vector<Valuation> valuations = GetEquipValuaion();
  double score = 0;
  // The converted amount merges with the flat bonus of the same type, so 500 and 1050 are weighed
  // as 1550. A type without a valuation adds nothing.
  for (const AttrEntry& entry : AddAttr(list, GetSpecialAttr(list))) {
    for (const Valuation& valuation : valuations) {
      if (valuation.attrId == entry.type) score += entry.value * valuation.unitVal;
    }
  }
  return score;
}

AttrList GetOneEquipWashAttr(const ItemRecord& equip) {
  AttrList list;
  // The fifth packed field is not washed.
  for (const int32_t packed : {equip.smith_1, equip.smith_2, equip.smith_3, equip.smith_4}) {
    const std::optional<WashAttr> wash = WashAttr::Unpack(packed);
    // A field that does not unpack adds no entry, so the list can be shorter than four or empty.
    if (!wash) continue;
    const double value = wash->value;
    const bool is_fraction = TableFlag(ServerRow("item/AppraisalAttrTable", wash->type)["is_need_change"]);
    // Flagged types are packed in ten-thousandths: 250 becomes 0.025, while an unflagged 250 stays
    // as it is.
    list.push_back({wash->type, is_fraction ? value / TEN_THOUSANDTHS : value});
  }
  return list;
}

double GetOneEquipWashAttrScore(const ItemRecord& equip) {
  return GetAttrSetScore(GetOneEquipWashAttr(equip));
}

int IsWashEquip(const ItemRecord& equip) {
  return static_cast<int>(GetOneEquipWashAttr(equip).size());
}

std::optional<int> GetJobShowAttrType() {
  const auto* own = std::ranges::find(ATTACK_SLOTS, RoleProf(), &AttackSlots::prof);
  return own != std::end(ATTACK_SLOTS) ? std::optional(own->max) : std::nullopt;
}

std::vector<int> LimitShowAttrType(int prof) {
  std::vector<int> slots;
  // Without this check an unknown profession would differ from every row and get all the slots.
  if (std::ranges::count(ATTACK_SLOTS, prof, &AttackSlots::prof) == 0) return slots;
  for (const AttackSlots& other : ATTACK_SLOTS) {
    if (other.prof != prof) slots.insert(slots.end(), {other.min, other.max});
  }
  return slots;
}

}  // namespace ostrel::CommonDataManager
