// The marks and captions a player reads a window's controls and lists by: a button says what it does, a red
// dot or a badge stands on what it marks, and a list's headings stand clear of its rows.

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "client/windows/WindowCheck.h"
#include "engine/Sprite.h"
#include "engine/base/Files.h"
#include "engine/base/PackageRoots.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel::test {
namespace {

constexpr double SLACK = 2;
// A mark is no larger than this on either side: a red dot, a corner badge, a ribbon.
constexpr double MAX_MARK = 64;

bool IsShown(const Node& node) {
  return node.isVisible() && node.getOpacity() > 0;
}

Rect BoxOf(const Node& node) {
  return node.getNodeToWorldTransform().apply(Rect{{}, node.getContentSize()});
}

std::string Describe(const Rect& rect) {
  return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", rect.x, rect.y, rect.width, rect.height);
}

std::string TextOf(const Node& node) {
  if (const auto* text = dynamic_cast<const XText*>(&node)) return text->getString();
  if (const auto* rich = dynamic_cast<const XRichText*>(&node)) return rich->getString();
  return {};
}

bool IsBlank(const std::string& text) {
  return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

bool IsPicture(const Node& node) {
  return dynamic_cast<const XImage*>(&node) != nullptr || dynamic_cast<const Sprite*>(&node) != nullptr;
}

std::string PicturePath(const Node& node) {
  if (const auto* image = dynamic_cast<const XImage*>(&node)) return image->getTexturePath();
  return {};
}

// The label the placeholder art writes on each button face that its manifest names alone: empty for a blank
// face.
const std::map<std::string, std::string>& ManifestLabels() {
  static const std::map<std::string, std::string> labels = [] {
    std::map<std::string, std::string> found;
    const std::string root = FindPackageRoot() + "res/manifest/";
    for (const auto& file : std::filesystem::directory_iterator(root)) {
      std::istringstream lines(ReadFile(file.path().string()).value_or(""));
      for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, picture, size, style, color, label;
        words >> kind >> picture >> size >> style >> color >> label;
        // Only a button's own face: boxes, discs and glyphs carry their meaning in their shape or beside.
        if (kind == "frame" && style == "button" && picture.find('{') == std::string::npos)
          found.emplace("res/" + picture, label);
      }
    }
    return found;
  }();
  return labels;
}

struct Item {
  const Node* node;
  std::string path;
};

template <class Visit>
void VisitShown(const Node& node, const std::string& path, const Visit& visit) {
  if (!IsShown(node)) return;
  visit(node, path);
  int place = 0;
  for (const NodePtr& child : node.getChildren()) {
    const std::string name = child->getName().empty() ? fmt::format("#{}", place) : child->getName();
    VisitShown(*child, path.empty() ? name : path + "/" + name, visit);
    ++place;
  }
}

// Whether something below the button that shows says what it does: a text, or a picture of its own.
bool HasCaption(const Node& button) {
  bool found = false;
  VisitShown(button, "", [&](const Node& node, const std::string&) {
    if (&node == &button) return;
    found = found || !IsBlank(TextOf(node)) || IsPicture(node);
  });
  return found;
}

// Whether a text or a smaller picture outside the button lies on it: a caption laid over it.
bool HasCaptionOver(const Node& button, const std::vector<Item>& items) {
  const Rect face = BoxOf(button);
  return std::ranges::any_of(items, [&](const Item& other) {
    if (other.node == &button || (IsBlank(TextOf(*other.node)) && !IsPicture(*other.node))) return false;
    const Rect box = BoxOf(*other.node);
    return box.width * box.height < face.width * face.height && face.containsPoint(box.center());
  });
}

// A button on a blank face, without a title or a picture of its own, says nothing of what it does.
void FindUnlabelledButtons(const std::vector<Item>& items, std::vector<std::string>& faults) {
  for (const auto& [node, path] : items) {
    const auto* button = dynamic_cast<const XButton*>(node);
    if (button == nullptr || !IsBlank(button->getTitleText()) || HasCaption(*button) ||
        HasCaptionOver(*button, items)) {
      continue;
    }
    const std::string face = button->getImage().path();
    const auto label = ManifestLabels().find(face);
    if (label != ManifestLabels().end() && label->second.empty()) {
      faults.push_back(
          fmt::format("{}: a button on the blank {} with neither a title nor an icon", path, face));
    }
  }
}

bool InList(const Node& node, const Node& list) {
  for (const Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
    if (up == &list) return true;
  }
  return false;
}

// What of a node's box its clipping ancestors leave.
Rect VisiblePart(const Node& node) {
  Rect visible = BoxOf(node);
  for (const Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
    if (up->isClippingEnabled()) visible = visible.intersection(BoxOf(*up));
  }
  return visible;
}

// The rows of a list scroll up to its top edge: a heading that reaches below it is covered by the first row.
void FindTextsAcrossLists(const std::vector<Item>& items, std::vector<std::string>& faults) {
  for (const auto& [list, list_path] : items) {
    const auto* scroll = dynamic_cast<const XScrollView*>(list);
    if (scroll == nullptr || scroll->getScrollDirection() != ScrollDir::Vertical) continue;
    const Rect view = VisiblePart(*list);
    if (view.width <= SLACK || view.height <= SLACK) continue;
    for (const auto& [text, path] : items) {
      if (IsBlank(TextOf(*text)) || InList(*text, *list)) continue;
      // Inside a list's rows a text moves with them.
      if (std::ranges::any_of(items, [&](const Item& other) {
            return dynamic_cast<const XScrollView*>(other.node) != nullptr && InList(*text, *other.node);
          })) {
        continue;
      }
      // A heading stands over its column, above the list's top edge.
      const Rect box = VisiblePart(*text);
      const bool over_column = box.x >= view.x - SLACK && box.maxX() <= view.maxX() + SLACK;
      const bool across_top = box.maxY() > view.maxY() + SLACK && box.y < view.maxY() - SLACK;
      if (over_column && across_top) {
        faults.push_back(fmt::format("{}: the heading \"{}\" {} reaches under the top of the list {} {}",
                                     path, TextOf(*text), Describe(box), list_path, Describe(view)));
      }
    }
  }
}

// The shown texts that a list's row lays out itself, each with its box: a button's title says what the
// button does, and the texts of a list inside the row are that list's, so neither is a column of the row.
std::vector<std::pair<const Node*, Rect>> RowTexts(const Node& row) {
  std::vector<std::pair<const Node*, Rect>> texts;
  const auto visit = [&](const auto& self, const Node& node) -> void {
    if (!IsShown(node)) return;
    if (&node != &row && (dynamic_cast<const XButton*>(&node) != nullptr ||
                          dynamic_cast<const XScrollView*>(&node) != nullptr)) {
      return;
    }
    if (!IsBlank(TextOf(node))) texts.emplace_back(&node, BoxOf(node));
    for (const NodePtr& child : node.getChildren()) self(self, *child);
  };
  visit(visit, row);
  return texts;
}

// Whether a row stacks one text over another: a card whose name or label stands above what it tells, which
// reads without a table's heads.
bool StacksTexts(const std::vector<std::pair<const Node*, Rect>>& texts) {
  for (const auto& [upper, high] : texts) {
    for (const auto& [lower, low] : texts) {
      if (upper != lower && high.x < low.maxX() - SLACK && low.x < high.maxX() - SLACK &&
          low.maxY() <= high.y + SLACK) {
        return true;
      }
    }
  }
  return false;
}

// A list whose rows show a table, three texts or more side by side on one line with none stacked over
// another, heads each column above its top: a heading over the column's span, right above the list's top
// edge, and not a button's title.
void FindHeadlessColumns(const std::vector<Item>& items, std::vector<std::string>& faults) {
  constexpr double HEADING_REACH = 16;
  constexpr size_t TABLE_COLUMNS = 3;
  for (const auto& [list, list_path] : items) {
    const auto* scroll = dynamic_cast<const XScrollView*>(list);
    if (scroll == nullptr || scroll->getScrollDirection() != ScrollDir::Vertical) continue;
    const Rect view = VisiblePart(*list);
    if (view.width <= SLACK || view.height <= SLACK) continue;
    std::vector<std::pair<const Node*, Rect>> columns;
    for (const NodePtr& row : scroll->getInnerContainer()->getChildren()) {
      if (!IsShown(*row)) continue;
      const std::vector<std::pair<const Node*, Rect>> texts = RowTexts(*row);
      if (StacksTexts(texts)) continue;
      // The row's fullest line of texts.
      for (const auto& [text, line] : texts) {
        std::vector<std::pair<const Node*, Rect>> on_line = texts;
        std::erase_if(on_line, [&](const auto& other) {
          return other.second.maxY() <= line.y + SLACK || other.second.y >= line.maxY() - SLACK;
        });
        if (on_line.size() > columns.size()) columns = std::move(on_line);
      }
      if (columns.size() >= TABLE_COLUMNS) break;
      columns.clear();
    }
    for (const auto& [text, column] : columns) {
      const bool headed = std::ranges::any_of(items, [&](const Item& other) {
        if (IsBlank(TextOf(*other.node)) || InList(*other.node, *list) ||
            dynamic_cast<const XButton*>(other.node->getParent()) != nullptr) {
          return false;
        }
        const Rect box = VisiblePart(*other.node);
        return box.y >= view.maxY() - SLACK * 4 && box.y <= view.maxY() + HEADING_REACH &&
               box.x < column.maxX() && column.x < box.maxX();
      });
      if (!headed) {
        faults.push_back(fmt::format("{}: its column of \"{}\" {} has no heading above the list", list_path,
                                     TextOf(*text), Describe(column)));
      }
    }
  }
}

// A red dot, a badge or a flag: a small picture that marks a control or a row.
bool IsMark(const Node& node) {
  if (!IsPicture(node)) return false;
  const Size size = node.getBoundingBox().size();
  if (size.width > MAX_MARK || size.height > MAX_MARK) return false;
  const std::string what = node.getName() + " " + PicturePath(node);
  if (what.find("_bg") != std::string::npos) return false;  // A backdrop that a flag stands on.
  return std::ranges::any_of(std::initializer_list<std::string_view>{"remind", "flag", "badge", "month_card"},
                             [&](std::string_view word) { return what.find(word) != std::string::npos; });
}

// A mark stands on the control it marks: its centre lies on a larger picture or control beside it, of its
// parent or its parent's parent (a tab, a row's background, an icon).
void FindMarksOffTheirControls(const std::vector<Item>& items, std::vector<std::string>& faults) {
  for (const auto& [mark, path] : items) {
    if (!IsMark(*mark)) continue;
    const Rect box = BoxOf(*mark);
    const Vec2 centre = box.center();
    const auto marks_it = [&](const Node& other) {
      if (&other == mark || !IsShown(other)) return false;
      const bool kind = IsPicture(other) || dynamic_cast<const XButton*>(&other) != nullptr ||
                        dynamic_cast<const XCheckBox*>(&other) != nullptr;
      const Rect under = BoxOf(other);
      return kind && !IsMark(other) && under.width * under.height > box.width * box.height &&
             under.containsPoint(centre);
    };
    bool on_control = false;
    const Node* up = mark->getParent();
    for (int level = 0; level < 2 && up != nullptr && !on_control; ++level, up = up->getParent()) {
      on_control = marks_it(*up) || std::ranges::any_of(up->getChildren(), [&](const NodePtr& sibling) {
                     return marks_it(*sibling);
                   });
    }
    if (!on_control) {
      faults.push_back(
          fmt::format("{}: the mark {} stands on no control it could mark", path, Describe(box)));
    }
  }
}

}  // namespace

std::vector<std::string> FindMarkFaults(const WindowCheck& check) {
  std::vector<Item> items;
  VisitShown(*check.outermost, "", [&](const Node& node, const std::string& path) {
    const Rect box = BoxOf(node);
    if (box.intersection(Rect{{}, check.screen}).isEmpty() &&
        dynamic_cast<const XScrollView*>(&node) == nullptr)
      return;
    items.push_back({&node, path});
  });
  std::vector<std::string> faults;
  FindUnlabelledButtons(items, faults);
  FindTextsAcrossLists(items, faults);
  FindHeadlessColumns(items, faults);
  FindMarksOffTheirControls(items, faults);
  std::ranges::sort(faults);
  return faults;
}

}  // namespace ostrel::test
