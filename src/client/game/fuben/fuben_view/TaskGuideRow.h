#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/game/common/Colors.h"
#include "client/gameui/popups/UiInstanceMgr.h"

// The record that one guide-slot render of the tracker draws: lines of rich text (some of them countdowns),
// item cells with a description, and buttons. Every part may be absent; absent fields take the defaults
// written beside them.
namespace ostrel {

class XButton;

struct GuideRowText {
  int line = 1;         // 1 (bottom) to 7.
  std::string content;  // Rich text; with a timer, a format with one placeholder for the time left.
  // Seconds from now, or an absolute server time when above 1000000.
  std::optional<double> timer = {};
  std::function<void()> complete_func = {};  // Called when the countdown ends.
  std::optional<double> x = {}, y = {}, w = {}, h = {};
  double font_size = 20;
  Color3B color = COLOR3B::WHITE;
};

struct GuideRowItem {
  int type = 0;  // An award type; its virtual item, when it has one, is shown whatever `id` says.
  int id = 0;
  int64_t count = 0;
  int bind = 0;
  std::optional<std::string> item_desc_format = {};  // One placeholder for the description.
  double offset_x = 0;
  double front_size = 20;  // The description's font size.
};

struct GuideRowBtn {
  std::string path = {};         // The common image "btn_123" when empty.
  std::optional<double> x = {};  // Half the render's width when absent.
  double y = 20;
  std::string title = {};
  double font_size = 20;
  double scale = 1;
  std::function<void(XButton& button)> event = {};
  std::optional<RectEffectOptions> effect = {};  // The pulsing frame around the button.
};

// A line that names an item, for the activity renders that list items in their text.
struct GuideRowItemText {
  int line = 1;
  int id = 0;
  int64_t count = 0;
  std::optional<double> x = {}, y = {}, w = {}, h = {};
  double font_size = 20;
  Color3B color = COLOR3B::WHITE;
};

struct TaskGuideRow {
  std::map<std::string, GuideRowText> texts;  // Any key; the entry names its line.
  std::map<int, GuideRowItem> items;          // Positions 1 to 3.
  std::map<std::string, GuideRowBtn> btns;    // By name.
  std::map<std::string, GuideRowItemText> item_texts;

  bool Empty() const { return texts.empty() && items.empty() && btns.empty() && item_texts.empty(); }
};

}  // namespace ostrel
