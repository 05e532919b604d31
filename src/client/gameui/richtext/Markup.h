#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The syntax of rich text. A mark is "{word;field;...}" and ends at the first "}"; a lone brace is text.
// "<(RRGGBB)text>" is the server's short form of "{wordcolor;RRGGBB;text}".
namespace ostrel::RichTextUtil {

// These bound the work that one text can cause.
inline constexpr size_t MAX_MARKS = 100;
inline constexpr size_t MAX_COLOR_TAGS = 20;
inline constexpr double MAX_FONT_SIZE = 200;

// Makes a name, or any other text from a player or the server, safe to insert anywhere in rich text or
// font-tag markup, inside a mark's field too: it is drawn as it was and never becomes a mark or a tag.
// The answer is for markup only; a plain label takes the text itself.
std::string Escape(std::string_view text);
// The way back, which the parsers take once a text is split.
std::string Unescape(std::string_view text);

// Rewrites the first MAX_COLOR_TAGS colour tags as marks.
std::string ParseServerColor(std::string_view str);

using Mark = std::vector<std::string>;  // The word, then its fields; never empty.
using MarkupPiece = std::variant<std::string, Mark>;

// The plain runs and the marks of a text, in order. What follows the MAX_MARKS-th mark is dropped.
std::vector<MarkupPiece> Parse2Table(std::string_view content);

// Two marks draw nothing and describe the controls of a dialog that the server asks for.
inline constexpr std::string_view BTN_MARK = "btn";
inline constexpr std::string_view CHECKBOX_MARK = "checkbox";

struct BtnEntry {
  int style = 0;
  std::string text;
  std::string func_name;
  bool operator==(const BtnEntry&) const = default;
};

struct CheckBoxEntry {
  int style = 0;
  std::string desc;
  bool operator==(const CheckBoxEntry&) const = default;
};

std::vector<BtnEntry> ParseBtnTable(std::string_view content);
std::vector<CheckBoxEntry> ParseCheckBoxTable(std::string_view content);

// A field by its place (the word is at 0), or `fallback` when the mark is shorter.
std::string_view FieldOf(const Mark& mark, size_t index, std::string_view fallback = {});
// The same as a whole number; `fallback` also stands for a field that is none.
int NumberOf(const Mark& mark, size_t index, int fallback = 0);

}  // namespace ostrel::RichTextUtil
