/*
 * Supplies screens that draw nothing, report every window as closed and not loaded, and ignore all
 * commands but Reconnect.
 */
#include "client/game/login/LoginScreens.h"

#include "client/game/login/LoginController.h"

namespace ostrel {
namespace {

// Lets the login road run while the client has no login windows.
class WindowlessScreens : public LoginScreens {
 public:
  void OpenLoginView() override {}
  // ShowLoading therefore sets its state without asking for the loading screen.
  bool IsLoginViewOpen() const override { return false; }
  bool IsLoginViewLoaded() const override { return false; }
  void OnLoginPlatSucc() override {}
  // Resuming must still happen here, or a pending reconnection would stop at this call.
  void Reconnect() override { LoginController::Instance->ResumeServer(ServerList::Load()); }
  void SetLoginVisible(bool) override {}
  void SelectFirstServerPage() override {}
  void OpenLoading() override {}
  void OpenAccountView() override {}
  void CloseAccountView(bool) override {}
  bool IsAccountViewOpen() const override { return false; }
  // Being false, this makes AgentLoginViewOpen(true) return without changing the login state.
  bool IsAccountViewLoaded() const override { return false; }
  void OpenRoleCreate() override {}
  void CloseRoleCreate() override {}
  void OpenRoleSelect() override {}
  void CloseRoleSelect() override {}
  void UpdateRoleList() override {}
  void RemakeViews() override {}
};

}  // namespace

std::unique_ptr<LoginScreens> MakeLoginScreens() {
  return std::make_unique<WindowlessScreens>();
}

}  // namespace ostrel
