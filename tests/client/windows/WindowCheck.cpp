#include "client/windows/WindowCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

#include "client/gameui/widgets/NumberBar.h"
#include "engine/AnimateSprite.h"
#include "engine/Sprite.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XSlider.h"
#include "engine/widgets/XText.h"
#include "support/Drawn.h"

namespace ostrel::test {
namespace {

// Less than this much of a crossing, or of an overhang, is rounding.
constexpr double SLACK = 2;

// The sides of a slot's or an icon's picture.
constexpr double MIN_SLOT = 16;
constexpr double MAX_SLOT = 128;

enum class Kind { TEXT, CONTROL, PICTURE };

struct Shown {
  const Node* node;
  std::string path;
  Kind kind;
  Rect rect;  // On the screen, as far as it shows; for a text, its lines rather than its box.
  bool in_body;
  bool in_strip;  // Of a tab strip on the body's edge.
};

// An ancestor that cuts what lies outside its box.
struct Clipper {
  const Node* node;
  std::string path;
  Rect box;
};

Rect Grow(const Rect& rect, double by) {
  return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

bool Contains(const Rect& outer, const Rect& inner) {
  const Rect grown = Grow(outer, SLACK);
  return inner.x >= grown.x && inner.y >= grown.y && inner.maxX() <= grown.maxX() &&
         inner.maxY() <= grown.maxY();
}

bool Crosses(const Rect& a, const Rect& b) {
  const Rect common = a.intersection(b);
  return common.width > SLACK && common.height > SLACK;
}

bool IsAncestor(const Node* ancestor, const Node* node) {
  for (const Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
    if (up == ancestor) return true;
  }
  return false;
}

// The part of the box that a text's lines take, by its alignment.
Rect LinesRect(Size box, Size lines, double h_share, double v_share) {
  const double top = box.height - (box.height - lines.height) * v_share;
  return {(box.width - lines.width) * h_share, top - lines.height, lines.width, lines.height};
}

// What a text shows, an empty edit box its placeholder; a button's title is a text node of its own.
std::string ShownTextOf(const Node& node) {
  if (const auto* text = dynamic_cast<const XText*>(&node)) return text->getString();
  if (const auto* rich = dynamic_cast<const XRichText*>(&node)) return rich->getString();
  if (const auto* edit = dynamic_cast<const EditBox*>(&node)) {
    return edit->getText().empty() ? edit->getPlaceHolder() : edit->getText();
  }
  return {};
}

bool IsBlank(const std::string& text) {
  return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

std::string Describe(const Rect& rect) {
  return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", rect.x, rect.y, rect.width, rect.height);
}

class Walker {
 public:
  explicit Walker(const WindowCheck& check) : check_(check) {}

  std::vector<Shown> Walk() {
    // Only clipping ancestors cut: what runs past the screen's edge is a fault to see, not to cut away.
    constexpr double FAR = 1e6;
    Visit(*check_.outermost, "", Rect{-FAR, -FAR, 2 * FAR, 2 * FAR}, false, false);
    return std::move(shown_);
  }

  std::vector<std::string> faults;

 private:
  void Visit(const Node& node, const std::string& path, Rect clip, bool in_body, bool in_strip) {
    if (!node.isVisible() || node.getOpacity() == 0) return;
    in_strip = in_strip || std::ranges::find(check_.edge_parts, &node) != check_.edge_parts.end();
    in_strip_ = in_strip;
    in_body = (in_body || &node == check_.body) &&
              std::ranges::find(check_.edge_parts, &node) == check_.edge_parts.end();
    const Affine to_world = node.getNodeToWorldTransform();
    const Rect box = to_world.apply(Rect{{}, node.getContentSize()});
    Classify(node, path, to_world, box, clip, in_body);
    const bool clips = node.isClippingEnabled();
    if (clips) {
      clip = clip.intersection(box);
      clippers_.push_back({&node, path, box});
    }
    if (!clip.isEmpty()) {
      int place = 0;
      for (const NodePtr& child : node.getChildren()) {
        const std::string name = child->getName().empty() ? fmt::format("#{}", place) : child->getName();
        Visit(*child, path.empty() ? name : path + "/" + name, clip, in_body, in_strip);
        ++place;
      }
    }
    if (clips) clippers_.pop_back();
  }

  // `box` is the node's box on the screen, before any clipping.
  void Classify(const Node& node, const std::string& path, const Affine& to_world, const Rect& box,
                const Rect& clip, bool in_body) {
    if (const auto* text = dynamic_cast<const XText*>(&node)) {
      if (IsBlank(text->getString())) return;
      const Size size = text->getContentSize();
      const Size lines = text->getTextSize();
      if ((text->getBoxSize().width > 0 && lines.width > size.width + SLACK) ||
          (text->getBoxSize().height > 0 && lines.height > size.height + SLACK)) {
        faults.push_back(
            fmt::format("{}: the text \"{}\" ({:.0f} x {:.0f}) overflows its box ({:.0f} x {:.0f})", path,
                        text->getString(), lines.width, lines.height, size.width, size.height));
      }
      const Rect rect = to_world.apply(LinesRect(size, lines, LeadingShare(text->getHorizontalAlignment()),
                                                 LeadingShare(text->getVerticalAlignment())));
      Add(node, path, Kind::TEXT, rect, clip, in_body);
    } else if (const auto* rich = dynamic_cast<const XRichText*>(&node)) {
      if (IsBlank(rich->getString())) return;
      // Laying out is what the next tick does anyway.
      const Size lines = const_cast<XRichText*>(rich)->getInnerContainerSize();
      const Size size = rich->getContentSize();
      if (!rich->isIgnoreSize() && size.height > 0 && lines.height > size.height + SLACK) {
        faults.push_back(
            fmt::format("{}: the text \"{}\" ({:.0f} x {:.0f}) overflows its box ({:.0f} x {:.0f})", path,
                        rich->getString(), lines.width, lines.height, size.width, size.height));
      }
      const Rect rect = to_world.apply(LinesRect(size, lines, LeadingShare(rich->getHorizontalAlignment()),
                                                 LeadingShare(rich->getVerticalAlignment())));
      Add(node, path, Kind::TEXT, rect, clip, in_body);
    } else if (dynamic_cast<const EditBox*>(&node) != nullptr) {
      // An empty box without a placeholder shows nothing: it is where a tap begins writing.
      Add(node, path, IsBlank(ShownTextOf(node)) ? Kind::CONTROL : Kind::TEXT, box, clip, in_body);
    } else if (dynamic_cast<const XButton*>(&node) != nullptr ||
               dynamic_cast<const XCheckBox*>(&node) != nullptr ||
               dynamic_cast<const XSlider*>(&node) != nullptr) {
      Add(node, path, Kind::CONTROL, box, clip, in_body);
    } else if (dynamic_cast<const XImage*>(&node) != nullptr ||
               dynamic_cast<const Sprite*>(&node) != nullptr) {
      Add(node, path, Kind::PICTURE, box, clip, in_body);
    }
  }

  // `whole` is where the widget would lie uncut, `clip` what its clipping ancestors leave of the screen.
  void Add(const Node& node, const std::string& path, Kind kind, const Rect& whole, const Rect& clip,
           bool in_body) {
    const Rect rect = whole.intersection(clip);
    // Wholly off the screen is not shown at all, as a part slid away is not: only a cut widget is a fault.
    if (rect.isEmpty() || rect.intersection(Rect{{}, check_.screen}).isEmpty()) return;
    shown_.push_back({&node, path, kind, rect, in_body, in_strip_});
    if (rect.width > SLACK && rect.height > SLACK) FindCut(path, whole, rect);
  }

  // A cut along an axis along which no list around the widget scrolls leaves the rest out of reach.
  void FindCut(const std::string& path, const Rect& whole, const Rect& shown) {
    bool scrolls_across = false;  // Along x.
    bool scrolls_along = false;   // Along y.
    for (const Clipper& clipper : clippers_) {
      if (const auto* list = dynamic_cast<const XScrollView*>(clipper.node)) {
        const ScrollDir direction = list->getScrollDirection();
        scrolls_across = scrolls_across || direction != ScrollDir::Vertical;
        scrolls_along = scrolls_along || direction != ScrollDir::Horizontal;
      }
    }
    for (const Clipper& clipper : clippers_) {
      const Rect& box = clipper.box;
      const bool cut_across = whole.x < box.x - SLACK || whole.maxX() > box.maxX() + SLACK;
      const bool cut_along = whole.y < box.y - SLACK || whole.maxY() > box.maxY() + SLACK;
      if ((cut_across && !scrolls_across) || (cut_along && !scrolls_along)) {
        faults.push_back(fmt::format("{}: is cut by {} {} to {} of {}", path, clipper.path, Describe(box),
                                     Describe(shown), Describe(whole)));
        return;
      }
    }
  }

  const WindowCheck& check_;
  std::vector<Shown> shown_;
  std::vector<Clipper> clippers_;  // Of the node being visited, outermost first.
  bool in_strip_ = false;
};

// How far the shared window frame's edge reaches into it: a text there is drawn across the frame.
constexpr double FRAME_BORDER = 6;
constexpr std::string_view SHARED_FRAME = "layout_common_frame";

// The box of the shared window frame that a window's body shows, if it shows one.
std::optional<Rect> FindSharedFrame(const Node& node) {
  if (!node.isVisible()) return {};
  if (node.getName() == SHARED_FRAME)
    return node.getNodeToWorldTransform().apply(Rect{{}, node.getContentSize()});
  for (const NodePtr& child : node.getChildren()) {
    if (const std::optional<Rect> frame = FindSharedFrame(*child)) return frame;
  }
  return {};
}

// A button's title stands where its button does.
bool IsInControl(const Node& node) {
  for (const Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
    if (dynamic_cast<const XButton*>(up) != nullptr || dynamic_cast<const XCheckBox*>(up) != nullptr)
      return true;
  }
  return false;
}

// A picture of a slot's or an icon's size, rather than a backdrop, a frame or a divider.
bool IsSlotSized(const Shown& item) {
  const Size size = item.node->getBoundingBox().size();
  return size.width >= MIN_SLOT && size.height >= MIN_SLOT && size.width <= MAX_SLOT &&
         size.height <= MAX_SLOT;
}

// Whether the discs inscribed in two slots' boxes meet. Slot art is round or round-cornered, so slots that
// stand along an arc, their boxes crossing only at the corners, do not cover one another.
bool DiscsMeet(const Rect& a, const Rect& b) {
  const double reach = (std::min(a.width, a.height) + std::min(b.width, b.height)) / 2 - SLACK;
  return std::hypot(a.x + a.width / 2 - b.x - b.width / 2, a.y + a.height / 2 - b.y - b.height / 2) < reach;
}

// Whether a text and a picture are layers of one slot: a count or a mark drawn over the corner of the icon,
// both children of the slot and the text within the slot's bounds.
bool IsSlotLayer(const Shown& a, const Shown& b) {
  const Node* slot = a.node->getParent();
  if (slot == nullptr || slot != b.node->getParent()) return false;
  const Size size = slot->getContentSize();
  if (size.width < MIN_SLOT || size.height < MIN_SLOT || size.width > MAX_SLOT || size.height > MAX_SLOT) {
    return false;
  }
  const Rect bounds = slot->getNodeToWorldTransform().apply(Rect{{}, size});
  return Contains(bounds, a.kind == Kind::TEXT ? a.rect : b.rect);
}

// Whether two widgets that cross are a fault, by their kinds.
bool IsBadCrossing(const Shown& a, const Shown& b) {
  const auto [first, second] = std::minmax(a.kind, b.kind);
  // The layers of one slot share a parent; two slots, or a star and a slot, do not.
  if (first == Kind::PICTURE && second == Kind::PICTURE) {
    return a.node->getParent() != b.node->getParent() && IsSlotSized(a) && IsSlotSized(b) &&
           !Contains(a.rect, b.rect) && !Contains(b.rect, a.rect) && DiscsMeet(a.rect, b.rect);
  }
  if (first == Kind::CONTROL && second == Kind::PICTURE) return false;
  if (first == Kind::TEXT && second == Kind::TEXT) return true;
  if (first == Kind::TEXT && second == Kind::PICTURE && IsSlotLayer(a, b)) return false;
  // A text or control on a control, or a text on a picture: fine when one lies within the other.
  return !Contains(a.rect, b.rect) && !Contains(b.rect, a.rect);
}

bool IsTitleBar(const WindowCheck& check, const Node& node) {
  const auto* image = dynamic_cast<const XImage*>(&node);
  return image != nullptr &&
         std::ranges::find(check.title_bars, image->getTexturePath()) != check.title_bars.end();
}

// The close button stands on the title bar's end by design.
bool InCloseButton(const Node& node) {
  for (const Node* up = &node; up != nullptr; up = up->getParent()) {
    if (up->getName().starts_with("btn_close")) return true;
  }
  return false;
}

// Controls and pictures that stand half on a title bar and half on what lies below it. A text that does so
// crosses a picture, which the rules of crossings find. A tab may tuck under the bar's edge by a quarter of
// its height, the title keeping the middle; a page's panel laps no part of the bar.
void FindAcrossTitleBars(const WindowCheck& check, const std::vector<Shown>& shown,
                         std::vector<std::string>& faults) {
  constexpr double TUCK = 0.25;
  for (const Shown& bar : shown) {
    if (bar.kind != Kind::PICTURE || !IsTitleBar(check, *bar.node)) continue;
    for (const Shown& item : shown) {
      const Rect common = item.rect.intersection(bar.rect);
      const double tuck = item.in_strip || item.kind == Kind::CONTROL ? bar.rect.height * TUCK : 0;
      if (&item == &bar || item.kind == Kind::TEXT || common.width <= SLACK ||
          common.height <= std::max(SLACK, tuck) || Contains(bar.rect, item.rect) ||
          Contains(item.rect, bar.rect) || IsAncestor(item.node, bar.node) ||
          IsAncestor(bar.node, item.node) || InCloseButton(*item.node)) {
        continue;
      }
      faults.push_back(
          fmt::format("{}: lies across the title bar {} at {}", item.path, bar.path, Describe(common)));
    }
  }
}

}  // namespace

std::vector<std::string> FindLayoutFaults(const WindowCheck& check) {
  Walker walker(check);
  std::vector<Shown> shown = walker.Walk();
  std::vector<std::string> faults = std::move(walker.faults);

  const Rect screen{{}, check.screen};
  const Rect body = check.body->getNodeToWorldTransform().apply(Rect{{}, check.body->getContentSize()});
  const std::optional<Rect> frame = FindSharedFrame(*check.body);
  for (const Shown& item : shown) {
    const bool is_backdrop = item.kind == Kind::PICTURE && (item.rect.width >= check.screen.width - SLACK ||
                                                            item.rect.height >= check.screen.height - SLACK);
    if (!is_backdrop && !Contains(screen, item.rect)) {
      faults.push_back(fmt::format("{}: {}lies outside the screen at {}", item.path,
                                   item.in_strip ? "the tab strip " : "", Describe(item.rect)));
    } else if (item.in_body && !body.isEmpty() && !is_backdrop && !Contains(body, item.rect)) {
      faults.push_back(fmt::format("{}: lies outside the window {} at {}", item.path, Describe(body),
                                   Describe(item.rect)));
    } else if (frame && item.kind == Kind::TEXT && Contains(*frame, item.rect) &&
               !Contains(Grow(*frame, -FRAME_BORDER), item.rect) && !IsInControl(*item.node)) {
      faults.push_back(fmt::format("{}: the text \"{}\" {} lies on the edge of the window's frame {}",
                                   item.path, ShownTextOf(*item.node), Describe(item.rect),
                                   Describe(*frame)));
    }
  }

  FindAcrossTitleBars(check, shown, faults);

  // A button's title lies on the button: one that reaches past its edges reads as cut or spilt.
  for (const Shown& title : shown) {
    if (title.kind != Kind::TEXT) continue;
    const auto* button = dynamic_cast<const XButton*>(title.node->getParent());
    if (button == nullptr) continue;
    const Rect face = button->getNodeToWorldTransform().apply(Rect{{}, button->getContentSize()});
    if (!Contains(face, title.rect)) {
      faults.push_back(fmt::format("{}: the title \"{}\" {} reaches past its button {}", title.path,
                                   ShownTextOf(*title.node), Describe(title.rect), Describe(face)));
    }
  }

  // Sweeps along x, so that only the widgets that share a column are compared.
  std::ranges::sort(shown, {}, [](const Shown& item) { return item.rect.x; });
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size() && shown[j].rect.x < shown[i].rect.maxX(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (!Crosses(a.rect, b.rect) || IsAncestor(a.node, b.node) || IsAncestor(b.node, a.node)) continue;
      if (IsBadCrossing(a, b)) {
        const auto& [first, second] = a.path < b.path ? std::tie(a, b) : std::tie(b, a);
        faults.push_back(fmt::format("{}: crosses {} at {}", first.path, second.path,
                                     Describe(first.rect.intersection(second.rect))));
      }
    }
  }
  std::ranges::sort(faults);
  return faults;
}

std::string DescribeWidgets(const WindowCheck& check) {
  std::string lines;
  for (const Shown& item : Walker(check).Walk()) {
    constexpr const char* KINDS[] = {"text", "control", "picture"};
    // A picture is told by its file.
    const auto* image = dynamic_cast<const XImage*>(item.node);
    lines +=
        fmt::format("{} {} {} \"{}\"\n", item.path, KINDS[static_cast<int>(item.kind)], Describe(item.rect),
                    image != nullptr ? image->getTexturePath() : ShownTextOf(*item.node));
  }
  return lines;
}

bool IsRawOrPlaceholder(const std::string& text) {
  static const std::regex placeholder(
      R"((index|desc|name|text|txt|lbl|label|title|value|num|item)_?\d+|.*(空[!！]|missing text|%[sd]|\{\d*\}|\$[a-z_]+\$).*)",
      std::regex::icase);
  // CamelCase, or lower-case words joined by underscores: names of code, not words of the game.
  static const std::regex raw_key(R"([A-Za-z]*[a-z][A-Z][A-Za-z0-9]*|[a-z]+(_[a-z0-9]+)+)");
  // A language text's own name, numbered, where its value belongs: "邮件说明11".
  static const std::regex numbered_name(R"(.*(说明|描述|名称|标题|内容|文本|文字|备注)\d+)");
  return std::regex_match(text, placeholder) || std::regex_match(text, raw_key) ||
         std::regex_match(text, numbered_name);
}

bool HasEmptySlot(const std::string& text) {
  // The expressions read bytes, so the units are listed as words rather than as classes of characters.
  static const std::regex ordinal_without_number("第(天|级|名|次|层|章|关|轮|日|周|波|期|阶|页|个)");
  static const std::regex reach_without_number(R"((达到|升到|升至)\s*(级|天|次|层|名))");
  // A blank between a word and its unit, where the number stood: the last byte of a character other than
  // ASCII, then spaces, then the unit.
  static const std::regex blank_before_unit(R"([\x80-\xBF]\s+(级|天)(\s|$|,|，|。|!|！))");
  return std::regex_search(text, ordinal_without_number) || std::regex_search(text, reach_without_number) ||
         std::regex_search(text, blank_before_unit);
}

bool IsBareNumber(const std::string& text) {
  static const std::regex number(R"(\s*[+-]?\d+([/:.,]\d+)*\s*)");
  return std::regex_match(text, number);
}

namespace {

// The boxes of the progress bars below a node that shows.
void FindBars(const Node& node, std::vector<Rect>& bars) {
  if (!node.isVisible() || node.getOpacity() == 0) return;
  if (dynamic_cast<const XLoadingBar*>(&node) != nullptr)
    bars.push_back(node.getNodeToWorldTransform().apply(Rect{{}, node.getContentSize()}));
  for (const NodePtr& child : node.getChildren()) FindBars(*child, bars);
}

// Whether a text lies on what says what it counts: a button (its title), a slot (a count on its icon) or a
// bar (its progress), or stands beside its caption: a text that is not a bare number, on its row before it or
// right above it, or an icon (a coin, a gem) before it, above it or below it.
bool HasCaption(const Shown& number, const std::vector<Shown>& shown, const std::vector<Rect>& bars) {
  for (const Node* up = number.node->getParent(); up != nullptr; up = up->getParent()) {
    if (dynamic_cast<const XButton*>(up) != nullptr) return true;
  }
  const Rect& at = number.rect;
  // Beside a picture or a bar is where a line of its row, or the one above or below, lies.
  static constexpr double LINE = 24;
  const auto is_next_to = [&at](const Rect& other) {
    const bool across = other.x < at.maxX() && at.x < other.maxX();
    const bool gap = std::max(other.y - at.maxY(), at.y - other.maxY()) < std::max(at.height, LINE);
    return across && gap;
  };
  if (std::ranges::any_of(bars, [&](const Rect& bar) { return Crosses(bar, at) || is_next_to(bar); }))
    return true;
  // A quantity between the two buttons of its row that lower and raise it says what it counts.
  static constexpr double STEPPER_REACH = 2 * LINE;
  const auto is_row_control = [&](const Shown& other, bool before) {
    const Rect& control = other.rect;
    const bool same_row = control.y < at.maxY() && at.y < control.maxY();
    const double gap = before ? at.x - control.maxX() : control.x - at.maxX();
    return other.kind == Kind::CONTROL && same_row && gap > -SLACK && gap < STEPPER_REACH;
  };
  if (std::ranges::any_of(shown, [&](const Shown& other) { return is_row_control(other, true); }) &&
      std::ranges::any_of(shown, [&](const Shown& other) { return is_row_control(other, false); })) {
    return true;
  }
  // A number in a list's row is captioned by its column's heading, right above the list.
  const XScrollView* list = nullptr;
  for (const Node* up = number.node->getParent(); up != nullptr && list == nullptr; up = up->getParent())
    list = dynamic_cast<const XScrollView*>(up);
  if (list != nullptr) {
    const double top = list->getNodeToWorldTransform().apply(Rect{{}, list->getContentSize()}).maxY();
    constexpr double HEADING_REACH = 16;
    if (std::ranges::any_of(shown, [&](const Shown& other) {
          const Rect& heading = other.rect;
          return other.kind == Kind::TEXT && !IsAncestor(list, other.node) && heading.y >= top - 4 * SLACK &&
                 heading.y <= top + HEADING_REACH && heading.x < at.maxX() && at.x < heading.maxX();
        })) {
      return true;
    }
  }
  // A caption stands within a column's width before its number.
  constexpr double CAPTION_REACH = 200;
  for (const Shown& other : shown) {
    // A row of digit pictures is no caption of itself.
    if (&other == &number || other.node->getParent() == number.node) continue;
    const Rect& caption = other.rect;
    const bool same_row = caption.y < at.maxY() && at.y < caption.maxY();
    const bool before = caption.x < at.x && at.x - caption.maxX() < CAPTION_REACH;
    if (other.kind == Kind::PICTURE) {
      const bool is_icon = caption.width <= MAX_SLOT && caption.height <= MAX_SLOT;
      if (Contains(caption, at) && IsSlotSized(other)) return true;
      if (is_icon && ((same_row && before && at.x - caption.maxX() < at.height) || is_next_to(caption)))
        return true;
      continue;
    }
    if (other.kind != Kind::TEXT || IsBareNumber(ShownTextOf(*other.node))) continue;
    const bool above = caption.y >= at.maxY() - SLACK && caption.y - at.maxY() < at.height &&
                       caption.x < at.maxX() && at.x < caption.maxX();
    if ((same_row && before) || above || Contains(caption, at)) return true;
  }
  return false;
}

// Calls `visit` with the node and each node below it that is shown, with its path.
template <class Visit>
void VisitShown(const Node& node, const std::string& path, const Visit& visit) {
  if (!node.isVisible() || node.getOpacity() == 0) return;
  visit(node, path);
  int place = 0;
  for (const NodePtr& child : node.getChildren()) {
    const std::string name = child->getName().empty() ? fmt::format("#{}", place) : child->getName();
    VisitShown(*child, path.empty() ? name : path + "/" + name, visit);
    ++place;
  }
}

// The number that a number bar's row of digit pictures spells ("res/xui/boss/num_4.png", "num_0.png": "40");
// nothing for any other node, or for a row with a key that is not a digit.
std::optional<std::string> DigitRowOf(const Node& node) {
  if (node.getName() != NumberBar::ROW_NAME) return {};
  static const std::regex digit_picture(R"((.*\D)(\d)\.png)");
  std::string number;
  std::string root;
  for (const NodePtr& child : node.getChildren()) {
    if (!child->isVisible() || child->getOpacity() == 0) continue;
    const auto* image = dynamic_cast<const XImage*>(child.get());
    std::smatch parts;
    const std::string path = image != nullptr ? image->getTexturePath() : std::string();
    if (!std::regex_match(path, parts, digit_picture) || (!root.empty() && parts[1] != root)) return {};
    root = parts[1];
    number += parts[2];
  }
  if (number.empty()) return {};
  return number;
}

// The path of a node below the outermost one, as the walk names it.
std::string PathOf(const Node& outermost, const Node& node) {
  std::string path;
  for (const Node* at = &node; at != &outermost && at->getParent() != nullptr; at = at->getParent()) {
    const auto& siblings = at->getParent()->getChildren();
    const auto place = std::ranges::find(siblings, at, &NodePtr::get) - siblings.begin();
    const std::string name = at->getName().empty() ? fmt::format("#{}", place) : at->getName();
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

// The number bars of which some digit shows, each with the box that its shown digits take.
std::vector<std::pair<const Node*, Rect>> FindShownDigitRows(const std::vector<Shown>& shown) {
  std::vector<std::pair<const Node*, Rect>> rows;
  for (const Shown& item : shown) {
    const Node* row = item.node->getParent();
    if (item.kind != Kind::PICTURE || row == nullptr || row->getName() != NumberBar::ROW_NAME) continue;
    const auto found = std::ranges::find(rows, row, &std::pair<const Node*, Rect>::first);
    if (found == rows.end()) {
      rows.emplace_back(row, item.rect);
      continue;
    }
    Rect& box = found->second;
    const double left = std::min(box.x, item.rect.x);
    const double bottom = std::min(box.y, item.rect.y);
    box = Rect{left, bottom, std::max(box.maxX(), item.rect.maxX()) - left,
               std::max(box.maxY(), item.rect.maxY()) - bottom};
  }
  return rows;
}

}  // namespace

std::vector<std::string> FindTextFaults(const WindowCheck& check) {
  Walker walker(check);
  std::vector<std::string> faults;
  const std::vector<Shown> shown = walker.Walk();
  std::vector<Rect> bars;
  FindBars(*check.outermost, bars);
  for (const Shown& item : shown) {
    if (item.kind == Kind::TEXT) {
      const std::string text = ShownTextOf(*item.node);
      if (IsRawOrPlaceholder(text)) faults.push_back(fmt::format("{}: shows \"{}\"", item.path, text));
      if (IsBareNumber(text) && !HasCaption(item, shown, bars)) {
        faults.push_back(
            fmt::format("{}: shows the number \"{}\" with nothing to say what it counts", item.path, text));
      }
      if (HasEmptySlot(text)) {
        faults.push_back(fmt::format("{}: shows an empty slot in \"{}\"", item.path, text));
      }
    } else if (const auto* button = dynamic_cast<const XButton*>(item.node)) {
      const std::string frame = button->getImage().path();
      const bool is_close = button->getName().starts_with("btn_close");
      if (!is_close && IsBlank(button->getTitleText()) &&
          std::ranges::find(check.caption_frames, frame) != check.caption_frames.end()) {
        faults.push_back(fmt::format("{}: a button on {} without a title", item.path, frame));
      }
    }
  }
  // A number drawn in digit pictures reads as a number drawn in letters does.
  for (const auto& [row, box] : FindShownDigitRows(shown)) {
    const std::optional<std::string> number = DigitRowOf(*row);
    if (!number || !IsBareNumber(*number)) continue;
    // A row cut at a list's edge is on its way in or out, its caption perhaps cut away already.
    const bool is_cut = std::ranges::any_of(row->getChildren(), [&](const NodePtr& digit) {
      const Rect rect = digit->getNodeToWorldTransform().apply(Rect{{}, digit->getContentSize()});
      return digit->isVisible() && !Contains(box, rect.intersection(Rect{{}, check.screen}));
    });
    if (is_cut) continue;
    const Shown item{row, PathOf(*check.outermost, *row), Kind::TEXT, box, false, false};
    if (!HasCaption(item, shown, bars)) {
      faults.push_back(fmt::format(
          "{}: shows the number \"{}\" in pictures with nothing to say what it counts", item.path, *number));
    }
  }
  std::ranges::sort(faults);
  return faults;
}

}  // namespace ostrel::test

namespace ostrel::test {
namespace {

// Whether the node and all its ancestors are shown.
bool IsShownUp(const Node& node) {
  for (const Node* up = &node; up != nullptr; up = up->getParent()) {
    if (!up->isVisible() || up->getOpacity() == 0) return false;
  }
  return true;
}

// Whether a widget below the node is meant to show something a player reads: a text that is not blank, or a
// picture of a cell's or an icon's size. A row of bare stripes waits for data that the window does not have.
bool HoldsContent(const Node& node) {
  if (!node.isVisible() || node.getOpacity() == 0) return false;
  if (!IsBlank(ShownTextOf(node))) return true;
  if (dynamic_cast<const XImage*>(&node) != nullptr || dynamic_cast<const Sprite*>(&node) != nullptr) {
    const Size size = node.getBoundingBox().size();
    if (size.width >= MIN_SLOT && size.height >= MIN_SLOT && size.width <= MAX_SLOT &&
        size.height <= MAX_SLOT) {
      return true;
    }
  }
  return std::ranges::any_of(node.getChildren(), [](const NodePtr& child) { return HoldsContent(*child); });
}

// Whether a node lies in a row of a list, where its place moves with the list's scrolling.
bool InScrollView(const Node& node) {
  for (const Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
    if (dynamic_cast<const XScrollView*>(up) != nullptr) return true;
  }
  return false;
}

// What of a node's box its clipping ancestors and the screen leave.
Rect VisiblePart(const Node& node, Size screen) {
  Rect visible =
      node.getNodeToWorldTransform().apply(Rect{{}, node.getContentSize()}).intersection({{}, screen});
  for (const Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
    if (up->isClippingEnabled()) {
      visible = visible.intersection(up->getNodeToWorldTransform().apply(Rect{{}, up->getContentSize()}));
    }
  }
  return visible;
}

// The rows of a list that lie wholly in what a player sees of it must draw what they hold; and a list whose
// rows hold something shows at least one of them.
std::vector<std::string> FindListFaults(DrawnLook& look, const XScrollView& list, const std::string& path,
                                        Size screen, const Node* body) {
  std::vector<std::string> faults;
  // A list of the body that stands out of it shows its rows there, once it has them.
  const Rect box = list.getNodeToWorldTransform().apply(Rect{{}, list.getContentSize()});
  if (body != nullptr && IsAncestor(body, &list) && !InScrollView(list)) {
    const Rect window = body->getNodeToWorldTransform().apply(Rect{{}, body->getContentSize()});
    if (!window.isEmpty() && !Contains(window, box)) {
      faults.push_back(
          fmt::format("{}: the list {} lies outside the window {}", path, Describe(box), Describe(window)));
    }
  }
  const Rect view = VisiblePart(list, screen);
  if (view.width <= SLACK || view.height <= SLACK) return faults;
  std::vector<Node*> rows;
  for (const NodePtr& row : list.getInnerContainer()->getChildren()) {
    if (row->getContentSize().width > 0 && row->getContentSize().height > 0 && HoldsContent(*row))
      rows.push_back(row.get());
  }
  if (rows.empty()) return faults;
  int in_view = 0;
  for (size_t index = 0; index < rows.size(); ++index) {
    Node& row = *rows[index];
    const Rect row_box = row.getNodeToWorldTransform().apply(Rect{{}, row.getContentSize()});
    const Rect shown = row_box.intersection(view);
    if (shown.width <= SLACK || shown.height <= SLACK) continue;
    ++in_view;
    // A row that the list's edge cuts is on its way in or out as the list scrolls.
    if (!Contains(view, row_box)) continue;
    const std::vector<RecordingCanvas::Record> records = CaptureOf(row);
    if (std::ranges::none_of(records, [&](const auto& record) { return look.IsContent(record); })) {
      faults.push_back(fmt::format("{}: row {} of {} lies in the list's view at {} and draws nothing", path,
                                   index + 1, rows.size(), Describe(shown)));
    }
    // What a row holds stays within the row: an icon or a text across its top or bottom edge, or wholly
    // beyond it, lies over the next row.
    for (const RecordingCanvas::Record& record : records) {
      if (!look.IsContent(record) || record.bounds.isEmpty() || Contains(row_box, record.bounds)) continue;
      if (record.bounds.y >= row_box.y - SLACK && record.bounds.maxY() <= row_box.maxY() + SLACK) continue;
      faults.push_back(fmt::format("{}: row {} of {}: {} reaches across its row's edge {}", path, index + 1,
                                   rows.size(), test::Describe(record), Describe(row_box)));
    }
  }
  if (in_view == 0) {
    faults.push_back(
        fmt::format("{}: none of its {} rows lies in its view {}", path, rows.size(), Describe(view)));
  }
  return faults;
}

// A title bar shows its title: a text or a picture drawn after the bar, in the middle of it. The close button
// on its end is no title.
std::vector<std::string> FindUntitledBars(const WindowCheck& check,
                                          const std::vector<RecordingCanvas::Record>& records) {
  std::vector<std::pair<const Node*, std::string>> bars;
  std::vector<Rect> buttons;
  VisitShown(*check.outermost, "", [&](const Node& node, const std::string& path) {
    if (IsTitleBar(check, node)) bars.emplace_back(&node, path);
    // The close and help buttons at the bar's end are no title.
    if (dynamic_cast<const XButton*>(&node) != nullptr) buttons.push_back(VisiblePart(node, check.screen));
  });
  std::vector<std::string> faults;
  for (const auto& [bar, path] : bars) {
    const std::string picture = static_cast<const XImage*>(bar)->getTexturePath();
    const Rect box = VisiblePart(*bar, check.screen);
    if (box.width <= SLACK || box.height <= SLACK) continue;
    const auto is_drawn = [&](const RecordingCanvas::Record& record) {
      return !record.bounds.isEmpty() && record.paint.color.a > 0 &&
             box.containsPoint(record.bounds.center());
    };
    const auto drawn_bar = std::ranges::find_if(records, [&](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::IMAGE && is_drawn(record) &&
             PictureName(record) == picture;
    });
    if (drawn_bar == records.end()) continue;
    const bool is_titled = std::any_of(std::next(drawn_bar), records.end(), [&](const auto& record) {
      if (!is_drawn(record) || std::ranges::any_of(buttons, [&](const Rect& button) {
            return button.containsPoint(record.bounds.center());
          })) {
        return false;
      }
      if (record.kind == RecordingCanvas::Kind::TEXT) return !IsBlank(record.content);
      return record.kind == RecordingCanvas::Kind::IMAGE && PictureName(record) != picture;
    });
    if (!is_titled) {
      faults.push_back(fmt::format("{}: the title bar {} shows no title", path, Describe(box)));
    }
  }
  return faults;
}

// The box that the opaque pixels of a drawing's pictures take on the screen, found on a grid of points a
// point apart; empty when it draws nothing a player sees. A figure's frame is mostly see-through round it.
Rect OpaqueBox(DrawnLook& look, const std::vector<RecordingCanvas::Record>& records) {
  constexpr double STEP = 1;
  constexpr double OPAQUE = 0.5;
  double left = 0, bottom = 0, right = 0, top = 0;
  bool any = false;
  for (const RecordingCanvas::Record& record : records) {
    if (record.kind != RecordingCanvas::Kind::IMAGE || record.bounds.isEmpty()) continue;
    const Rect& box = record.bounds;
    for (double x = box.x + STEP / 2; x < box.maxX(); x += STEP) {
      for (double y = box.y + STEP / 2; y < box.maxY(); y += STEP) {
        if (look.OpacityAt(record, {x, y}) <= OPAQUE) continue;
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        bottom = any ? std::min(bottom, y) : y;
        top = any ? std::max(top, y) : y;
        any = true;
      }
    }
  }
  if (!any) return {};
  return {left - STEP / 2, bottom - STEP / 2, right - left + STEP, top - bottom + STEP};
}

// An animated figure (a model, a pair of wings, an effect) is no widget: where it lies is what it draws, its
// frames standing off its place by their own offsets. One that lies across the edge of a title bar stands
// half on the caption, half on the body, as a picture of the layout may not.
std::vector<std::string> FindFiguresAcrossTitleBars(DrawnLook& look, const WindowCheck& check) {
  std::vector<std::pair<std::string, Rect>> bars;
  std::vector<std::pair<Node*, std::string>> figures;
  VisitShown(*check.outermost, "", [&](const Node& node, const std::string& path) {
    if (IsTitleBar(check, node)) bars.emplace_back(path, VisiblePart(node, check.screen));
    if (dynamic_cast<const AnimateSprite*>(&node) != nullptr && !InCloseButton(node))
      figures.emplace_back(const_cast<Node*>(&node), path);
  });
  std::vector<std::string> faults;
  if (bars.empty()) return faults;
  for (const auto& [figure, path] : figures) {
    const Rect drawn = OpaqueBox(look, CaptureOf(*figure));
    if (drawn.isEmpty()) continue;
    for (const auto& [bar, box] : bars) {
      const Rect common = drawn.intersection(box);
      if (common.width <= SLACK || common.height <= SLACK || Contains(box, drawn) || Contains(drawn, box))
        continue;
      faults.push_back(fmt::format("{}: the figure it draws at {} lies across the title bar {} at {}", path,
                                   Describe(drawn), bar, Describe(common)));
    }
  }
  return faults;
}

}  // namespace

std::vector<std::string> FindDrawingFaults(const WindowCheck& check) {
  // The capture hides the rest of the scene for a moment and shows it again.
  Node& outermost = const_cast<Node&>(*check.outermost);
  DrawnLook look;
  const std::vector<RecordingCanvas::Record> records = CaptureOf(outermost);
  std::vector<std::string> faults = look.FindCovered(records);
  if (!IsShownUp(outermost)) return faults;
  VisitShown(outermost, "", [&](const Node& node, const std::string& path) {
    if (const auto* list = dynamic_cast<const XScrollView*>(&node)) {
      const std::vector<std::string> found = FindListFaults(look, *list, path, check.screen, check.body);
      faults.insert(faults.end(), found.begin(), found.end());
    }
  });
  const std::vector<std::string> untitled = FindUntitledBars(check, records);
  faults.insert(faults.end(), untitled.begin(), untitled.end());
  const std::vector<std::string> figures = FindFiguresAcrossTitleBars(look, check);
  faults.insert(faults.end(), figures.begin(), figures.end());
  std::ranges::sort(faults);
  return faults;
}

}  // namespace ostrel::test
