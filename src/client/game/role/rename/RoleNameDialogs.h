#pragma once

// The older rename and seek-player dialogs of the role feature. Both share one layout: a name box, a confirm
// and a cancel button. They are modal windows without a view name (not in the window registry); nothing in
// the game opens them, and the role controller keeps one seek dialog that stays shut.

#include <memory>
#include <string>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class Alert;

class RoleNameDialog : public XuiBaseView {
 public:
  static constexpr int NAME_LIMIT = 12;  // Width units the box keeps when the player ends the input.

  ~RoleNameDialog() override;

  // The confirmation asked last, none before the first confirm.
  Alert* GetAlert() { return alert_window_.get(); }

  // What the confirm button does.
  virtual void OnConfirmRenameHandler() = 0;
  // What the confirmation's OK does with the typed name.
  virtual void SendRenameHandler(const std::string& name) = 0;
  void OnCancelRenameHandler();

 protected:
  RoleNameDialog();

  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override {}
  // Binds what the two dialogs do not share.
  virtual void OnLoaded() {}

  std::string TypedName();
  // Asks `text`; OK sends `name`. Then empties the box and closes this dialog; the confirmation stays.
  void AskAndClose(std::string text, std::string name);

 private:
  std::unique_ptr<Alert> alert_window_;
};

// Types a new name for the role; the name is checked before the player is asked to confirm.
class RoleRename : public RoleNameDialog {
 public:
  void OnConfirmRenameHandler() override;
  void SendRenameHandler(const std::string& name) override;
};

// Types another player's name to ask where that player is; no check is made.
class RoleTrace : public RoleNameDialog {
 public:
  void OnConfirmRenameHandler() override;
  void SendRenameHandler(const std::string& name) override;

 protected:
  void OnLoaded() override;
};

}  // namespace ostrel
