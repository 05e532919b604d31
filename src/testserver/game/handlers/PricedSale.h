#pragma once

#include <functional>
#include <string_view>

namespace ostrel {
class Json;
}

namespace ostrel::testserver {

class Game;
struct Role;
struct Session;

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
