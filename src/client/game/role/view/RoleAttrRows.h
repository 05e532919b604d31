#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

class RoleData;

// How an attribute row of the role window shows its values.
enum class RoleAttrLook {
  Bar,        // value / maximum, over a filling bar
  Range,      // minimum - maximum
  Percent,    // the value in hundredths, with two decimals and a percent sign
  Plain,      // the value
  Red,        // the value, both labels drawn in red
  Countdown,  // a Unix time, as the hours, minutes and seconds left until it
};

// One row: its first attribute names it; a pair is value and maximum, or minimum and maximum.
struct RoleAttrRow {
  int attr = 0;
  std::optional<int> second;
  RoleAttrLook look = RoleAttrLook::Plain;

  // A pair of hit points, magic points or inner power has a bar; any other pair is a range.
  static RoleAttrRow Pair(int first, int second);
  // The look that the slot calls for: a countdown, a percentage, red or plain.
  static RoleAttrRow Single(int slot);

  bool Shows(int slot) const { return slot == attr || (second && slot == *second); }
};

// The eight pairs of points, attack and defence that both intro pages lead their main list with.
const std::vector<RoleAttrRow>& AttrPairRows();
// The intro page's main list and its secondary list, in their order.
const std::vector<RoleAttrRow>& MainAttrRows();
const std::vector<RoleAttrRow>& SecondaryAttrRows();
bool AnyRowShows(const std::vector<RoleAttrRow>& rows, int slot);

// The row's name, from the attribute names of the role texts.
std::string AttrRowName(const RoleAttrRow& row);
// The row's value text from the main role's live record.
std::string AttrRowValue(const RoleAttrRow& row, const RoleData& data);
// The seconds left of a countdown row on the server clock, 0 when its time has passed or is not set.
double AttrRowRemaining(const RoleAttrRow& row, const RoleData& data);
// How full the row's bar is, 0 to 1; 0 for a row without a bar or a maximum of 0 or less.
double AttrRowFill(const RoleAttrRow& row, const RoleData& data);

}  // namespace ostrel
