#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "engine/base/Json.h"

namespace ostrel {
struct ItemRecord;
}

// Sums, differences and scores of attributes. The display side is in AttributeDisplay.h and CommonTexts.h.
namespace ostrel::CommonDataManager {

// Lists of bonuses.

using AttrList = std::vector<AttrEntry>;

// The order of merged lists: the attack and defence amounts first, and by type within each group.
bool SortAttr(const AttrEntry& a, const AttrEntry& b);

// Adds every entry of `second` to `first`, in which the last entry of a type counts. Sorted.
AttrList AddAttr(const AttrList& first, const AttrList& second);

// What `to`, in which the last entry of a type counts, gains over `from`; losses are left out. Sorted.
AttrList LerpAttributeAttr(const AttrList& from, const AttrList& to);

AttrList MulAtt(AttrList list, double factor);

// Without the types that the main role's profession does not show.
AttrList ExceptLocalJobAttr(AttrList list);

// Records of the ten combat values.

Attribute AddAttributeAttr(Attribute a, const Attribute& b);
Attribute MulAttribute(Attribute attribute, double factor);

// Reads a table's row, whichever way that table spells the columns.
Attribute GetAttributteByClass(const Json& info);

// An attack, defence or hit-point value at the rate of the main role's profession, rounded down.
double GetProfAttrValue(double value, std::string_view name);

// The combat power of a record by fixed weights, rounded down.
double GetCapability(const Attribute& attribute);

// Scores, which depend on the main role's profession and hit points. Callers round them where they show them.

struct Valuation {
  int attrId = 0;
  double unitVal = 0;  // The score of one unit.
};

std::vector<Valuation> GetEquipValuaion();

// The one entry that turns the list's share of the hit points into an amount.
AttrList GetSpecialAttr(const AttrList& list);

double GetAttrSetScore(const AttrList& list);

// The attributes washed onto a piece of equipment.
AttrList GetOneEquipWashAttr(const ItemRecord& equip);
double GetOneEquipWashAttrScore(const ItemRecord& equip);
int IsWashEquip(const ItemRecord& equip);  // How many there are.

// The OBJ_ATTR slot of the main role's upper attack bound; nothing for an unknown profession.
std::optional<int> GetJobShowAttrType();

// The attack slots that a profession does not show: those of the two others.
std::vector<int> LimitShowAttrType(int prof);

}  // namespace ostrel::CommonDataManager
