/*
 * Lets the player enter a whole number by tapping keys or by typing. Typed input is turned into
 * the same OnClickDigit, OnClickDelete and OnClickOK calls as taps; the first two work out a new
 * number and pass it to SetNum, which stores it and flushes the label. The upper limit is applied
 * as digits arrive, not in SetNum.
 */
#include "client/gameui/popups/NumKeypad.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/ports/NoticePort.h"
#include "engine/Director.h"
#include "engine/base/Text.h"
#include "engine/input/Touch.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int BASE = 10;

// Stops growing once it is past the cap.
int64_t PowerOfTen(int exponent) {
  int64_t power = 1;
  // The largest result is 100,000,000,000, the first power above the cap, so a huge exponent
  // cannot overflow. An exponent of 0 or less gives 1.
  for (; exponent > 0 && power <= NumKeypad::MAX_VALUE_CAP; --exponent) power *= BASE;
  return power;
}

}  // namespace

NumKeypad::NumKeypad(std::optional<int> max_digits, std::optional<int64_t> max_value) {
  config_tab = {{"item_tip_ui_cfg", "layout_num_keypad"}};
  is_modal = is_any_click_close = true;
  // With 3 digits and a value of 500 the limit is 500, with 3 digits alone it is 1000, and with
  // neither the default stays.
  if (max_digits) max_value = std::min(PowerOfTen(*max_digits), max_value.value_or(MAX_VALUE_CAP));
  if (max_value) SetMaxValue(*max_value);
}

NumKeypad::~NumKeypad() {
  const WidgetPtr holder = keyboard_holder_.lock();
  if (!holder || Director::Instance == nullptr) return;
  InputDispatcher& input = Director::Instance->getInput();
  // The focus is cleared only while this keypad's widget holds it, so an input that has taken it
  // since keeps it.
  if (input.GetFocus() == holder) input.ClearFocus();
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
  // A text that does not parse, or whose number does not convert, becomes 0.
  SetNum(ToInt64(ParseNumber(text).value_or(0)).value_or(0));
}

void NumKeypad::LoadCallBack(int, int) {
  for (int digit = 0; digit < BASE; ++digit) {
    ui.OnClick(
        fmt::format("layout_num_{}", digit), [this, digit] { OnClickDigit(digit); }, true);
  }
  ui.OnClick("btn_num_del", [this] { OnClickDelete(); });
  ui.OnClick("btn_num_ok", [this] { OnClickOK(); });
  HoldKeyboard();
}

void NumKeypad::OpenCallBack() {
  HoldKeyboard();
}

void NumKeypad::OnFlush(const FlushParams&, int) {
  ui.Text("lbl_pop_num").setString(GetText());
  HoldKeyboard();
}

void NumKeypad::HoldKeyboard() {
  XLayout* body = GetRootNode();
  // Loading, opening and flushing all call this, because the focus can be taken only once the view
  // is open and has its root node.
  if (!IsOpen() || body == nullptr || Director::Instance == nullptr) return;
  const auto holder = std::static_pointer_cast<Widget>(body->shared_from_this());
  keyboard_holder_ = holder;
  Director::Instance->getInput().SetFocus(holder, *this);
}

void NumKeypad::onText(std::string_view text) {
  for (const char typed : text) {
    // Other characters are skipped, so typing 1a2 enters 12.
    if (typed >= '0' && typed <= '9') OnClickDigit(typed - '0');
  }
}

void NumKeypad::onKey(int key_code) {
  if (key_code == KeyCode::BACKSPACE) return OnClickDelete();
  if (key_code == KeyCode::ENTER) return OnClickOK();
}

void NumKeypad::OnClickDelete() {
  // Integer division drops the last digit: 125 becomes 12, then 1, then 0.
  SetNum(input_num_ / BASE);
  HoldKeyboard();
}

void NumKeypad::OnClickDigit(int digit) {
  // A starting number may be of any size; the cap keeps the product in range.
  const int64_t typed = std::min(input_num_, MAX_VALUE_CAP) * BASE + digit;
  // With a limit of 999, pressing 7 after 125 makes 1257; the player is told and the number
  // becomes 999.
  if (typed > max_value_) NoticePort::Get().ShowTopRightText(Language::Text("Common", "MaxValue"));
  SetNum(std::min(typed, max_value_));
  HoldKeyboard();
}

void NumKeypad::OnClickOK() {
  const auto alive = ui.GetLifetime().Watch();
  // A copy is called, since the callback may replace ok_callback_ or destroy the keypad. The watch
  // then tells whether Close may still be called.
  if (const OkCallback callback = ok_callback_) callback(input_num_);
  if (!alive.expired()) Close();
}

}  // namespace ostrel
