#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/PriceMoney.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MallOffers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/ShopHandlers.h"

namespace ostrel::testserver {
namespace {

// What the tips of refused purchases say, where no message of the store's carries a reason.
constexpr const char* TIP_NO_SUCH_OFFER = "该商品已下架";
constexpr const char* TIP_OVER_THE_LIMIT = "已达到该商品的购买上限";
constexpr const char* TIP_BAG_FULL = "背包空间不足";

// The purchases of one limited row, and the server day of the last of them: a row with a "dayLimit" counts
// only the purchases of the server's day, so its count renews at the server's midnight.
struct RowPurchases {
  int32_t count = 0;
  int64_t day = -1;  // Counts kept before the days were kept have none.
};

// What the store keeps of a role for the shop: the purchases of its limited rows by row id, the recharged
// ingots it may still withdraw, and the server day of its last entry.
struct ShopAccount {
  std::map<uint16_t, RowPurchases> bought;
  uint32_t withdrawable = 0;
  int64_t last_login_day = -1;

  Json ToJson() const {
    Json rows = Json::Array();
    for (const auto& [row, purchases] : bought)
      rows.Push(Json::Object({{"row", row}, {"count", purchases.count}, {"day", purchases.day}}));
    return Json::Object(
        {{"bought", rows}, {"withdrawable", withdrawable}, {"last_login_day", last_login_day}});
  }
  static ShopAccount FromJson(const Json& record) {
    ShopAccount account{.withdrawable = static_cast<uint32_t>(record["withdrawable"].AsInt64()),
                        .last_login_day = record["last_login_day"].AsInt64(-1)};
    for (const Json& row : record["bought"].Items()) {
      account.bought[static_cast<uint16_t>(row["row"].AsInt())] = {
          .count = row["count"].AsInt(), .day = KeptServerDay(row["day"].AsInt64(-1))};
    }
    return account;
  }
};

// Whether an offer's purchases are counted by the server's day.
bool CountedByDay(const Json& offer) {
  return offer["dayLimit"].AsInt() > 0;
}

// The purchases of a row that still count today: all of them, or for a row counted by the day those of today.
int32_t BoughtNow(const ShopAccount& account, uint16_t row_id, bool by_day, int64_t today) {
  const auto found = account.bought.find(row_id);
  if (found == account.bought.end()) return 0;
  return by_day && found->second.day != today ? 0 : found->second.count;
}

using ShopLedger = KeptStates<ShopAccount>;

// The day's first entry of a role is told, so that its client shows the withdrawable ingots.
void TellFirstLogin(const World& world, ShopLedger& ledger, Session& session) {
  const int64_t today = ServerDayOf(world.Now());
  ShopAccount account = ledger.Of(session.role_id);
  if (account.last_login_day == today) return;
  account.last_login_day = today;
  if (!ledger.Keep(session.role_id, account))
    return Log("the first entry of role", session.role_id, "not kept");
  session.Send(SCFirstLoginToday{.times = 1});
}

void TellBought(World& world, ShopLedger& ledger, Session& session) {
  const ShopAccount& account = ledger.Of(session.role_id);
  const int64_t today = ServerToday(world);
  SCShopBuyData told;
  for (const auto& [row_id, purchases] : account.bought) {
    const int32_t count = BoughtNow(account, row_id, CountedByDay(MallOffer(world, row_id)), today);
    if (count > 0) told.shopBuyData[row_id] = count;
  }
  session.Send(told);
}

void TellWithdrawable(ShopLedger& ledger, Session& session) {
  session.Send(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = ledger.Of(session.role_id).withdrawable});
}

// Adds the ingots of a paid order to what waits for the role, inside the payment's transaction; false, logged,
// when what waits would pass what the count holds or the store does not take it.
bool BankRecharge(ShopLedger& ledger, uint32_t role_id, int64_t ingots) {
  ShopAccount account = ledger.Of(role_id);
  const int64_t waiting = static_cast<int64_t>(account.withdrawable) + ingots;
  if (ingots < 1 || waiting > std::numeric_limits<uint32_t>::max()) {
    ErrorLog("shop: role", role_id, "cannot have", ingots, "more ingots waiting beside",
             account.withdrawable);
    return false;
  }
  account.withdrawable = static_cast<uint32_t>(waiting);
  return ledger.Keep(role_id, account);
}

// Draws recharged ingots into the role's ingots; a count of 0 or below, or above what is waiting, draws none.
// A refusal is told with a tip and the count that waits.
void Withdraw(Game& game, ShopLedger& ledger, Session& session, const CSWithdrawIngotReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  ShopAccount account = ledger.Of(role->id);
  if (request.withdraw_num <= 0 || static_cast<uint32_t>(request.withdraw_num) > account.withdrawable) {
    RefuseWithTip(session, fmt::format("withdrawal of {} of {}", request.withdraw_num, account.withdrawable),
                  request.withdraw_num <= 0 ? "no count" : "more than waits",
                  request.withdraw_num <= 0 ? "请输入提取数量" : "可提取的元宝不足");
    return TellWithdrawable(ledger, session);
  }
  const int64_t total = static_cast<int64_t>(role->attr.Get(OBJ_ATTR::ACTOR_GOLD)) + request.withdraw_num;
  account.withdrawable -= static_cast<uint32_t>(request.withdraw_num);
  // The ingots drawn leave what waits in the same transaction, so that none are drawn twice.
  const bool done = game.world.Store().Transact("withdraw ingots", [&](SQLite::Database&) {
    if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, static_cast<double>(total)}}) ||
        !ledger.Keep(role->id, account)) {
      throw std::runtime_error("the withdrawal is not kept");
    }
  });
  if (!done) {
    RefuseWithTip(session, fmt::format("withdrawal of role {}", role->id), "the ingots were not stored",
                  TIP_TRY_AGAIN);
    return TellWithdrawable(ledger, session);
  }
}

