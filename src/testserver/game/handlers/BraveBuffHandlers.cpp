/*
 * Serves the use of buff items from the bag and ends their buffs on the game's clock. A use passes
 * down a handler chain: the rules here look at the item first, and what they do not claim goes on
 * to the earlier handler or to UseItem. BraveBuffs holds the end times, while ends_ keeps one
 * earliest end for a watched role, so that a tick asks BraveBuffs only about roles that are due.
 * Entering the world starts that watch, a use or an expiry renews it, and leaving drops it.
 */
#include "testserver/game/handlers/BraveBuffHandlers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "testserver/game/BraveBuffs.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

// Each buff stands alone in its group: the rows give every buff an attribute type of its own.
constexpr uint8_t BUFF_GROUP = 24;

class BraveBuffRules {
 public:
  explicit BraveBuffRules(Game& game) : game_(game), buffs_(game.world) {}

  // False for an item that is no buff item of the bag.
  bool Use(Session& session, const CSUseItemReq& request) {
    ItemStore store = Store(game_);
    const std::optional<StoredItem> item = store.Find(session.role_id, request.series.bits);
    // An item on another page, such as a worn one, is not refused here: false lets the chain go on
    // with it.
    if (!item || item->page != ItemStore::BAG) return false;
    const std::optional<Json> row = buffs_.RowOfItem(item->item_id);
    if (!row) return false;
    Role* role = game_.world.FindRole(session.role_id);
    // True although nothing was done: the item is a buff item, so no later handler may use it up.
    if (role == nullptr) return true;
    std::optional<int64_t> until;
    // A throw undoes the whole step, so an item taken is not lost when its buff cannot be
    // extended. It also means that until is set whenever used is true.
    const bool used = game_.world.Store().Transact("use a brave buff item", [&](SQLite::Database&) {
      if (!store.TakeOne(*item)) throw std::runtime_error("the item is not used up");
      until = buffs_.Extend(role->id, *row);
      if (!until) throw std::runtime_error("the buff is not kept");
    });
    if (!used) {
      session.Send(SCUseItemResult{.item_id = item->item_id, .result = 0});
      RefuseWithTip(session, "a buff item", "the store did not take the use", TIP_TRY_AGAIN);
      return true;
    }
    // The item was read before the transaction, so num is the count before this use: 3 is told as
    // 2, and 1 as gone.
    if (item->num > 1) {
      TellCount(session, item->series, item->num - 1);
    } else {
      TellGone(session, item->series);
    }
    session.Send(SCUseItemResult{.item_id = item->item_id, .result = 1});
    Tell(session, *role, *row, *until);
    // The end has moved or is the first one; without this a role's first buff would not be watched
    // by Tick.
    Watch(role->id);
    game_.strength_changed.Emit(role->id);
    Log("role", role->id, "holds brave buff", (*row)["buffId"].AsInt(), "until", *until);
    return true;
  }

  // The buffs that ended while the role was away are forgotten; those that still run are told.
  void Entered(Session& session, const Role& role) {
    buffs_.DropEnded(role.id);
    for (const auto& [buff_id, until] : buffs_.Running(role.id)) {
      // A buff without a table row is not told, but Watch still counts its end.
      if (const std::optional<Json> row = buffs_.RowOfBuff(buff_id)) Tell(session, role, *row, until);
    }
    Watch(role.id);
  }

  // The buffs that have ended go, and so do their attributes.
  void Tick() {
    const int64_t now = game_.world.Now();
    for (auto watched = ends_.begin(); watched != ends_.end();) {
      const uint32_t role_id = watched->first;
      // An end equal to now is due: with an end of 100, the tick at 99 waits and the one at 100
      // goes on.
      if (watched->second > now) {
        ++watched;
        continue;
      }
      // Erased before Watch runs, because Watch leaves the map alone when no buff is left, and the
      // old end would then be due again at each tick. Watch may put the same key back: std::map
      // keeps the iterator valid, and the key lies behind it, so the role is not visited twice.
      watched = ends_.erase(watched);
      const std::vector<int> ended = buffs_.DropEnded(role_id);
      Session* session = SessionOf(game_, role_id);
      const Role* role = game_.world.FindRole(role_id);
      for (const int buff_id : ended) {
        const std::optional<Json> row = buffs_.RowOfBuff(buff_id);
        if (session != nullptr && role != nullptr && row) {
          session->Send(
              SCDelBuff{.obj_id = role->ObjId(), .buff_type = TypeOf(*row), .buff_group = BUFF_GROUP});
        }
      }
      if (!ended.empty()) game_.strength_changed.Emit(role_id);
      Watch(role_id);
    }
  }

  void Forget(uint32_t role_id) { ends_.erase(role_id); }

 private:
  // SCDelBuff carries no buff id, so the type must be worked out the same way here for the start
  // and the end of a buff.
  static uint8_t TypeOf(const Json& row) { return static_cast<uint8_t>(row["attrs"].At(0)["type"].AsInt()); }

  void Tell(Session& session, const Role& role, const Json& row, int64_t until) {
    const int64_t seconds = until - game_.world.Now();
    if (seconds <= 0) return;
    session.Send(SCAddBuff{.obj_id = role.ObjId(),
                           .buff_id = static_cast<uint16_t>(row["buffId"].AsInt()),
                           .buff_type = TypeOf(row),
                           .buff_group = BUFF_GROUP,
                           .buff_time = {static_cast<int32_t>(std::min<int64_t>(seconds, INT32_MAX))},
                           .buff_name = row["name"].AsString(),
                           .buff_value = row["attrs"].At(0)["value"].AsInt()});
  }

  // The role's next end, while a buff of it runs or has ended unseen.
  void Watch(uint32_t role_id) {
    const std::map<int, int64_t> running = buffs_.Running(role_id);
    // An existing entry stays as it is here, so a caller whose entry has run out must erase it
    // first.
    if (running.empty()) return;
    int64_t next = INT64_MAX;
    // With ends at 500 and 300 the role is next due at 300; the later one is picked up when Tick
    // calls Watch again.
    for (const auto& [buff_id, until] : running) next = std::min(next, until);
    ends_[role_id] = next;
  }

  Game& game_;
  BraveBuffs buffs_;
  std::map<uint32_t, int64_t> ends_;  // By role in the world: the second its next buff ends.
};

}  // namespace

void AddBraveBuffHandlers(Game& game) {
  // The handlers below share this one object and keep it alive; it refers to the game, which must
  // outlive them.
  auto rules = std::make_shared<BraveBuffRules>(game);
  game.Chain<CSUseItemReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSUseItemReq& request,
                                                    const Game::Earlier<CSUseItemReq>& others) {
    if (rules->Use(session, request)) return;
    // Empty when no handler for this request was chained before.
    if (others) return others(session, request);
    UseItem(game, session, request);
  });
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) rules->Entered(*session, *role);
      })
      .Detach();
  game.leaving.Connect([rules](const Session* session) { rules->Forget(session->role_id); }).Detach();
  game.ticked.Connect([rules](int64_t) { rules->Tick(); }).Detach();
}

}  // namespace ostrel::testserver
