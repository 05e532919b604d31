#pragma once

#include <optional>
#include <string>

namespace ostrel {

class UiNodes;

// What a goods row of an event's shop or of the flash sale shows besides its item cell.
struct GoodsFace {
  std::string old_price;     // The former price as it reads, or the text that stands for none.
  int price = 0;             // The present price.
  std::optional<int> limit;  // The purchases a role may make; none: no limit.
  int bought = 0;
  int money_type = 3;  // The MoneyType of the price.
};

// The purchases left of `limit` after `bought`, or the sold-out text once there are none; empty without a
// limit.
std::string PurchasesLeftText(std::optional<int> limit, int bought);

// Shows the former and the present price, the purchases left (only while there is a limit) and the price's
// money icon in a goods row's nodes: lbl_old_price, lbl_new_price, rich_left_count, img_cost1 and img_cost2.
void ShowGoodsFace(const UiNodes& ui, const GoodsFace& face);
// Shows the item's name in its colour, outlined, in lbl_item_name; nothing until its configuration is there.
void ShowGoodsName(const UiNodes& ui, int item_id);

}  // namespace ostrel
