/*
 * Turns the text of an NPC talk into a page: a description, a list of reward and button marks, and
 * sometimes a countdown. The two page parsers find where the description ends and hand the rest to
 * ParseMarks, which cuts it into groups and lets ParseGroup sort each one. Nothing is kept between
 * calls, and malformed text yields fewer fields or marks rather than an error.
 */
#include "client/game/task/NpcDialogMarkup.h"

#include <charconv>

namespace ostrel::NpcDialogMarkup {
namespace {

constexpr std::string_view COUNTDOWN_MARK = "TIME";

// The whole text must be one number: "30" gives 30, while "30s", an empty text or a value too
// large for int gives none.
std::optional<int> ToInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The text from after `open` up to the end of the group (its ">").
std::string_view After(std::string_view group, size_t open) {
  // `open` must lie before the closing ">", or the length would wrap. In "<@QuestAwardDesc,123>"
  // the comma is at 16 and the size is 21, which leaves 3 characters, "123".
  return group.substr(open + 1, group.size() - 1 - (open + 1));
}

std::optional<NpcDialogMark> ParseGroup(std::string_view group) {
  if (group.find("<@QuestAwardDesc") != std::string_view::npos) {
    NpcDialogMark mark{.kind = NpcDialogMark::Kind::QuestReward};
    if (const size_t comma = group.find(','); comma != std::string_view::npos)
      mark.quest_id = ToInt(After(group, comma));
    return mark;
  }
  // "<#BNShop/1@OpenShop>" gives the label "Shop" and the function "OpenShop"; everything from the
  // first "@" to the closing ">" belongs to the name.
  const size_t bn = group.find("<#BN");
  if (bn == std::string_view::npos) return std::nullopt;
  NpcDialogMark mark{.kind = NpcDialogMark::Kind::Button};
  const size_t label_start = bn + 4;
  if (const size_t slash = group.find('/'); slash != std::string_view::npos) {
    mark.label = std::string(slash > label_start ? group.substr(label_start, slash - label_start) : "");
  }
  if (const size_t at = group.find('@'); at != std::string_view::npos)
    mark.func_name = std::string(After(group, at));
  mark.hidden = group.find("/false") != std::string_view::npos;
  return mark;
}

// Splits a function page's body (the text after "$$") at its first "<".
NpcDialogPage SplitFunctionBody(std::string_view body) {
  NpcDialogPage page{.is_function_page = true};
  const size_t open = body.find('<');
  page.description = std::string(body.substr(0, open));
  if (open != std::string_view::npos) page.marks = ParseMarks(body.substr(open));
  return page;
}

}  // namespace

std::vector<NpcDialogMark> ParseMarks(std::string_view marks) {
  std::vector<NpcDialogMark> parsed;
  size_t from = 0;
  // Groups of neither kind count towards the limit too, and an unclosed "<" ends the scan with the
  // marks found so far.
  for (size_t groups = 0; groups < NpcDialogPage::MAX_GROUPS; ++groups) {
    const size_t open = marks.find('<', from);
    if (open == std::string_view::npos) break;
    const size_t close = marks.find('>', open);
    if (close == std::string_view::npos) break;
    if (std::optional<NpcDialogMark> mark = ParseGroup(marks.substr(open, close - open + 1))) {
      parsed.push_back(std::move(*mark));
    }
    from = close + 1;
  }
  return parsed;
}

NpcDialogPage ParsePage(std::string_view text) {
  if (const size_t mark = text.find(FUNCTION_PAGE_MARK); mark != std::string_view::npos) {
    return SplitFunctionBody(text.substr(mark + FUNCTION_PAGE_MARK.size()));
  }
  NpcDialogPage page;
  const size_t head_end = text.find('<');
  if (head_end == std::string_view::npos) {
    page.description = std::string(text);
    return page;
  }
  // The first "<" only opens the description, which runs to the second: "<Hello<#BNBuy/@Shop>"
  // gives "Hello" and one button.
  const size_t next = text.find('<', head_end + 1);
  page.description = std::string(text.substr(
      head_end + 1, next == std::string_view::npos ? std::string_view::npos : next - head_end - 1));
  if (next != std::string_view::npos) page.marks = ParseMarks(text.substr(next));
  return page;
}

NpcDialogPage ParseFunctionPage(std::string_view text) {
  const size_t mark = text.find(FUNCTION_PAGE_MARK);
  const std::string_view body =
      mark == std::string_view::npos ? text : text.substr(mark + FUNCTION_PAGE_MARK.size());
  NpcDialogPage page = SplitFunctionBody(body);
  const size_t open = body.find('<');
  const size_t time = body.find(COUNTDOWN_MARK);
  // A countdown mark counts only within the description; after the first "<" it is part of a
  // group.
  if (time == std::string_view::npos || (open != std::string_view::npos && time > open)) return page;
  // With the body "Go TIME:Left/30<#BNOk/@Fn>" the mark is at 3, so the description becomes "Go ",
  // the rest starts at 8 and ends at 15, and "Left/30" splits into the label "Left" and 30
  // seconds. The description stays cut even if no countdown can be read.
  page.description = std::string(body.substr(0, time));
  // One separator byte follows the mark; the countdown runs to the marks.
  const size_t rest_start = std::min(body.size(), time + COUNTDOWN_MARK.size() + 1);
  // When "<" directly follows the mark, rest_start is one past it; the min then makes the length 0
  // instead of letting it wrap.
  const std::string_view rest =
      body.substr(rest_start, open == std::string_view::npos ? std::string_view::npos
                                                             : open - std::min(open, rest_start));
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return page;
  if (const std::optional<int> seconds = ToInt(rest.substr(slash + 1))) {
    page.countdown = NpcDialogCountdown{.label = std::string(rest.substr(0, slash)), .seconds = *seconds};
  }
  return page;
}

}  // namespace ostrel::NpcDialogMarkup
