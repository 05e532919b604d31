/*
 * Runs face-to-face trades between two roles, either of which may be a scripted bot. A request is
 * noted in asked_, or handed to a bot for a delayed answer, and acceptance opens one Trade that
 * both partners' ids point to in trades_. Each side then puts up items and ingots, locks and
 * confirms; an offer is only a note, and nothing leaves a bag or a balance until Carry moves both
 * offers at once. Finish and End both take the trade out under both ids and tell both sides.
 * Control commands play the bots' part for tests.
 */
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ExchangeMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Price.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/TradeHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int BOT_BAG_CELLS = 40;  // A bot's bag when its record names none.
// Ingots (Price.h) are the only money kind a trade carries.

// What a player is told of a trade refused.
constexpr const char* TIP_NO_PARTNER = "找不到该玩家";
constexpr const char* TIP_BUSY = "对方正在交易中";
constexpr const char* TIP_AWAY = "对方不在线";
constexpr const char* TIP_ASK_GONE = "该交易请求已失效";
constexpr const char* TIP_NO_TRADE = "当前没有进行中的交易";
constexpr const char* TIP_LOCK_FIRST = "双方都锁定后才能确认交易";
// Carry reports only true or false, so one text has to cover the causes a player can act on.
constexpr const char* TIP_NOT_CARRIED = "交易失败：物品已变动、背包空间不足或元宝不足";

// One side of a running trade.
struct Side {
  uint32_t role_id = 0;
  std::vector<uint64_t> series;  // The offered bag items, in the order offered.
  uint32_t money = 0;            // Ingots.
  // Set by Lock and never taken back, so the side's offer stays fixed until the trade ends.
  bool locked = false;
  // Set only while both sides are locked; the trade is carried out once both sides have it.
  bool confirmed = false;
};

// Of and Other compare with sides[0] alone, so the id must be one of the two partners: with sides
// 7 and 9, Of(9) gives sides[1], but so would Of(5). Callers take the id from the trade or have
// found the trade under it.
struct Trade {
  Side sides[2];
  Side& Of(uint32_t role_id) { return sides[0].role_id == role_id ? sides[0] : sides[1]; }
  Side& Other(uint32_t role_id) { return sides[0].role_id == role_id ? sides[1] : sides[0]; }
};

// What a bot puts on the table when its next trade starts.
struct BotOffer {
  // Kept as series, not as item records; OfferForBot looks each item up again when the trade
  // starts.
  std::vector<uint64_t> series;
  uint32_t money = 0;
};

// Holds the requests, the running trades and the bots' prepared offers. A role is in one trade at
// most, because each call to Begin comes after a check that neither id is in trades_.
class TradeRules {
 public:
  TradeRules(Game& game, std::shared_ptr<Bots> bots) : game_(game), bots_(std::move(bots)) {}

  // A request opens nothing by itself. A player's is recorded in asked_ for Answer to find, while
  // a bot's goes to BotAnswers and leaves no entry there.
  void Ask(Session& session, const CSExchangeReq& request) {
    Role* asker = game_.world.FindRole(session.role_id);
    Role* target = game_.world.FindRole(request.role_name);
    if (asker == nullptr || target == nullptr || target->id == asker->id)
      return Refuse(session, "no such partner", TIP_NO_PARTNER);
    // Checked again when the answer comes, since either role may have started another trade by
    // then.
    if (trades_.contains(asker->id) || trades_.contains(target->id))
      return Refuse(session, "already trading", TIP_BUSY);
    // The callback carries ids instead of Role pointers, so BotAnswers looks both roles up afresh
    // when the answer time is over.
    if (bots_->IsBot(target->id)) {
      if (!bots_->IsOnline(target->id)) return Refuse(session, "the bot is offline", TIP_AWAY);
      // The bot answers after its answer time, as its script says; the asker waits as for a player.
      bots_->Answer(target->id,
                    [this, asker_id = asker->id, bot_id = target->id] { BotAnswers(asker_id, bot_id); });
      return;
    }
    Session* other = SessionOf(game_, target->id);
    if (other == nullptr) return Refuse(session, "the partner is not in the world", TIP_AWAY);
    // A set, so asking the same player twice leaves one open request, though the message is sent
    // both times.
    asked_[target->id].insert(asker->id);
    other->Send(SCSendExchangereq{.role_entity_id = asker->id, .my_name = asker->name});
  }

