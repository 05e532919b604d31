#pragma once

#include <memory>

namespace ostrel {

// The four windows of the login road, as the login controller uses them. They are made closed, and call back
// through LoginController::Instance.
class LoginScreens {
 public:
  virtual ~LoginScreens() = default;

  // The login window: the background, the server choice and the loading screen.
  virtual void OpenLoginView() = 0;
  virtual bool IsLoginViewOpen() const = 0;
  virtual bool IsLoginViewLoaded() const = 0;
  // The account is verified: load the server list and fetch the notice.
  virtual void OnLoginPlatSucc() = 0;
  // Shows the loading layout and has the controller go back to the stored server (ResumeServer).
  virtual void Reconnect() = 0;
  // Shows the server choice in place of the account window, or the reverse; hides the loading layout.
  virtual void SetLoginVisible(bool is_show) = 0;
  virtual void SelectFirstServerPage() = 0;
  virtual void OpenLoading() = 0;

  // The account window.
  virtual void OpenAccountView() = 0;
  // With `only_hide` its layout stays built.
  virtual void CloseAccountView(bool only_hide) = 0;
  virtual bool IsAccountViewOpen() const = 0;
  virtual bool IsAccountViewLoaded() const = 0;

  // The role windows. Opening one also shows its page.
  virtual void OpenRoleCreate() = 0;
  virtual void CloseRoleCreate() = 0;
  virtual void OpenRoleSelect() = 0;
  virtual void CloseRoleSelect() = 0;
  // Refills the role selection, if it is open.
  virtual void UpdateRoleList() = 0;

  // Replaces the login, account and role creation windows by new, closed ones.
  virtual void RemakeViews() = 0;
};

// The game's own windows.
std::unique_ptr<LoginScreens> MakeLoginScreens();

}  // namespace ostrel
