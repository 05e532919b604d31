#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "client/protocolcommon/protocol/ChatMessages.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/Session.h"

namespace ostrel::testserver {

// The money type of ingots, as SCSendNotEnough names it.
inline constexpr uint8_t INGOT_MONEY = 3;

// Tells the player why a request was refused, as the floating tip of the server's tips, where the request's
// own messages carry no reason.
inline void TellRefusal(Session& session, std::string why) {
  session.Send(SCSystemTipsMsg{.tips_type = tagTipmsgType::ttTipmsgWindow, .content = std::move(why)});
}

// Logs a refused request with what it was, and tells its player why.
template <class... What>
void LogAndTellRefusal(Session& session, std::string why, const What&... what) {
  Log(what...);
  TellRefusal(session, std::move(why));
}

// Logs a refusal of `what` for `why` and tells the player `tip`.
inline void RefuseWithTip(Session& session, std::string_view what, std::string_view why, std::string tip) {
  Log(what, "of role", session.role_id, "refused:", why);
  TellRefusal(session, std::move(tip));
}

// Tells the player that `short_by` more ingots are needed, so that the client offers a recharge; logged with
// `what`.
inline void TellTooFewIngots(Session& session, std::string_view what, double short_by) {
  Log(what, "of role", session.role_id, "refused: too few ingots");
  session.Send(SCSendNotEnough{.currencyType = INGOT_MONEY,
                               .currencyCount = static_cast<int32_t>(std::clamp<double>(short_by, 0, INT32_MAX))});
}

// The same for a price the balance does not reach, by how many ingots it falls short.
inline void TellTooFewIngots(Session& session, double balance, int64_t price) {
  TellTooFewIngots(session, "a purchase", static_cast<double>(price) - balance);
}

}  // namespace ostrel::testserver
