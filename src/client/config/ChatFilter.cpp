/*
 * Finds listed words with two WordMatchers and either masks or reports them. Filter flags the
 * bytes of the matches, lets SpareMarks clear flags inside rich-text marks, then rebuilds the text
 * character by character. IsIllegal asks the matchers directly, so a listed word inside a mark
 * counts there too.
 */
#include "client/config/ChatFilter.h"

#include <algorithm>

#include "client/config/JsonRows.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "engine/base/Text.h"
#include "engine/base/Utf8.h"

namespace ostrel {
namespace {

constexpr char MASK = '*';
constexpr std::string_view MARK_NAME_CHARACTERS = "abcdefghijklmnopqrstuvwxyz_";
constexpr std::string_view NUMBER_CHARACTERS = "0123456789abcdefABCDEF:-";

// One flag per byte of a text.
using ByteFlags = std::vector<char>;

// Takes the mask off the name and the numeric fields of each "{name;field;...}".
void SpareMarks(std::string_view text, ByteFlags& masked) {
  size_t open = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    // The latest opening brace wins: in "{a{b}" the mark is "{b}". One that is not closed spares
    // nothing.
    if (text[i] == '{') open = i;
    if (text[i] != '}' || open == std::string_view::npos) continue;
    std::string_view spared = MARK_NAME_CHARACTERS;
    for (const std::string_view field : SplitText(text.substr(open + 1, i - open - 1), ";")) {
      // A field is spared whole or not at all: in "{face;12;xyz}" the name and 12 lose their
      // flags, while xyz keeps any it has.
      if (field.find_first_not_of(spared) == std::string_view::npos) {
        // The offset is right only while `field` is a view into `text` itself.
        std::fill_n(masked.begin() + (field.data() - text.data()), field.size(), false);
      }
      spared = NUMBER_CHARACTERS;
    }
    open = std::string_view::npos;
  }
}

}  // namespace

ChatFilter::ChatFilter()
    : ChatFilter(ReadTexts(ModuleRegistry::Load(ModulePath::CHAT_WORDS)),
                 ReadTexts(ModuleRegistry::Load(ModulePath::ROLE_NAME_WORDS))) {}

ChatFilter::ChatFilter(const std::vector<std::string>& chat_words,
                       const std::vector<std::string>& role_name_words)
    : Singleton(this, "ChatFilter"), chat_words_(chat_words), role_name_words_(role_name_words) {}

std::string ChatFilter::Filter(std::string_view text) const {
  const auto matches = chat_words_.FindAll(text);
  if (matches.empty()) return std::string(text);

  ByteFlags masked(text.size(), false);
  for (const auto& [begin, end] : matches) std::fill_n(&masked[begin], end - begin, true);
  SpareMarks(text, masked);

  std::string filtered;
  filtered.reserve(text.size());
  for (std::string_view rest = text; !rest.empty();) {
    const size_t begin = text.size() - rest.size();
    PopCodePoint(rest);
    // The first byte's flag decides for the whole character, so a flagged word of two characters
    // with three bytes each becomes two asterisks.
    if (masked[begin]) {
      filtered += MASK;
    } else {
      filtered += text.substr(begin, text.size() - rest.size() - begin);
    }
  }
  return filtered;
}

bool ChatFilter::IsIllegal(std::string_view text, bool is_role_name) const {
  return !chat_words_.FindAll(text).empty() || (is_role_name && !role_name_words_.FindAll(text).empty());
}

}  // namespace ostrel
