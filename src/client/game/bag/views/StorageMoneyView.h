#pragma once

#include <cstdint>
#include <optional>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/NumKeypad.h"

namespace ostrel {

// Saves ingots into the storage or takes them out. The amount is typed on a keypad that stops at the
// storage's limit; a save beyond the room left, or a take beyond what is stored, is refused with a notice.
// The amounts are kept until the layout is released.
class StorageMoneyView : public XuiBaseView {
 public:
  static constexpr int COIN_MONEY = 1;  // MoneyType::Coin.
  static constexpr int GOLD_MONEY = 3;  // MoneyType::Yuanbao.
  static constexpr int SAVE = 1;
  static constexpr int TAKE = 2;

  StorageMoneyView();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override;

 private:
  void OpenKeypad(int money_kind);
  void OnKeypadOk(int64_t number);
  void ShowAmount(int64_t number);
  void OnClickSave();
  void OnClickTake();
  // Sends the coin and then the ingot amount, those above 0, and closes.
  void Send(int operation);

  int money_kind_ = COIN_MONEY;
  int64_t coin_amount_ = 0;
  int64_t gold_amount_ = 0;
  std::optional<OwnedView<NumKeypad>> keypad_;
};

}  // namespace ostrel
