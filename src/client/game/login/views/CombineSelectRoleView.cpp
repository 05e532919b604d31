/*
 * Shows the account's roles as slots and passes the player's choice on to LoginController.
 * UpdateRoleList rebuilds the slots from UserVo and selects one of them. select_role_vo_ then
 * holds a copy of the selected role, or nothing, and the enter and delete buttons act on that
 * copy. The slots are shared with the list widget, so the selection mark is moved by changing
 * is_selected and refreshing the items. Slot indexes count from 1.
 */
#include "client/game/login/views/CombineSelectRoleView.h"

#include <algorithm>
#include <utility>

#include "client/agent/AgentAdapter.h"
#include "client/config/Language.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/views/LoginBackdrop.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "engine/base/Text.h"
#include "native/PlatformAdapter.h"

namespace ostrel {
namespace {

constexpr std::string_view PANEL = "layout_role_select";
// One role is followed by two empty slots that offer creation; with three or more roles there is
// no empty slot.
constexpr size_t MIN_SLOTS = 3;
constexpr int LIST_ZORDER = 100;
constexpr int DELETE_ALERT_ZORDER = COMMON_CONSTS::PANEL_MAX_ZORDER * 10;

std::string LastRoleKey() {
  return AgentAdapter::Get().GetPlatName() + "last_select_role";
}

}  // namespace

CombineSelectRoleView::CombineSelectRoleView(std::function<void(bool)> show_server_choice)
    : show_server_choice_(std::move(show_server_choice)) {
  config_tab = {{"role_create_ui_cfg", "layout_role_select", {0}}};
  texture_path_list = {"res/xui/role_create.png", "res/xui/common.png"};
  zorder = COMMON_CONSTS::ZORDER_LOGIN;
}

// Defined here because the header only declares Alert, and destroying the unique_ptr needs the
// complete type.
CombineSelectRoleView::~CombineSelectRoleView() = default;

void CombineSelectRoleView::LoadCallBack(int /*index*/, int /*loaded_times*/) {
  LoginBackdrop::FillScreen(*this, PANEL);
  ui.OnClick("btn_enter", [this] { ClickEnter(); });
  ui.OnClick("btn_del_role", [this] { ClickDelete(); });
  ui.OnClick("btn_return", [this] { ClickReturn(); });

  const auto list = role_view_list_.emplace().CreateView(ui.Ph("ph_role_all_list"),
                                                         {.ui_config = ui.Ph("ph_role_alone_list")});
  list->setAnchorPoint(0, 0);
  ui.Layout(PANEL).addChild(list, LIST_ZORDER);
  role_view_list_->SetSelectCallBack(
      [this](CSRoleSelectViewRender* cell, int index) { OnClickItem(cell, index); });
  LoginBackdrop::DecorateRoleBackground(ui.Image("img_select_bg"));
}

void CombineSelectRoleView::ReleaseCallBack() {
  // An empty role_view_list_ also tells UpdateRoleList that the window is not loaded, so a later
  // call returns early.
  role_view_list_.reset();
  slots_.clear();
  del_alert_ = nullptr;
  select_role_vo_.reset();
}

void CombineSelectRoleView::OpenRoleSelect() {
  SetRoleSelectVisible(true);
  UpdateRoleList();
}

void CombineSelectRoleView::SetRoleSelectVisible(bool is_show) {
  // Without a root node there is nothing to show or hide yet, but the server choice is switched
  // all the same.
  if (Node* root = GetRootNode()) root->setVisible(is_show);
  show_server_choice_(!is_show);
}

void CombineSelectRoleView::UpdateRoleList() {
  // Before the window is loaded there is no list to fill; ShowIndexCallBack calls this again.
  if (!role_view_list_) return;
  // If the stored text is no number, this is empty and equals no role id, so index stays 1 and the
  // first slot is selected.
  const auto remembered_id = ParseInteger(PlatformAdapter::Instance->GetShareValueByKey(LastRoleKey()));
  int index = 1;
  slots_.clear();
  for (const RoleListEntry& role : UserVo::Instance->GetRoleList()) {
    slots_.push_back(std::make_shared<RoleSlot>(RoleSlot{role}));
    // The size just after the push is the role's index counted from 1: the second role gives 2.
    if (remembered_id == int64_t{role.role_id}) index = static_cast<int>(slots_.size());
  }
  while (slots_.size() < MIN_SLOTS) slots_.push_back(std::make_shared<RoleSlot>());

  role_view_list_->SetDataList(slots_);
  role_view_list_->JumpToTop(true);
  // Index 1 exists even without roles, because the list was padded; selecting that empty slot
  // leaves select_role_vo_ empty.
  UpdateRoleInfoView(index);
}

void CombineSelectRoleView::UpdateRoleInfoView(int index) {
  // cmp_greater compares the signed index with the unsigned size without a conversion that could
  // change the result.
  if (index < 1 || std::cmp_greater(index, slots_.size())) return;
  const auto& selected = slots_[index - 1];
  // Pointers are compared, not contents, so exactly one slot is marked even though the empty ones
  // look alike.
  for (const auto& slot : slots_) slot->is_selected = slot == selected;
  role_view_list_->RefreshCurItems();

  select_role_vo_ = selected->role;
  // With no role chosen (the last one was just deleted) the portrait would still show the deleted role.
  for (const std::string_view name : {"img_role_bg", "img_role_shadow"})
    ui.Get(name).setVisible(select_role_vo_.has_value());
  if (select_role_vo_) LoginBackdrop::ShowRolePainting(ui, select_role_vo_->prof, select_role_vo_->sex);
}

void CombineSelectRoleView::OnClickItem(const CSRoleSelectViewRender* cell, int index) {
  if (cell == nullptr || cell->Data() == nullptr) return;
  // A slot with a role only changes the selection; an empty one goes on to role creation and
  // closes this window.
  if (cell->Data()->role) return UpdateRoleInfoView(index);
  LoginController::Instance->DoOpenCreateRoleView();
  Close();
}

void CombineSelectRoleView::ClickEnter() {
  if (!select_role_vo_) return SysMsgCtrl::ErrorRemind(Language::Text("Login", "SelectRole"), true);
  // A copy, because a release or a rebuilt list during the call would change select_role_vo_, and
  // the role id is still needed afterwards.
  const RoleListEntry role = *select_role_vo_;
  LoginController::Instance->TryEnterGameServer(role);
  PlatformAdapter::Instance->SaveShareValue(LastRoleKey(), std::to_string(role.role_id));
}

void CombineSelectRoleView::ClickDelete() {
  if (!select_role_vo_) return SysMsgCtrl::ErrorRemind(Language::Text("Login", "RoleNonExistent"), true);
  // The dialog is built once and used again; its text and its answer are set anew for each
  // deletion.
  if (!del_alert_) {
    del_alert_ = NewView<Alert>();
    del_alert_->zorder = DELETE_ALERT_ZORDER;
  }
  del_alert_->SetLableString(Language::Text("RoleCreate", "DelTip"));
  // The one the player saw: the answer to an earlier deletion may change the selection under the dialog.
  del_alert_->SetOkFunc([this, role_id = select_role_vo_->role_id] { SendDeleteRoleReq(role_id); });
  del_alert_->Open();
}

void CombineSelectRoleView::SendDeleteRoleReq(uint32_t role_id) {
  const auto& roles = UserVo::Instance->GetRoleList();
  // The list may have changed while the dialog was open, so a role that is gone by now is not
  // requested again.
  if (std::ranges::none_of(roles, [role_id](const RoleListEntry& role) { return role.role_id == role_id; }))
    return;
  LoginController::Instance->SendDelRoleReq(role_id);
  // Until the server answers, the role may still be entered by mistake; a refusal leaves it to be chosen
  // again.
  if (select_role_vo_ && select_role_vo_->role_id == role_id) ClearSelection();
}

// Takes away the selection and its mark but leaves the slots in place. After this, enter and
// delete only show a reminder until a role is chosen or UpdateRoleList selects one.
void CombineSelectRoleView::ClearSelection() {
  select_role_vo_.reset();
  for (const auto& slot : slots_) slot->is_selected = false;
  if (role_view_list_) role_view_list_->RefreshCurItems();
}

void CombineSelectRoleView::CloseCallBack() {
  // Left open, it would lie over the game and delete the role being played.
  if (del_alert_) del_alert_->Close();
}

void CombineSelectRoleView::ClickReturn() {
  select_role_vo_.reset();
  // This is the step that brings the server choice back; Close and CloseCallBack do not do it.
  SetRoleSelectVisible(false);
  Close();
  LoginController::Instance->CreateRoleViewReturnLogin();
}

}  // namespace ostrel
