/*
 * Lays out the oldest queued dialog, tests presses against that layout and answers the dialog
 * through its callback. Lay computes the boxes anew on each call, and hit testing uses the same
 * boxes that Lay gives for drawing, so what is seen and what is touched agree for the same screen
 * size. pressed_ carries a press from TouchBegan to TouchEnded as a button's index, OUTSIDE or
 * NONE, and belongs to the dialog at the front of the queue. Lay reads that front dialog, so one
 * must be open when it is called.
 */
#include "native/desktop/AlertPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"

namespace ostrel {
namespace {

constexpr double PANEL_WIDTH = 480;
constexpr double SCREEN_MARGIN = 20;  // Between the panel and the screen's edges, on a narrow screen.
constexpr double PADDING = 24;
constexpr double GAP = 18;  // Between the title, the message and the buttons.
constexpr double LINE_SPACING = 6;
constexpr Size BUTTON_SIZE{150, 48};
constexpr double BUTTON_GAP = 40;
constexpr double BUTTON_PADDING = 8;
constexpr const char* ELLIPSIS = "…";
constexpr const char* DEFAULT_POSITIVE = "确定";  // A dialog must have a button to be answered.

// The text's lines within `room`, at most `max_lines`; a text that needs more ends in an ellipsis.
std::vector<std::string> Wrap(std::string_view text, const TextStyle& style, double room, size_t max_lines) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < max_lines) {
    lines.emplace_back(TakeLine(text, style, room, true).text);
  }
  // TakeLine moves `text` past what it took, so anything left did not fit in `max_lines`. That
  // limit must be at least 1, since back() needs a line; Shortened passes 1 and Lay never goes
  // below it.
  if (text.empty()) return lines;
  std::string& last = lines.back();
  std::string_view rest = last;
  // `rest` views the characters of `last`. The right-hand side is a finished string before it is
  // assigned, so the view is not read after its text has changed.
  last = std::string(TakeLine(rest, style, room - TextMetrics::Current().Width(ELLIPSIS, style), false).text) +
         ELLIPSIS;
  return lines;
}

// A line's box centred on `center_x`, with its bottom at `bottom`.
AlertPanel::Line Centered(std::string text, const TextStyle& style, double center_x, double bottom) {
  const TextMetrics& metrics = TextMetrics::Current();
  const double width = metrics.Width(text, style);
  return {{center_x - width / 2, bottom, width, metrics.LineHeight(style)}, std::move(text)};
}

// The first line of a text that has one line of room, cut to its width.
std::string Shortened(std::string_view text, const TextStyle& style, double room) {
  const std::vector<std::string> lines = Wrap(text, style, room, 1);
  return lines.empty() ? "" : lines.front();
}

}  // namespace

void AlertPanel::Open(const AlertFormat& format, DialogCallback callback) {
  Log("dialog:", format.title, format.message);
  dialogs_.push_back({format, std::move(callback)});
}

void AlertPanel::Clear() {
  dialogs_.clear();
  // A press that began on a dropped dialog must not count for one opened later.
  pressed_ = NONE;
}

