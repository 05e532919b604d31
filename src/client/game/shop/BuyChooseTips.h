#pragma once

#include <cstdint>
#include <optional>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/ports/ShopPort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// What the mall hands the quantity picker for the row the player tapped.
struct BuyChooseInput {
  ShopItemRow data;
  int price = 0;      // Of one purchase.
  int priceType = 1;  // A MoneyType.
  int buy_id = -1;
  int item_id = 0;
  int maxCount = 0;  // The most purchases allowed.
};

// The mall's quantity picker: minus, plus and a digit keypad choose how many purchases to make, tested
// against the balance of the row's money (and plus against the purchases left); OK sends the purchase.
class BuyChooseTips : public XuiBaseView {
 public:
  static constexpr int64_t KEYPAD_MAX = 9999;

  BuyChooseTips();

  void SetData(const BuyChooseInput& input);
  int GetChooseCount() const { return chooseCount; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ReleaseCallBack() override;

 private:
  double Balance() const;
  void OnMinus();
  void OnPlus();
  void OpenKeypad();
  void OnKeypadOk(int64_t typed);
  void OnSure();
  void ShowAll();
  void ShowCount();
  void ShowItem();

  int chooseCount = 1;
  int price = 0;
  int priceType = 1;
  int buy_id = -1;
  int item_id = 0;
  int maxCount = 0;
  std::optional<BaseCell> cell_;
  std::optional<OwnedView<NumKeypad>> keypad_;
  Subscription config_arrivals_;
};

}  // namespace ostrel
