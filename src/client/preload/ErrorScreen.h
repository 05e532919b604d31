#pragma once

#include <string>

namespace ostrel {

// What the player sees of the run's first error.
class ErrorScreen {
 public:
  explicit ErrorScreen(std::string text) : text_(std::move(text)) {}

  void Update() {}
  void DropText() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace ostrel
