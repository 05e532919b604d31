/*
 * Sets up the login controller with fake screens and a server list of one entry, and offers
 * shortcuts to the later stages of a login: `Connect` builds on `ChooseServer`, and `PushRoles`
 * sends a role list.
 */
#include "support/LoginRig.h"

#include "client/Globals.h"
#include "client/config/BuildFlags.h"
#include "client/gameui/Alert.h"
#include "support/Touches.h"

namespace ostrel::test {

void FakeLoginScreens::Reconnect() {
  Note("Reconnect");
  LoginController::Instance->ResumeServer(ServerList::Load());
}

LoginRig::LoginRig() {
  GLOBAL_CONFIG.local_config.channel_id = "dev";
  GLOBAL_CONFIG.param_list = Json::Object({{"verify_url", "http://op/verify"},
                                           {"verify_url2", "http://op/verify2"},
                                           {"act_url", "http://op/act"}});
  GLOBAL_CONFIG.server_info =
      Json::Parse(R"({"server_list": [{"id": 7, "name": "Seven", "ip": "game", "port": 7000}]})").value();
  Rebuild();
}

LoginRig::~LoginRig() {
  // Build flags outlive the rig, so a test's changes would otherwise reach the next one.
  ResetBuildFlags();
}

void LoginRig::Rebuild() {
  // The controller goes first and returns last, so none is alive while the records and the SDK are
  // replaced.
  login_.reset();
  records_.emplace();
  sdk_.emplace();
  login_.emplace([this] {
    auto screens = std::make_unique<FakeLoginScreens>();
    // The controller owns the screens; this plain pointer is renewed whenever the factory runs.
    screens_ = screens.get();
    return screens;
  });
}

void LoginRig::DeliverReplies() {
  // Makes one update more than `MAX_TRIES`: a limit of 3 would give four.
  for (int round = 0; round <= AccountVerifier::MAX_TRIES; ++round) http_client_.Update(FRAME);
}

void LoginRig::ChooseServer() {
  login().StartLogin();
  login().LoginPlatSucc("ann");
  login().EnterServer(*ServerList::Load().GetServerData(SERVER_ID));
  TakeScreenCalls();
}

void LoginRig::Connect() {
  ChooseServer();
  server.Accept();
}

void LoginRig::PushRoles(const std::vector<std::string>& names) {
  SCRoleListAck ack{.account_id = 42};
  uint32_t role_id = 100;
  // Ids count up from 100, so two names get 100 and 101.
  for (const std::string& name : names) ack.role_list.push_back({.role_id = role_id++, .role_name = name});
  server.Push(ack);
}

void LoginRig::TapDialog(std::string_view button) {
  // A failed assertion leaves only this function, without a tap; the caller carries on.
  ASSERT_TRUE(IsDialogOpen());
  Tap(login().GetDialogs().GetOpenAlert()->ui.Button(button));
}

}  // namespace ostrel::test
