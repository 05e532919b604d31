#include <array>
#include <optional>
#include <stdexcept>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/BagMessages.h"
#include "client/protocolcommon/protocol/StoreMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/EquipmentItems.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::array<std::string_view, 4> STORE_CLASSES{"common", "equip", "stuff", "augment"};
constexpr int MAX_COUNT = 999;

std::optional<uint8_t> MoneySlot(int money_type) {
  switch (money_type) {
    case 0:
      return OBJ_ATTR::ACTOR_BIND_COIN;
    case 1:
      return OBJ_ATTR::ACTOR_COIN;
    case 2:
      return OBJ_ATTR::ACTOR_BIND_GOLD;
    case 3:
      return OBJ_ATTR::ACTOR_GOLD;
    default:
      return std::nullopt;
  }
}

Json FindOffer(World& world, int buy_id) {
  for (std::string_view name : STORE_CLASSES) {
    const Json& table = world.Table("server/config/store/classes/" + std::string(name) + ".json");
    for (const Json& row : table.At(0)["items"].Items()) {
      if (row["id"].AsInt() == buy_id) return row;
    }
  }
  return Json();
}

// The soul that using one piece gives, from the world file's item kinds; 0 for an item that gives none.
int64_t SoulOf(World& world, int item_id) {
  for (const Json& kind : world.Config()["items"].Items()) {
    if (kind["item_id"].AsInt() == item_id) return kind["soul"].AsInt64();
  }
  return 0;
}

void Refuse(Session& session, std::string_view why) {
  Log("purchase of role", session.role_id, "refused:", why);
  session.Send(SCReplyBuyItemResult{.is_succeed = 0});
}

// A purchase from the store classes' first pages, paid by the offer's first price. With auto_use a soul item
// is used at once and adds its soul; anything else goes into the bag.
void Buy(Game& game, BagEquipmentItems& items, Session& session, const CSBuyItemFromStore& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (request.buy_count < 1 || request.buy_count > MAX_COUNT) return Refuse(session, "a bad count");
  const Json offer = FindOffer(game.world, request.buy_id);
  if (offer.IsNull()) return Refuse(session, "no such offer");
  const Json price = offer["price"].At(0);
  const std::optional<uint8_t> slot = MoneySlot(price["type"].AsInt(-1));
  if (!slot) return Refuse(session, "the offer has no price");
  const double cost = price["price"].AsDouble() * request.buy_count;
  const double balance = role->attr.Get(*slot);
  if (balance < cost) return Refuse(session, "too little money");
  const int item_id = offer["item"].AsInt();
  const int64_t soul = request.auto_use == 1 ? SoulOf(game.world, item_id) * request.buy_count : 0;
  const bool done = game.world.Store().Transact("buy from the store", [&](SQLite::Database&) {
    std::vector<AttrChange> changes{{*slot, balance - cost}};
    if (soul > 0) {
      changes.push_back({OBJ_ATTR::ACTOR_CIRCLE_SOUL,
                         role->attr.Get(OBJ_ATTR::ACTOR_CIRCLE_SOUL) + static_cast<double>(soul)});
    } else if (!items.Add(role->id,
                          ItemRecord{.item_id = static_cast<uint16_t>(item_id),
                                     .num = request.buy_count,
                                     .is_bind = static_cast<uint8_t>(price["bind"].AsBool() ? 1 : 0)},
                          ItemGetType::OtherGetItem)) {
      throw std::runtime_error("no room in the bag");
    }
    if (!game.SetAttrs(*role, changes)) throw std::runtime_error("cannot pay");
  });
  if (!done) {
    items.Forget();
    return Refuse(session, "the store did not take it");
  }
  items.Tell();
  session.Send(SCReplyBuyItemResult{.is_succeed = 1});
}

}  // namespace

void AddShopHandlers(Game& game) {
  const auto items = std::make_shared<BagEquipmentItems>(game);
  game.On<CSBuyItemFromStore>(Stage::IN_WORLD,
                              [items](Game& game, Session& session, const CSBuyItemFromStore& request) {
                                Buy(game, *items, session, request);
                              });
}

}  // namespace ostrel::testserver