// Answers a refused purchase; `tip` tells the player why, where nothing else told it already.
void Refuse(Session& session, std::string_view why, const char* tip = nullptr) {
  if (tip != nullptr) {
    RefuseWithTip(session, "purchase", why, tip);
  } else {
    Log("purchase of role", session.role_id, "refused:", why);
  }
  session.Send(SCReplyBuyItemResult{.is_succeed = 0});
}

// A purchase from the store classes' first pages, paid by the offer's first price times the count. With
// auto_use an item that gives something when used (a cultivation pill's soul, a slot pack's currency) is used
// at once and gives it; anything else goes into the bag, as one stack of
// "buyOnceCount" (1 when absent) pieces a purchase, which its player counts in 16 bits. A row with a
// "singleBuyLimit" sells at most that many purchases to a role, counted by the purchase's count and told to
// it as SCShopBuyOneData; with a "dayLimit" too, that many a server day.
void Buy(Game& game, BagEquipmentItems& items, ShopLedger& ledger, Session& session,
         const CSBuyItemFromStore& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (request.buy_count < 1) return Refuse(session, "a bad count", TIP_NOT_POSSIBLE);
  const Json offer = MallOffer(game.world, request.buy_id);
  if (offer.IsNull()) return Refuse(session, "no such offer", TIP_NO_SUCH_OFFER);
  const std::optional<Price> unit = MallUnitPrice(offer);
  if (!unit) return Refuse(session, "the offer has no price", TIP_NO_SUCH_OFFER);
  const int limit = offer["singleBuyLimit"].AsInt();
  const auto row_id = static_cast<uint16_t>(request.buy_id);
  const int64_t today = ServerToday(game.world);
  ShopAccount account = ledger.Of(role->id);
  int32_t bought = BoughtNow(account, row_id, CountedByDay(offer), today);
  if (limit > 0 && static_cast<int64_t>(bought) + request.buy_count > limit)
    return Refuse(session, "over the limit", TIP_OVER_THE_LIMIT);
  const std::optional<int64_t> pieces =
      TotalOf(std::max(1, offer["buyOnceCount"].AsInt(1)), request.buy_count);
  const std::optional<int64_t> total = TotalOf(unit->amount, request.buy_count);
  if (!pieces || *pieces > UINT16_MAX || !total) {
    return Refuse(session, fmt::format("{} purchases cannot be priced or stacked", request.buy_count),
                  TIP_TOO_MANY_AT_ONCE);
  }
  const std::optional<std::vector<AttrChange>> paid =
      PaymentOrRefuse(session, *role, Price{.money = unit->money, .amount = *total}, "purchase");
  if (!paid) return Refuse(session, "too little money");
  const int item_id = offer["item"].AsInt();
  // With auto_use, an item that gives something when used (Items.h: UseGains) gives it at once.
  const std::vector<AttrChange> gains =
      request.auto_use == 1 ? UseGains(game, *role, item_id, *pieces) : std::vector<AttrChange>{};
  bool no_room = false;
  const bool done = game.world.Store().Transact("buy from the store", [&](SQLite::Database&) {
    std::vector<AttrChange> changes = *paid;
    if (!gains.empty()) {
      changes.insert(changes.end(), gains.begin(), gains.end());
    } else if (!items.Add(role->id,
                          ItemRecord{.item_id = static_cast<uint16_t>(item_id),
                                     .num = *pieces,
                                     .is_bind = TableFlag(offer["price"].At(0)["bind"])},
                          ItemGetType::OtherGetItem)) {
      no_room = true;
      throw std::runtime_error("no room in the bag");
    }
    if (!game.SetAttrs(*role, changes)) throw std::runtime_error("cannot pay");
    if (limit > 0) {
      account.bought[row_id] = {.count = bought + request.buy_count, .day = today};
      if (!ledger.Keep(role->id, account)) throw std::runtime_error("cannot count the purchase");
    }
  });
  if (!done) {
    items.Forget();
    if (no_room) return Refuse(session, "no room in the bag", TIP_BAG_FULL);
    return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
  }
  items.Tell();
  session.Send(SCReplyBuyItemResult{.is_succeed = 1});
  game.deed_done.Emit(role->id, Deed::BOUGHT_FROM_STORE, 1);
  if (limit > 0) {
    bought += request.buy_count;
    session.Send(SCShopBuyOneData{.shopId = row_id, .buyCount = static_cast<uint32_t>(bought)});
  }
}

}  // namespace

