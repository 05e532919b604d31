#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/config/Exports.h"
#include "engine/Geometry.h"

namespace ostrel {

// One function icon of the main screen's icon bar.
struct MainuiIconRow {
  enum class Shows { Always, Feature, Never };

  std::string area;  // "top1" bottom row, "top2" top-right grid, "top3" right-hand row, "top4" month card.
  std::string res;   // Names the image, and is the key by which features find the icon.
  std::string view_name;
  std::string remind_group;   // Shown as a red dot.
  std::string remind_group2;  // Shown as a glow.
  Shows shows = Shows::Always;
};

// The function icon table, config/mainui_icons.json. A malformed row is logged and left out.
struct MainuiIconTable {
  static MainuiIconTable Load();

  std::vector<MainuiIconRow> icons;
  MainuiIconRow boss{.area = "other", .res = "", .view_name = "Boss", .remind_group = "BossView"};
};

// The layout and click rules of the icon bar, in design points.
namespace MainuiIconRules {

inline constexpr double BOTTOM_STEP = 71;
inline constexpr double BOTTOM_FIRST = 25;
inline constexpr double BOTTOM_HEIGHT = 120;
inline constexpr double SWITCH_GAP = 90;
inline constexpr double GRID_STEP_X = 66;
inline constexpr double GRID_STEP_Y = 77;
inline constexpr double GRID_HALF = 33;
inline constexpr int GRID_ROW_WITH_BOSS = 7;
inline constexpr int GRID_ROW = 6;
inline constexpr double BOSS_SHIFT = 100;
inline constexpr double RIGHT_STEP = 70;  // An icon is 64 wide.

// The centre of the n-th shown bottom-row icon, from the row's bottom-left corner.
Vec2 BottomIcon(int n);
// The bottom row's width for that many shown icons, and the layout-switch button after them.
double BottomWidth(int shown);
Vec2 SwitchButton(int shown);
// How many icons a grid row holds: 7 while the boss icon shows, else 6, but no more than the `room` between
// the grid's right edge and the month card's spot takes, so that the row never reaches the month card.
int GridPerRow(bool boss_shown, double room);
// How a grid of `shown` icons is laid out, its first row in `first_room` and the later ones in `later_room`.
struct GridFit {
  double scale = 1;  // Of the icons and of their steps along a row.
  int first_row = 1;
  int later_rows = 1;
};
// The largest of a few scales (1 where the icons fit at full size) that keeps `shown` icons in two rows, with
// the rows that scale gives: a narrow screen's grid would otherwise take a third row down into the middle of
// the screen. The smallest scale when none does.
GridFit FitGrid(int shown, bool boss_shown, double first_room, double later_room);
// The n-th shown grid icon's centre, as (left of the right edge, below the top edge): the first row holds
// `first_row` icons and every later one `later_rows`.
Vec2 GridOffset(int n, int first_row, int later_rows);
Vec2 GridOffset(int n, int per_row);
// The centre of the n-th shown icon of the right-hand row, from its left edge, and the row's width for that
// many icons: it ends at the screen's right edge.
double RightRowX(int n);
double RightRowWidth(int count);

// Why a click on an icon is refused, or none: a reincarnation, a level or an open-server day that one of
// `rows` asks for and the role has not reached. Every row given counts; the caller picks them: the icon bar
// gives the window's rows of the function-open table less those of its known tabs, which speak for their
// own tabs.
std::optional<std::string> ClickRefusal(const std::vector<FunOpenRow>& rows, int level, int circle,
                                        int open_day);

}  // namespace MainuiIconRules
}  // namespace ostrel
