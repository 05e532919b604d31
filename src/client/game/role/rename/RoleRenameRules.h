#pragma once

// The rules of the older rename and seek-player dialogs, which nothing in the game opens: which refusal a
// typed role name gets, the confirmation texts, and the two requests, for which the game defines no message.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ostrel {

class ChatFilter;

namespace RoleRenameRules {

inline constexpr int NAME_WIDTH = 12;  // Width units, a wide character counting two.
inline constexpr int NAME_CHARS = 6;

// The {group, key} of the refusal text of a name, the first failing check first: empty, too wide or too
// long, a filtered word, an asterisk, white space (the ideographic space too). None for a name that may go.
std::optional<std::pair<std::string_view, std::string_view>> Refusal(std::string_view name,
                                                                     const ChatFilter* filter);
// The confirmations, through the checked formatter: a name holding "%" stays as it is.
std::string RenameConfirmText(std::string_view name);
std::string TraceConfirmText(std::string_view name);
// No message of the game carries them: each logs and sends nothing. An empty name is not even logged.
void SendRoleResetName(std::string_view name, int kind);
void SendSeekRoleWhere(std::string_view name);

}  // namespace RoleRenameRules
}  // namespace ostrel