void AddShopHandlers(Game& game, ControlRegistry& control) {
  const auto items = std::make_shared<BagEquipmentItems>(game);
  const auto ledger = std::make_shared<ShopLedger>(game.world, "role_shop");
  game.role_entered
      .Connect([&game, ledger](Session* session, Role*) {
        TellBought(game.world, *ledger, *session);
        TellFirstLogin(game.world, *ledger, *session);
      })
      .Detach();
  game.bank_recharge = [ledger](uint32_t role_id, int64_t ingots) {
    return BankRecharge(*ledger, role_id, ingots);
  };
  // A client in the world learns of its paid ingots at once.
  game.payment_credited
      .Connect([&game, ledger](uint32_t role_id, int64_t) {
        for (Session* session : game.Sessions(Stage::IN_WORLD)) {
          if (session->role_id == role_id) TellWithdrawable(*ledger, *session);
        }
      })
      .Detach();
  game.On<CSBuyItemFromStore>(
      Stage::IN_WORLD, [items, ledger](Game& game, Session& session, const CSBuyItemFromStore& request) {
        Buy(game, *items, *ledger, session, request);
      });
  game.On<CSInquireCanExtractIngot>(Stage::IN_WORLD,
                                    [ledger](Game&, Session& session, const CSInquireCanExtractIngot&) {
                                      TellWithdrawable(*ledger, session);
                                    });
  game.On<CSWithdrawIngotReq>(Stage::IN_WORLD,
                              [ledger](Game& game, Session& session, const CSWithdrawIngotReq& request) {
                                Withdraw(game, *ledger, session, request);
                              });
  control.Add("game/shop/withdrawable", [&game, ledger](const Json& args) {
    const Session& session = ControlSession(game, args);
    const int64_t count =
        std::clamp<int64_t>(args["count"].AsInt64(), 0, std::numeric_limits<uint32_t>::max());
    ShopAccount account = ledger->Of(session.role_id);
    account.withdrawable = static_cast<uint32_t>(count);
    if (!ledger->Keep(session.role_id, account)) throw ControlError("the store cannot take the count");
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
