/*
 * Shows the first login step and passes the player on by one of two routes. With the SDK the input
 * boxes are hidden and the button opens the channel's own login; without it the typed account name
 * is checked, remembered and given to LoginController. USE_SDK decides both the layout and the
 * click, so the two must agree.
 */
#include "client/agent/AgentLoginView.h"

#include "client/config/BuildFlags.h"
#include "client/config/Language.h"
#include "client/game/login/ClentLogManager.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/views/LoginBackdrop.h"
#include "client/gameui/XUI.h"
#include "client/ports/NoticePort.h"
#include "client/sdk/ChannelFiles.h"
#include "client/sdk/SdkManager.h"
#include "native/UserDefault.h"

namespace ostrel {
namespace {

constexpr const char* ACCOUNT_BOX = "edit_idinput_1";
constexpr const char* PASSWORD_BOX = "edit_passwordinput_1";
constexpr double LOGIN_FONT_SIZE = 35;
constexpr size_t MAX_ACCOUNT_BYTES = 20;
// The password box is never read. It starts filled, so that nobody takes it for something they must type.
constexpr const char* PLACEHOLDER_DIGITS = "000000";

}  // namespace

AgentLoginView::AgentLoginView() {
  config_tab = {{"login_ui_cfg", "layout_login", {0}}};
  texture_path_list = {"res/xui/login.png"};
  zorder = COMMON_CONSTS::ZORDER_AGENT_LOGIN;
}

void AgentLoginView::LoadCallBack(int /*index*/, int /*loaded_times*/) {
  LoginBackdrop::FillScreen(*this, "layout_login");
  if (USE_SDK) {
    // The SDK asks for the account itself, so the boxes and their pictures are hidden and
    // InitBoxes is not needed.
    for (const char* name : {ACCOUNT_BOX, PASSWORD_BOX, "img_id", "img_password"})
      ui.Get(name).setVisible(false);
  } else {
    InitBoxes();
  }
  ui.OnClick(
      "layout_btn_login", [this] { OnClickBtnLogin(); }, true);
  CreateLogoImage();
}

void AgentLoginView::InitBoxes() {
  for (const char* name : {ACCOUNT_BOX, PASSWORD_BOX}) {
    ui.Edit(name).setFontSize(LOGIN_FONT_SIZE);
    ui.Edit(name).setFontColor(COLOR3B::G_W);
  }
  // Fills in the account that OnClickBtnLogin stored last.
  ui.Edit(ACCOUNT_BOX).setText(UserDefault::Instance->getStringForKey(LAST_ACCOUNT_KEY));
  ui.Edit(PASSWORD_BOX).setInputFlag(EditBoxInputFlag::PASSWORD);
  ui.Edit(PASSWORD_BOX).setText(PLACEHOLDER_DIGITS);
}

void AgentLoginView::CreateLogoImage() {
  // A layout without this picture is accepted; the logo is then left out.
  if (auto* logo = ui.Find<XImage>("img_login_view_logo"))
    logo->loadTexture(getLogoPath(), /*is_plist=*/false);
}

void AgentLoginView::OnClickBtnLogin() {
  ClentLogManager::Log(ClientLog::SendLogin);
  if (USE_SDK) return OnSdkLogin();

  const std::string account = ui.Edit(ACCOUNT_BOX).getText();
  // The limit counts bytes, not characters: seven Chinese characters take 21 bytes in UTF-8 and
  // are refused.
  if (account.empty() || account.size() > MAX_ACCOUNT_BYTES) {
    return NoticePort::Get().ShowErrorRemind(Language::Text("Login", "IdErro"), true);
  }
  // Stored before the login is answered, so the name is offered again even if the login fails.
  UserDefault::Instance->setStringForKey(LAST_ACCOUNT_KEY, account);
  LoginController::Instance->LoginPlatSucc(account);
}

void AgentLoginView::OnSdkLogin() {
  SdkManager::Instance->Login();
}

}  // namespace ostrel
