/*
 * Breaks text runs and nodes into lines of pieces, aligns them in the box and draws the runs; the
 * nodes are children of the widget. Changes mark the layout stale through `invalidate`, and
 * `update`, `visit` or `getInnerContainerSize` then runs `refreshView`, which breaks the lines,
 * sums their sizes and places them. Pieces refer to elements by index, so `lines_` must not
 * outlive the elements it was made from. `box_` keeps the size asked for, while the content size
 * may follow the lines.
 */
#include "engine/widgets/XRichText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

void AppendTexts(const Node& node, std::string& text) {
  if (const auto* label = dynamic_cast<const XText*>(&node)) text += label->getString();
  for (const NodePtr& child : node.getChildren()) AppendTexts(*child, text);
}

}  // namespace

void XRichText::pushBackElement(XRichElement element) {
  if (const auto* custom = std::get_if<XRichElementCustom>(&element)) {
    if (!custom->node) return;
    addChild(custom->node);
  }
  elements_.push_back(std::move(element));
  invalidate();
}

bool XRichText::pushBackImage(const std::string& path, bool is_plist) {
  const auto image = path.empty() ? nullptr : XImage::create(path, is_plist);
  // A null picture is passed on as well; `pushBackElement` drops it, so no empty element is left
  // behind.
  pushBackElement(XRichElementCustom{image});
  return image != nullptr;
}

void XRichText::removeAllElements() {
  // Pieces index into `elements_`; lines left standing would make `draw` read past its end.
  lines_.clear();
  for (const XRichElement& element : std::exchange(elements_, {})) {
    if (const auto* custom = std::get_if<XRichElementCustom>(&element)) removeChild(custom->node);
  }
  invalidate();
}

std::string XRichText::getString() const {
  std::string text;
  for (const XRichElement& element : elements_) {
    if (const auto* run = std::get_if<XRichElementText>(&element)) {
      text += run->text;
    } else {
      AppendTexts(*std::get<XRichElementCustom>(element).node, text);
    }
  }
  return text;
}

void XRichText::setContentSize(Size size) {
  Widget::setContentSize(size);
  change(box_, size);
}

void XRichText::refreshView() {
  needs_layout_ = false;
  breakLines();
  // Every line adds a gap, so the sum starts one gap below zero: two lines of 20 with space 4 give
  // -4 + 24 + 24 = 44.
  inner_size_ = {0, lines_.empty() ? 0 : -vertical_space_};
  for (const Line& line : lines_) {
    inner_size_ = {std::max(inner_size_.width, line.size.width),
                   inner_size_.height + line.size.height + vertical_space_};
  }
  const Size own_size{std::max(inner_size_.width, horizontal_ == RichHAlignment::HA_LEFT ? 0 : box_.width),
                      std::max(inner_size_.height, vertical_ == RichVAlignment::VA_TOP ? 0 : box_.height)};
  // The base method is called directly, since the override would replace `box_` and mark the
  // layout stale again.
  Widget::setContentSize(ignores_size_ ? own_size : box_);
  placeLines();
}

Size XRichText::getInnerContainerSize() {
  update(0);
  return inner_size_;
}

void XRichText::visit(Canvas& canvas, const DrawState& parent) {
  // A change made after the tick is laid out here, before anything is drawn.
  update(0);
  Widget::visit(canvas, parent);
}

void XRichText::update(double) {
  if (needs_layout_) refreshView();
}

void XRichText::draw(Canvas& canvas, const DrawState& state) {
  for (const Line& line : lines_) {
    for (const Piece& piece : line.pieces) {
      if (const auto* run = std::get_if<XRichElementText>(&elements_[piece.element])) {
        DrawTextLine(canvas, state, piece.text, run->style, piece.box, {run->color, run->opacity});
      }
    }
  }
}

void XRichText::invalidate() {
  needs_layout_ = true;
  requestUpdate();
}

