/*
 * Keeps the alert's choices as plain fields and puts them on the widgets in DrawControls, which
 * does nothing until the window is built and is called again by ShowIndexCallBack, so these
 * setters work before and after Open. A press of OK reaches CallOkFunc through the base class,
 * which remembers the tick; the next Open reads it and may run the OK callback in place of showing
 * the window. CountDownOnOk works an alert from outside, through its setters.
 */
#include "client/gameui/Alert.h"

#include "client/config/Language.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/CountDownManager.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT_ROOT = "layout_confirm_dialog";
constexpr double MESSAGE_FONT_SIZE = 18;
constexpr Vec2 OK_BESIDE_CANCEL{245, 41};
constexpr Vec2 OK_ALONE{174, 41};

}  // namespace

Alert::Alert() : Alert(Options{}) {}

Alert::Alert(Options options)
    : ConfirmDialog(LAYOUT_ROOT),
      ok_func_(std::move(options.ok_func)),
      checkbox_tip_text_(Language::Text("Common", "DontTip")),
      has_checkbox_(options.has_checkbox) {
  is_async_load = false;
  is_any_click_close = options.is_any_click_close;
  SetLableString(std::move(options.text));
  SetCancelFunc(std::move(options.cancel_func));
  SetCloseFunc(std::move(options.close_func));
}

void Alert::Open(std::optional<int> index) {
  // A remembered tick counts only while the check box is in use: after SetShowCheckBox(false) the
  // dialog opens again even if the player had ticked it.
  if (!record_not_tip_ || !has_checkbox_) {
    XuiBaseView::Open(index);
  } else if (auto_do_func_) {
    ok_func_(is_nolonger_tips_, AnyValue(data_));
  }
}

void Alert::OnCloseHandler() {
  // Calls a copy, since the callback may replace the member or destroy the dialog while it runs.
  if (const auto close_before_func = close_before_func_) {
    close_before_func();
  } else {
    Close();
  }
}

void Alert::UseOne() {
  is_use_one_ = true;
  DrawControls();
}

void Alert::NoCloseButton() {
  is_no_close_btn_ = true;
  DrawControls();
}

void Alert::SetShowCheckBox(bool show) {
  has_checkbox_ = show;
  DrawControls();
}

void Alert::SetCheckBoxText(std::string text) {
  if (!text.empty()) checkbox_tip_text_ = std::move(text);
  DrawControls();
}

void Alert::SetCheckBoxDefaultSelect(bool ticked) {
  is_nolonger_tips_ = ticked;
  DrawControls();
}

bool Alert::CallOkFunc() {
  // Recorded before the call, because the callback may destroy the dialog. Without a callback the
  // tick is not remembered, so the dialog keeps opening.
  if (ok_func_) record_not_tip_ = is_nolonger_tips_;
  return ok_func_(is_nolonger_tips_, AnyValue(data_));
}

void Alert::DrawTexts() {
  XRichText& message = ui.Rich("rich_dialog");
  message.setHorizontalAlignment(RichHAlignment::HA_CENTER);
  message.setVerticalAlignment(RichVAlignment::VA_CENTER);
  RichTextUtil::ParseRichText(message, content_str_, MESSAGE_FONT_SIZE, COLOR3B::COLOR_FFF7D8);
  message.refreshView();
}

void Alert::DrawControls() {
  if (!IsBuilt()) return;
  PlaceButtons(is_use_one_ ? OK_ALONE : OK_BESIDE_CANCEL, !is_use_one_);
  ui.Get("btn_close_window").setVisible(!is_no_close_btn_);
  ui.Get("layout_nolonger_tips").setVisible(has_checkbox_);
  ui.Text("label_no_longer").setString(checkbox_tip_text_);
  ui.Get("img_nohint_hook").setVisible(is_nolonger_tips_);
}

void Alert::LoadCallBack(int index, int loaded_times) {
  ConfirmDialog::LoadCallBack(index, loaded_times);
  ui.OnClick("btn_nohint_checkbox", [this] { OnClickCheckBox(); });
}

void Alert::OpenCallBack() {
  // A timer that is still running is kept, so a repeated opening neither restarts the delay nor
  // presses OK twice.
  if (auto_click_delay_ > 0 && !auto_click_timer_.IsActive()) {
    auto_click_timer_ = GlobalTimerQuest->AddDelayTimer([this] { OnClickOK(); }, auto_click_delay_);
  }
}

void Alert::CloseCallBack() {
  // Stopped first: the base class may run the close callback, which may destroy the dialog and
  // this timer with it.
  auto_click_timer_.Reset();
  ConfirmDialog::CloseCallBack();
}

void CountDownOnOk(Alert& alert, std::string_view key, const std::string& title, int seconds,
                   const std::function<void()>& action, const Lifetime& owner) {
  const auto show = [&alert, title](int left) { alert.SetOkString(fmt::format("{}({})", title, left)); };
  // Counts in its own copy of `seconds` and ignores the manager's arguments. From 3, the title
  // shows 3 at once, then 2, 1 and 0 on the ticks, and stays at 0 after that.
  const auto tick = [show, seconds](double, double) mutable {
    if (seconds > 0) show(--seconds);
  };
  show(seconds);
  alert.SetOkFunc(action);
  CountDownManager::Instance->AddCountDown(key, owner.Guard(tick), owner.Guard(action), {}, seconds);
}

}  // namespace ostrel
