#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/ports/Port.h"

namespace ostrel {

struct ShopPrice {
  static constexpr int NO_TYPE = -1;  // The row names no money type.

  int type = 0;       // A MoneyType, or NO_TYPE.
  int price = 0;      // Of one piece.
  bool bind = false;  // Whether what is bought at this price is bound.
};

// An offer of the mall.
struct ShopItemRow {
  int id = 0;  // What the purchase request names.
  int item = 0;
  std::vector<ShopPrice> price;  // Only the first is charged.
  int buyOnceCount = 1;          // Pieces that one purchase gives.
  int singleBuyLimit = 0;        // Purchases the role may make; 0 for no limit.
  std::optional<int> dayLimit;   // Shown as the cell's limit badge when present.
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

  virtual void BuyItemFromStore(int /*buy_id*/, int /*count*/) {}
  // The same, and the pieces bought are used at once.
  virtual void BuyAndUseItemFromStore(int /*buy_id*/, int /*count*/) {}

  // The name text of a MoneyType; empty for a type without one.
  virtual std::string GetMoneyTypeName(int /*money_type*/) const { return {}; }

  // Asks another player to trade.
  virtual void ApplyExchange(const std::string& /*role_name*/) {}
};

}  // namespace ostrel