  // A bot's answer to a player's request, which may no longer stand.
  void BotAnswers(uint32_t asker_id, uint32_t bot_id) {
    Role* asker = game_.world.FindRole(asker_id);
    Role* bot = game_.world.FindRole(bot_id);
    Session* session = SessionOf(game_, asker_id);
    if (asker == nullptr || bot == nullptr || session == nullptr) return;
    if (!bots_->ScriptOf(bot_id)->accepts_trade) {
      Log(fmt::format("bot {} refuses to trade with role {}", bot->name, asker_id));
      return session->Send(SCExchangeRefuse{.opposite_side_name = bot->name});
    }
    if (trades_.contains(asker_id) || trades_.contains(bot_id))
      return Refuse(*session, "already trading", TIP_BUSY);
    Begin(*asker, *bot);
  }

  // A bot asks a player, as a test orders.
  void BotAsks(Role& bot, Role& player) {
    Session* session = SessionOf(game_, player.id);
    if (session == nullptr) throw ControlError("the role is not in the world");
    asked_[player.id].insert(bot.id);
    session->Send(SCSendExchangereq{.role_entity_id = bot.id, .my_name = bot.name});
  }

  // The accepting or refusing half of Ask and BotAsks. It repeats the checks made at asking time,
  // because any amount of time may have passed since.
  void Answer(Session& session, const CSRespondExchangeReq& answer) {
    auto& askers = asked_[session.role_id];
    const auto asker_id = static_cast<uint32_t>(answer.role_id);
    // The request is used up before anything else is checked. If the answer then fails, for
    // example because one of the two is trading, the asker has to ask again.
    if (!askers.erase(asker_id)) return Refuse(session, "nobody asked", TIP_ASK_GONE);
    Role* asker = game_.world.FindRole(asker_id);
    Role* self = game_.world.FindRole(session.role_id);
    if (asker == nullptr || self == nullptr) return;
    // Only the value 1 accepts; anything else is passed to the asker as a refusal.
    if (answer.bool_accept != 1) {
      if (Session* other = SessionOf(game_, asker_id))
        other->Send(SCExchangeRefuse{.opposite_side_name = self->name});
      return;
    }
    if (trades_.contains(asker_id) || trades_.contains(self->id))
      return Refuse(session, "already trading", TIP_BUSY);
    // A bot that asked needs no session, so only a player is required to be connected still.
    if (!bots_->IsBot(asker_id) && SessionOf(game_, asker_id) == nullptr)
      return Refuse(session, "the asker left", TIP_AWAY);
    Begin(*asker, *self);
  }

  // Offers a whole stack by its series. The item stays in the bag, so it can still change before
  // the trade is carried out, and Carry checks it again. No request takes back a single offered
  // item; ending the trade drops the whole offer.
  void AddItem(Session& session, const CSAddExchangeItemReq& request) {
    const auto found = trades_.find(session.role_id);
    const uint64_t series = request.serial.bits;
    auto answer = [&](int8_t ok) {
      session.Send(SCSelfInputItemResult{.is_add_succe = ok, .serial = request.serial});
    };
    if (found == trades_.end()) return answer(0);
    Side& side = found->second->Of(session.role_id);
    const std::optional<StoredItem> item = Store(game_).Find(session.role_id, series);
    // The last test keeps one item from being offered twice; Carry would fail on the second entry,
    // having already removed the item for the first.
    if (side.locked || !item || item->page != ItemStore::BAG || item->is_bind != 0 ||
        std::ranges::find(side.series, series) != side.series.end()) {
      return answer(0);
    }
    side.series.push_back(series);
    answer(1);
    Tell(found->second->Other(session.role_id).role_id, SCOppositeInputItem{.item = item->ToRecord()});
  }

  // The new amount replaces the old one: 100 followed by 30 offers 30, and 0 withdraws the ingots.
  // No ingots are held back here, so Carry compares the balance again.
  void SetMoney(Session& session, const CSChangeExchangeMoneyNumberReq& request) {
    const auto found = trades_.find(session.role_id);
    Role* role = game_.world.FindRole(session.role_id);
    const bool ok = found != trades_.end() && role != nullptr && request.money_type == INGOTS &&
                    !found->second->Of(session.role_id).locked &&
                    static_cast<double>(request.money_number) <= role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
    // Refused or not, the answer repeats the amount and kind asked for; only the success flag
    // tells them apart. The partner hears of accepted amounts only.
    session.Send(SCMyChangeExchangeMoneyResult{.bool_success = ok ? int8_t{1} : int8_t{0},
                                               .money_number = request.money_number,
                                               .money_type = request.money_type});
    if (!ok) return;
    found->second->Of(session.role_id).money = request.money_number;
    Tell(found->second->Other(session.role_id).role_id,
         SCOppositeChangeExchangeMoneyResult{.money_number = request.money_number,
                                             .money_type = request.money_type});
  }

