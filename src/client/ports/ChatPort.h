#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// Chat, friends, team, mail and marriage.
class ChatPort : public Port<ChatPort> {
 public:
  // Asks the player to confirm the marriage request of a link type.
  virtual void OnOpenAlert(int /*link_type*/) {}
};

}  // namespace ostrel
