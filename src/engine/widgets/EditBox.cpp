/*
 * Keeps one line of UTF-8 text that changes as the input dispatcher delivers typed text and keys
 * to the focused box. Whether the box is being edited is not stored here: it is read from the
 * dispatcher's focus, which decides both the caret and the placeholder. Edits change the text
 * first and then notify the listener, so a listener reads the new text. Limits and deletions count
 * code points, not bytes.
 */
#include "engine/widgets/EditBox.h"

#include "engine/Director.h"
#include "engine/base/Utf8.h"
#include "engine/render/Canvas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"

namespace ostrel {
namespace {

constexpr double PADDING = 6;
constexpr double CARET_WIDTH = 2;

}  // namespace

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& background, bool is_plist,
                                         const Rect& caps) {
  auto box = std::make_shared<EditBox>();
  box->background_ = {.is_nine_slice = true, .caps = caps};
  if (!background.empty() && !box->background_.load(background, is_plist)) return nullptr;
  box->setContentSize(size);
  box->setAnchorPoint(ANCHOR_CENTER);
  box->setTouchEnabled(true);
  return box;
}

void EditBox::openKeyboard() {
  // A box that already has the focus stops here, so clicking it again reports no second BEGAN.
  if (Director::Instance == nullptr || isEditing()) return;
  Director::Instance->getInput().SetFocus(std::static_pointer_cast<Widget>(shared_from_this()), *this);
  notify(listener_, EditBoxEvent::BEGAN, *this);
}

bool EditBox::isEditing() const {
  return Director::Instance != nullptr && Director::Instance->getInput().GetFocus().get() == this;
}

void EditBox::draw(Canvas& canvas, const DrawState& state) {
  const Size size = getContentSize();
  background_.draw(canvas, state, {{}, size}, getColor());

  // The placeholder goes as soon as editing starts, even before the first character, leaving just
  // the caret.
  const bool shows_placeholder = text_.empty() && !isEditing();
  TextStyle style = style_;
  // One asterisk stands for each code point, not each byte, so a two-byte "é" shows as one.
  std::string shown = input_flag_ == EditBoxInputFlag::PASSWORD ? std::string(Utf8Length(text_), '*') : text_;
  // A placeholder too long for the box shows its beginning, cut with an ellipsis: it is read from the start.
  if (shows_placeholder) {
    style.font_size = placeholder_font_size_.value_or(style.font_size);
    shown = FitWithEllipsis(placeholder_, style, size.width - 2 * PADDING);
  }
  // A typed text too long for the box shows its end, where the typing goes on.
  const TextMetrics& metrics = TextMetrics::Current();
  // Code points are dropped from the front until the rest fits between the paddings. In a box 100
  // wide the room is 88: ten glyphs of width 10 lose two and take 80.
  std::string_view tail = shown;
  double width = metrics.Width(tail, style);
  while (!tail.empty() && width > size.width - 2 * PADDING)
    width -= metrics.Advance(PopCodePoint(tail), style);

  const double height = metrics.LineHeight(style);
  // The line is exactly as wide as the shown tail, so its right edge is where the caret belongs.
  const Rect line{PADDING, (size.height - height) / 2, width, height};
  DrawTextLine(canvas, state, tail, style, line, shows_placeholder ? placeholder_color_ : font_color_);
  if (isEditing()) state.fillRect(canvas, {line.maxX(), line.y, CARET_WIDTH, height}, font_color_);
}

void EditBox::onText(std::string_view text) {
  const size_t size_before = text_.size();
  // The limit is tested before each code point, so a long paste is cut and not refused: with a
  // limit of 5 and 4 already there, "ab" adds just the "a". `std::cmp_less` compares the unsigned
  // length with the signed limit without converting either.
  for (size_t length = Utf8Length(text_);
       !text.empty() && (max_length_ <= 0 || std::cmp_less(length, max_length_));) {
    const char32_t code_point = PopCodePoint(text);
    // Control characters such as tabs and line breaks are skipped and do not count towards the
    // limit.
    if (code_point < ' ') continue;
    AppendCodePoint(text_, code_point);
    ++length;
  }
  // One CHANGED covers the whole input, and none is sent when nothing was added.
  if (text_.size() != size_before) notify(listener_, EditBoxEvent::CHANGED, *this);
}

void EditBox::onKey(int key_code) {
  if (key_code == KeyCode::ENTER) {
    Director::Instance->getInput().ClearFocus();
  } else if (key_code == KeyCode::BACKSPACE && !text_.empty()) {
    // Cuts at a code point boundary, so no broken UTF-8 is left: "aé" is three bytes and shrinks
    // to one.
    text_.resize(Utf8Prefix(text_, Utf8Length(text_) - 1).size());
    notify(listener_, EditBoxEvent::CHANGED, *this);
  }
}

void EditBox::onFocusLost() {
  notify(listener_, EditBoxEvent::ENDED, *this);
  notify(listener_, EditBoxEvent::RETURN, *this);
}

}  // namespace ostrel
