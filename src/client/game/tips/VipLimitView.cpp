/*
 * Fills the VIP requirement prompt from a flushed request and keeps that request until the window
 * closes, because the right button needs its action.
 */
#include "client/game/tips/VipLimitView.h"

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

VipLimitView::VipLimitView() : XuiBaseView(ViewName::VIPLimit) {
  config_tab = {{"item_tip_ui_cfg", "layout_vip_limit"}};
  is_any_click_close = true;
}

void VipLimitView::LoadCallBack(int, int loaded_times) {
  // The handlers are attached on the first load only.
  if (loaded_times > 1) return;
  ui.OnClick("btn_left", [this] { OnClickLeft(); });
  ui.OnClick("btn_right", [this] { OnClickRight(); });
}

void VipLimitView::OnFlush(const FlushParams& param_list, int) {
  const VipLimitRequest* request = param_list[PARAM_KEY].Find(REQUEST);
  // A flush without a request leaves the texts and the stored request unchanged.
  if (request == nullptr) return;
  request_ = *request;
  ui.Button("btn_right").setTitleText(request->r_btn);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_cond_1"),
      Language::Format("Tip", "VipPowerTips2", request->vip, RichTextUtil::Escape(request->power_name)));
  RichTextUtil::ParseRichText(
      ui.Rich("rich_cond_2"),
      Language::Format("Tip", "VipPowerTips3", RichTextUtil::Escape(request->scene_name),
                       RichTextUtil::Escape(request->npc_name)));
}

void VipLimitView::OnClickLeft() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Vip);
  Close();
}

void VipLimitView::OnClickRight() {
  if (!request_) return;
  // The action is copied before it runs: if it closes this window, CloseCallBack resets request_
  // and would destroy the function in the middle of its own call.
  const std::function<void()> action = request_->r_btn_event;
  if (action) action();
  Close();
}

}  // namespace ostrel
