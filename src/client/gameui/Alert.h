#pragma once

#include "client/gameui/ConfirmDialog.h"

namespace ostrel {

// The confirm dialog: a rich-text message, OK and Cancel, and on request a box with which the player asks not
// to be asked again. A feature keeps one and sets it up before each use; it is built within Open.
//
//   OwnedView<Alert> alert_;
//   alert_.SetLableString(Language::Format("Guild", "ExpelMemberAlert", RichTextUtil::Escape(name)));
//   alert_.SetOkFunc([this] { Expel(); });
//   alert_.Open();
class Alert : public ConfirmDialog {
 public:
  // Is given whether the box is ticked, and the value of SetData.
  using OkFunc = DialogFunc<bool, const AnyValue&>;

  struct Options {
    std::string text = {};
    OkFunc ok_func = {};
    CancelFunc cancel_func = {};
    CloseFunc close_func = {};
    bool has_checkbox = false;
    bool is_any_click_close = true;
  };

  Alert();
  explicit Alert(Options options);

  // When the player has asked not to be asked again, this runs the OK callback instead.
  void Open(std::optional<int> index = {}) override;
  void OnCloseHandler() override;

  void SetOkFunc(OkFunc func) { ok_func_ = std::move(func); }
  // Takes the place of closing for the close button and a tap outside.
  void SetCloseBeforeFunc(std::function<void()> func) { close_before_func_ = std::move(func); }
  // From the next opening on, OK is pressed after that many seconds; 0 for never.
  void SetAutoClickSure(double seconds) { auto_click_delay_ = seconds; }

  // These two cannot be undone.
  void UseOne();  // OK alone, in the middle.
  void NoCloseButton();

  // The check box.
  void SetShowCheckBox(bool show);
  void SetCheckBoxText(std::string text);
  void SetCheckBoxDefaultSelect(bool ticked);
  void OnClickCheckBox() { SetCheckBoxDefaultSelect(!is_nolonger_tips_); }
  bool GetIsNolongerTips() const { return is_nolonger_tips_; }
  void ClearCheckHook() { record_not_tip_ = false; }   // The player is asked again.
  void SetAutoDoFunc(bool on) { auto_do_func_ = on; }  // Off: not asking means doing nothing.

 protected:
  bool CallOkFunc() override;
  void DrawTexts() override;
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int) override { DrawControls(); }
  void OpenCallBack() override;
  void CloseCallBack() override;

 private:
  void DrawControls();

  OkFunc ok_func_;
  std::function<void()> close_before_func_;
  std::string checkbox_tip_text_;
  bool has_checkbox_;
  bool is_nolonger_tips_ = false;  // The box is ticked.
  bool record_not_tip_ = false;    // It was when OK was last pressed.
  bool auto_do_func_ = true;
  bool is_use_one_ = false;
  bool is_no_close_btn_ = false;
  double auto_click_delay_ = 0;
  Subscription auto_click_timer_;
};

// Titles the OK button "`title`(seconds)" and counts down, under the CountDownManager key `key`, to `action`.
// The button runs it at once. `owner` must end no later than the dialog.
void CountDownOnOk(Alert& alert, std::string_view key, const std::string& title, int seconds,
                   const std::function<void()>& action, const Lifetime& owner);

}  // namespace ostrel
