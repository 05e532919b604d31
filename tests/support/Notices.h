#pragma once

#include <string>
#include <vector>

#include "client/game/sysmsg/SysMsgCtrl.h"

namespace ostrel::test {

// The notice controller as it is in the game: reminders show and the marquees scroll. Declare it after a
// TestUi, and before any object that listens to the login's or the scene's events.
class Notices {
 public:
  Notices();

  // The texts of the notices on the screen's notice layer, in the order their nodes were made.
  std::vector<std::string> Shown() const;

 private:
  SysMsgCtrl ctrl_;
};

}  // namespace ostrel::test