  // Locks one side, while the partner may go on changing its own offer until it locks too. Locking
  // again changes nothing but sends the states once more.
  void Lock(Session& session) {
    const auto found = trades_.find(session.role_id);
    if (found == trades_.end()) return Refuse(session, "no trade to lock", TIP_NO_TRADE);
    const std::shared_ptr<Trade> trade = found->second;
    trade->Of(session.role_id).locked = true;
    Side& other = trade->Other(session.role_id);
    if (bots_->IsBot(other.role_id)) other.locked = true;  // The bot locks as soon as the player does.
    TellLocks(*trade);
  }

  // The first side to confirm only leaves its mark; the second one's call carries the trade out.
  // Against a bot a single confirmation does both.
  void Confirm(Session& session) {
    const auto found = trades_.find(session.role_id);
    if (found == trades_.end()) return Refuse(session, "no trade to confirm", TIP_NO_TRADE);
    const std::shared_ptr<Trade> trade = found->second;
    Side& side = trade->Of(session.role_id);
    Side& other = trade->Other(session.role_id);
    // A locked side takes no changes, so with both locked the two offers are final and a
    // confirmation cannot be given for something that changes afterwards.
    if (!side.locked || !other.locked) {
      session.Send(SCExchangeNotLock{.locking_state = 0});
      return Refuse(session, "both sides must be locked", TIP_LOCK_FIRST);
    }
    side.confirmed = true;
    if (bots_->IsBot(other.role_id)) other.confirmed = true;
    if (!other.confirmed) return;
    // A failed trade is ended instead of being left open for another try, so the partners have to
    // start over with a new request.
    if (!Carry(*trade)) {
      // Both hear why the trade ends with nothing moved.
      for (const Side& each : trade->sides) {
        if (Session* told = SessionOf(game_, each.role_id)) TellRefusal(*told, TIP_NOT_CARRIED);
      }
      return End(*trade);
    }
    Finish(*trade);
  }

  // Ends the trade the role is in; after a completed trade it only answers the client's closing cancel.
  void Cancel(Session& session) {
    const auto found = trades_.find(session.role_id);
    if (found == trades_.end()) return session.Send(SCCancleExchange{});
    End(*found->second);
  }

  // Clears what the role leaves behind: the requests made to it, the requests it made to others,
  // and its running trade, whose partner is told of the cancel.
  void Leave(const Session& session) {
    asked_.erase(session.role_id);
    for (auto& [asked, askers] : asked_) askers.erase(session.role_id);
    const auto found = trades_.find(session.role_id);
    if (found != trades_.end()) End(*found->second);
  }

  // Replaces an offer still waiting for this bot. An item made for the earlier offer is not
  // removed from the bag here.
  void SetBotOffer(Role& bot, BotOffer offer) { bot_offers_[bot.id] = std::move(offer); }

  // A bot's partner is told that the bot cancelled.
  void BotCancels(Role& bot) {
    const auto found = trades_.find(bot.id);
    if (found == trades_.end()) throw ControlError("the bot is not trading");
    End(*found->second);
  }

