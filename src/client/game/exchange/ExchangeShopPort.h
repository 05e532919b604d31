#pragma once

#include <optional>
#include <string>

#include "client/ports/ShopPort.h"

namespace ostrel {

// Serves the trade request of the shop port and hands everything else to the provider that served before it,
// so the mall keeps what it serves whichever of the two binds first.
class ExchangeShopPort final : public ShopPort {
 public:
  ExchangeShopPort() : previous_(ShopPort::Get()) {}

  void ApplyExchange(const std::string& role_name) override;

  void SetFirstLogin(bool is_first) override { previous_.SetFirstLogin(is_first); }
  void GetYBCount() override { previous_.GetYBCount(); }
  std::optional<ShopItemRow> GetItemPriceCfg(int item_id) const override {
    return previous_.GetItemPriceCfg(item_id);
  }
  std::optional<int> GetMoneyObjAttrIndex(int money_type) const override {
    return previous_.GetMoneyObjAttrIndex(money_type);
  }
  std::string GetMoneyTypeIcon(int money_type) const override {
    return previous_.GetMoneyTypeIcon(money_type);
  }
  std::string GetMoneyTypeName(int money_type) const override {
    return previous_.GetMoneyTypeName(money_type);
  }
  void BuyItemFromStore(int buy_id, int count) override { previous_.BuyItemFromStore(buy_id, count); }
  void BuyAndUseItemFromStore(int buy_id, int count) override {
    previous_.BuyAndUseItemFromStore(buy_id, count);
  }

 private:
  ShopPort& previous_;
  Binding binding_{*this};
};

}  // namespace ostrel
