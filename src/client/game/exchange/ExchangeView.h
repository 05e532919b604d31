#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/RadioButton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;

// The trade window: the partner's offer, the own offer with its ingot box, and the tradeable bag items,
// whose detail windows put an item on the table. Lock, confirm and cancel go to the server; the window
// shows only what the server has accepted.
class ExchangeView : public XuiBaseView {
 public:
  static constexpr int OFFER_CELLS = 20;
  static constexpr int BAG_CELLS = 75;
  static constexpr int MONEY_DIGITS_SHOWN = 9;
  static constexpr std::string_view MONEY = "money";
  static constexpr std::string_view LOCKED = "locked";
  static constexpr std::string_view OPPOSITE_INFO = "opposite_info";
  static constexpr std::string_view MY_INFO = "my_info";
  static constexpr std::string_view OPPO_MONEY = "oppo_money_exchange_change";
  static constexpr std::string_view MY_MONEY = "my_money_exchange_change";

  ExchangeView();

  // A new trade: the lock enabled, the confirm disabled, no grey cell and "0" in the ingot box.
  void ResetTrade();

  // What the player typed into the ingot box, as the return key handles it: the box's new text and the
  // amount to send, if any. Digits are read with saturation, so no length of text overflows.
  struct MoneyEntry {
    std::string text;
    std::optional<uint32_t> amount;
  };
  static MoneyEntry ReadMoneyEntry(std::string_view typed, double balance);

  const GridOf<GridCell>* GetBagGrid() const { return bag_grid_ ? &*bag_grid_ : nullptr; }
  const GridOf<GridCell>* GetMyGrid() const { return my_grid_ ? &*my_grid_ : nullptr; }
  const GridOf<GridCell>* GetOppositeGrid() const { return opposite_grid_ ? &*opposite_grid_ : nullptr; }
  Alert* GetCancelDialog() const { return cancel_alert_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void MakeGrid(std::optional<GridOf<GridCell>>& grid, std::string_view place, int cells);
  void OnMoneyReturn();
  void OnCancelClicked();
  void DrawAll();
  void DrawBalance();
  void DrawOppositeMoney();
  void DrawMyGrid();
  void DrawOppositeGrid();
  void DrawLocked();

  std::optional<GridOf<GridCell>> opposite_grid_;
  std::optional<GridOf<GridCell>> my_grid_;
  std::optional<GridOf<GridCell>> bag_grid_;
  std::optional<RadioButton> bag_pages_;
  std::unique_ptr<Alert> cancel_alert_;
  Subscription attr_observer_;
};

}  // namespace ostrel
