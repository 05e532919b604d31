#pragma once

#include "client/gameui/ConfirmDialog.h"

namespace ostrel {

// A confirm dialog with three texts in font-tag markup and no check box. It is built over frames.
class AlertRecharge : public ConfirmDialog {
 public:
  using OkFunc = DialogFunc<const AnyValue&>;  // Is given the value of SetData.

  struct Options {
    std::string text = {};
    OkFunc ok_func = {};
    CancelFunc cancel_func = {};
    CloseFunc close_func = {};
    std::string text2 = {};
    std::string text3 = {};
  };

  AlertRecharge();
  explicit AlertRecharge(Options options);

  void SetOkFunc(OkFunc func) { ok_func_ = std::move(func); }
  void SetLableString2(std::string text) { SetText(content_str2_, std::move(text)); }
  void SetLableString3(std::string text);  // An empty text clears it.

  // OK alone, in the middle, for as long as the window stays built.
  void UseOne();
  void NoCloseButton() {}  // This dialog can always be dismissed.

 protected:
  bool CallOkFunc() override { return ok_func_(AnyValue(data_)); }
  void DrawTexts() override;

 private:
  OkFunc ok_func_;
  std::string content_str2_;
  std::string content_str3_;
};

}  // namespace ostrel
