#pragma once

#include <functional>
#include <string>

#include "client/ports/Port.h"

namespace ostrel {

// Looking at another player, for the shared menus that offer it.
class BrowsePort : public Port<BrowsePort> {
 public:
  // Asks the server for the player's record; `on_arrived` runs when the answer for that name comes.
  virtual void BrowRoleInfo(const std::string& /*role_name*/, std::function<void()> /*on_arrived*/) {}
};

}  // namespace ostrel
