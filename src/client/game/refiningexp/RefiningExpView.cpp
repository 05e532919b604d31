/*
 * Draws the refining window from the shared store and keeps its countdown running. Loading builds
 * the digit bars and asks for the state, and a flush fills them in. A repeating quest redraws only
 * the remaining time, from load or open until close, release or the end of the period. A click
 * only sends a request; the new figures come with the server's answer.
 */
#include "client/game/refiningexp/RefiningExpView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/refiningexp/RefiningExpCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double COST_FONT_SIZE = 16;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

RefiningExpData* Store() { return RefiningExpData::Instance; }

std::shared_ptr<NumberBar> MakeDigits(XuiBaseView& view, std::string_view placeholder, NumberBarGravity gravity) {
  const UiConfig place = view.ui.Ph(placeholder);
  auto bar = std::make_shared<NumberBar>();
  bar->Create(place->x, place->y, place->w, place->h, ResPath::GetRefiningExp("exp_num_"));
  bar->SetGravity(gravity);
  view.ui.Layout("layout_refining_exp").addChild(bar->GetView());
  return bar;
}

}  // namespace

RefiningExpView::RefiningExpView() : XuiBaseView(ViewName::RefiningExp) {
  texture_path_list = {"res/xui/refiningexp.png"};
  config_tab = {{"refiningexp_ui_cfg", "layout_refining_exp", {0}},
                {"refiningexp_ui_cfg", "layout_refining_exp_btn", {0}}};
  is_modal = true;
  is_any_click_close = true;
}

RefiningExpView::~RefiningExpView() = default;

void RefiningExpView::LoadCallBack(int, int loaded_times) {
  // The first load alone does the setup, so a repeated call adds no second pair of bars.
  if (loaded_times != 1) return;
  RefiningExpCtrl::SendRefiningExpReq(0);
  CreateCountDown();
  ui.OnClick("btn_get_exp", [this] { OnClickGetExpHandler(); });
  XText& remain = ui.Text("txt_remain_time");
  remain.setColor(COLOR3B::GREEN);
  XUI::EnableOutline(remain);
  exp_num_ = MakeDigits(*this, "ph_exp_num", NumberBarGravity::Left);
  level_num_ = MakeDigits(*this, "ph_level_num", NumberBarGravity::Center);
}

void RefiningExpView::OpenCallBack() {
  PlayOpenCloseSound();
  // Closing stops the countdown, so a window that is still loaded needs a new one here. A window
  // not loaded yet gets it from LoadCallBack.
  if (IsLoaded()) CreateCountDown();
}

void RefiningExpView::ShowIndexCallBack(int index) {
  Flush(index);
}

void RefiningExpView::OnFlush(const FlushParams&, int) {
  // exp_num_ stands for both bars, which are made and released together.
  if (Store() == nullptr || !exp_num_) return;
  const RefineRow* row = Store()->GetCfgData();
  // Before the first state, or without table rows, the labels keep what they hold.
  if (row == nullptr) return;
  exp_num_->SetNumber(row->exp);
  level_num_->SetNumber(Store()->GetCanToLevel());
  RichTextUtil::ParseRichText(ui.Rich("rich_consume_gold"), Language::Format("RefiningExp", "cost", row->yb),
                              COST_FONT_SIZE);
  ui.Text("txt_remain").setString(std::to_string(Store()->GetNowCount()) + "/" +
                                  std::to_string(Store()->GetMaxCountDay()));
  OnFlushRemainTime();
}

void RefiningExpView::CloseCallBack() {
  PlayOpenCloseSound();
  count_down_.Reset();
}

void RefiningExpView::ReleaseCallBack() {
  // The quest calls into this view, so it must not outlast the view's widgets.
  count_down_.Reset();
  exp_num_.reset();
  level_num_.reset();
}

void RefiningExpView::CreateCountDown() {
  // Loading and opening can both get here; the second call must not start another quest.
  if (count_down_.IsActive() || GlobalTimerQuest == nullptr) return;
  count_down_ = GlobalTimerQuest->AddRunQuest([this] { OnFlushRemainTime(); }, 1);
}

void RefiningExpView::OnFlushRemainTime() {
  if (!IsLoaded() || Store() == nullptr) return;
  const int64_t remain = Store()->GetRefiningExpRemainTime();
  XText& label = ui.Text("txt_remain_time");
  if (remain <= 0) {
    label.setString(Language::Text("RefiningExp", "ActEnd"));
    // From here on the text stays the same, so the quest ends itself.
    count_down_.Reset();
    return;
  }
  const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(static_cast<double>(remain));
  const auto unit = [](const char* key) { return Language::Text("Common", "TimeList", key); };
  label.setString(std::to_string(left.day) + unit("d") + std::to_string(left.hour) + unit("h") +
                  std::to_string(left.min) + unit("min") + std::to_string(left.s) + unit("s"));
}

void RefiningExpView::OnClickGetExpHandler() {
  // The count is also 0 before the first state, so an early click gets the message and sends
  // nothing.
  if (Store() == nullptr || Store()->GetNowCount() <= 0) {
    SysMsgCtrl::ErrorRemind(Language::Text("RefiningExp", "NoCount"));
    return;
  }
  RefiningExpCtrl::SendRefiningExpReq(1);
}

}  // namespace ostrel
