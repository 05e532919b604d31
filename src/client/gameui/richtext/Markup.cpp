/*
 * Cuts rich text into plain runs and marks in one forward scan that shortens a view of the text at
 * each step. Escapes are undone last, once braces and semicolons have done their work, so an
 * escaped one inside a name stays text. ParseServerColor is a separate step that rewrites the
 * server's colour tags into marks for Parse2Table to read. The two dialog parsers filter
 * Parse2Table's result and put defaults where a mark has too few fields.
 */
#include "client/gameui/richtext/Markup.h"

#include <optional>

#include "engine/base/MarkupEscape.h"
#include "engine/base/Text.h"

namespace ostrel::RichTextUtil {
namespace {

// Both views point into the text given to TakeBracketed and are valid no longer than it is.
struct Bracketed {
  std::string_view before;
  std::string_view inside;
};

// Takes `rest` up to the first `close` after its first `open`; leaves it alone when there is no such pair.
std::optional<Bracketed> TakeBracketed(std::string_view& rest, char open, char close) {
  const size_t start = rest.find(open);
  // Without an `open`, `start` is npos and this search fails too, so one test covers both cases.
  // Starting at `start` passes over an earlier `close`: "a}b{c;d}" gives "a}b" and "c;d".
  const size_t end = rest.find(close, start);
  if (end == std::string_view::npos) return std::nullopt;
  const Bracketed found{rest.substr(0, start), rest.substr(start + 1, end - start - 1)};
  rest.remove_prefix(end + 1);
  return found;
}

// Splitting before unescaping keeps an escaped semicolon inside its field.
Mark SplitMark(std::string_view inside) {
  const std::vector<std::string_view> fields = SplitText(inside, ";");
  Mark mark;
  mark.reserve(fields.size());
  for (const std::string_view field : fields) mark.push_back(UnescapeMarkup(field));
  return mark;
}

// MAX_MARKS counts the marks of all words, so a button behind a hundred other marks is not found.
std::vector<Mark> MarksOf(std::string_view content, std::string_view word) {
  std::vector<Mark> marks;
  for (MarkupPiece& piece : Parse2Table(content)) {
    Mark* mark = std::get_if<Mark>(&piece);
    if (mark != nullptr && mark->front() == word) marks.push_back(std::move(*mark));
  }
  return marks;
}

}  // namespace

// The escape is the one the server shares.
std::string Escape(std::string_view text) {
  return EscapeMarkup(text);
}

std::string Unescape(std::string_view text) {
  return UnescapeMarkup(text);
}

// "Hi <(FF0000)Bob>!" becomes "Hi {wordcolor;FF0000;Bob}!". The text is not unescaped here, since
// Parse2Table still has to split it.
std::string ParseServerColor(std::string_view str) {
  std::string result;
  for (size_t count = 0; count < MAX_COLOR_TAGS; ++count) {
    const auto tag = TakeBracketed(str, '<', '>');
    if (!tag) break;
    // Drops the opening parenthesis. The test for an empty tag matters because substr(1) of an
    // empty view throws; "<>" becomes a mark with two empty fields.
    const auto pieces = SplitText(tag->inside.substr(tag->inside.empty() ? 0 : 1), ")");
    const auto piece = [&pieces](size_t index) { return index < pieces.size() ? pieces[index] : ""; };
    result.append(tag->before)
        .append("{wordcolor;")
        .append(piece(0))
        .append(";")
        .append(piece(1))
        .append("}");
  }
  result.append(str);
  return result;
}

std::vector<MarkupPiece> Parse2Table(std::string_view content) {
  std::vector<MarkupPiece> pieces;
  for (size_t count = 0; count < MAX_MARKS; ++count) {
    const auto mark = TakeBracketed(content, '{', '}');
    // Without a complete mark the whole rest is plain, lone braces included, and the loop ends
    // after it.
    const std::string_view plain = mark ? mark->before : content;
    if (!plain.empty()) pieces.emplace_back(UnescapeMarkup(plain));
    if (!mark) break;
    // "{}" adds no piece, though it counts towards MAX_MARKS. This keeps every Mark non-empty,
    // which MarksOf relies on when it calls front().
    if (!mark->inside.empty()) pieces.emplace_back(SplitMark(mark->inside));
  }
  return pieces;
}

std::vector<BtnEntry> ParseBtnTable(std::string_view content) {
  std::vector<BtnEntry> entries;
  for (const Mark& mark : MarksOf(content, BTN_MARK)) {
    // Missing fields become 0 or empty text: "{btn;2;OK}" gives style 2, text "OK" and no function
    // name.
    entries.push_back({NumberOf(mark, 1), std::string(FieldOf(mark, 2)), std::string(FieldOf(mark, 3))});
  }
  return entries;
}

std::vector<CheckBoxEntry> ParseCheckBoxTable(std::string_view content) {
  std::vector<CheckBoxEntry> entries;
  for (const Mark& mark : MarksOf(content, CHECKBOX_MARK)) {
    entries.push_back({NumberOf(mark, 1), std::string(FieldOf(mark, 2))});
  }
  return entries;
}

std::string_view FieldOf(const Mark& mark, size_t index, std::string_view fallback) {
  return index < mark.size() ? mark[index] : fallback;
}

// Either step can fail, on text that is no number or on a number that ToInt cannot give as an int,
// and both lead to `fallback`.
int NumberOf(const Mark& mark, size_t index, int fallback) {
  const std::optional<double> number = ParseNumber(FieldOf(mark, index));
  return number ? ToInt(*number).value_or(fallback) : fallback;
}

}  // namespace ostrel::RichTextUtil
