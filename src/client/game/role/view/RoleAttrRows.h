#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

class RoleData;

// How an attribute row of the role window shows its values.
enum class RoleAttrLook {
  Bar,      // value / maximum, over a filling bar
  Range,    // minimum - maximum
  Percent,  // the value in hundredths, with two decimals and a percent sign
  Plain,    // the value
  Red,      // the value, drawn in red
};

// One row: its first attribute names it; a pair is value and maximum, or minimum and maximum.
struct RoleAttrRow {
  int attr = 0;
  std::optional<int> second;
  RoleAttrLook look = RoleAttrLook::Plain;

  bool Shows(int slot) const { return slot == attr || (second && slot == *second); }
};

// The intro page's main list and its secondary list, in their order.
const std::vector<RoleAttrRow>& MainAttrRows();
const std::vector<RoleAttrRow>& SecondaryAttrRows();
bool AnyRowShows(const std::vector<RoleAttrRow>& rows, int slot);

// The row's name, from the attribute names of the role texts.
std::string AttrRowName(const RoleAttrRow& row);
// The row's value text from the main role's live record.
std::string AttrRowValue(const RoleAttrRow& row, const RoleData& data);
// How full the row's bar is, 0 to 1; 0 for a row without a bar or a maximum of 0 or less.
double AttrRowFill(const RoleAttrRow& row, const RoleData& data);

}  // namespace ostrel
