#pragma once

// The rules of the older rename and seek-player dialogs, which nothing in the game opens: which refusal a
// typed role name gets, the confirmation texts, and the two requests. The rename goes as the rename without a
// card, which the game server answers as the card's (the name changes, SCChangeRoleNameInfo); the seek goes
// as the society's trace of a player, whose answer the society keeps and shows in its trace dialog.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ostrel {

class ChatFilter;

namespace RoleRenameRules {

inline constexpr int NAME_WIDTH = 12;  // Width units, a wide character counting two.
inline constexpr int NAME_CHARS = 6;
inline constexpr int ROLE_RENAME = 1;  // The rename kind of the role, as the rename window's page names it.

// The {group, key} of the refusal text of a name, the first failing check first: empty, too wide or too
// long, a filtered word, an asterisk, white space (the ideographic space too). None for a name that may go.
std::optional<std::pair<std::string_view, std::string_view>> Refusal(std::string_view name,
                                                                     const ChatFilter* filter);
// The confirmations, through the checked formatter: a name holding "%" stays as it is.
std::string RenameConfirmText(std::string_view name);
std::string TraceConfirmText(std::string_view name);
// An empty name sends nothing; a kind other than the role's is logged and not sent.
void SendRoleResetName(std::string_view name, int kind);
void SendSeekRoleWhere(std::string_view name);

}  // namespace RoleRenameRules
}  // namespace ostrel
