#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/protocol/OperateActivityMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/EquipmentItems.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/IngotPurchase.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/activity/FlashsaleConfig.json";
constexpr uint8_t ASK = 1, BUY = 2, REFRESH = 3;

// The sale of the world, set by control, and the goods each role is offered.
struct FlashSale {
  uint32_t end_time = 0;  // Server short time; 0 for no sale.
  uint8_t state = 0;
  uint32_t seed = 1;  // Of the draws, so a test knows which goods come.
  std::mt19937 draws{1};
  std::map<uint32_t, LimitShopList> goods;
};

const Json& Table(World& world) {
  return world.Table(std::string(TABLE));
}

uint32_t ShortNow(const World& world) {
  return static_cast<uint32_t>(std::max<int64_t>(world.Now() - MINI_TIME_BASE, 0));
}

bool IsOn(const FlashSale& sale, const World& world) {
  return sale.end_time != 0 && sale.state != 0 && sale.end_time > ShortNow(world);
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

// The role's goods, drawn anew when none are held or their free refresh has come.
LimitShopList& GoodsOf(World& world, FlashSale& sale, uint32_t role_id) {
  auto found = sale.goods.find(role_id);
  if (found == sale.goods.end() || found->second.fresh_time <= ShortNow(world))
    found = sale.goods.insert_or_assign(role_id, Draw(world, sale)).first;
  return found->second;
}

std::optional<Json> Row(World& world, int index) {
  for (const Json& row : Table(world)["list"].Items()) {
    if (row["index"].AsInt() == index) return row;
  }
  return std::nullopt;
}

void Tell(World& world, FlashSale& sale, Session& session) {
  const LimitShopList& goods = GoodsOf(world, sale, session.role_id);
  SCLimitShopInfo info;
  info.fresh_time = goods.fresh_time;
  info.data_list = goods.data_list;
  session.Send(info);
}

void Buy(Game& game, BagEquipmentItems& items, FlashSale& sale, Session& session, uint8_t shop_index) {
  World& world = game.world;
  Role* role = world.FindRole(session.role_id);
  if (role == nullptr) return;
  LimitShopList& goods = GoodsOf(world, sale, role->id);
  const auto offer = std::ranges::find(goods.data_list, shop_index, &LimitShopRow::shopIndex);
  const std::optional<Json> row = offer != goods.data_list.end() ? Row(world, offer->index) : std::nullopt;
  if (!row) return Log("flash sale purchase of role", role->id, "refused: no goods at", int{shop_index});
  if (offer->count >= (*row)["limitCount"].AsInt()) {
    Log("flash sale purchase of role", role->id, "refused: the limit is reached");
    return Tell(world, sale, session);
  }
  if (PayIngotsForItems(game, items, *role, (*row)["price"].AsInt64(),
                        AwardItems(Json::Array({(*row)["item"]})), "flash sale purchase")) {
    ++offer->count;
  }
  Tell(world, sale, session);
}

void Refresh(Game& game, BagEquipmentItems& items, FlashSale& sale, Session& session) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (PayIngotsForItems(game, items, *role, Table(game.world)["refreshYb"].AsInt64(), {},
                        "flash sale refresh"))
    sale.goods.insert_or_assign(role->id, Draw(game.world, sale));
  Tell(game.world, sale, session);
}

SCLimitShopState State(const FlashSale& sale) {
  return {.end_time = sale.end_time, .state = sale.state};
}

}  // namespace

void AddFlashSaleHandlers(Game& game, ControlRegistry& control) {
  const auto items = std::make_shared<BagEquipmentItems>(game);
  const auto sale = std::make_shared<FlashSale>();
  game.role_entered.Connect([sale](Session* session, Role*) { session->Send(State(*sale)); }).Detach();
  game.On<CSLimitShopRep>(Stage::IN_WORLD,
                          [items, sale](Game& game, Session& session, const CSLimitShopRep& request) {
                            if (!IsOn(*sale, game.world)) return Log("flash sale request while no sale runs");
                            switch (request.type) {
                              case ASK:
                                return Tell(game.world, *sale, session);
                              case BUY:
                                return Buy(game, *items, *sale, session, request.index);
                              case REFRESH:
                                return Refresh(game, *items, *sale, session);
                              default:
                                return Log("flash sale request of an unknown kind", int{request.type});
                            }
                          });
  control.Add("game/flash_sale", [&game, sale](const Json& args) {
    const int64_t seconds = args["seconds"].AsInt64();
    sale->end_time =
        seconds > 0 ? ShortNow(game.world) + static_cast<uint32_t>(std::min<int64_t>(seconds, 86400 * 365))
                    : 0;
    sale->state = static_cast<uint8_t>(std::clamp(args["state"].AsInt(1), 0, 255));
    sale->seed = static_cast<uint32_t>(args["seed"].AsInt64(1));
    sale->draws.seed(sale->seed);
    sale->goods.clear();
    for (Session* session : game.Sessions(Stage::IN_WORLD)) session->Send(State(*sale));
    return Json::Object();
  });
  control.Add("game/flash_sale/goods", [&game, sale](const Json& args) {
    const Session& session = ControlSession(game, args);
    Json list = Json::Array();
    const auto found = sale->goods.find(session.role_id);
    if (found != sale->goods.end()) {
      for (const LimitShopRow& row : found->second.data_list) {
        list.Push(Json::Object({{"index", row.index}, {"count", row.count}}));
      }
    }
    return list;
  });
}

}  // namespace ostrel::testserver
