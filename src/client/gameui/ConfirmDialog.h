#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

// What a dialog's button calls: any callable that takes `Args` or nothing. If it answers false, the dialog
// stays open; with any other answer, or none, it closes.
template <class... Args>
class DialogFunc {
 public:
  DialogFunc() = default;
  DialogFunc(std::nullptr_t) {}

  template <class Func>
  requires(!std::same_as<Func, DialogFunc> && (std::invocable<Func&, Args...> || std::invocable<Func&>))
      DialogFunc(Func func) {
    if constexpr (requires { func.target_type(); }) {
      if (!func) return;  // An empty std::function.
    }
    func_ = [func = std::move(func)](Args... args) mutable {
      if constexpr (std::invocable<Func&, Args...>) {
        return Call(func, args...);
      } else {
        return Call(func);
      }
    };
  }

  explicit operator bool() const { return func_ != nullptr; }

  // Whether the dialog should close. It calls a copy, which may replace this one or destroy the dialog.
  bool operator()(Args... args) const { return !func_ || std::function(func_)(args...); }

 private:
  template <class Func, class... Given>
  static bool Call(Func& func, const Given&... given) {
    if constexpr (std::same_as<std::invoke_result_t<Func&, const Given&...>, bool>) {
      return func(given...);
    } else {
      func(given...);
      return true;
    }
  }

  std::function<bool(Args...)> func_;
};

// What Alert and AlertRecharge share: a modal window with a message, an OK and a Cancel button, which tells
// its owner how it was closed. Setters work before the window is built too, and ignore an empty text.
// Any callback may close or destroy the dialog.
class ConfirmDialog : public XuiBaseView {
 public:
  using CancelFunc = DialogFunc<>;
  using CloseFunc = std::function<void()>;

  void SetLableString(std::string text) { SetText(content_str_, std::move(text)); }
  void SetOkString(std::string text) { SetTitle(ok_btn_text_, std::move(text)); }
  void SetCancelString(std::string text) { SetTitle(cancel_btn_text_, std::move(text)); }

  void SetCancelFunc(CancelFunc func) { cancel_func_ = std::move(func); }
  // Called for a close that is neither OK nor Cancel.
  void SetCloseFunc(CloseFunc func) { close_func_ = std::move(func); }
  // A value for the OK callback.
  void SetData(AnyValue data) { data_ = std::move(data); }

  XButton* GetOkBtn() const;  // Null while the window is not built.

  void OnClickOK();
  void OnClickCancel();

 protected:
  // `layout_root` names the root of the dialog layout module.
  explicit ConfirmDialog(std::string_view layout_root);

  // Whether the dialog should close.
  virtual bool CallOkFunc() = 0;
  // Called only while the window is built.
  virtual void DrawTexts() = 0;

  void LoadCallBack(int index, int loaded_times) override;
  void CloseCallBack() override;

  bool IsBuilt() const { return IsLoadedIndex(0); }
  void SetText(std::string& field, std::string text);
  void PlaceButtons(Vec2 ok_position, bool has_cancel);

  std::string content_str_;
  AnyValue data_;

 private:
  void SetTitle(std::string& field, std::string text);
  void DrawTitles();
  void Answer(const std::function<bool()>& call_func);

  std::string ok_btn_text_;
  std::string cancel_btn_text_;
  CancelFunc cancel_func_;
  CloseFunc close_func_;
  bool is_answered_ = false;  // A button has been pressed since the dialog last closed.
  Lifetime lifetime_;
};

}  // namespace ostrel
