/*
 * Looks up a mall offer by buy id or by item through one shared scan of the store class tables,
 * and reads the unit price from the row found.
 */
#include "testserver/game/handlers/MallOffers.h"

#include <array>
#include <string>
#include <string_view>

#include "testserver/game/PriceMoney.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

// The order settles duplicates: an item listed in both equip and augment yields the equip row.
constexpr std::array<std::string_view, 4> STORE_CLASSES{"common", "equip", "stuff", "augment"};

Json FirstOffer(World& world, std::string_view field, int value) {
  for (const std::string_view name : STORE_CLASSES) {
    const Json& table = world.Table("server/config/store/classes/" + std::string(name) + ".json");
    for (const Json& row : table.At(0)["items"].Items()) {
      if (row[field].AsInt() == value) return row;
    }
  }
  return Json();
}

}  // namespace

Json MallOffer(World& world, int buy_id) {
  return FirstOffer(world, "id", buy_id);
}

Json MallOfferOfItem(World& world, int item_id) {
  return FirstOffer(world, "item", item_id);
}

std::optional<Price> MallUnitPrice(const Json& offer) {
  const Json price = offer["price"].At(0);
  // An entry without a type gives -1, so it is not mistaken for money kind 0.
  const int money = price["type"].AsInt(-1);
  const std::optional<int64_t> unit = UnitOf(price["price"]);
  if (!PriceSlot(money) || !unit) return std::nullopt;
  return Price{.money = money, .amount = *unit};
}

}  // namespace ostrel::testserver
