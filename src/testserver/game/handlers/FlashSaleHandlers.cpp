#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/FlashSaleStore.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/FlashSaleHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/activity/FlashsaleConfig.json";
constexpr uint8_t ASK = 1, BUY = 2, REFRESH = 3;
constexpr int64_t DAY = 86400;

// A sale of the calendar: from its start to its end, in server short time.
struct SaleTime {
  uint32_t start = 0;
  uint32_t end = 0;

  bool operator==(const SaleTime&) const = default;
};

// The calendar of the world's configuration: {open_days: [day...], start: seconds after midnight, seconds}.
struct Calendar {
  explicit Calendar(const Json& config)
      : start(std::clamp<int64_t>(config["start"].AsInt64(), 0, DAY - 1)),
        seconds(std::clamp<int64_t>(config["seconds"].AsInt64(), 0, DAY)) {
    for (const Json& day : config["open_days"].Items()) open_days.push_back(day.AsInt());
  }

  std::vector<int> open_days;
  int64_t start = 0;
  int64_t seconds = 0;
};

// The calendar, the draws, and the goods of each role as the store keeps them. The calendar is read from the
// world's configuration at its first use, since the handlers are made before the world is loaded.
struct FlashSale {
  explicit FlashSale(World& world) : store(world) {}

  const Calendar& CalendarOf(const World& world) {
    if (!calendar) {
      calendar.emplace(world.Config()["flash_sale"]);
      draws.seed(static_cast<uint32_t>(world.Config()["flash_sale"]["seed"].AsInt64(1)));
    }
    return *calendar;
  }

  std::optional<Calendar> calendar;
  std::mt19937 draws;
  FlashSaleStore store;
  std::map<uint32_t, StoredFlashSale> goods;  // By role, as read from the store or last written to it.
  std::optional<SaleTime> told;               // The sale last told to the world; none while none runs.
};

const Json& Table(World& world) {
  return world.Table(std::string(TABLE));
}

uint32_t ShortNow(const World& world) {
  return static_cast<uint32_t>(std::max<int64_t>(world.Now() - MINI_TIME_BASE, 0));
}

// The sale running now: on the calendar's open-server days, from its start after midnight for its seconds.
std::optional<SaleTime> Running(FlashSale& sale, const World& world) {
  const Calendar& calendar = sale.CalendarOf(world);
  if (std::ranges::find(calendar.open_days, world.OpenServerDay()) == calendar.open_days.end())
    return std::nullopt;
  const int64_t now = ShortNow(world);
  const int64_t start = now - now % DAY + calendar.start;
  if (now < start || now >= start + calendar.seconds) return std::nullopt;
  return SaleTime{.start = static_cast<uint32_t>(start),
                  .end = static_cast<uint32_t>(start + calendar.seconds)};
}

// Draws "limitCount" different rows of the table, each by its weight "prob", and the next free refresh.
LimitShopList Draw(World& world, FlashSale& sale) {
  const Json table = Table(world);
  std::vector<Json> rows = table["list"].Items();
  LimitShopList list{.fresh_time = ShortNow(world) + static_cast<uint32_t>(table["refreshTime"].AsInt(3600))};
  const int wanted = std::min<int>(table["limitCount"].AsInt(4), static_cast<int>(rows.size()));
  for (int drawn = 0; drawn < wanted; ++drawn) {
    std::vector<double> weights;
    for (const Json& row : rows) weights.push_back(std::max(row["prob"].AsDouble(), 0.0));
    if (std::ranges::all_of(weights, [](double weight) { return weight == 0; })) break;
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    const size_t chosen = pick(sale.draws);
    list.data_list.push_back({.index = static_cast<uint16_t>(rows[chosen]["index"].AsInt()),
                              .count = 0,
                              .shopIndex = static_cast<uint8_t>(drawn + 1)});
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(chosen));
  }
  return list;
}

// Keeps the role's goods, written to the store first; false, with nothing changed, when that fails.
bool Keep(FlashSale& sale, uint32_t role_id, StoredFlashSale goods) {
  if (!sale.store.Save(role_id, goods)) return false;
  sale.goods.insert_or_assign(role_id, std::move(goods));
  return true;
}

// The role's goods of the running sale, drawn anew when it holds none of this sale or their free refresh has
// come; none when they cannot be kept.
StoredFlashSale* GoodsOf(World& world, FlashSale& sale, uint32_t role_id, const SaleTime& running) {
  auto found = sale.goods.find(role_id);
  if (found == sale.goods.end()) {
    if (std::optional<StoredFlashSale> stored = sale.store.Goods(role_id))
      found = sale.goods.emplace(role_id, std::move(*stored)).first;
  }
  if (found != sale.goods.end() && found->second.sale_start == running.start &&
      found->second.goods.fresh_time > ShortNow(world))
    return &found->second;
  if (!Keep(sale, role_id, {.sale_start = running.start, .goods = Draw(world, sale)})) return nullptr;
  return &sale.goods.at(role_id);
}

