/*
 * Judges typed names, words the two confirmations and sends the two requests, without keeping
 * state. Refusal only returns a language group and key, which the caller turns into text. The
 * senders do not run it themselves, so a caller that wants the name checked must do so first.
 */
#include "client/game/role/rename/RoleRenameRules.h"

#include <algorithm>
#include <cctype>

#include "client/config/ChatFilter.h"
#include "client/config/Language.h"
#include "client/game/society/SocietyCtrl.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/base/Log.h"
#include "native/HostAdapter.h"

namespace ostrel::RoleRenameRules {
namespace {

// isspace sees one byte at a time, so this three-byte UTF-8 space has to be searched for as a
// whole.
constexpr std::string_view IDEOGRAPHIC_SPACE = "\xE3\x80\x80";

bool HasWhiteSpace(std::string_view name) {
  if (name.find(IDEOGRAPHIC_SPACE) != std::string_view::npos) return true;
  // The cast matters because UTF-8 bytes can be negative as char, which isspace does not accept.
  return std::ranges::any_of(name, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::optional<std::pair<std::string_view, std::string_view>> Refusal(std::string_view name,
                                                                     const ChatFilter* filter) {
  if (name.empty()) return std::pair{"Login", "EditName"};
  // Both limits apply: six wide characters make 12 units and pass, while seven narrow ones fail on
  // the count.
  if (HostAdapter::utf8FontCount(name) > NAME_WIDTH || HostAdapter::utf8CharCount(name) > NAME_CHARS)
    return std::pair{"Login", "NameToLong"};
  // Without a filter the word check is skipped, but the checks below still run.
  if (filter != nullptr && filter->IsIllegal(name, true)) return std::pair{"Common", "IllegalContent"};
  if (name.find('*') != std::string_view::npos || HasWhiteSpace(name))
    return std::pair{"Common", "IllegalContent"};
  return std::nullopt;
}

std::string RenameConfirmText(std::string_view name) {
  return Language::Format("Role", "ReNameConfirm", name);
}

std::string TraceConfirmText(std::string_view name) {
  return Language::Format("Role", "TraceConfirm", name);
}

void SendRoleResetName(std::string_view name, int kind) {
  if (name.empty()) return;
  if (kind != ROLE_RENAME)
    return Log("[RoleCtrl] a rename of kind", kind, "is not the role's; not sent:", name);
  CSForceRenameReq{.rename_name = std::string(name)}.EncodeAndSend();
}

void SendSeekRoleWhere(std::string_view name) {
  if (name.empty()) return;
  if (SocietyCtrl::Instance != nullptr) return SocietyCtrl::Instance->SeekPlayer(std::string(name));
  SocietyCtrl::TraceOtherPlayerReq(std::string(name));
}

}  // namespace ostrel::RoleRenameRules
