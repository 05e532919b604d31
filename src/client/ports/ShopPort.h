#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/ports/Port.h"

namespace ostrel {

struct ShopPrice {
  int type = 0;       // A MoneyType.
  int price = 0;      // Of one piece.
  bool bind = false;  // Whether what is bought at this price is bound.
};

// An offer of the mall.
struct ShopItemRow {
  int id = 0;  // What the purchase request names.
  int item = 0;
  std::vector<ShopPrice> price;
};

// The mall, and trade between players.
class ShopPort : public Port<ShopPort> {
 public:
  // Marks this as the role's first login of the day.
  virtual void SetFirstLogin(bool /*is_first*/) {}

  // Asks the server how many ingots may be withdrawn.
  virtual void GetYBCount() {}

  // The first row that sells the item.
  virtual std::optional<ShopItemRow> GetItemPriceCfg(int /*item_id*/) const { return std::nullopt; }

  // The OBJ_ATTR slot and the icon's path of a MoneyType; not every type has them.
  virtual std::optional<int> GetMoneyObjAttrIndex(int /*money_type*/) const { return std::nullopt; }
  virtual std::string GetMoneyTypeIcon(int /*money_type*/) const { return {}; }

  // `auto_use` uses what is bought at once.
  virtual void BuyItemFromStore(int /*buy_id*/, int /*count*/, bool /*auto_use*/ = false) {}

  // Asks another player to trade.
  virtual void ApplyExchange(const std::string& /*role_name*/) {}
};

}  // namespace ostrel
