#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "client/protocolcommon/protocol/ChatMessages.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/Session.h"

namespace ostrel::testserver {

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

// Tells the player that a price wants more ingots than it holds, by how many, so that the client offers its
// recharge prompt.
inline void TellTooFewIngots(Session& session, double balance, int64_t price) {
  constexpr uint8_t INGOTS = 3;  // The money type of ingots.
  session.Send(SCSendNotEnough{.currencyType = INGOTS,
                               .currencyCount = static_cast<int32_t>(
                                   std::clamp<double>(static_cast<double>(price) - balance, 0, INT32_MAX))});
}

}  // namespace ostrel::testserver