void XRichText::breakLines() {
  const double width = ignores_size_ || box_.width <= 0 ? HUGE_VAL : box_.width;
  lines_.assign(1, {});
  const auto append = [this](size_t element, std::string_view text, Size size) {
    Line& line = lines_.back();
    // The piece starts where the line ends so far; its height above the box's bottom is set later
    // by `placeLines`.
    line.pieces.push_back({element, std::string(text), {{line.size.width, 0}, size}});
    line.size = {line.size.width + size.width, std::max(line.size.height, size.height)};
  };
  // Takes off the last piece of the full line what must go down with `next`, the run that follows.
  const auto take_tail = [this](std::string_view next) -> std::optional<Piece> {
    Line& line = lines_.back();
    Piece& last = line.pieces.back();
    const auto* run = std::get_if<XRichElementText>(&elements_[last.element]);
    if (run == nullptr) return std::nullopt;
    const size_t kept = KeptLength(last.text, next);
    // Nothing is carried when the whole piece would go down or the whole piece may stay.
    if (kept == 0 || kept == last.text.size()) return std::nullopt;
    Piece tail{last.element, last.text.substr(kept), last.box};
    tail.box.width = TextMetrics::Current().Width(tail.text, run->style);
    last.text.resize(kept);
    last.box.width -= tail.box.width;
    line.size.width -= tail.box.width;
    return tail;
  };
  for (size_t index = 0; index < elements_.size(); ++index) {
    if (const auto* run = std::get_if<XRichElementText>(&elements_[index])) {
      const double height = TextMetrics::Current().LineHeight(run->style);
      // The loop has no step of its own: it relies on `TakeLine` to take its part off `rest`.
      for (std::string_view rest = run->text; !rest.empty();) {
        const bool is_line_empty = lines_.back().pieces.empty();
        const TextLine part = TakeLine(rest, run->style, width - lines_.back().size.width, is_line_empty,
                                       index + 1 == elements_.size());
        // An empty part is kept on an empty line, which gives a blank line the run's height. On a
        // line with pieces it could only raise that line's height.
        if (!part.text.empty() || is_line_empty) append(index, part.text, {part.width, height});
        if (!part.is_full) continue;
        // A run that begins with closing punctuation where the line is full takes the end of the run before
        // it along, so that the punctuation does not begin the next line alone.
        std::optional<Piece> carried;
        // This must come before the new line is added, because `take_tail` works on the last line.
        if (part.text.empty() && !is_line_empty && !rest.empty()) carried = take_tail(rest);
        lines_.emplace_back();
        if (carried) append(carried->element, carried->text, carried->box.size());
      }
    } else {
      const Size size = std::get<XRichElementCustom>(elements_[index]).node->getBoundingBox().size();
      // A node wider than the box stays on a line that is still empty, so no blank line comes
      // before it.
      if (!lines_.back().pieces.empty() && lines_.back().size.width + size.width > width)
        lines_.emplace_back();
      append(index, {}, size);
    }
  }
  // The line opened last may have received nothing; with no elements, no line remains at all.
  if (lines_.back().pieces.empty()) lines_.pop_back();
}

void XRichText::placeLines() {
  const Size size = getContentSize();
  // With content 40 high in a box of 100 and a share of 0.5, the first line's top is at 100 - 60 *
  // 0.5 = 70.
  double top = size.height - (size.height - inner_size_.height) * LeadingShare(vertical_);
  for (Line& line : lines_) {
    for (Piece& piece : line.pieces) {
      // This adds to the offset from `breakLines`, so placing the same lines twice would shift
      // them twice.
      piece.box.x += (size.width - line.size.width) * LeadingShare(horizontal_);
      // Centres the piece in its line: with the top at 100, a piece of 20 in a line of 30 gets y =
      // 75, 5 from either edge.
      piece.box.y = top - (line.size.height + piece.box.height) / 2;
      if (const auto* custom = std::get_if<XRichElementCustom>(&elements_[piece.element])) {
        Node& node = *custom->node;
        // Moves the node by the gap between its present box corner and the wanted one, so its
        // anchor need not be known.
        node.setPosition(node.getPosition() - node.getBoundingBox().origin() + piece.box.origin());
      }
    }
    top -= line.size.height + vertical_space_;
  }
}

}  // namespace ostrel
