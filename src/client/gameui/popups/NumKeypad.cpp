#include "client/gameui/popups/NumKeypad.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/ports/NoticePort.h"
#include "engine/base/Text.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int BASE = 10;

// Stops growing once it is past the cap.
int64_t PowerOfTen(int exponent) {
  int64_t power = 1;
  for (; exponent > 0 && power <= NumKeypad::MAX_VALUE_CAP; --exponent) power *= BASE;
  return power;
}

}  // namespace

NumKeypad::NumKeypad(std::optional<int> max_digits, std::optional<int64_t> max_value) {
  config_tab = {{"item_tip_ui_cfg", "layout_num_keypad"}};
  is_modal = is_any_click_close = true;
  if (max_digits) max_value = std::min(PowerOfTen(*max_digits), max_value.value_or(MAX_VALUE_CAP));
  if (max_value) SetMaxValue(*max_value);
}

void NumKeypad::Open(std::optional<int> index) {
  SetNum(0);
  XuiBaseView::Open(index);
}

void NumKeypad::SetOkCallBack(OkCallback callback) {
  if (!callback) return ErrorLog("[NumKeypad] set ok callback is not func");
  ok_callback_ = std::move(callback);
}

void NumKeypad::SetMaxValue(int64_t max_value) {
  if (max_value >= 0) max_value_ = std::min(max_value, MAX_VALUE_CAP);
}

void NumKeypad::SetNum(int64_t number) {
  input_num_ = std::max<int64_t>(number, 0);
  Flush();
}

void NumKeypad::SetText(std::string_view text) {
  SetNum(ToInt64(ParseNumber(text).value_or(0)).value_or(0));
}

void NumKeypad::LoadCallBack(int, int) {
  for (int digit = 0; digit < BASE; ++digit) {
    ui.OnClick(
        fmt::format("layout_num_{}", digit), [this, digit] { OnClickDigit(digit); }, true);
  }
  ui.OnClick("btn_num_del", [this] { SetNum(input_num_ / BASE); });
  ui.OnClick("btn_num_ok", [this] { OnClickOK(); });
}

void NumKeypad::OnFlush(const FlushParams&, int) {
  ui.Text("lbl_pop_num").setString(GetText());
}

void NumKeypad::OnClickDigit(int digit) {
  // A starting number may be of any size; the cap keeps the product in range.
  const int64_t typed = std::min(input_num_, MAX_VALUE_CAP) * BASE + digit;
  if (typed > max_value_) NoticePort::Get().ShowTopRightText(Language::Text("Common", "MaxValue"));
  SetNum(std::min(typed, max_value_));
}

void NumKeypad::OnClickOK() {
  const auto alive = ui.GetLifetime().Watch();
  if (const OkCallback callback = ok_callback_) callback(input_num_);
  if (!alive.expired()) Close();
}

}  // namespace ostrel
