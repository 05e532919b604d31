/*
 * Shows the login's messages, either as passing text or as one of three reusable alerts. Require
 * makes an alert on first use and keeps it in its slot, so every opening must set its texts and
 * actions anew. The three disconnect forms share one alert through OpenDisconnectAlert, which
 * returns it for the caller to attach the button's action.
 */
#include "client/game/login/LoginDialogs.h"

#include "client/config/Language.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/sysmsg/SystemHint.h"
#include "client/gameui/Alert.h"
#include "client/manager/CountDownManager.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr std::string_view RESTART_COUNTDOWN = "re_start";

// The dialog in `slot`, which only its buttons close.
Alert& Require(std::unique_ptr<Alert>& slot, int zorder) {
  // These settings are applied once, at creation; a different zorder passed for a filled slot has
  // no effect.
  if (!slot) {
    slot = NewView<Alert>();
    slot->zorder = zorder;
    slot->SetIsAnyClickClose(false);
    slot->NoCloseButton();
  }
  return *slot;
}

}  // namespace

// Defined here, where Alert is a complete type, as the unique_ptr members need it to destroy their
// alerts.
LoginDialogs::LoginDialogs() = default;
LoginDialogs::~LoginDialogs() = default;

void LoginDialogs::ShowError(const std::string& text) {
  SysMsgCtrl::ErrorRemind(text, true);
}

void LoginDialogs::ShowFloatingText(const std::string& text) {
  // Without a SystemHint the text is dropped.
  if (SystemHint::Instance != nullptr) SystemHint::Instance->FloatingLayoutText(text);
}

void LoginDialogs::OpenLockAlert() {
  Alert& alert = Require(lock_alert_, COMMON_CONSTS::ZORDER_MAX);
  // Overrides the default from Require: a click anywhere may close this one.
  alert.SetIsAnyClickClose(true);
  alert.SetLableString(Language::Text("Common", "LockServer"));
  alert.UseOne();
  alert.Open();
}

void LoginDialogs::OpenFailAlert(const std::string& text, Action start_over) {
  Alert& alert = Require(fail_alert_, COMMON_CONSTS::ZORDER_MAX);
  alert.SetLableString(text);
  alert.SetOkString(Language::Text("Login", "ReLogin"));
  alert.SetOkFunc(std::move(start_over));
  alert.SetCancelString(Language::Text("Login", "EndGame"));
  alert.SetCancelFunc([] { HostAdapter::Instance->endGame(); });
  alert.Open();
}

void LoginDialogs::OpenConnectionLost(Action reconnect) {
  OpenDisconnectAlert(Language::Text("Common", "Disconnect"), Language::Text("Login", "AutoReStart"))
      .SetOkFunc([reconnect = std::move(reconnect)] {
        // The false result keeps the dialog open while the connection is tried;
        // CloseDisconnectAlert takes it away later.
        reconnect();
        return false;
      });
}

void LoginDialogs::OpenLoginElsewhere(Action restart) {
  OpenDisconnectAlert(Language::Text("Login", "MultiLogin"), Language::Text("Login", "ReLogin"))
      .SetOkFunc(std::move(restart));
}

void LoginDialogs::OpenRemoved(Action restart) {
  const std::string title = Language::Text("Login", "ReLogin");
  // The dialog is opened before the countdown begins, because OpenDisconnectAlert removes whatever
  // runs under RESTART_COUNTDOWN and would cancel a countdown started earlier.
  CountDownOnOk(OpenDisconnectAlert(Language::Text("Common", "Disconnect2"), title), RESTART_COUNTDOWN, title,
                Auto_ReStart_Time, restart, lifetime_);
}

Alert& LoginDialogs::OpenDisconnectAlert(const std::string& text, const std::string& button_text) {
  // The removal's countdown belongs to its own text: it must neither title nor press another's button.
  if (CountDownManager::Instance != nullptr) CountDownManager::Instance->RemoveCountDown(RESTART_COUNTDOWN);
  Alert& alert = Require(disconnect_alert_, COMMON_CONSTS::PANEL_MAX_ZORDER);
  alert.SetLableString(text);
  alert.SetOkString(button_text);
  alert.UseOne();
  alert.Open();
  // The button still holds the action of the form shown before, so each caller must replace it.
  return alert;
}

void LoginDialogs::CloseDisconnectAlert() {
  if (disconnect_alert_ && disconnect_alert_->IsOpen()) disconnect_alert_->Close();
}

Alert* LoginDialogs::GetOpenAlert() const {
  // The order decides when several are open: the fail alert precedes the lock alert, although both
  // use ZORDER_MAX.
  for (Alert* alert : {fail_alert_.get(), lock_alert_.get(), disconnect_alert_.get()}) {
    if (alert != nullptr && alert->IsOpen()) return alert;
  }
  return nullptr;
}

}  // namespace ostrel
