// The game's own login screens: the four windows, and what one of them must do when another opens.

#include "client/agent/AgentLoginView.h"
#include "client/game/login/LoginScreens.h"
#include "client/game/login/views/CombineSelectRoleView.h"
#include "client/game/login/views/LoginView.h"
#include "client/game/login/views/RoleCreateView.h"

namespace ostrel {
namespace {

class LoginWindows : public LoginScreens {
 public:
  LoginWindows() { RemakeViews(); }

  void OpenLoginView() override { login_->Open(); }
  bool IsLoginViewOpen() const override { return login_->IsOpen(); }
  bool IsLoginViewLoaded() const override { return login_->IsLoadedIndex(0); }
  void OnLoginPlatSucc() override { login_->OnLoginPlatSucc(); }
  void Reconnect() override { login_->Reconnect(); }
  void SetLoginVisible(bool is_show) override { login_->SetLoginVisible(is_show); }
  void SelectFirstServerPage() override { login_->SelectFirstServerPage(); }
  void OpenLoading() override {
    CloseRoleCreate();  // A reconnection can enter a role from there, and it would stay over the game.
    login_->OpenLoading();
  }

  void OpenAccountView() override { account_->Open(); }
  void CloseAccountView(bool only_hide) override { only_hide ? account_->CloseVisible() : account_->Close(); }
  bool IsAccountViewOpen() const override { return account_->IsOpen(); }
  bool IsAccountViewLoaded() const override { return account_->IsLoaded(); }

  // A reconnection can lead to either role window while the other is up; only one ever shows.
  void OpenRoleCreate() override {
    CloseRoleSelect();
    role_create_->Open();
    role_create_->OpenRoleCreate();
  }
  void OpenRoleSelect() override {
    role_create_->SetCreateVisible(false);
    role_select_->Open();
    role_select_->OpenRoleSelect();
  }
  void CloseRoleCreate() override { role_create_->Close(); }
  void CloseRoleSelect() override { role_select_->Close(); }
  void UpdateRoleList() override {
    if (role_select_->IsOpen()) role_select_->UpdateRoleList();
  }

  void RemakeViews() override {
    role_create_ = NewView<RoleCreateView>(ServerChoiceSwitch());
    account_ = NewView<AgentLoginView>();
    login_ = NewView<LoginView>();
  }

 private:
  std::function<void(bool)> ServerChoiceSwitch() {
    return [this](bool is_show) { login_->SetChooseServerVisible(is_show); };
  }

  std::unique_ptr<LoginView> login_;
  std::unique_ptr<AgentLoginView> account_;
  std::unique_ptr<RoleCreateView> role_create_;
  std::unique_ptr<CombineSelectRoleView> role_select_ = NewView<CombineSelectRoleView>(ServerChoiceSwitch());
};

}  // namespace

std::unique_ptr<LoginScreens> MakeLoginScreens() {
  return std::make_unique<LoginWindows>();
}

}  // namespace ostrel
