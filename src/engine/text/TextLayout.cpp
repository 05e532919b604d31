#include "engine/text/TextLayout.h"

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/base/Utf8.h"
#include "engine/render/Canvas.h"
#include "engine/text/TextMetrics.h"

namespace ostrel {
namespace {

// Closing punctuation, which never begins a line: it goes down together with the glyph before it.
bool ClosesText(char32_t code_point) {
  static constexpr std::u32string_view CLOSING = U"。，、．！？；：）」』】》〉〕”’….,!?;:)]}%";
  return CLOSING.find(code_point) != std::u32string_view::npos;
}

// Latin letters and digits make words and numbers, which are not split while a line can hold them whole.
bool IsWordChar(char32_t code_point) {
  return (code_point >= '0' && code_point <= '9') || (code_point >= 'a' && code_point <= 'z') ||
         (code_point >= 'A' && code_point <= 'Z');
}

// Where the last code point of a non-empty text begins, and that code point.
std::pair<size_t, char32_t> LastCodePoint(std::string_view text) {
  size_t start = text.size() - 1;
  while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
    --start;
  std::string_view tail = text.substr(start);
  return {start, PopCodePoint(tail)};
}

// The part of a full line that stays when `next` does not fit after it: the whole line, or less so that
// `next` does not begin the next line alone (closing punctuation takes the glyph before it along) and a word
// or number is not split.
std::string_view KeptBefore(std::string_view line, char32_t next) {
  if (line.empty()) return line;
  auto [start, last] = LastCodePoint(line);
  // A row of punctuation is cut like glyphs: the glyph before it is no text that it closes.
  const bool carries = (ClosesText(next) && !ClosesText(last)) || (IsWordChar(next) && IsWordChar(last));
  if (!carries) return line;
  if (ClosesText(next)) {
    line = line.substr(0, start);  // The glyph before the punctuation goes along.
    if (!IsWordChar(last) || line.empty()) return line;
    std::tie(start, last) = LastCodePoint(line);
    if (!IsWordChar(last)) return line;
  }
  // Back to the start of the word the line ends in.
  while (!line.empty()) {
    std::tie(start, last) = LastCodePoint(line);
    if (!IsWordChar(last)) break;
    line = line.substr(0, start);
  }
  return line;
}

// Whether a text is one glyph, alone up to the end of its paragraph.
bool IsLoneGlyph(std::string_view text) {
  if (text.empty()) return false;
  const char32_t first = PopCodePoint(text);
  return first != '\n' && (text.empty() || text.front() == '\n');
}

}  // namespace

size_t KeptLength(std::string_view line, std::string_view next) {
  if (next.empty()) return line.size();
  return KeptBefore(line, PopCodePoint(next)).size();
}

TextLine TakeLine(std::string_view& text, const TextStyle& style, double room, bool must_advance,
                  bool ends_paragraph) {
  const TextMetrics& metrics = TextMetrics::Current();
  const std::string_view whole = text;
  TextLine line;
  while (!text.empty() && !line.is_full) {
    std::string_view rest = text;
    const char32_t code_point = PopCodePoint(rest);
    if (code_point == '\n') {
      line.is_full = true;
    } else {
      const double width = line.width + metrics.Advance(code_point, style);
      if (width > room && !(must_advance && line.text.empty())) {
        std::string_view kept = KeptBefore(line.text, code_point);
        // A line that would keep nothing is cut where it is full, unless the text may go down whole.
        if (kept.empty() && must_advance) kept = line.text;
        if (ends_paragraph && IsLoneGlyph(whole.substr(kept.size())) && !kept.empty()) {
          const auto [start, last] = LastCodePoint(kept);
          const std::string_view shorter = KeptBefore(kept.substr(0, start), last);
          if (!shorter.empty()) kept = shorter;
        }
        if (kept.size() == line.text.size()) return {line.text, line.width, true};
        text = whole.substr(kept.size());
        return {kept, metrics.Width(kept, style), true};
      }
      line = {whole.substr(0, whole.size() - rest.size()), width};
    }
    text = rest;
  }
  return line;
}

std::string FitWithEllipsis(std::string_view text, const TextStyle& style, double room) {
  static constexpr std::string_view ELLIPSIS = "…";
  const TextMetrics& metrics = TextMetrics::Current();
  if (metrics.Width(text, style) <= room) return std::string(text);
  std::string_view rest = text;
  const TextLine head = TakeLine(rest, style, room - metrics.Width(ELLIPSIS, style), false, false);
  return std::string(head.text) + std::string(ELLIPSIS);
}

void DrawTextLine(Canvas& canvas, const DrawState& state, std::string_view line, const TextStyle& style,
                  const Rect& box, Color4B color) {
  if (line.empty() || !state.shows(box)) return;
  canvas.DrawText(line, style, state.transform * Affine::Translation(box.origin()), state.paint(color));
  if (style.underline) state.fillRect(canvas, {box.x, box.y, box.width, 1}, color);
}

}  // namespace ostrel
