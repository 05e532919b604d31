#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/ConsignStore.h"
#include "testserver/game/Price.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/BagArrivals.h"
#include "testserver/game/handlers/ConsignHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr int MARKET_PAGE = ItemStore::MARKET;  // Where a listed item waits, still its seller's.
constexpr int MARKET_CELLS = 1000;  // A cell of the page for each listing a role has, bots' ones included.
constexpr int MAX_LISTINGS = 10;  // Ended ones count until they are taken back.
constexpr int64_t LISTING_SECONDS = 86400;
constexpr uint8_t INGOTS = 3;  // The market's only money.
constexpr int BOT_BAG_CELLS = 40;

// What a refused market request tells its player; the replies' result bytes carry no reason.
constexpr const char* TIP_BOUND = "绑定物品无法寄售";
constexpr const char* TIP_NO_PRICE = "请输入寄售价格";
constexpr const char* TIP_TOO_MANY_LISTINGS = "寄售物品数量已达上限";
constexpr const char* TIP_LISTING_GONE = "该寄售物品已下架";
constexpr const char* TIP_OWN_LISTING = "不能购买自己寄售的物品";
constexpr const char* TIP_BAG_FULL = "背包空间不足";

using Listing = StoredListing;

class Market {
 public:
  explicit Market(Game& game) : game_(game) {}

  std::vector<Listing> All(std::optional<uint32_t> role_id = std::nullopt) { return Listings().All(role_id); }

  std::optional<Listing> Find(uint32_t handle) { return Listings().Find(handle); }

  // Puts a bag item of the role on the market; false, with nothing changed, when the store fails.
  bool List(uint32_t role_id, uint64_t series, uint32_t price, int64_t seconds) {
    ItemStore store = Store(game_);
    return game_.world.Store().Transact("list an item", [&](SQLite::Database&) {
      // Each listed item takes a cell of its own: two in one cell are one too many for the store.
      const std::optional<int> cell = store.FreeCell(role_id, MARKET_PAGE, 0, MARKET_CELLS);
      Must(cell.has_value(), "find the item a place on the market");
      Must(store.Move(series, MARKET_PAGE, *cell), "move the item to the market");
      Must(Listings().Add({.role_id = role_id,
                           .series = series,
                           .price = price,
                           .money_type = INGOTS,
                           .end_time = game_.world.Now() + seconds}),
           "record the listing");
    });
  }

  void Drop(uint32_t handle) { Must(Listings().Drop(handle), "drop the listing"); }

  // A new item of the bot's, listed; false, with nothing changed, when its bag is full or the store fails.
  std::optional<uint64_t> BotList(const Role& bot, int item_id, int64_t num, uint32_t price,
                                  int64_t seconds) {
    ItemStore store = Store(game_);
    const std::optional<int> cell = store.FreeCell(bot.id, ItemStore::BAG, 0, BOT_BAG_CELLS);
    if (!cell) return std::nullopt;
    const std::optional<StoredItem> item = store.Add(
        bot.id,
        StoredItem{
            .item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = *cell});
    if (!item) return std::nullopt;
    if (!List(bot.id, item->series, price, seconds)) {
      if (!store.Remove(item->series)) Log("an unlisted ware of bot", bot.name, "stays in its bag");
      return std::nullopt;
    }
    return item->series;
  }

  // The world file's "consign_stock" [{bot, item_id, num, price}]: each row's ware stands on the market while a
  // player looks, so that a player alone finds listings to buy. A ware sold is listed anew; one whose listing
  // ended unsold is taken off with its item and listed anew.
  void Restock(Bots* bots) {
    if (bots == nullptr) return;
    for (const Json& row : game_.world.Config()["consign_stock"].Items()) {
      Role* bot = bots->Find(row["bot"].AsString());
      const int item_id = row["item_id"].AsInt();
      const int64_t price = row["price"].AsInt64();
      if (bot == nullptr || item_id <= 0 || item_id > UINT16_MAX || price <= 0 || price > UINT32_MAX) {
        ErrorLog("consign_stock: a row without a bot, an item or a price:", row.Dump());
        continue;
      }
      if (RunsWare(*bot, item_id)) continue;
      if (!BotList(*bot, item_id, std::max<int64_t>(1, row["num"].AsInt64(1)), static_cast<uint32_t>(price),
                   LISTING_SECONDS)) {
        Log("consign_stock: bot", bot->name, "could not list item", item_id);
      }
    }
  }

  // Asked for at each use: the world's store opens after the handlers are made.
  ConsignStore Listings() { return ConsignStore(game_.world.Store()); }

