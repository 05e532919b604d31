/*
 * Receives server messages that need little work and passes them on: day counts and the
 * cross-server state go to OtherData, window orders to ViewManager, the first login to ShopPort.
 * It also sends rename requests and shows the shared confirmation for washed attributes. The
 * constructor makes the data before registering the handlers, which use it untested.
 */
#include "client/game/other/OtherCtrl.h"

#include "client/config/Exports.h"
#include "client/config/Language.h"
#include "client/game/other/RenameView.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/Links.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "client/ports/ShopPort.h"
#include "engine/base/Text.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel {
namespace {

// The window is opened first and then refreshed with the values: "3,7" arrives as the strings "3"
// and "7", copied out of the message. Without values there is no refresh. A page without an index
// is refreshed at 0.
void OpenWithParams(const RichTextUtil::ViewLinkCfg& page, std::string_view param_str) {
  ViewManager::Instance->Open(page.view_name, page.view_index);
  if (param_str.empty()) return;
  const std::vector<std::string_view> params = SplitText(param_str, ",");
  ViewManager::Instance->FlushView(page.view_name, page.view_index.value_or(0), OtherCtrl::OPEN_VIEW_KEY,
                                   {OtherCtrl::OPEN_VIEW_PARAMS({params.begin(), params.end()})});
}

}  // namespace

OtherCtrl::OtherCtrl() : Singleton(this, "OtherCtrl") {
  // A second controller stops here, so it has no data, windows, handlers or port, and the first
  // one keeps serving them.
  if (!IsInstance()) return;
  data_.emplace();
  rename_view_ = NewView<RenameView>();
  swith_alert_ = NewView<Alert>();
  RegisterAllProtocols();
  other_port_.emplace(*this);
}

// Defined here because the header only declares Alert and RenameView, whose unique_ptrs need the
// full types for deletion.
OtherCtrl::~OtherCtrl() = default;

// Asks OtherData's own instance instead of data_, and answers 0 while there is none.
int OtherCtrl::GetOpenServerDays() const {
  return OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
}

void OtherCtrl::OpenSwithAttrView(std::function<void()> on_confirm) {
  Alert* alert = Instance != nullptr ? Instance->swith_alert_.get() : nullptr;
  if (alert == nullptr) return;
  // One alert serves every call, so the new action replaces that of the call before; it is set
  // before the alert opens.
  alert->SetOkFunc(std::move(on_confirm));
  alert->SetLableString(Language::Text("EqCompose", "CommonWashAttrTips"));
  alert->SetShowCheckBox(false);
  alert->Open();
}

// Only sends. The rename window is closed by OnChangeRoleNameInfo when the server's message
// arrives.
void OtherCtrl::RenameReq(Identity item_series, std::string rename_name) {
  CSRenameReq{.item_series = item_series, .rename_name = std::move(rename_name)}.EncodeAndSend();
}

void OtherCtrl::RegisterAllProtocols() {
  RegisterProtocol<SCOpenView>(&OtherCtrl::OnOpenView);
  RegisterProtocol<SCCrossServerState>(&OtherCtrl::OnCrossServerState);
  RegisterProtocol<SCCloseGuideArrowPromote>(&OtherCtrl::CloseGuideArrowPromote);
  RegisterProtocol<SCOpenServerDays>(&OtherCtrl::OnOpenServerDays);
  RegisterProtocol<SCFirstLoginToday>(&OtherCtrl::OnSCFirstLoginToday);
  RegisterProtocol<SCChangeRoleNameInfo>(&OtherCtrl::OnChangeRoleNameInfo);
}

void OtherCtrl::OnOpenView(const SCOpenView& order) {
  const auto page = RichTextUtil::GetClickNpcOpenViewCfg(order.view_type);
  if (!page) return;
  // A close order is carried out before the level check, so a window can be closed at any level.
  if (order.is_close != 0) return ViewManager::Instance->Close(page->view_name);

  const double level = RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL);
  bool has_row = false;
  // The first row for this window whose level is reached opens it and ends the handler; a row that
  // asks for more shows its level as a tip. At level 50, a single row of 60 gives the tip and no
  // window.
  for (const auto& [name, row] : LoadFunOpenList()) {
    if (row.view_name != page->view_name) continue;
    has_row = true;
    if (row.trigger_click_level <= level) return OpenWithParams(*page, order.param_str);
    SysMsgCtrl::FloatingTopRightText(Language::Format("Mainui", "IconClickTips", row.trigger_click_level));
  }
  // A window that no unlock row names is open to every level.
  if (!has_row) OpenWithParams(*page, order.param_str);
}

void OtherCtrl::OnCrossServerState(const SCCrossServerState& notice) {
  data_->SetCrossServerState(notice.state);
}

void OtherCtrl::CloseGuideArrowPromote(const SCCloseGuideArrowPromote&) {
  Log("======CloseGuideArrowPromote");
}

void OtherCtrl::OnOpenServerDays(const SCOpenServerDays& days) {
  data_->SetOpenServerDays(days);
}

void OtherCtrl::OnSCFirstLoginToday(const SCFirstLoginToday&) {
  // Set before the count is asked for, so the flag is already true when GetYBCount runs.
  ShopPort::Get().SetFirstLogin(true);
  ShopPort::Get().GetYBCount();
}

void OtherCtrl::OnChangeRoleNameInfo(const SCChangeRoleNameInfo&) {
  ViewManager::Instance->Close(ViewName::RenameView);
}

}  // namespace ostrel
