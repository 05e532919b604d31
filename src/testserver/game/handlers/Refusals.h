#pragma once

#include <string>

#include "client/protocolcommon/protocol/ChatMessages.h"
#include "testserver/game/Session.h"

namespace ostrel::testserver {

// Tells the player why a request was refused, as the floating tip of the server's tips, where the request's
// own messages carry no reason.
inline void TellRefusal(Session& session, std::string why) {
  session.Send(SCSystemTipsMsg{.tips_type = tagTipmsgType::ttTipmsgWindow, .content = std::move(why)});
}

}  // namespace ostrel::testserver
