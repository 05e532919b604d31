/*
 * Starts Xvfb, lets it choose its display number and puts that into DISPLAY. The server member
 * must be built first, because the number is read from its output.
 */
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/PollUntil.h"

namespace ostrel::test {

VirtualDisplay::VirtualDisplay()
    : server_("/usr/bin/Xvfb",
              {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x720x24"}),
      display_("DISPLAY", ":" + AwaitNumber()) {}

std::string VirtualDisplay::AwaitNumber() const {
  std::string number;
  const auto is_printed = [&] {
    std::istringstream output(server_.Output());
    // Reaching the end of the output means the line has no newline yet, so a half-printed number
    // is not taken.
    while (std::getline(output, number) && !output.eof()) {
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(PollUntil(is_printed)) << server_.Output();
  return number;
}

}  // namespace ostrel::test
