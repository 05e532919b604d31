#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/gameui/XuiBaseView.h"
#include "engine/input/InputDispatcher.h"

namespace ostrel {

// The digit pad on which the player enters a count or an amount. Every window that needs one keeps its own.
// Opening sets the number to 0, so a starting number is given afterwards. While it shows it holds the
// keyboard: typed digits, Backspace and Enter do what its digit, delete and OK keys do.
class NumKeypad : public XuiBaseView, private TextInput {
 public:
  using OkCallback = std::function<void(int64_t number)>;

  static constexpr int64_t DEFAULT_MAX_VALUE = 999;
  static constexpr int64_t MAX_VALUE_CAP = 99'999'999'999;

  // The limit is the smaller of 10 to the power `max_digits` and `max_value`, of those that are given.
  explicit NumKeypad(std::optional<int> max_digits = {}, std::optional<int64_t> max_value = {});
  ~NumKeypad() override;  // Gives the keyboard back, so that no key reaches a keypad that is gone.

  void Open(std::optional<int> index = {}) override;

  void SetOkCallBack(OkCallback callback);  // An empty one is refused.
  // A negative limit is ignored. The limit holds from the next digit on.
  void SetMaxValue(int64_t max_value);

  // A negative number, or a text that is none, sets 0.
  void SetNum(int64_t number);
  void SetText(std::string_view text);
  int64_t GetNum() const { return input_num_; }
  std::string GetText() const { return std::to_string(input_num_); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void OnClickDigit(int digit);
  void OnClickDelete();
  void OnClickOK();
  // Takes the keyboard again: a tap on one of its own keys ends the focus, as any tap does.
  void HoldKeyboard();

  void onText(std::string_view text) override;
  void onKey(int key_code) override;
  void onFocusLost() override {}

  OkCallback ok_callback_;
  int64_t max_value_ = DEFAULT_MAX_VALUE;
  int64_t input_num_ = 0;
  std::weak_ptr<Widget> keyboard_holder_;  // The widget the keyboard's focus was last given to.
};

}  // namespace ostrel
