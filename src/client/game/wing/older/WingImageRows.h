#pragma once

// The rows of the wing image tab: every special wing image and every regular look that the big grades
// reach, each unlocked or locked and in use or not, in the order the tab lists them; the row the tab selects
// first; and whether the use button has anything to send for a choice.

#include <string>
#include <vector>

#include "client/game/wing/older/WingEvolData.h"

namespace ostrel {

struct WingImageRow {
  bool is_special = false;
  std::string wing_name;
  bool is_jinghua = false;  // The look in use.
  bool is_active = false;   // Unlocked.
  int grade = 0;            // A special image's id + 1, or the look's first level.
  int big_grade = 0;
  int res_id = 0;
  int img_id = 0;  // Of a special image.
  std::string dec;
};

namespace WingImageRows {

// Nothing while the current level has no row.
std::vector<WingImageRow> Build(const WingEvolData& data);
// Unlocked rows first, special images first among them and last among the locked; then lower big grades.
void SortList(std::vector<WingImageRow>& rows);
// From 1: the special image in use, else the regular look that holds the chosen level; 1 when none.
int GetTargetSelectIndex(const std::vector<WingImageRow>& rows, const WingEvolData& data);
// A special choice (an image id) or a regular one (a level, standing for its look) differs from the look in
// use.
bool ShouldUse(const WingEvolData& data, int choice, bool is_special);

}  // namespace WingImageRows
}  // namespace ostrel
