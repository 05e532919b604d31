#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace ostrel {
class XRichText;
}

// The markup of tables and operator notices: nested "<font color='#RRGGBB' size='20' outline_size='1'>" and
// "</font>". It knows no brace marks, pictures or links. Names are inserted through RichTextUtil::Escape.
namespace ostrel::HtmlTextUtil {

inline constexpr Color3B DEFAULT_COLOR{255, 255, 255};
inline constexpr double FONT_SIZE = 20;

struct Run {
  std::string text;
  Color3B color = DEFAULT_COLOR;
  double size = FONT_SIZE;
  bool is_outline = false;
  bool operator==(const Run&) const = default;
};

// A run has the attributes of the innermost tag around it; a colour or a size that this tag leaves out is the
// previous run's. An opening tag that is never closed is logged and skipped.
std::vector<Run> ParseContent(std::string_view content);

// Replaces the widget's content.
void SetString(XRichText& rich_text, std::string_view content);

// `markup` inside one tag.
std::string WrapInFontTag(std::string_view markup, Color3B color, double size);

}  // namespace ostrel::HtmlTextUtil
