/*
 * Loads the icon bar's rows from the configuration and does the arithmetic that places the icons
 * and decides whether a click is refused. Loading checks rows one at a time, so a bad one costs
 * only itself. The rules keep no state: the icon bar counts its visible icons, asks FitGrid for a
 * scale and row lengths, then passes those lengths to GridOffset for each icon.
 */
#include "client/game/mainui/MainuiIconTable.h"

#include <algorithm>
#include <cmath>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

std::optional<MainuiIconRow> ReadRow(const Json& row) {
  MainuiIconRow icon{.area = row["area"].AsString(),
                     .res = row["res"].AsString(),
                     .view_name = row["view_name"].AsString(),
                     .remind_group = row["remind_group"].AsString(),
                     .remind_group2 = row["remind_group2"].AsString()};
  // An empty value keeps the default, Always; an unknown word rejects the whole row.
  const std::string shows = row["shows"].AsString();
  if (shows == "feature") {
    icon.shows = MainuiIconRow::Shows::Feature;
  } else if (shows == "never") {
    icon.shows = MainuiIconRow::Shows::Never;
  } else if (!shows.empty()) {
    return std::nullopt;
  }
  const bool known_area =
      icon.area == "top1" || icon.area == "top2" || icon.area == "top3" || icon.area == "top4";
  if (!known_area || icon.res.empty() || icon.view_name.empty()) return std::nullopt;
  return icon;
}

}  // namespace

// Without a usable config the icon list is empty, but the boss row is still there. The icon bar
// keeps pointers to these rows, so the list must not change once icons are made from it.
MainuiIconTable MainuiIconTable::Load() {
  MainuiIconTable table;
  if (ConfigManager::Instance == nullptr) return table;
  const Json config = ConfigManager::Instance->GetConfig("config/mainui_icons");
  if (!config.IsObject()) {
    ErrorLog("[MainuiIconTable] config/mainui_icons is missing or malformed");
    return table;
  }
  size_t index = 0;
  for (const Json& row : config["icons"].Items()) {
    if (std::optional<MainuiIconRow> icon = ReadRow(row)) {
      table.icons.push_back(std::move(*icon));
    } else {
      ErrorLog("[MainuiIconTable] bad icon row " + std::to_string(index));
    }
    // Bad rows count too, so the logged index is the row's zero-based place in the config.
    ++index;
  }
  return table;
}

namespace MainuiIconRules {

Vec2 BottomIcon(int n) {
  return {BOTTOM_STEP * n + BOTTOM_FIRST, BOTTOM_HEIGHT / 2};
}

double BottomWidth(int shown) {
  return BOTTOM_STEP * shown;
}

Vec2 SwitchButton(int shown) {
  // With no icons there is no last one to measure from; three icons give x = 167 + 90 = 257.
  if (shown == 0) return {SWITCH_GAP, 0};
  const Vec2 last = BottomIcon(shown - 1);
  return {last.x + SWITCH_GAP, last.y};
}

int GridPerRow(bool boss_shown, double room) {
  const int fits = static_cast<int>(std::floor(room / GRID_STEP_X));
  // The lower bound of 1 also keeps GridOffset from dividing by zero when the room is tiny or
  // negative.
  return std::clamp(fits, 1, boss_shown ? GRID_ROW_WITH_BOSS : GRID_ROW);
}

GridFit FitGrid(int shown, bool boss_shown, double first_room, double later_room) {
  constexpr double SCALES[] = {1, 0.9, 0.8, 0.7};
  GridFit fit;
  for (const double scale : SCALES) {
    // Dividing the room by the scale counts shrunken steps. With 11 icons, no boss and rooms of
    // 300 and 500, scale 1 holds 4 + 6, and 0.9 holds 5 + 6 and is taken.
    const int first = GridPerRow(boss_shown, first_room / scale);
    fit = {.scale = scale,
           .first_row = first,
           .later_rows = std::max(first, GridPerRow(boss_shown, later_room / scale))};
    if (fit.first_row + fit.later_rows >= shown) break;
  }
  return fit;
}

Vec2 GridOffset(int n, int first_row, int later_rows) {
  if (n < first_row) return {n * GRID_STEP_X + GRID_HALF, GRID_HALF};
  const int later = n - first_row;
  // With rows of 4 and 6, icon 5 is second in the second row: (99, 110).
  return {(later % later_rows) * GRID_STEP_X + GRID_HALF, (later / later_rows + 1) * GRID_STEP_Y + GRID_HALF};
}

Vec2 GridOffset(int n, int per_row) {
  return GridOffset(n, per_row, per_row);
}

double RightRowX(int n) {
  return RIGHT_STEP * n + RIGHT_STEP / 2;
}

double RightRowWidth(int count) {
  return RIGHT_STEP * count;
}

std::optional<std::string> ClickRefusal(const std::vector<FunOpenRow>& rows, int level, int circle,
                                        int open_day) {
  for (const FunOpenRow& row : rows) {
    // A value this large stands for a circle, so the level is not compared at all. The first unmet
    // condition in row order gives the message.
    if (row.trigger_click_level >= FunOpenRow::LEVELS_PER_CIRCLE) {
      if (circle < row.ClickCircle())
        return Language::Format("Common", "FunOpenRoleCircleLimit", row.ClickCircle());
    } else if (level < row.trigger_click_level) {
      return Language::Format("Mainui", "IconClickTips", row.trigger_click_level);
    }
    if (row.open_day_click && open_day < *row.open_day_click) {
      return Language::Format("Common", "FunOpenDayLimit", *row.open_day_click);
    }
  }
  return std::nullopt;
}

}  // namespace MainuiIconRules
}  // namespace ostrel
