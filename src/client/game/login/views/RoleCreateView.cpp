/*
 * Runs the window where the player picks a profession and a sex, takes or types a name and asks
 * for the role. The buttons change two fields, and Redraw derives the painting, the description
 * and the selection marks from them. The last proposed name is remembered, so a new choice
 * replaces a proposal but not what the player typed. A callback shows the server choice when this
 * window is hidden and hides it when this window is shown.
 */
#include "client/game/login/views/RoleCreateView.h"

#include <utility>

#include "client/config/ChatFilter.h"
#include "client/game/common/NameInput.h"
#include "client/game/common/ResPath.h"
#include "client/game/login/ClentLogManager.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/views/LoginBackdrop.h"
#include "client/game/login/views/RoleNames.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/preload/MainProber.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Digest.h"

namespace ostrel {
namespace {

constexpr std::string_view NAME_BOX = "edit_name_1";
constexpr double ROLE_CREATE_FONT_SIZE = 20;
constexpr double SECONDS_BETWEEN_REQUESTS = 1;

std::string ProfButton(int prof) {
  return fmt::format("btn_prof{}", prof);
}

std::string_view SexButton(RoleCreateView::RoleSexType sex) {
  return sex == RoleCreateView::ManType ? "btn_man" : "btn_woman";
}

void ReportCreation(const std::string& name, int prof, int sex) {
  MainProber::Step(MainProber::STEP_SERVER_CREATE_ROLE_BEG, name, prof, sex);
  // The second record carries the user and server ids, so it is left out without a prober. Base64
  // turns a name in any script into plain ASCII.
  if (const MainProber* prober = MainProber::Instance) {
    MainProber::Step2(MainProber::RECORD_CREATE_ROLE, prober->user_id, prober->server_id, Base64Encode(name));
  }
}

}  // namespace

RoleCreateView::RoleCreateView(std::function<void(bool)> show_server_choice)
    : show_server_choice_(std::move(show_server_choice)) {
  config_tab = {{"role_create_ui_cfg", "layout_role_create", {0}}};
  texture_path_list = {"res/xui/role_create.png", "res/xui/common.png"};
  // The window's owner calls OpenRoleCreate right after Open, and that needs the widgets to be
  // there already.
  is_async_load = false;
  zorder = COMMON_CONSTS::ZORDER_LOGIN;
}

void RoleCreateView::LoadCallBack(int /*index*/, int /*loaded_times*/) {
  LoginBackdrop::FillScreen(*this, "layout_role_create");
  prof_index_ = SoldierType;
  role_sex_ = ManType;
  // Loaded before the first Redraw, which finds the name box empty and draws a name from these
  // parts.
  name_cfg_ = LoadRandomNameParts();

  for (const RoleProfType prof : {SoldierType, WizardType, TaoistType}) {
    ui.OnClick(ProfButton(prof), [this, prof] { ProfChange(prof); });
  }
  for (const RoleSexType sex : {ManType, WomanType})
    ui.OnClick(SexButton(sex), [this, sex] { SexHandler(sex); });
  ui.OnClick("btn_random", [this] { RandomName(); });
  ui.OnClick("btn_enter", [this] { EnterCreateRole(); });
  ui.OnClick("btn_return", [this] { ReturnToLogin(); });
  InitNameBox();
  Redraw();
  LoginBackdrop::DecorateRoleBackground(ui.Image("img_create_bg"));
}

void RoleCreateView::InitNameBox() {
  EditBox& box = ui.Edit(NAME_BOX);
  box.setFontName(COMMON_CONSTS::FONT);
  box.setFontSize(ROLE_CREATE_FONT_SIZE);
  box.setFontColor(COLOR3B::G_W2);
  box.addEditBoxEventListener([](EditBoxEvent event, EditBox& sender) {
    ExamineEditNameNum(sender, RoleNames::MAX_FONT_UNITS, event);
  });
}

void RoleCreateView::OpenRoleCreate() {
  SetCreateVisible(true);
  ResetRoleProf();
  ClentLogManager::Log(ClientLog::StartCreateRole);
}

void RoleCreateView::SetCreateVisible(bool is_show) {
  // OpenRoleSelect may hide this window before it was ever opened, when there is no root yet. The
  // server choice is switched all the same.
  if (Node* root = GetRootNode()) root->setVisible(is_show);
  show_server_choice_(!is_show);
}

void RoleCreateView::ProfChange(RoleProfType prof, bool ignore) {
  // The exchange stores the new choice and returns the old one, so tapping the current profession
  // redraws nothing unless `ignore` forces it.
  if (std::exchange(prof_index_, prof) != prof || ignore) Redraw();
}

void RoleCreateView::SexHandler(RoleSexType sex) {
  if (std::exchange(role_sex_, sex) != sex) Redraw();
}

void RoleCreateView::Redraw() {
  LoginBackdrop::ShowRolePainting(ui, prof_index_, role_sex_);
  ui.Image("img_des").loadTexture(
      ResPath::GetRoleCreate(fmt::format("prof{}_des", static_cast<int>(prof_index_))));
  ui.Get("img_select_six_eff").setPosition(ui.Get(SexButton(role_sex_)).getPosition());
  ui.Get("img_select_prof_eff").setPosition(ui.Get(ProfButton(prof_index_)).getPosition());
  // Names are drawn by sex, so a proposal may no longer fit after a change and is drawn anew.
  if (!IsNameTyped()) RandomName();
}

void RoleCreateView::RandomName() {
  // The filtered text is what gets remembered. If the filter altered a name and the raw one were
  // kept, IsNameTyped would take the proposal for the player's own.
  drawn_name_ = ChatFilter::Instance->Filter(RoleNames::Draw(name_cfg_, role_sex_ == ManType));
  ui.Edit(NAME_BOX).setText(drawn_name_);
}

bool RoleCreateView::IsNameTyped() const {
  const std::string shown = ui.Edit(NAME_BOX).getText();
  // A box that the player has emptied counts as not typed, so the next change fills it again.
  return !shown.empty() && shown != drawn_name_;
}

void RoleCreateView::EnterCreateRole() {
  const std::string role_name = ui.Edit(NAME_BOX).getText();
  // Checked ahead of the time limit, so a faulty name gets its message at once and does not start
  // the wait.
  if (const auto fault = RoleNames::FindFault(role_name)) return SysMsgCtrl::ErrorRemind(*fault, true);
  // After a request at 10.0 a tap at 10.8 or exactly 11.0 is dropped without a message, and one at
  // 11.1 is sent. This keeps a double tap from asking for two roles.
  if (Status.NowTime <= last_send_create_time_ + SECONDS_BETWEEN_REQUESTS) return;

  ReportCreation(role_name, prof_index_, role_sex_);
  last_send_create_time_ = Status.NowTime;
  LoginController::Instance->SendCreateRole(role_name, prof_index_, role_sex_);
  ClentLogManager::Log(ClientLog::SendCreateRole);
}

void RoleCreateView::ReturnToLogin() {
  prof_index_ = SoldierType;
  // An empty box makes the next Redraw propose a fresh name.
  ui.Edit(NAME_BOX).setText("");
  SetCreateVisible(false);
  // An account without roles has no role list to go back to, so it returns to the login.
  if (UserVo::Instance->GetRoleList().empty()) {
    LoginController::Instance->CreateRoleViewReturnLogin();
  } else {
    LoginController::Instance->DoOpenCombineSelectRoleView();
  }
}

}  // namespace ostrel
