#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "client/gameui/richtext/Links.h"
#include "engine/Color.h"

// What a rich text means, as a list of things to draw. Making the list touches no node.
namespace ostrel::RichTextUtil {

inline constexpr int MAX_STARS = 300;  // In all the star marks of one text.

struct RunElement {
  std::string text;
  double font_size = 0;
  Color3B color;
};

// Without a `link` these two take no touches.
struct LinkTextElement {
  std::string text;
  Color3B color;
  std::optional<Link> link;
};
struct LinkButtonElement {
  std::string text;
  std::optional<Link> link;
};

struct FaceElement {
  int face_id = 0;
};
struct BigFaceElement {
  int animation_id = 0;
};
struct FlagElement {};
struct StarsElement {
  int lit = 0;
  int total = 0;
};

using Element = std::variant<RunElement, LinkTextElement, LinkButtonElement, FaceElement, BigFaceElement,
                             FlagElement, StarsElement>;

// `font_size` and `color` are those of plain text. A mark that is malformed gives no element; one whose word
// is unknown is logged too.
std::vector<Element> ParseElements(std::string_view content, double font_size, Color3B color,
                                   bool ignored_link);

}  // namespace ostrel::RichTextUtil
