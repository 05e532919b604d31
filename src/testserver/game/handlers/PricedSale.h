#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "testserver/game/Price.h"

namespace ostrel {
class Json;
}

namespace ostrel::testserver {

class Game;
struct Role;
struct Session;

// What `count` purchases at a table's `unit` of the money kind `money` cost, by the price rule (Price.h);
// none, told as TIP_NOT_POSSIBLE and logged with `what`, when the table gives no whole amount, the kind has
// no balance or the total passes MAX_AMOUNT.
std::optional<Price> PriceOrRefuse(Session& session, int money, const Json& unit, int64_t count,
                                   std::string_view what);

// The balances after paying `price` (Payment), to hand to Game::SetAttrs; none when the role cannot pay,
// told as SCSendNotEnough of the price's money kind by what it lacks (for ingots with the recharge offer),
// or as TIP_NOT_POSSIBLE for a kind no balance holds or a negative amount.
std::optional<std::vector<AttrChange>> PaymentOrRefuse(Session& session, const Role& role, const Price& price,
                                                       std::string_view what);

// What a shop tells a player whose purchase is not carried out for want of room or of the store.
struct SaleTips {
  const char* not_kept;  // The bag cannot take the goods, or the store the purchase.
};

// Sells the award entries `awards` ({type, id, count, bind}; empty for a paid refresh) for one purchase at
// the table's `unit` of the money kind `money`, by the shops' price rule (Price.h): paid, given and kept
// (`keep`, which throws to refuse) in one transaction. A refusal reaches the player: too little money as
// SCSendNotEnough (for ingots with the recharge offer), a price the table does not give as a whole amount as
// TIP_NOT_POSSIBLE, anything else as `tips.not_kept`. True when sold.
bool SellForPrice(Game& game, Session& session, Role& role, int money, const Json& unit, const Json& awards,
                  std::string_view what, const std::function<void()>& keep, SaleTips tips);

}  // namespace ostrel::testserver
