#pragma once

#include <optional>
#include <string_view>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/ports/ShopPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Buys one item of the mall on the spot, where a feature needs it:
//
//   ViewManager::Instance->Open(ViewName::QuickBuy);
//   ViewManager::Instance->FlushView(ViewName::QuickBuy, 0, QuickBuy::PARAM_KEY, {QuickBuy::ITEM_ID(id)});
class QuickBuy : public XuiBaseView, public Singleton<QuickBuy> {
 public:
  static constexpr std::string_view PARAM_KEY = "param";
  static constexpr FlushField<int> ITEM_ID{"item_id"};

  QuickBuy();

  void SetItemId(int item_id);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int) override { Flush(); }
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override { item_count_ = 1; }
  void ReleaseCallBack() override;

 private:
  void TakeItem(int item_id);
  const ShopPrice* Price() const;  // Null while the mall is not known to sell the item.
  int GetMaxCount() const;
  void WaitForItemConfig();
  void ShowItem(const ItemConfigRecord& config, const ShopPrice& price);
  void SetCount(int count);
  void ChangeCount(int step);
  void OpenKeypad();
  void Buy();

  std::optional<int> item_id_;
  std::optional<ShopItemRow> item_price_cfg_;
  int item_count_ = 1;
  Subscription on_cfg_listen_;
  std::optional<BaseCell> cell_;
  std::optional<OwnedView<NumKeypad>> keypad_;
};

}  // namespace ostrel
