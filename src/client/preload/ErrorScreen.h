#pragma once

#include <memory>
#include <string>

#include "engine/base/Lifetime.h"

namespace ostrel {

class Alert;

// What the player sees of the run's first error: its text, laid over the whole interface, and an apology
// that leads to a restart.
class ErrorScreen {
 public:
  // Opens the apology, unless the error has come too early for a window.
  explicit ErrorScreen(std::string text);
  ~ErrorScreen();

  // Puts the text on the main stage, where it stays for the rest of the run. Nothing without a stage.
  void Update();

  // Forgets a text that has not been shown yet.
  void DropText() { text_.clear(); }

 private:
  void ShowErrorAlert();

  std::string text_;
  std::unique_ptr<Alert> alert_;
  Lifetime lifetime_;
};

}  // namespace ostrel
