#pragma once

#include <gmock/gmock.h>

#include "client/game/login/LoginController.h"
#include "client/game/login/PerloadCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/sdk/SdkManager.h"
#include "client/utils/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {

// Login windows that only note what they are told.
class FakeLoginScreens : public LoginScreens {
 public:
  void OpenLoginView() override { Note("OpenLoginView", is_login_open, true); }
  bool IsLoginViewOpen() const override { return is_login_open; }
  bool IsLoginViewLoaded() const override { return is_login_open; }
  void OnLoginPlatSucc() override { Note("OnLoginPlatSucc"); }
  void Reconnect() override;
  void SetLoginVisible(bool is_show) override { Note(is_show ? "ShowServers" : "HideServers"); }
  void SelectFirstServerPage() override { Note("SelectFirstServerPage"); }
  void OpenLoading() override { Note("OpenLoading"); }
  void OpenAccountView() override { Note("OpenAccountView", is_account_open, true); }
  void CloseAccountView(bool) override { Note("CloseAccountView", is_account_open, false); }
  bool IsAccountViewOpen() const override { return is_account_open; }
  bool IsAccountViewLoaded() const override { return is_account_open; }
  void OpenRoleCreate() override { Note("OpenRoleCreate"); }
  void CloseRoleCreate() override { Note("CloseRoleCreate"); }
  void OpenRoleSelect() override { Note("OpenRoleSelect"); }
  void CloseRoleSelect() override { Note("CloseRoleSelect"); }
  void UpdateRoleList() override { Note("UpdateRoleList"); }
  void RemakeViews() override { Note("RemakeViews"); }

  std::vector<std::string> calls;
  bool is_login_open = false;
  bool is_account_open = false;

 private:
  void Note(const char* call) { calls.emplace_back(call); }
  void Note(const char* call, bool& is_open, bool value) {
    Note(call);
    is_open = value;
  }
};

// The login controller of a phone, between fake windows, scripted HTTP and a fake game server. The operator's
// addresses are http://op/verify, /verify2 and /act, and the list holds server 7 at "game":7000.
class LoginRig : public testing::Test {
 protected:
  static constexpr int SERVER_ID = 7;

  LoginRig();
  ~LoginRig() override;

  // Builds the records, the bridge manager and the controller anew, as a restart does.
  void Rebuild();

  LoginController& login() { return *login_; }
  UserVo& user() { return records_->GetUserVo(); }
  MainRoleVo& main_role() { return records_->GetMainRoleVo(); }

  // What the windows were told since the last call.
  std::vector<std::string> TakeScreenCalls() { return std::exchange(screens_->calls, {}); }

  // Delivers the scripted HTTP replies, also to the requests that they cause.
  void DeliverReplies();

  // Takes the typed account "ann" as far as the first attempt to connect, or on to its login request.
  void ChooseServer();
  void Connect();

  // Role i has the id 100 + i.
  void PushRoles(const std::vector<std::string>& names);

  bool IsDialogOpen() { return login().GetDialogs().GetOpenAlert() != nullptr; }
  void TapDialog(std::string_view button = "btn_OK");

  TestUi ui{{.platform = Platform::ANDROID}};
  FakeGameServer server;

 private:
  GameNet net_;
  HttpClient http_client_;
  PerloadCtrl perload_;
  SysMsgCtrl notices_;
  std::optional<GameVoManager> records_;
  std::optional<SdkManager> sdk_;
  std::optional<LoginController> login_;
  FakeLoginScreens* screens_ = nullptr;
};

}  // namespace ostrel::test
