#pragma once

#include <optional>

#include "client/game/login/views/LoginLoading.h"
#include "client/game/login/views/LoginNotice.h"
#include "client/game/login/views/ServerChoice.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The full-screen window of the login road. Over its background it shows nothing while the account window
// lies on it, then the server choice with the operator's notice, then the loading screen, which closes it.
// It is built within Open; until then its operations show nothing.
class LoginView : public XuiBaseView {
 public:
  LoginView();

  // The account is verified: loads the server list and fetches the notice.
  void OnLoginPlatSucc();
  // Goes back to the stored server behind the loading layout.
  void Reconnect();
  void OpenLoading();

  // Shows the server choice in place of the account window, or the reverse, and hides the loading layout.
  // With `is_only` the account window is only hidden, and only shown if it has been built.
  void SetLoginVisible(bool is_show, bool is_only = true);
  void SetChooseServerVisible(bool is_show);
  void SelectFirstServerPage();
  bool GetIsInSelectServerView() const;
  // Hides the operator's notice; false when it was not shown.
  bool CloseNotice();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void CreateBackground();
  void LoadServerList();
  void OnChangeServerView();
  void OnLoginConfirm();
  void OnLoginBack();

  LoginNotice notice_{ui};
  std::optional<ServerChoice> choice_;  // These two exist while the layout does.
  std::optional<LoginLoading> loading_;
  Lifetime entry_checks_;  // An answer that comes after the player has gone back logs nobody in.
  Subscription notice_closer_;  // The back key closes the notice.
};

}  // namespace ostrel