 private:
  static void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "trade request", why, std::move(tip));
  }

  // Does nothing for a role without a session, so callers can address both sides alike.
  template <class M>
  void Tell(uint32_t role_id, const M& message) {
    if (Session* session = SessionOf(game_, role_id)) session->Send(message);
  }

  // Opens the trade; the caller must have made sure that neither role is trading. Both ids share
  // one Trade, so a change made through one partner is seen through the other, and the two entries
  // must be added and erased together.
  void Begin(Role& a, Role& b) {
    auto trade = std::make_shared<Trade>();
    trade->sides[0].role_id = a.id;
    trade->sides[1].role_id = b.id;
    trades_[a.id] = trade;
    trades_[b.id] = trade;
    Tell(a.id,
         SCBeginExchange{.opposite_role_id = b.id,
                         .opposite_name = b.name,
                         .opposite_lev = static_cast<uint16_t>(b.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL))});
    Tell(b.id,
         SCBeginExchange{.opposite_role_id = a.id,
                         .opposite_name = a.name,
                         .opposite_lev = static_cast<uint16_t>(a.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL))});
    Log(fmt::format("trade between roles {} and {} begins", a.id, b.id));
    // Comes after both sides were sent the begin message, so a bot's items reach a trade that its
    // partner already knows of.
    for (Role* role : {&a, &b}) {
      if (bots_->IsBot(role->id)) OfferForBot(*trade, *role);
    }
  }

  void OfferForBot(Trade& trade, Role& bot) {
    const auto found = bot_offers_.find(bot.id);
    if (found == bot_offers_.end()) return;
    // Copied out before the entry is erased, which makes the offer good for one trade only, even
    // if that trade is cancelled.
    const BotOffer offer = found->second;
    bot_offers_.erase(found);
    Side& side = trade.Of(bot.id);
    const uint32_t partner = trade.Other(bot.id).role_id;
    for (const uint64_t series : offer.series) {
      const std::optional<StoredItem> item = Store(game_).Find(bot.id, series);
      // An item that has gone since the offer was prepared is skipped, and the rest is still
      // offered.
      if (!item) continue;
      side.series.push_back(series);
      Tell(partner, SCOppositeInputItem{.item = item->ToRecord()});
    }
    if (offer.money > 0) {
      side.money = offer.money;
      Tell(partner, SCOppositeChangeExchangeMoneyResult{.money_number = offer.money, .money_type = INGOTS});
    }
  }

  // Each side gets the same two flags from its own point of view. If only sides[0] is locked, it
  // is told (1, 0) and sides[1] is told (0, 1).
  void TellLocks(Trade& trade) {
    for (const Side& side : trade.sides) {
      const Side& other = trade.Other(side.role_id);
      Tell(side.role_id,
           SCExchanLockStateChangeResult{.myself_locking = side.locked ? int8_t{1} : int8_t{0},
                                         .opposite_locking = other.locked ? int8_t{1} : int8_t{0}});
    }
  }

  // A count of zero or less falls back to BOT_BAG_CELLS.
  int BagCellsOf(const Role& role) const {
    const int cells = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_BAG_GRID_COUNT));
    return cells > 0 ? cells : BOT_BAG_CELLS;
  }

  // Moves both offers in one transaction and tells both players; false, with nothing moved, when an item is
  // gone, a bag is too small or the money is short.
  bool Carry(Trade& trade) {
    Role* roles[2] = {game_.world.FindRole(trade.sides[0].role_id),
                      game_.world.FindRole(trade.sides[1].role_id)};
    if (roles[0] == nullptr || roles[1] == nullptr) return false;
    ItemStore store = Store(game_);
    std::vector<std::pair<uint32_t, uint64_t>> gone;  // (role, series)
    std::vector<std::pair<uint32_t, StoredItem>> added;
    std::vector<std::pair<uint32_t, StoredItem>> counted;  // The taker's stacks that the pieces filled up.
    const bool done = game_.world.Store().Transact("carry out a trade", [&](SQLite::Database&) {
      // Emptied inside the body, so the lists hold only what this run of it has moved.
      gone.clear();
      added.clear();
      counted.clear();
      for (int from = 0; from < 2; ++from) {
        const Role& giver = *roles[from];
        const Role& taker = *roles[1 - from];
        for (const uint64_t series : trade.sides[from].series) {
          const std::optional<StoredItem> item = store.Find(giver.id, series);
          // The same conditions as in AddItem, checked again because the item was not held back
          // since. This is also the first such check for a bot's items, which OfferForBot only
          // looks up.
          Must(item && item->page == ItemStore::BAG && item->is_bind == 0, "find an offered item");
          Must(store.Remove(series), "take the item");
          StoredItem moved = *item;
          moved.series = 0;
          // Onto the taker's stacks of the same kind first, then into a free cell.
          const std::optional<PutItems> put =
              store.Put(taker.id, moved, BagCellsOf(taker), StackSizeOf(game_, moved.item_id));
          Must(put.has_value(), "find room in the taker's bag");
          // The giver loses the old series, while the taker is told of whatever stacks Put
          // reports, which may be several for one item or only higher counts on stacks already
          // held.
          gone.emplace_back(giver.id, series);
          for (const StoredItem& held : put->counted) counted.emplace_back(taker.id, held);
          for (const StoredItem& stacked : put->added) added.emplace_back(taker.id, stacked);
        }
      }
      // Both balances are read before either is written, so the second result does not depend on
      // the first write.
      const double gold[2] = {roles[0]->attr.Get(OBJ_ATTR::ACTOR_GOLD),
                              roles[1]->attr.Get(OBJ_ATTR::ACTOR_GOLD)};
      const double paid[2] = {static_cast<double>(trade.sides[0].money),
                              static_cast<double>(trade.sides[1].money)};
      Must(gold[0] >= paid[0] && gold[1] >= paid[1], "pay the ingots");
      // What a role pays is taken off before the limit is applied, so only the final balance has
      // to fit.
      for (int i = 0; i < 2; ++i)
        Must(gold[i] - paid[i] + paid[1 - i] <= static_cast<double>(MAX_AMOUNT), "hold the ingots received");
      // With balances 100 and 50, and 30 and 10 offered, the first ends at 100 - 30 + 10 = 80 and
      // the second at 50 - 10 + 30 = 70; the sum stays 150.
      for (int i = 0; i < 2; ++i) {
        // Both offers must be zero to skip the writes, since a payment by one side alone changes
        // both balances.
        if (paid[0] == 0 && paid[1] == 0) break;
        Must(game_.SetAttrs(*roles[i], {{OBJ_ATTR::ACTOR_GOLD, gold[i] - paid[i] + paid[1 - i]}},
                            Game::IngotFall::MOVED),
             "move the ingots");
      }
    });
    if (!done) {
      Log(fmt::format("trade between roles {} and {} failed; nothing moved", roles[0]->id, roles[1]->id));
      return false;
    }
    // The clients are told only after the transaction has succeeded, so they never hear of a move
    // that was undone.
    for (const auto& [role_id, series] : gone) {
      if (Session* session = SessionOf(game_, role_id)) TellGone(*session, series);
    }
    for (const auto& [role_id, item] : counted) {
      if (Session* session = SessionOf(game_, role_id)) TellCount(*session, item.series, item.num);
    }
    for (const auto& [role_id, item] : added) {
      if (Session* session = SessionOf(game_, role_id)) TellAdded(*session, item, ItemGetType::DealGetItem);
    }
    return true;
  }

  // Unlike End, sends the completion message; it is called only after Carry has succeeded.
  void Finish(Trade& trade) {
    Log(fmt::format("trade between roles {} and {} complete", trade.sides[0].role_id,
                    trade.sides[1].role_id));
    // The ids are copied first because the trade must not be read once its entries are erased:
    // trades_ may hold the last references to it.
    const uint32_t ids[2] = {trade.sides[0].role_id, trade.sides[1].role_id};
    trades_.erase(ids[0]);
    trades_.erase(ids[1]);
    for (const uint32_t id : ids) Tell(id, SCExchangeComplete{});
  }

  // Cancel, Leave and BotCancels pass a trade owned by trades_ alone, so erasing the second entry
  // destroys it. The ids are therefore copied out first, and `trade` must not be used after the
  // erasing.
  void End(Trade& trade) {
    const uint32_t ids[2] = {trade.sides[0].role_id, trade.sides[1].role_id};
    Log(fmt::format("trade between roles {} and {} cancelled", ids[0], ids[1]));
    trades_.erase(ids[0]);
    trades_.erase(ids[1]);
    for (const uint32_t id : ids) Tell(id, SCCancleExchange{});
  }

  Game& game_;
  std::shared_ptr<Bots> bots_;
  std::map<uint32_t, std::shared_ptr<Trade>> trades_;  // By each partner's id.
  std::map<uint32_t, std::set<uint32_t>> asked_;       // Asked role to those who asked it.
  // By the bot's id, at most one waiting offer each.
  std::map<uint32_t, BotOffer> bot_offers_;
};