AlertPanel::Layout AlertPanel::Lay(Size screen) const {
  const AlertFormat& format = GetShown();
  const TextMetrics& metrics = TextMetrics::Current();
  // A 400-wide screen gives a 360-wide panel; the width does not shrink below one button.
  const double width = std::max(std::min(PANEL_WIDTH, screen.width - 2 * SCREEN_MARGIN), BUTTON_SIZE.width);
  const double room = width - 2 * PADDING;
  const double title_height = format.title.empty() ? 0 : metrics.LineHeight(TITLE_STYLE) + GAP;
  const double line_step = metrics.LineHeight(TEXT_STYLE) + LINE_SPACING;

  // The message gets what the screen leaves of its height, one line at least.
  const double fixed_height = 2 * PADDING + title_height + GAP + BUTTON_SIZE.height;
  // n lines take n * line_step - LINE_SPACING, as no spacing follows the last one, so one spacing
  // is added back before dividing. On a 640-high screen without a title, with 24-high lines, the
  // room is 640 - 40 - 114 + 6 = 492, and 492 / 30 gives 16 lines.
  const double message_room = screen.height - 2 * SCREEN_MARGIN - fixed_height + LINE_SPACING;
  // The lower bound is applied before the cast, because converting a negative double to size_t is
  // undefined.
  const auto max_lines = static_cast<size_t>(std::max(std::floor(message_room / line_step), 1.0));
  const std::vector<std::string> lines = Wrap(format.message, TEXT_STYLE, room, max_lines);
  const double message_height = lines.empty() ? 0 : lines.size() * line_step - LINE_SPACING + GAP;

  Layout layout;
  layout.screen = {{}, screen};
  const double height = 2 * PADDING + title_height + message_height + BUTTON_SIZE.height;
  layout.panel = {screen.width / 2 - width / 2, screen.height / 2 - height / 2, width, height};
  const double center_x = layout.panel.center().x;

  // y grows upwards here. `top` is the upper edge of the next item and moves down as the title and
  // the lines are placed.
  double top = layout.panel.maxY() - PADDING;
  if (!format.title.empty()) {
    layout.title = Centered(Shortened(format.title, TITLE_STYLE, room), TITLE_STYLE, center_x,
                            top - metrics.LineHeight(TITLE_STYLE));
    top -= title_height;
  }
  for (const std::string& line : lines) {
    layout.message.push_back(Centered(line, TEXT_STYLE, center_x, top - metrics.LineHeight(TEXT_STYLE)));
    top -= line_step;
  }

  std::vector<std::pair<std::string, const char*>> buttons;
  if (!format.negative.empty()) buttons.emplace_back(format.negative, PlatformAdapter::NEGATIVE);
  buttons.emplace_back(format.positive.empty() ? DEFAULT_POSITIVE : format.positive,
                       PlatformAdapter::POSITIVE);
  // The last button has no gap after it: two buttons take 2 * 190 - 40 = 340, one takes 150.
  const double row_width = buttons.size() * (BUTTON_SIZE.width + BUTTON_GAP) - BUTTON_GAP;
  double left = center_x - row_width / 2;
  const double bottom = layout.panel.y + PADDING;
  for (const auto& [text, result] : buttons) {
    const Rect box{{left, bottom}, BUTTON_SIZE};
    const double text_bottom = box.center().y - metrics.LineHeight(TEXT_STYLE) / 2;
    // The size so far is the index of the button about to be added. NONE and OUTSIDE are negative,
    // so they match no button.
    const bool is_pressed = pressed_ == static_cast<int>(layout.buttons.size());
    const std::string label = Shortened(text, TEXT_STYLE, BUTTON_SIZE.width - 2 * BUTTON_PADDING);
    layout.buttons.push_back(
        {box, Centered(label, TEXT_STYLE, box.center().x, text_bottom), result, is_pressed});
    left += BUTTON_SIZE.width + BUTTON_GAP;
  }
  return layout;
}

void AlertPanel::TouchBegan(Vec2 point, Size screen) {
  if (!HasDialog()) return;
  pressed_ = HitAt(point, screen);
  if (pressed_ == OUTSIDE && !GetShown().cancelable) pressed_ = NONE;
}

void AlertPanel::TouchEnded(Vec2 point, Size screen) {
  const int began = std::exchange(pressed_, NONE);
  // A press on the bare panel is NONE at both ends, so comparing the ends is not enough: without
  // the check for NONE, -1 would be used as a button index below.
  if (!HasDialog() || began == NONE || HitAt(point, screen) != began) return;
  Answer(began == OUTSIDE ? PlatformAdapter::NEGATIVE : Lay(screen).buttons[began].result);
}

void AlertPanel::PressEnter() {
  if (HasDialog()) Answer(PlatformAdapter::POSITIVE);
}

void AlertPanel::PressEscape() {
  if (HasDialog())
    Answer(GetShown().negative.empty() ? PlatformAdapter::POSITIVE : PlatformAdapter::NEGATIVE);
}

void AlertPanel::AskAgain() const {
  if (HasDialog()) Log("the dialog waits for an answer before the window can close:", GetShown().title);
}

int AlertPanel::HitAt(Vec2 point, Size screen) const {
  const Layout layout = Lay(screen);
  if (!layout.panel.containsPoint(point)) return OUTSIDE;
  const auto button =
      std::ranges::find_if(layout.buttons, [&](const Button& b) { return b.box.containsPoint(point); });
  return button == layout.buttons.end() ? NONE : static_cast<int>(button - layout.buttons.begin());
}

void AlertPanel::Answer(const char* result) {
  // The dialog leaves the queue before its callback runs, so the callback may open or clear
  // dialogs without touching the one being answered. The local copy keeps the callback alive until
  // it returns.
  const Dialog dialog = std::move(dialogs_.front());
  dialogs_.pop_front();
  // The answer may come from a key while the mouse is still down; that press must not carry over
  // to the next dialog.
  pressed_ = NONE;
  Log("dialog answered:", dialog.format.title, result);
  if (dialog.callback) dialog.callback(result);
}

}  // namespace ostrel
