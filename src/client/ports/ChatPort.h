#pragma once

#include <string>

#include "client/ports/Port.h"

namespace ostrel {

// Chat, friends, team, mail and marriage.
class ChatPort : public Port<ChatPort> {
 public:
  // Asks the player to confirm the marriage request of a link type.
  virtual void OnOpenAlert(int /*link_type*/) {}

  // Says a line on a CHANNEL_TYPE.
  virtual void SendChannelChat(int /*channel_type*/, const std::string& /*text*/) {}
  // Adds a line of markup to the system channel.
  virtual void AddSystemMsg(const std::string& /*text*/) {}
};

}  // namespace ostrel
