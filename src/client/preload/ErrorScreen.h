#pragma once

#include <string>

namespace ostrel {

// What the player sees of the run's first error: its text, laid over the whole interface.
class ErrorScreen {
 public:
  explicit ErrorScreen(std::string text) : text_(std::move(text)) {}

  // Puts the text on the main stage, where it stays for the rest of the run. Nothing without a stage.
  void Update();

  // Forgets a text that has not been shown yet.
  void DropText() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace ostrel
