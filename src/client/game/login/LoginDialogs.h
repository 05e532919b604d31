#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Lifetime.h"

namespace ostrel {

class Alert;

inline constexpr int Auto_ReStart_Time = 5;  // Seconds before a restart that needs no press.

// What the login tells the player when something goes wrong. Each dialog is made when it is first needed.
class LoginDialogs {
 public:
  using Action = std::function<void()>;

  LoginDialogs();
  ~LoginDialogs();

  // A floating error that shows although no role has entered the game yet.
  static void ShowError(const std::string& text);
  static void ShowFloatingText(const std::string& text);

  // The operator does not let the account onto the server.
  void OpenLockAlert();

  // No connection could be made: start over, or end the game.
  void OpenFailAlert(const std::string& text, Action start_over);

  // The three forms of the disconnect dialog. The first stays open when its button is pressed; the last
  // presses its own button after Auto_ReStart_Time.
  void OpenConnectionLost(Action reconnect);
  void OpenLoginElsewhere(Action restart);
  void OpenRemoved(Action restart);
  void CloseDisconnectAlert();

  // The topmost of these dialogs that is open.
  Alert* GetOpenAlert() const;

 private:
  Alert& OpenDisconnectAlert(const std::string& text, const std::string& button_text);

  std::unique_ptr<Alert> lock_alert_;
  std::unique_ptr<Alert> fail_alert_;
  std::unique_ptr<Alert> disconnect_alert_;
  Lifetime lifetime_;
};

}  // namespace ostrel
