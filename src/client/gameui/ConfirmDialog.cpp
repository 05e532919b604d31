/*
 * Holds the texts, buttons and callbacks of a confirm dialog and sorts out how it was closed. Both
 * buttons go through Answer, which marks the dialog as answered, runs the callback and closes if
 * it agrees. CloseCallBack then uses up that mark, and calls the close callback only when there
 * was none.
 */
#include "client/gameui/ConfirmDialog.h"

#include "client/config/Language.h"
#include "client/gameui/XUI.h"

namespace ostrel {

ConfirmDialog::ConfirmDialog(std::string_view layout_root)
    : ok_btn_text_(Language::Text("Common", "Confirm")),
      cancel_btn_text_(Language::Text("Common", "Cancel")) {
  config_tab = {{"dialog_ui_cfg", std::string(layout_root)}};
  zorder = COMMON_CONSTS::PANEL_MAX_ZORDER;
  is_modal = true;
  is_any_click_close = true;
}

XButton* ConfirmDialog::GetOkBtn() const {
  return ui.Find<XButton>("btn_OK");
}

void ConfirmDialog::OnClickOK() {
  Answer([this] { return CallOkFunc(); });
}

void ConfirmDialog::OnClickCancel() {
  Answer([this] { return cancel_func_(); });
}

void ConfirmDialog::Answer(const std::function<bool()>& call_func) {
  // Set before the callback, which may itself close the dialog. A press while the dialog is not
  // open leaves no mark, as it would silence the close callback of a later opening.
  is_answered_ = IsOpen();
  const auto alive = lifetime_.Watch();
  // The callback may have destroyed the dialog, so the watch is asked before any member is
  // touched.
  if (call_func() && !alive.expired()) Close();
}

void ConfirmDialog::LoadCallBack(int, int) {
  DrawTexts();
  DrawTitles();
  ui.OnClick("btn_OK", [this] { OnClickOK(); });
  ui.OnClick("btn_cancel", [this] { OnClickCancel(); });
}

void ConfirmDialog::CloseCallBack() {
  // Reading the mark also clears it, so the next opening starts unanswered.
  if (std::exchange(is_answered_, false)) return;
  if (const CloseFunc close_func = close_func_) close_func();
}

void ConfirmDialog::SetText(std::string& field, std::string text) {
  if (text.empty()) return;
  field = std::move(text);
  if (IsBuilt()) DrawTexts();
}

void ConfirmDialog::SetTitle(std::string& field, std::string text) {
  if (text.empty()) return;
  field = std::move(text);
  if (IsBuilt()) DrawTitles();
}

void ConfirmDialog::DrawTitles() {
  ui.Button("btn_OK").setTitleText(ok_btn_text_);
  ui.Button("btn_cancel").setTitleText(cancel_btn_text_);
}

void ConfirmDialog::PlaceButtons(Vec2 ok_position, bool has_cancel) {
  if (!IsBuilt()) return;
  ui.Button("btn_OK").setPosition(ok_position);
  ui.Button("btn_cancel").setVisible(has_cancel);
}

}  // namespace ostrel
