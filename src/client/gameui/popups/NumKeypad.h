#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The digit pad on which the player enters a count or an amount. Every window that needs one keeps its own.
// Opening sets the number to 0, so a starting number is given afterwards.
class NumKeypad : public XuiBaseView {
 public:
  using OkCallback = std::function<void(int64_t number)>;

  static constexpr int64_t DEFAULT_MAX_VALUE = 999;
  static constexpr int64_t MAX_VALUE_CAP = 99'999'999'999;

  // The limit is the smaller of 10 to the power `max_digits` and `max_value`, of those that are given.
  explicit NumKeypad(std::optional<int> max_digits = {}, std::optional<int64_t> max_value = {});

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
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void OnClickDigit(int digit);
  void OnClickOK();

  OkCallback ok_callback_;
  int64_t max_value_ = DEFAULT_MAX_VALUE;
  int64_t input_num_ = 0;
};

}  // namespace ostrel
