#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"
#include "support/TestClient.h"

namespace ostrel::test {

// A player in front of the login windows, who finds things by node name or by text and really taps them.
// Whatever is not there yet is waited for.
class LoginPlayer {
 public:
  explicit LoginPlayer(TestClient& client) : client_(client) {}

  static bool Sees(std::string_view node_name);
  static std::string Reads(std::string_view node_name);      // Empty for a node that does not show.
  static std::string PictureOf(std::string_view node_name);  // The path of a visible image's picture.

  // These throw when the node or the text never shows.
  NodePtr WaitFor(std::string_view node_name);
  NodePtr WaitForText(std::string_view text);
  void Taps(std::string_view node_name);
  void TapsText(std::string_view text);
  void Types(std::string_view box_name, std::string_view text);

  // Types the account and presses the login button.
  void LogsIn(std::string_view account);

  // Steps frames until lists and notices have caught up.
  void Settle();

 private:
  TestClient& client_;
};

}  // namespace ostrel::test
