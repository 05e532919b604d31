#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/text/TextStyle.h"

// What plain and rich texts share.
namespace ostrel {

class Canvas;
struct DrawState;

struct TextLine {
  std::string_view text;
  double width = 0;
  bool is_full = false;  // Ended by a line break or for want of room, not by the end of the text.
};

// Takes off `text` what fits into `room`, up to and with a line break. With `must_advance` it takes one code
// point at least, however wide. A line is not broken before closing punctuation (the glyph before it goes
// down too) nor inside a word or number of Latin letters and digits, unless that would leave the line empty.
// Where `text` ends its paragraph (nothing follows it on its last line), a break never leaves one glyph alone
// on the paragraph's last line: the glyph before it goes down too.
TextLine TakeLine(std::string_view& text, const TextStyle& style, double room, bool must_advance,
                  bool ends_paragraph = true);

// How much of a full line stays on it when `next` follows on the next line, by the same rule: the whole line,
// or less, to go down with the beginning of `next`.
size_t KeptLength(std::string_view line, std::string_view next);

// The text whole when it fits into `room` on one line, else as much of its beginning as fits followed by "…".
std::string FitWithEllipsis(std::string_view text, const TextStyle& style, double room);

// Draws one line, and its underline, into `box`.
void DrawTextLine(Canvas& canvas, const DrawState& state, std::string_view line, const TextStyle& style,
                  const Rect& box, Color4B color);

// The share of the spare room that an alignment (start, centre or end) leaves before the content.
template <class Alignment>
constexpr double LeadingShare(Alignment alignment) {
  return static_cast<int>(alignment) / 2.0;
}

}  // namespace ostrel