  int BagCellsOf(const Role& role) const {
    const int cells = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_BAG_GRID_COUNT));
    return cells > 0 ? cells : BOT_BAG_CELLS;
  }

  // The listing's item, where the market keeps it; none when it lies anywhere else.
  std::optional<StoredItem> ItemOf(const Listing& listing) {
    std::optional<StoredItem> item = Store(game_).Find(listing.role_id, listing.series);
    if (!item || item->page != MARKET_PAGE) return std::nullopt;
    return item;
  }

  template <class Row>
  std::optional<Row> RowOf(const Listing& listing) {
    const std::optional<StoredItem> item = ItemOf(listing);
    if (!item) return std::nullopt;
    Row row;
    row.item_data = item->ToRecord();
    row.remain_time = static_cast<uint32_t>(std::max<int64_t>(0, listing.end_time - game_.world.Now()));
    row.money_type = listing.money_type;
    row.item_price = listing.price;
    row.item_handle = listing.handle;
    return row;
  }

  void SendOwn(Session& session) {
    SCGetMyConsignItems own;
    for (const Listing& listing : All(session.role_id)) {
      if (auto row = RowOf<ConsignListing>(listing)) own.item_list.push_back(*row);
    }
    session.Send(own);
  }

  // Every running listing, the asker's own too.
  void SendMarket(Session& session) {
    SCSearchConsignItems market;
    for (const Listing& listing : All()) {
      if (listing.end_time <= game_.world.Now()) continue;
      const Role* seller = game_.world.FindRole(listing.role_id);
      auto row = RowOf<MarketListing>(listing);
      if (!row || seller == nullptr) continue;
      row->seller_name = seller->name;
      market.item_list.push_back(*row);
    }
    session.Send(market);
  }

  void Sell(Session& session, const CSConsignItemReq& request) {
    const std::optional<StoredItem> item = Store(game_).Find(session.role_id, request.item_guid.bits);
    const auto refuse = [&](std::string_view why, const char* tip) {
      RefuseWithTip(session, "listing", why, tip);
      session.Send(SCConsignItem{.result = 0});
    };
    if (!item || item->page != ItemStore::BAG) return refuse("no such bag item", TIP_NOT_IN_BAG);
    if (item->is_bind != 0) return refuse("the item is bound", TIP_BOUND);
    if (request.item_price == 0) return refuse("no price", TIP_NO_PRICE);
    if (All(session.role_id).size() >= MAX_LISTINGS)
      return refuse("too many listings", TIP_TOO_MANY_LISTINGS);
    if (!List(session.role_id, item->series, request.item_price, LISTING_SECONDS))
      return refuse("the store failed", TIP_TRY_AGAIN);
    TellGone(session, item->series);
    session.Send(SCConsignItem{.result = 1});
  }

  void TakeBack(Session& session, const CSCancelConsignItemReq& request) {
    const std::optional<Listing> listing = Find(request.item_handle);
    const auto refuse = [&](std::string_view why, const char* tip) {
      RefuseWithTip(session, "taking back", why, tip);
      session.Send(SCCancelConsignItem{.result = 0});
    };
    if (!listing || listing->role_id != session.role_id || listing->series != request.item_guid.bits) {
      return refuse("no such listing", TIP_LISTING_GONE);
    }
    const bool ended = listing->end_time <= game_.world.Now();
    if (ended != (request.operation == 1))
      return refuse("the operation does not match the listing's state", TIP_NOT_POSSIBLE);
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return refuse("no such role", TIP_LISTING_GONE);
    const std::optional<StoredItem> listed = ItemOf(*listing);
    bool no_room = false;
    const bool done = game_.world.Store().Transact("take a listing back", [&](SQLite::Database&) {
      Drop(listing->handle);
      // A listing whose item is not on the market has nothing to give back: the seller holds it. One that
      // stacks goes onto the seller's stacks of it first.
      no_room =
          listed && !BringIntoBag(game_, role->id, *listed, ItemGetType::OtherGetItem, BagCellsOf(*role));
      Must(!no_room, "put the item back");
    });
    if (!done && no_room) return refuse("the bag is full", TIP_BAG_FULL);
    if (!done) return refuse("the store failed", TIP_TRY_AGAIN);
    session.Send(SCCancelConsignItem{.result = 1});
  }

  void Buy(Session& session, const CSBuyConsignItemReq& request) {
    const std::optional<Listing> listing = Find(request.item_handle);
    // A refusal whose tip was told already (a money shortfall) passes no tip.
    const auto refuse = [&](std::string_view why, const char* tip) {
      if (tip != nullptr) {
        RefuseWithTip(session, "purchase", why, tip);
      } else {
        Log(fmt::format("purchase of role {} refused: {}", session.role_id, why));
      }
      session.Send(SCBuyConsignItem{.result = 0});
    };
    if (!listing || listing->series != request.item_guid.bits)
      return refuse("no such listing", TIP_LISTING_GONE);
    if (listing->end_time <= game_.world.Now()) return refuse("the listing has ended", TIP_LISTING_GONE);
    if (listing->role_id == session.role_id) return refuse("it is the buyer's own", TIP_OWN_LISTING);
    Role* buyer = game_.world.FindRole(session.role_id);
    Role* seller = game_.world.FindRole(listing->role_id);
    if (buyer == nullptr || seller == nullptr) return refuse("no such role", TIP_LISTING_GONE);
    // The price rule (Price.h): the buyer pays the listing's ingots, and the seller may hold them.
    const Price price{.money = INGOTS, .amount = listing->price};
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, *buyer, price, "consignment purchase");
    if (!paid) return refuse("too little money", nullptr);
    const std::optional<std::vector<AttrChange>> received = Receipt(*seller, price);
    if (!received) return refuse("the seller can hold no more ingots", TIP_NOT_POSSIBLE);
    ItemStore store = Store(game_);
    // Only the listed item is sold: the seller's piece of that series anywhere but the market is not.
    const std::optional<StoredItem> item = ItemOf(*listing);
    if (!item) return refuse("the item is gone", TIP_LISTING_GONE);
    // The piece goes onto the buyer's stacks of its kind first, then into a free cell.
    StoredItem moved = *item;
    moved.series = 0;
    std::optional<PutItems> bought;
    bool no_room = false;
    const bool done = game_.world.Store().Transact("buy a listing", [&](SQLite::Database&) {
      Drop(listing->handle);
      Must(store.Remove(item->series), "take the item from the seller");
      bought = PutIntoBag(game_, buyer->id, moved, ItemGetType::OtherGetItem, BagCellsOf(*buyer));
      no_room = !bought;
      Must(bought.has_value(), "give the item to the buyer");
      Must(game_.SetAttrs(*buyer, *paid, Game::IngotFall::MOVED), "take the price");
      Must(game_.SetAttrs(*seller, *received), "pay the seller");
    });
    if (!done && no_room) return refuse("the bag is full", TIP_BAG_FULL);
    if (!done) return refuse("the store failed", TIP_TRY_AGAIN);
    session.Send(SCBuyConsignItem{.result = 1});
  }

 private:
  // Whether the bot has a running listing of the item; its ended listings of the item are taken off.
  bool RunsWare(const Role& bot, int item_id) {
    ItemStore store = Store(game_);
    bool runs = false;
    for (const Listing& listing : All(bot.id)) {
      const std::optional<StoredItem> item = ItemOf(listing);
      if (!item || item->item_id != item_id) continue;
      if (listing.end_time > game_.world.Now()) {
        runs = true;
      } else if (!game_.world.Store().Transact("take an ended ware off", [&](SQLite::Database&) {
                   Drop(listing.handle);
                   Must(store.Remove(item->series), "remove the ware");
                 })) {
        Log("consign_stock: an ended listing of bot", bot.name, "stays");
      }
    }
    return runs;
  }

  Game& game_;
};

