#include "testserver/game/handlers/PricedSale.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "testserver/game/Game.h"
#include "testserver/game/Price.h"
#include "testserver/game/PriceMoney.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {

bool SellForPrice(Game& game, Session& session, Role& role, int money, const Json& unit, const Json& awards,
                  std::string_view what, const std::function<void()>& keep, SaleTips tips) {
  const std::optional<int64_t> amount = UnitOf(unit);
  if (!amount || !PriceSlot(money)) {
    RefuseWithTip(session, what, fmt::format("no price of kind {} in {}", money, unit.Dump()),
                  TIP_NOT_POSSIBLE);
    return false;
  }
  const Price price{.money = money, .amount = *amount};
  const std::optional<std::vector<AttrChange>> paid = Payment(role, price);
  if (!paid) {
    TellTooLittleMoney(session, what, static_cast<uint8_t>(money),
                       static_cast<double>(Shortfall(role, price)));
    return false;
  }
  if (!GiveAwards(game, role, awards, ItemGetType::OtherGetItem, what, keep, *paid)) {
    TellRefusal(session, tips.not_kept);
    return false;
  }
  return true;
}

}  // namespace ostrel::testserver
