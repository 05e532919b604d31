/*
 * Turns text with nested font tags into a flat list of runs, each with one colour, size and
 * outline flag. ParseContent wraps the text in a tag with the defaults, FindTags lists the tags,
 * and RunCollector pairs each opening tag with its mate, recurses between the two and ends a run
 * at each paired tag. Tags and run starts point into the wrapped string, so that has to outlive
 * the collector. SetString puts the runs into a rich text.
 */
#include "client/gameui/richtext/HtmlTextUtil.h"

#include <algorithm>
#include <optional>
#include <span>

#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel::HtmlTextUtil {
namespace {

constexpr std::string_view OPENING = "<font";
constexpr std::string_view CLOSING = "</font>";
constexpr size_t MAX_MATE_DISTANCE = 255;  // In tags; it also bounds the depth of nesting.
constexpr size_t NONE = std::string_view::npos;
constexpr size_t RGB_DIGITS = 6;

using Tag = std::string_view;  // Points into the text.

struct Attributes {
  std::optional<Color3B> color;
  std::optional<double> size;
  bool is_outline = false;
};

std::vector<Tag> FindTags(std::string_view text) {
  std::vector<Tag> tags;
  for (size_t start; (start = text.find('<')) != NONE;) {
    text.remove_prefix(start);
    // A "<" that starts no font tag is stepped over by one character and stays ordinary text.
    size_t length = 1;
    if (text.starts_with(OPENING) || text.starts_with(CLOSING)) {
      const size_t end = text.find('>');
      // With no ">" ahead, nothing later can be a whole tag either, so the search ends.
      if (end == NONE) break;
      length = end + 1;
      tags.push_back(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return tags;
}

// The place of the tag that closes the first one.
std::optional<size_t> GetMateTagPos(std::span<const Tag> tags) {
  // Two opening tags followed by two closing ones take the depth from 1 to 2, 1 and 0, so the mate
  // of the first is at index 3.
  int depth = 1;
  for (size_t index = 1; index < tags.size() && index <= MAX_MATE_DISTANCE; ++index) {
    depth += tags[index] == CLOSING ? -1 : 1;
    if (depth == 0) return index;
  }
  Log("html格式错误，找不到对应的标签");
  return std::nullopt;
}

// What follows `opening` up to the next quote. The end of a longer name is no match.
std::optional<std::string_view> FindValue(Tag tag, std::string_view opening) {
  // In "outline_size='2' size='20'" the search for "size='" first hits the end of the longer name,
  // skips it for its "_" and then finds 20. Reading tag[at - 1] needs a match past index 0, which
  // holds because a tag starts with "<".
  size_t at = tag.find(opening);
  while (at != NONE && tag[at - 1] == '_') at = tag.find(opening, at + 1);
  if (at == NONE) return std::nullopt;
  tag.remove_prefix(at + opening.size());
  const size_t end = tag.find('\'');
  return end != NONE ? std::optional(tag.substr(0, end)) : std::nullopt;
}

Attributes ParseTagAttribute(Tag tag) {
  const auto number = [tag](std::string_view opening) {
    return ParseNumber(FindValue(tag, opening).value_or(""));
  };
  Attributes attributes;
  // Red, green and blue are its first six digits; what follows them is not read.
  if (const auto color = FindValue(tag, "color='#")) attributes.color = Str2C3b(color->substr(0, RGB_DIGITS));
  if (const auto size = number("size='"))
    attributes.size = std::clamp(*size, 1.0, RichTextUtil::MAX_FONT_SIZE);
  // Only whether the outline is above 0 is kept. SetString draws it at XUI::OUTLINE_SIZE, whatever
  // the number was.
  attributes.is_outline = number("outline_size='").value_or(0) > 0;
  return attributes;
}

// Collects the texts between the tags that have a mate.
class RunCollector {
 public:
  void SplitGroup(std::span<const Tag> tags, const Attributes& enclosing) {
    while (!tags.empty()) {
      // A closing tag met here has no partner. Like an opening tag without a mate it is passed
      // over alone and ends no run, so its characters stay in the text around it.
      const std::optional<size_t> mate = tags.front() == CLOSING ? std::nullopt : GetMateTagPos(tags);
      if (mate) {
        const Attributes own = ParseTagAttribute(tags.front());
        // Text before the opening tag belongs to the enclosing tag, and text before the mate to
        // this one. "a<font size='30'>b</font>c" thus gives a, b and c, with only b at 30.
        EndRunAt(tags.front(), enclosing);
        SplitGroup(tags.subspan(1, *mate - 1), own);
        EndRunAt(tags[*mate], own);
      }
      tags = tags.subspan(mate.value_or(0) + 1);
    }
  }

  std::vector<Run> runs;

 private:
  void EndRunAt(Tag tag, const Attributes& attributes) {
    // Nothing comes before the first paired tag, and two adjacent tags have no text between them.
    // Neither case makes a run.
    if (run_start_ != nullptr && run_start_ != tag.data()) {
      // A colour or size that the tag leaves out is taken from the run before, not from the
      // enclosing tag. The outline is not carried over.
      const Color3B color = runs.empty() ? DEFAULT_COLOR : runs.back().color;
      const double size = runs.empty() ? FONT_SIZE : runs.back().size;
      runs.push_back({RichTextUtil::Unescape({run_start_, tag.data()}), attributes.color.value_or(color),
                      attributes.size.value_or(size), attributes.is_outline});
    }
    run_start_ = tag.data() + tag.size();
  }

  const char* run_start_ = nullptr;
};

}  // namespace

std::vector<Run> ParseContent(std::string_view content) {
  // The wrapper gives text outside any tag a pair to end its runs, so plain "abc" comes out as one
  // run with the defaults.
  const std::string wrapped = WrapInFontTag(content, DEFAULT_COLOR, FONT_SIZE);
  RunCollector collector;
  collector.SplitGroup(FindTags(wrapped), {DEFAULT_COLOR, FONT_SIZE});
  return std::move(collector.runs);
}

void SetString(XRichText& rich_text, std::string_view content) {
  rich_text.removeAllElements();
  for (Run& run : ParseContent(content)) {
    RichTextUtil::AddText(rich_text, std::move(run.text), run.size, run.color,
                          {.outline_size = run.is_outline ? XUI::OUTLINE_SIZE : 0});
  }
}

// The markup goes in unescaped, so its own font tags still work, nested in the new one.
std::string WrapInFontTag(std::string_view markup, Color3B color, double size) {
  return fmt::format("<font color='#{}' size='{}'>{}</font>", C3b2Str(color), size, markup);
}

}  // namespace ostrel::HtmlTextUtil
