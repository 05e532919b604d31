#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Typed copies of the spreadsheet exports that features read. Each function asks the ConfigManager; a
// reader that needs a sheet often keeps the answer.
namespace ostrel {

enum class FunOpenUiType { Modular = 1, Tab = 2 };  // A window with its icon, or one tab.
enum class FunOpenTabType { Vis = 1, Enable = 2 };  // A locked tab is hidden, or shown and blocked.

// When a window, or one of its tabs, appears and when it can be used.
struct FunOpenRow {
  // A click level of this much or more counts reincarnation circles instead of levels.
  static constexpr int LEVELS_PER_CIRCLE = 1000;

  // The circle from which the function can be clicked; 0 when the role's level decides.
  int ClickCircle() const { return trigger_click_level / LEVELS_PER_CIRCLE; }

  std::string name;
  std::string view_name;
  FunOpenUiType ui_type = FunOpenUiType::Modular;
  std::string index;  // The name of the tab.
  std::optional<FunOpenTabType> tab_param;
  int trigger_type = 0;
  int trigger_param = 0;  // The role level from which it is shown.
  int open_day = 0;       // The server's open day from which it is open; 0 for any.
  int trigger_click_level = 0;
  std::optional<int> open_day_click;
};

std::map<std::string, FunOpenRow> LoadFunOpenList();  // By function name.

// A tab of the help window.
struct HelperType {
  int type = 0;
  std::string type_name;
};

// A way to progress. Its button opens `open_view` ("Window" or "Window#tab") or else teleports to `fly_id`.
struct HelperRow {
  int type = 0;
  std::string title;
  std::string btn_name;
  int star = 0;
  std::string open_view;
  std::optional<int> fly_id;
};

std::vector<HelperType> LoadHelperTypes();
std::vector<HelperRow> LoadHelperList();

struct RandomNameParts {
  std::vector<std::string> common_first, male_first, female_first;
  std::vector<std::string> common_middle;
  std::vector<std::string> common_last, male_last, female_last;
};

RandomNameParts LoadRandomNameParts();

// A timed announcement.
struct ShowNewsRow {
  int show_id = 0;
  int open_day = 0;  // The first of the server's open days on which it is made; 0 for a weekly one.
  int close_day = 0;
  int week_day = 0;                // Of a weekly one; 0 is Sunday.
  std::vector<std::string> times;  // "8:00" to "24:00".
  std::string content;
};

std::vector<ShowNewsRow> LoadShowNews();  // By id.

// The update notice in font-tag markup.
std::string LoadUpdateNotice();

// A distribution channel's name for the game and its contact lines.
struct AgentAdaptRow {
  std::string spid;
  std::string game_name;
  std::string spec_id;  // The platform servers, separated by "#", that get the two special lines.
  std::string spec_contect, spec_contect_2;
  std::string contect, contect_2;
};

std::vector<AgentAdaptRow> LoadAgentAdapt();

}  // namespace ostrel
