#include "testserver/game/handlers/IngotPurchase.h"

#include <stdexcept>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/EquipmentItems.h"
#include "testserver/game/Game.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {

namespace {

// Too few ingots are told to the role's client, when it is in the world, so that it offers a recharge.
bool TooFewIngots(Game& game, const Role& role, int64_t cost, std::string_view what) {
  Session* session = SessionOf(game, role.id);
  if (session == nullptr) {
    Log(what, "of role", role.id, "refused: too few ingots for", cost);
    return false;
  }
  TellTooFewIngots(*session, what, static_cast<double>(cost) - role.attr.Get(OBJ_ATTR::ACTOR_GOLD));
  return false;
}

}  // namespace

std::vector<ItemRecord> AwardItems(const Json& awards) {
  std::vector<ItemRecord> goods;
  for (const Json& award : awards.Items()) {
    const int id = award["id"].AsInt();
    const int64_t count = award["count"].AsInt64(1);
    if (award["type"].AsInt() != 0 || id <= 0 || id > UINT16_MAX || count < 1) continue;
    goods.push_back(ItemRecord{.item_id = static_cast<uint16_t>(id),
                               .num = count,
                               .is_bind = static_cast<uint8_t>(award["bind"].AsInt() != 0 ? 1 : 0)});
  }
  return goods;
}

bool PayIngotsForItems(Game& game, BagEquipmentItems& items, Role& role, int64_t cost,
                       const std::vector<ItemRecord>& goods, std::string_view what) {
  if (!TotalOf(cost, 1)) {
    Log(what, "of role", role.id, "refused: no cost of ingots", cost);
    return false;
  }
  const std::optional<std::vector<AttrChange>> paid = Payment(role, {.money = INGOTS, .amount = cost});
  if (!paid) return TooFewIngots(game, role, cost, what);
  const bool done = game.world.Store().Transact(std::string(what), [&](SQLite::Database&) {
    for (const ItemRecord& item : goods) {
      if (!items.Add(role.id, item, ItemGetType::OtherGetItem))
        throw std::runtime_error("no room in the bag");
    }
    if (!game.SetAttrs(role, *paid)) throw std::runtime_error("cannot pay");
  });
  if (!done) {
    items.Forget();
    Log(what, "of role", role.id, "refused: the store did not take it");
    return false;
  }
  items.Tell();
  return true;
}

bool PayIngotsForItemsKeeping(Game& game, BagEquipmentItems& items, Role& role, int64_t cost,
                              const std::vector<ItemRecord>& goods, std::string_view what,
                              const std::function<bool()>& keep) {
  if (Shortfall(role, {.money = INGOTS, .amount = cost}) > 0) return TooFewIngots(game, role, cost, what);
  const bool done = game.world.Store().Transact(std::string(what), [&](SQLite::Database&) {
    if (!keep() || !PayIngotsForItems(game, items, role, cost, goods, what))
      throw std::runtime_error("not paid");
  });
  if (!done) Log(what, "of role", role.id, "is not kept");
  return done;
}

}  // namespace ostrel::testserver