// Sells for the table's price and keeps `next` as the role's goods in one transaction: neither without the
// other.
bool SellAndKeep(Game& game, FlashSale& sale, Session& session, Role& role, const StoredFlashSale& next,
                 int money, const Json& unit, const Json& awards, std::string_view what,
                 const char* not_kept) {
  const bool done = SellForPrice(game, session, role, money, unit, awards, what,
                                 [&] {
                                   if (!sale.store.Save(role.id, next))
                                     throw std::runtime_error("the goods are not kept");
                                 },
                                 {.not_kept = not_kept});
  if (done) sale.goods.insert_or_assign(role.id, next);
  return done;
}

std::optional<Json> Row(World& world, int index) {
  for (const Json& row : Table(world)["list"].Items()) {
    if (row["index"].AsInt() == index) return row;
  }
  return std::nullopt;
}

void Tell(World& world, FlashSale& sale, Session& session, const SaleTime& running) {
  const StoredFlashSale* goods = GoodsOf(world, sale, session.role_id, running);
  if (goods == nullptr) return;
  SCLimitShopInfo info;
  info.fresh_time = goods->goods.fresh_time;
  info.data_list = goods->goods.data_list;
  session.Send(info);
}

void Buy(Game& game, FlashSale& sale, Session& session, const SaleTime& running, uint8_t shop_index) {
  World& world = game.world;
  Role* role = world.FindRole(session.role_id);
  if (role == nullptr) return;
  StoredFlashSale* goods = GoodsOf(world, sale, role->id, running);
  if (goods == nullptr) return;
  auto& list = goods->goods.data_list;
  const auto offer = std::ranges::find(list, shop_index, &LimitShopRow::shopIndex);
  const std::optional<Json> row = offer != list.end() ? Row(world, offer->index) : std::nullopt;
  if (!row)
    return RefuseWithTip(session, "flash sale purchase", fmt::format("no goods at {}", int{shop_index}),
                         event_texts::NO_GOODS);
  if (offer->count >= (*row)["limitCount"].AsInt()) {
    RefuseWithTip(session, "flash sale purchase", "the limit is reached", event_texts::SOLD_OUT);
    return Tell(world, sale, session, running);
  }
  StoredFlashSale bought = *goods;
  ++bought.goods.data_list[static_cast<size_t>(offer - list.begin())].count;
  SellAndKeep(game, sale, session, *role, bought, (*row)["type"].AsInt(INGOTS), (*row)["price"],
              Json::Array({(*row)["item"]}), "flash sale purchase", event_texts::BAG_FULL);
  Tell(world, sale, session, running);
}

void Refresh(Game& game, FlashSale& sale, Session& session, const SaleTime& running) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  SellAndKeep(game, sale, session, *role, {.sale_start = running.start, .goods = Draw(game.world, sale)},
              INGOTS, Table(game.world)["refreshYb"], Json::Array(), "flash sale refresh", TIP_TRY_AGAIN);
  Tell(game.world, sale, session, running);
}

SCLimitShopState State(const std::optional<SaleTime>& running) {
  if (!running) return {.end_time = 0, .state = 0};
  return {.end_time = running->end, .state = 1};
}

// The state, and while a sale runs its goods, to a role.
void TellAll(Game& game, FlashSale& sale, Session& session, const std::optional<SaleTime>& running) {
  session.Send(State(running));
  if (running) Tell(game.world, sale, session, *running);
}

}  // namespace

void AddFlashSaleHandlers(Game& game, ControlRegistry& control) {
  const auto sale = std::make_shared<FlashSale>(game.world);
  game.role_entered
      .Connect([&game, sale](Session* session, Role*) {
        TellAll(game, *sale, *session, Running(*sale, game.world));
      })
      .Detach();
  // A sale that starts or ends by the calendar is told to every role in the world at once.
  game.ticked
      .Connect([&game, sale](int64_t) {
        const std::optional<SaleTime> running = Running(*sale, game.world);
        if (running == sale->told) return;
        sale->told = running;
        for (Session* session : game.Sessions(Stage::IN_WORLD)) TellAll(game, *sale, *session, running);
      })
      .Detach();
  game.On<CSLimitShopRep>(
      Stage::IN_WORLD, [sale](Game& game, Session& session, const CSLimitShopRep& request) {
        const std::optional<SaleTime> running = Running(*sale, game.world);
        if (!running && request.type == ASK) return Log("flash sale asked while no sale runs");
        if (!running)
          return RefuseWithTip(session, "flash sale request", "no sale runs", event_texts::NOT_OPEN);
        switch (request.type) {
          case ASK:
            return Tell(game.world, *sale, session, *running);
          case BUY:
            return Buy(game, *sale, session, *running, request.index);
          case REFRESH:
            return Refresh(game, *sale, session, *running);
          default:
            return RefuseWithTip(session, "flash sale request",
                                 fmt::format("unknown kind {}", int{request.type}), TIP_NOT_POSSIBLE);
        }
      });
  control.Add("game/flash_sale/goods", [&game, sale](const Json& args) {
    const Session& session = ControlSession(game, args);
    Json list = Json::Array();
    const auto found = sale->goods.find(session.role_id);
    if (found != sale->goods.end()) {
      for (const LimitShopRow& row : found->second.goods.data_list) {
        list.Push(Json::Object({{"index", row.index}, {"count", row.count}}));
      }
    }
    return list;
  });
}

}  // namespace ostrel::testserver
