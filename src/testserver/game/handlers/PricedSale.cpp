/*
 * Turns a table's price into a checked amount, that amount into the role's balances after paying,
 * and those balances into a sale. The first two steps change nothing: they only compute, and on
 * failure tell the player and return none. The money moves when the caller applies the balances,
 * as SellForPrice does by handing them to GiveAwards.
 */
#include "testserver/game/handlers/PricedSale.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "testserver/game/Game.h"
#include "testserver/game/Price.h"
#include "testserver/game/PriceMoney.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {

std::optional<Price> PriceOrRefuse(Session& session, int money, const Json& unit, int64_t count,
                                   std::string_view what) {
  const std::optional<int64_t> each = UnitOf(unit);
  // The total is worked out only from a valid unit: 30 times 4 gives 120, while a unit that is no
  // whole amount leaves both empty and ends in the one refusal below.
  const std::optional<int64_t> total = each ? TotalOf(*each, count) : std::nullopt;
  if (!total || !PriceSlot(money)) {
    RefuseWithTip(session, what, fmt::format("no price of kind {} in {} times {}", money, unit.Dump(), count),
                  TIP_NOT_POSSIBLE);
    return std::nullopt;
  }
  return Price{.money = money, .amount = *total};
}

std::optional<std::vector<AttrChange>> PaymentOrRefuse(Session& session, const Role& role, const Price& price,
                                                       std::string_view what) {
  // Checked ahead of Payment, so that an empty result from it can be told as too little money.
  if (!PriceSlot(price.money) || price.amount < 0) {
    RefuseWithTip(session, what, fmt::format("no price of {} of kind {}", price.amount, price.money),
                  TIP_NOT_POSSIBLE);
    return std::nullopt;
  }
  std::optional<std::vector<AttrChange>> paid = Payment(role, price);
  if (!paid) {
    TellTooLittleMoney(session, what, static_cast<uint8_t>(price.money),
                       static_cast<double>(Shortfall(role, price)));
  }
  return paid;
}

bool SellForPrice(Game& game, Session& session, Role& role, int money, const Json& unit, const Json& awards,
                  std::string_view what, const std::function<void()>& keep, SaleTips tips) {
  const std::optional<int64_t> amount = UnitOf(unit);
  // Checked here although PaymentOrRefuse checks the kind too, so that the log shows the table's
  // own unit.
  if (!amount || !PriceSlot(money)) {
    RefuseWithTip(session, what, fmt::format("no price of kind {} in {}", money, unit.Dump()),
                  TIP_NOT_POSSIBLE);
    return false;
  }
  const std::optional<std::vector<AttrChange>> paid =
      PaymentOrRefuse(session, role, Price{.money = money, .amount = *amount}, what);
  // PaymentOrRefuse has already told the player, so a second tip would be one too many.
  if (!paid) return false;
  if (!GiveAwards(game, role, awards, ItemGetType::OtherGetItem, what, keep, *paid)) {
    TellRefusal(session, tips.not_kept);
    return false;
  }
  return true;
}

}  // namespace ostrel::testserver