// Turns an unknown name into a control error, so the commands can use the result without a check.
Role& BotNamed(Bots& bots, const Json& args) {
  Role* bot = bots.Find(args["name"].AsString());
  if (bot == nullptr) throw ControlError("no bot has that name");
  return *bot;
}

}  // namespace

// One TradeRules serves all the handlers and commands; each of them holds a share of it, which
// keeps it alive as long as any of them is registered.
void AddTradeHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots) {
  auto rules = std::make_shared<TradeRules>(game, bots);
  game.On<CSExchangeReq>(Stage::IN_WORLD,
                         [rules](Game&, Session& s, const CSExchangeReq& m) { rules->Ask(s, m); });
  game.On<CSRespondExchangeReq>(
      Stage::IN_WORLD, [rules](Game&, Session& s, const CSRespondExchangeReq& m) { rules->Answer(s, m); });
  game.On<CSAddExchangeItemReq>(
      Stage::IN_WORLD, [rules](Game&, Session& s, const CSAddExchangeItemReq& m) { rules->AddItem(s, m); });
  game.On<CSChangeExchangeMoneyNumberReq>(
      Stage::IN_WORLD,
      [rules](Game&, Session& s, const CSChangeExchangeMoneyNumberReq& m) { rules->SetMoney(s, m); });
  game.On<CSLockingExchangeReq>(Stage::IN_WORLD,
                                [rules](Game&, Session& s, const CSLockingExchangeReq&) { rules->Lock(s); });
  game.On<CSSureExchangeReq>(Stage::IN_WORLD,
                             [rules](Game&, Session& s, const CSSureExchangeReq&) { rules->Confirm(s); });
  game.On<CSCancleExchangeReq>(Stage::IN_WORLD,
                               [rules](Game&, Session& s, const CSCancleExchangeReq&) { rules->Cancel(s); });
  game.leaving.Connect([rules](const Session* session) { rules->Leave(*session); }).Detach();

  // Prepares the offer but starts no trade; it waits until the bot's next trade begins. Without a
  // positive item_id only ingots are offered, and num counts as 1 when it is not given.
  control.Add("game/trade/bot_offer", [&game, bots, rules](const Json& args) {
    Role& bot = BotNamed(*bots, args);
    BotOffer offer{.money = static_cast<uint32_t>(args["money"].AsInt64())};
    if (const int item_id = args["item_id"].AsInt(); item_id > 0) {
      ItemStore store = Store(game);
      const std::optional<int> cell = store.FreeCell(bot.id, ItemStore::BAG, 0, BOT_BAG_CELLS);
      if (!cell) throw ControlError("the bot's bag is full");
      const std::optional<StoredItem> item =
          store.Add(bot.id, StoredItem{.item_id = static_cast<uint16_t>(item_id),
                                       .num = args["num"].AsInt64(1),
                                       .page = ItemStore::BAG,
                                       .cell = *cell});
      if (!item) throw ControlError("the store did not take the item");
      offer.series.push_back(item->series);
    }
    // Raises the balance to the offer and never lowers it: a bot with 20 that offers 50 gets 50,
    // while one with 80 keeps 80. Otherwise Carry would find the bot's money short.
    if (static_cast<double>(offer.money) > bot.attr.Get(OBJ_ATTR::ACTOR_GOLD)) {
      if (!game.SetAttrs(bot, {{OBJ_ATTR::ACTOR_GOLD, static_cast<double>(offer.money)}},
                         Game::IngotFall::MOVED)) {
        throw ControlError("the store did not take the ingots");
      }
    }
    rules->SetBotOffer(bot, std::move(offer));
    return Json::Object({{"role_id", static_cast<int64_t>(bot.id)}});
  });
  // The player still has to accept; the trade begins in Answer, as for a request from another
  // player.
  control.Add("game/trade/bot_ask", [&game, bots, rules](const Json& args) {
    Role& bot = BotNamed(*bots, args);
    Role* player = game.world.FindRole(args["role"].AsString());
    if (player == nullptr) throw ControlError("no such role");
    rules->BotAsks(bot, *player);
    return Json::Object();
  });
  control.Add("game/trade/bot_cancel", [bots, rules](const Json& args) {
    rules->BotCancels(BotNamed(*bots, args));
    return Json::Object();
  });
  // Reads the balance of a bot or a player by name; when both could match, the bot is taken.
  control.Add("game/trade/gold", [&game, bots](const Json& args) {
    Role* role = bots->Find(args["name"].AsString());  // Makes the bots on their first use.
    if (role == nullptr) role = game.world.FindRole(args["name"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return Json::Object({{"gold", static_cast<int64_t>(role->attr.Get(OBJ_ATTR::ACTOR_GOLD))}});
  });
}

}  // namespace ostrel::testserver
