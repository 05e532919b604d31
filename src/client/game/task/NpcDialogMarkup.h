#pragma once

// The server's NPC dialog markup. A page is a description in brace-mark rich text followed by marks, groups
// from "<" to the next ">": a quest reward mark ("<@QuestAwardDesc,<quest id>>") or a button mark
// ("<#BN<label>/...@<function>>"). A page that contains "$$" is a function page, which begins after it and
// may end its description in a countdown ("TIME", one separator byte, "<label>/<seconds>").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct NpcDialogMark {
  enum class Kind { QuestReward, Button };
  Kind kind = Kind::Button;
  std::optional<int> quest_id;           // A reward mark's quest; none when it is not a number.
  std::optional<std::string> label;      // A button's label; none when the group has no "/".
  std::optional<std::string> func_name;  // A button's function; none when the group has no "@".
  bool hidden = false;                   // "/false" in the group.
};

struct NpcDialogCountdown {
  std::string label;
  int seconds = 0;
};

struct NpcDialogPage {
  static constexpr size_t MAX_GROUPS = 10;

  bool is_function_page = false;
  std::string description;
  std::vector<NpcDialogMark> marks;  // Groups that are neither kind are left out.
  std::optional<NpcDialogCountdown> countdown;
};

namespace NpcDialogMarkup {

inline constexpr std::string_view FUNCTION_PAGE_MARK = "$$";
inline constexpr std::string_view CLOSE_FUNCTION = "CloseNpcDialog";

// A plain page, or a function page when the text holds "$$" (without its countdown).
NpcDialogPage ParsePage(std::string_view text);
// A function page with its countdown, as the special windows read every page.
NpcDialogPage ParseFunctionPage(std::string_view text);
// The groups of a marks part, at most MAX_GROUPS of them.
std::vector<NpcDialogMark> ParseMarks(std::string_view marks);

}  // namespace NpcDialogMarkup
}  // namespace ostrel
