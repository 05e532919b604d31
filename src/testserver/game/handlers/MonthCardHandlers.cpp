/*
 * Sells and renews the three month cards and tells the player which are held. A request is turned
 * into a list of cards, whose prices, gifts and new expiry times are summed up before anything is
 * paid. Payment, expiry times and gifts then go to GiveAwards in one call. No flag says that a
 * card is held: this is worked out from the expiry attribute and the clock each time.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/MonthCardHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr const char* TABLE = "server/config/vip/VipConcCfg.json";
// A card's position here is also its row in the table's Vips and its place in SCMonthCardState, so
// the order must not change.
constexpr std::array<uint8_t, 3> EXPIRY_SLOTS{OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME,
                                              OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE,
                                              OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE};
constexpr int64_t DAY = 86400;
// Used for a row that gives no days.
constexpr int64_t DEFAULT_DAYS = 30;
constexpr int OP_BUY = 1;
constexpr int OP_RENEW = 2;
// Goes with monthType 0; the other two operations name a card from 1 to 3.
constexpr int OP_BUY_ALL = 4;

// The month cards: a card is held while its expiry slot (server mini-time, kept with the role's attributes)
// lies ahead of the server's clock. Buying starts a card from now, renewing adds to a held card's expiry.
class MonthCardRules {
 public:
  explicit MonthCardRules(Game& game) : game_(game) {}

  // A card whose expiry equals the present second is no longer held. A slot still at 0 counts as
  // not held.
  bool IsHeld(const Role& role, size_t card) const { return role.attr.Get(EXPIRY_SLOTS[card]) > ShortNow(); }

  void TellState(Session& session) {
    const Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    SCMonthCardState state;
    for (size_t card = 0; card < EXPIRY_SLOTS.size(); ++card)
      state.cardState[card] = IsHeld(*role, card) ? 1 : 0;
    session.Send(state);
  }

  void OnOp(Session& session, const CSMonthCardOp& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    std::vector<size_t> cards;
    if (request.opType == OP_BUY_ALL && request.monthType == 0) {
      cards = {0, 1, 2};
    } else if ((request.opType == OP_BUY || request.opType == OP_RENEW) && request.monthType >= 1 &&
               request.monthType <= EXPIRY_SLOTS.size()) {
      const size_t card = request.monthType - 1u;
      // Buying needs a card that is not held and renewing one that is, so a single comparison
      // refuses both wrong cases.
      if (IsHeld(*role, card) != (request.opType == OP_RENEW))
        return Refuse(session,
                      request.opType == OP_RENEW ? "renewal of a card not held" : "purchase of a held card",
                      request.opType == OP_RENEW ? "尚未拥有该月卡，无法续费" : "已拥有该月卡，请续费");
      cards = {card};
    } else {
      return Refuse(session, "an unknown operation", TIP_NOT_POSSIBLE);
    }
    const Json rows = game_.world.Table(TABLE)["Vips"];
    int64_t cost = 0;
    Json gifts = Json::Array();
    std::vector<AttrChange> changes;
    for (const size_t card : cards) {
      const Json row = rows.At(card);
      if (!row.IsObject()) return Refuse(session, "a card without a row", TIP_NOT_POSSIBLE);
      // Decided card by card, since a purchase of all three may meet some that are held: those
      // take the renewal price and gift, the others the purchase ones.
      const bool held = IsHeld(*role, card);
      const bool all = request.opType == OP_BUY_ALL;
      cost +=
          row[all ? (held ? "s_renewalYB" : "s_BuyYB") : (held ? "renewalNeedYB" : "buyNeedYB")].AsInt64();
      for (const Json& gift : row[held ? "renewalGift" : "BuyGift"].Items()) gifts.Push(gift);
      // A held card keeps its remaining time. With 30 days, which are 2592000 seconds, an expiry
      // of 5000000 becomes 7592000; a card not held at time 4000000 gets 6592000.
      const double from = held ? role->attr.Get(EXPIRY_SLOTS[card]) : static_cast<double>(ShortNow());
      changes.push_back(
          {EXPIRY_SLOTS[card], from + static_cast<double>(row["days"].AsInt64(DEFAULT_DAYS) * DAY)});
    }
    // The sum is checked before it is used as a price, so a bad table value ends here with nothing
    // changed.
    if (!TotalOf(cost, 1)) return Refuse(session, "a bad price", TIP_NOT_POSSIBLE);
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, *role, Price{.money = INGOTS, .amount = cost}, "month card");
    // The player has already been told why by PaymentOrRefuse, so only the state of the cards
    // follows.
    if (!paid) return TellState(session);
    // The payment joins the expiry changes, so that ingots are not taken without the cards and
    // gifts, nor these given without payment.
    changes.insert(changes.end(), paid->begin(), paid->end());
    if (!GiveAwards(game_, *role, gifts, ItemGetType::OtherGetItem, "month card", {}, changes))
      return Refuse(session, "the bag or the store", "背包空间不足，请整理后再购买");
    Log("month card operation", int(request.opType), "of card", int(request.monthType), "by", role->name,
        "for", cost, "ingots");
    // The card's title goes with it for as long as the last of the role's cards is held.
    double until = 0;
    // Read after GiveAwards, so the new expiry times count. The latest of the three wins, even
    // when another card was the one renewed.
    for (const uint8_t slot : EXPIRY_SLOTS) until = std::max(until, role->attr.Get(slot));
    // Listeners get the time on the server's full clock, so the base that ShortNow takes off is
    // added back.
    game_.month_card_held.Emit(role->id, static_cast<int64_t>(until) + MINI_TIME_BASE);
    TellState(session);
  }

 private:
  // The clock in the short form of the expiry slots; comparing a slot with the full time would
  // make every card look expired.
  int64_t ShortNow() const { return game_.world.Now() - MINI_TIME_BASE; }

  // The player hears why, and the cards as they stand.
  void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "month card operation", why, std::move(tip));
    TellState(session);
  }

  Game& game_;
};

}  // namespace

void AddMonthCardHandlers(Game& game) {
  auto rules = std::make_shared<MonthCardRules>(game);
  // Detached, so the connection outlasts this function; the captured pointer keeps the rules alive
  // for it.
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) rules->TellState(*session);
      })
      .Detach();
  game.On<CSMonthCardOp>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSMonthCardOp& request) {
    rules->OnOp(session, request);
  });
}

}  // namespace ostrel::testserver