Json Describe(Game& game, const Listing& listing) {
  const Role* seller = game.world.FindRole(listing.role_id);
  const std::optional<StoredItem> item = Store(game).Find(listing.role_id, listing.series);
  return Json::Object({{"handle", static_cast<int64_t>(listing.handle)},
                       {"seller", seller ? seller->name : std::string()},
                       {"item_id", item ? static_cast<int64_t>(item->item_id) : int64_t{0}},
                       {"price", static_cast<int64_t>(listing.price)},
                       {"remain", listing.end_time - game.world.Now()}});
}

}  // namespace

void AddConsignHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots) {
  auto market = std::make_shared<Market>(game);
  game.On<CSGetMyConsignItemsReq>(
      Stage::IN_WORLD, [market](Game&, Session& s, const CSGetMyConsignItemsReq&) { market->SendOwn(s); });
  game.On<CSSearchConsignItemsReq>(Stage::IN_WORLD,
                                   [market, bots](Game&, Session& s, const CSSearchConsignItemsReq&) {
                                     market->Restock(bots.get());
                                     market->SendMarket(s);
                                   });
  game.On<CSConsignItemReq>(Stage::IN_WORLD,
                            [market](Game&, Session& s, const CSConsignItemReq& m) { market->Sell(s, m); });
  game.On<CSCancelConsignItemReq>(
      Stage::IN_WORLD,
      [market](Game&, Session& s, const CSCancelConsignItemReq& m) { market->TakeBack(s, m); });
  game.On<CSBuyConsignItemReq>(
      Stage::IN_WORLD, [market](Game&, Session& s, const CSBuyConsignItemReq& m) { market->Buy(s, m); });

  control.Add("game/consign/bot_list", [bots, market](const Json& args) {
    Role* bot = bots->Find(args["name"].AsString());
    if (bot == nullptr) throw ControlError("no bot has that name");
    const int item_id = args["item_id"].AsInt();
    const int64_t price = args["price"].AsInt64();
    if (item_id <= 0 || price <= 0 || price > UINT32_MAX)
      throw ControlError("an item and a price are needed");
    const std::optional<uint64_t> series =
        market->BotList(*bot, item_id, args["num"].AsInt64(1), static_cast<uint32_t>(price),
                        args["seconds"].AsInt64(LISTING_SECONDS));
    if (!series) throw ControlError("the bot's bag is full or the store did not take the listing");
    return Json::Object({{"series", static_cast<int64_t>(*series)}});
  });
  control.Add("game/consign/end", [&game, market](const Json& args) {
    Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    if (!market->Listings().EndAll(role->id, game.world.Now())) throw ControlError("the store failed");
    return Json::Object();
  });
  control.Add("game/consign/listings", [&game, market](const Json&) {
    Json list = Json::Array();
    for (const Listing& listing : market->All()) list.Push(Describe(game, listing));
    return list;
  });
}

}  // namespace ostrel::testserver
