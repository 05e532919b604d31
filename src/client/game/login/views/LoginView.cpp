/*
 * Builds the login window and moves it between the account window, the server choice and the
 * loading screen. A verified account brings the server list; confirming a server checks its status
 * and hands it to the controller; the loading screen closes the whole window when it ends. The
 * server choice and the loading screen exist only while the layout does, so calls that may come
 * earlier or later test for them first. SetLoginVisible keeps the account window and the server
 * choice opposite to each other.
 */
#include "client/game/login/views/LoginView.h"

#include "client/agent/AgentAdapter.h"
#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/views/LoginBackdrop.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/BackKeyPanels.h"
#include "client/gameui/XUI.h"
#include "client/preload/MainProber.h"
#include "client/sdk/SdkManager.h"
#include "client/utils/TimeUtil.h"

namespace ostrel {
namespace {

constexpr std::string_view SERVER_CHOICE = "layout_total_server";
constexpr std::string_view LOADING = "layout_loading";
constexpr std::string_view NOTICE = "layout_notice_view";
constexpr int BACKGROUND_ZORDER = 0;  // Under the layout's rows.

// The account does not know where its role stands, so no scene's files are fetched during the login.
constexpr int UNKNOWN_SCENE = 0;

// Tells the player when the server opens, or opens again.
void RemindOfOpening(const char* text_key, int64_t unix_time) {
  const std::tm time = TimeUtil::ServerLocalTime(unix_time);
  // tm_mon counts from 0, so January needs the 1 added, while tm_mday already starts at 1.
  const std::string when =
      Language::Format("Login", "ServerOpenTips", time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min);
  SysMsgCtrl::ErrorRemind(Language::Format("Login", text_key, when), true);
}

}  // namespace

LoginView::LoginView() {
  config_tab = {{"login_ui_cfg", "layout_total_server", {0}},
                {"login_ui_cfg", "layout_loading", {0}},
                {"login_ui_cfg", "layout_notice_view", {0}}};
  texture_path_list = {"res/xui/login.png", "res/xui/role_create.png", "res/xui/common.png"};
  is_async_load = false;
  zorder = COMMON_CONSTS::ZORDER_LOGIN;
  notice_closer_ = BackKeyPanels::Add([this] { return CloseNotice(); });
}

void LoginView::LoadCallBack(int /*index*/, int /*loaded_times*/) {
  LoginBackdrop::FillScreen(*this, SERVER_CHOICE);
  LoginBackdrop::FillScreen(*this, NOTICE);
  LoginBackdrop::Stretch(ui.Layout(SERVER_CHOICE));
  CreateBackground();
  loading_.emplace(ui.Layout(LOADING), [this] { Close(); });
  choice_.emplace(ui);

  ui.OnClick(
      "img_return", [this] { OnLoginBack(); }, true);
  ui.OnClick("btn_enter_game", [this] { OnLoginConfirm(); });
  ui.OnClick("btn_change_server", [this] { OnChangeServerView(); });
  ui.OnClick(
      "img_notice", [this] { notice_.OnOpenNoticeView(); }, true);
  ui.OnClick("btn_iknow", [this] { notice_.OnClickIKnow(); });
  ui.Layout(NOTICE).setTouchEnabled(true);  // Keeps taps from the buttons that it covers.

  // Must follow the creation of choice_: without it SetChooseServerVisible returns early and the
  // server layout would stay as it was loaded.
  SetLoginVisible(false);
  AudioManager::Instance->PlayMusic(ResPath::GetAudioBgResPath(AudioBg::LoginView));
  notice_.OnClickIKnow();
}

void LoginView::CreateBackground() {
  XLayout& root = *GetRootNode();
  const Size screen = root.getContentSize();
  LoginBackdrop::AddBackground(root, "res/xui/login/login_bg.jpg", BACKGROUND_ZORDER);
  // One picture serves both edges: at the top it hangs from its upper side, at the bottom it
  // stands on y = 0 and is flipped.
  for (const bool is_top : {true, false}) {
    const auto band =
        XUI::CreateImageView(screen.width / 2, is_top ? screen.height : 0, ResPath::GetLogin("bg_top"));
    // Both bands use the same file, so when the first cannot be made the second is not tried.
    if (!band) break;
    band->setAnchorPoint(ANCHOR_CENTER.x, is_top ? 1 : 0);
    band->setFlippedY(!is_top);
    root.addChild(band, BACKGROUND_ZORDER);
  }
  LoginBackdrop::AddVersionLabel(root, BACKGROUND_ZORDER);
}

void LoginView::OpenCallBack() {
  if (loading_) loading_->Reset();  // Opened again before its layout was released.
  SetLoginVisible(false);
  SdkManager::Instance->Logout();
  notice_.OnClickIKnow();
}

void LoginView::CloseCallBack() {
  // False closes the account window outright, where true would just hide it for a later return.
  LoginController::Instance->AgentLoginViewClose(false);
}

void LoginView::ReleaseCallBack() {
  // These two are tied to nodes of the layout and go with it. The notice stays and drops just its
  // widgets, so its text serves the next layout.
  choice_.reset();
  loading_.reset();
  notice_.ReleaseWidgets();
}

void LoginView::OnLoginPlatSucc() {
  LoadServerList();
  notice_.InitNoticeData();
}

void LoginView::LoadServerList() {
  if (!choice_) return;
  Log("Login::LoadServerList ");
  const ServerList servers = ServerList::Load();
  choice_->SetServers(servers);

  // Read first: a reconnection that fails clears both marks, and must leave the account window up.
  const bool is_reconnecting = LoginController::GetIsReConnectIng();
  const bool is_reselecting = LoginCache::IsMarked(LoginCache::IS_RESELECTROLE);
  if (is_reconnecting) LoginController::Instance->ResumeServer(servers);
  // There are three outcomes: a plain reconnection stops here and leaves the windows as they are,
  // a role reselection goes on with the server choice hidden, and an ordinary login shows the
  // choice.
  if (is_reconnecting && !is_reselecting) return;
  MainProber::Step(MainProber::STEP_SERVER_SHOW_LIST);
  SetLoginVisible(!is_reselecting);
}

void LoginView::Reconnect() {
  if (!loading_) return;
  SetChooseServerVisible(false);
  // Shown directly and not through LoginLoading's OpenLoading, so no download starts and the bar
  // is merely set to zero below. If LoadServerList finds no plain reconnection, SetLoginVisible
  // hides this layout again.
  ui.Layout(LOADING).setVisible(true);
  OnLoginPlatSucc();
  loading_->UpdateLoading(0);
}

void LoginView::OpenLoading() {
  if (!loading_) return;
  LoginController::Instance->AgentLoginViewClose(true);
  SetChooseServerVisible(false);
  loading_->OpenLoading(UNKNOWN_SCENE);
}

void LoginView::SetLoginVisible(bool is_show, bool is_only) {
  if (is_show) {
    LoginController::Instance->AgentLoginViewClose(is_only);
  } else {
    LoginController::Instance->AgentLoginViewOpen(is_only);
  }
  SetChooseServerVisible(is_show);
  // Looked up as a pointer, because this may be called while no layout exists.
  if (Node* loading = ui.Find(LOADING)) loading->setVisible(false);
}

void LoginView::SetChooseServerVisible(bool is_show) {
  if (!choice_) return;
  ui.Layout(SERVER_CHOICE).setVisible(is_show);
  if (!is_show) notice_.OnClickIKnow();  // Opened while connecting, it would lie over the loading screen.
}

void LoginView::SelectFirstServerPage() {
  if (choice_) choice_->SelectFirstPage();
}

bool LoginView::GetIsInSelectServerView() const {
  const Node* tabs = ui.Find("layout_select_sever_list");
  return tabs != nullptr && tabs->isVisible();
}

bool LoginView::CloseNotice() {
  // The open state is asked first, since a closed window can still hold its layout for a while.
  // False tells the caller that there was nothing to close.
  if (!IsOpen() || !notice_.IsShown()) return false;
  notice_.OnClickIKnow();
  return true;
}

void LoginView::OnChangeServerView() {
  notice_.OnClickIKnow();
  choice_->SetChangeServerLayoutShow(true);
  choice_->SelectFirstPage();
}

void LoginView::OnLoginConfirm() {
  const ServerEntry* server = choice_->GetChosenServer();
  // With no server chosen or an account not yet verified, the tap does nothing.
  if (server == nullptr || !UserVo::Instance->plat_is_verify) return;
  const ServerStatus status = LoginController::GetServerStatus(*server);
  // A server that is not open yet, or is paused, ends here with a reminder of the time. Any other
  // status goes on to the entry below.
  if (status == ServerStatus::NoOpenServer)
    return RemindOfOpening("ServerOpenTips2", server->open_time.value_or(0));
  if (status == ServerStatus::pauseServer) return RemindOfOpening("ServerOpenTips3", server->pause_time);
  entry_checks_.Revoke();  // The player's last confirm is the one that counts.
  if (!server->NeedsEntryCheck()) return LoginController::Instance->EnterServer(*server);

  // The answer is about this server, whichever the player has tapped by the time it comes.
  LoginController::Instance->LoginLockByPhp(server->id, entry_checks_.Guard([checked = *server](bool) {
    // This is the copy taken at the tap. The pointer came from choice_, whose servers may be
    // replaced or released before the answer arrives.
    LoginController::Instance->EnterServer(checked);
  }));
}

void LoginView::OnLoginBack() {
  notice_.OnClickIKnow();
  LoginController& login = *LoginController::Instance;
  // While a role is being created or the game is loading, the way back is closed: the notice is
  // hidden and nothing else changes.
  if (login.GetLoginState() == LOGIN_STATE_CREATE_ROLE || login.GetLoginState() == LOGIN_STATE_LOADING)
    return;
  login.RemoveWaitingEffect();
  entry_checks_.Revoke();
  // The second false opens the account window in full, even if it has not been built; the default
  // would show only an existing one.
  SetLoginVisible(false, false);
  choice_->SetChangeServerLayoutShow(false);
  // Silently, or the player who chose to leave would be held by a dialog that can only reconnect.
  GameNet::Instance->DisconnectGameServer(GameNet::DISCONNECT_REASON_SILENT_LOGIN);
  SdkManager::Instance->Logout();
  AgentAdapter::Get().OnClickBackLogin();
}

}  // namespace ostrel
