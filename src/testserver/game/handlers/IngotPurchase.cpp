/*
 * Turns award tables into item records, and sells goods for ingots so that the payment, the goods
 * and the caller's own records are stored together or not at all.
 */
#include "testserver/game/handlers/IngotPurchase.h"

#include <stdexcept>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/Game.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {

// Awards that do not fit an item record are left out without an error, so the result can be
// shorter than the table, or empty. A missing count means 1. The id is checked before it is
// narrowed to 16 bits: 70000 would otherwise become item 4464.
std::vector<ItemRecord> AwardItems(const Json& awards) {
  std::vector<ItemRecord> goods;
  for (const Json& award : awards.Items()) {
    const int id = award["id"].AsInt();
    const int64_t count = award["count"].AsInt64(1);
    if (award["type"].AsInt() != 0 || id <= 0 || id > UINT16_MAX || count < 1) continue;
    goods.push_back(
        ItemRecord{.item_id = static_cast<uint16_t>(id), .num = count, .is_bind = TableFlag(award["bind"])});
  }
  return goods;
}

bool PayIngotsForItemsKeeping(Game& game, Session& session, BagEquipmentItems& items, Role& role,
                              int64_t cost, const std::vector<ItemRecord>& goods, std::string_view what,
                              const std::function<bool()>& keep, std::string not_kept) {
  if (!TotalOf(cost, 1)) {
    RefuseWithTip(session, what, fmt::format("no cost of ingots: {}", cost), TIP_NOT_POSSIBLE);
    return false;
  }
  const Price price{.money = INGOTS, .amount = cost};
  // This only works out the new balance; it is applied inside the transaction. An empty result
  // means the refusal has been told already.
  const std::optional<std::vector<AttrChange>> paid = PaymentOrRefuse(session, role, price, what);
  if (!paid) return false;
  // A throw from any step makes the whole purchase fail. What keep writes must go to this same
  // store, or it would outlast a failed purchase.
  const bool done = game.world.Store().Transact(std::string(what), [&](SQLite::Database&) {
    if (!keep()) throw std::runtime_error("the records are not kept");
    for (const ItemRecord& item : goods) {
      if (!items.Add(role.id, item, ItemGetType::OtherGetItem))
        throw std::runtime_error("no room in the bag");
    }
    // Paying comes last, so a full bag stops the purchase before the role's attributes are
    // touched.
    if (!game.SetAttrs(role, *paid)) throw std::runtime_error("cannot pay");
  });
  if (!done) {
    // The items added before the failure are dropped, so that the client is not told of them.
    items.Forget();
    RefuseWithTip(session, what, "the store or the bag did not take it", std::move(not_kept));
    return false;
  }
  items.Tell();
  return true;
}

}  // namespace ostrel::testserver
