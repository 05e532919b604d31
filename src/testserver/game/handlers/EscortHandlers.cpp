#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/EscortHandlers.h"
#include "testserver/game/handlers/HeldRunsCheck.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/escort/EscortConfig.json";
constexpr int ESCORTS_A_DAY = 3;
constexpr int CONTINUE = 4;
constexpr uint8_t ESCORT_VIEW = 5;
constexpr int64_t ESCORT_SECONDS = 900;  // When the table does not say.
constexpr int CART_STEP_MS = 500;
constexpr int CART_HP = 1000;
constexpr int ARRIVAL_STEPS = 1;  // How near the destination a cart has arrived.
// The carts' qualities by grade, as the activity panel names them.
constexpr std::array<const char*, 5> CART_NAMES{"白色", "绿色", "蓝色", "紫色", "橙色"};

enum class Outcome { ARRIVED, TIMEOUT, ROBBED, QUIT };

constexpr const char* TIP_LOST_ESCORT = "护送已中断，押金已退还，今日护送次数已返还";
constexpr const char* TIP_LOST_ESCORT_OF_A_DAY_GONE = "护送已中断，押金已退还";
constexpr const char* TIP_DEPOSIT_BACK = "镖车已到达，押金已退还";

// Tells the player why the escort request was refused.
void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "escort request", why, std::move(tip));
}

// What a start costs: the first of the grade's consumes. Bound coins for that award kind, else ingots.
Price PriceOf(const Json& grade_row) {
  const Json& consume = grade_row["consumes"].At(0);
  return {.money = consume["type"].AsInt() == tagAwardType::qatBindMoney ? BOUND_COINS : INGOTS,
          .amount = std::max<int64_t>(0, consume["count"].AsInt64())};
}

struct EscortState {
  int grade = 0;        // Of the running escort, or the last one.
  int64_t cart = 0;     // The cart's object id while an escort runs.
  int scene_id = 0;     // Where the cart is.
  Tile tile;            // The cart's tile when last seen.
  int64_t ends_at = 0;  // Unix time at which the running escort runs out.
  int64_t next_step_ms = 0;
};

// The escorts of each role. A cart of the chosen grade stands beside the role and, while its role is within
// the table's followMaxDst tiles of it, steps towards EscortDest. It arrives there (the grade's reward, twice
// inside the double hours of the server's clock), runs out of time after the table's escortTime seconds, or
// is robbed by whoever kills it; the panel's give-up button ends it without an outcome.
class EscortRules {
 public:
  EscortRules(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        scenes_(std::move(scenes)),
        days_(game.world, "role_escorts", 0),
        runs_(game.world, "role_escort_runs") {
    compared_ = game.world.CompareHeld([this](World& kept) { return RunsDifference(kept); });
  }

  // A new day of the server's clock gives every escort back.
  int Left(uint32_t role_id) { return std::max(0, ESCORTS_A_DAY - static_cast<int>(days_.Of(role_id))); }

  void Start(Session& session, int grade) {
    EscortState& state = states_[session.role_id];
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (state.cart != 0) return Refuse(session, "an escort runs already", "正在护送中");
    if (grade < 1 || Table()["EscortList"].At(static_cast<size_t>(grade - 1)).IsNull())
      return Refuse(session, fmt::format("no cart grade {}", grade), TIP_NOT_POSSIBLE);
    if (Left(session.role_id) <= 0) return Refuse(session, "no escorts left today", "今日护送次数已用完");
    const Price price = PriceOf(Table()["EscortList"].At(static_cast<size_t>(grade - 1)));
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, *role, price, "an escort start");
    if (!paid) return;
    const Tile at{static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_X)) + 1,
                  static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_Y))};
    const std::optional<int64_t> cart = scenes_->Spawn(
        role->scene_id,
        {.name = "镖车", .tile = at, .monster_id = 1, .hp = CART_HP, .move_speed = CART_STEP_MS});
    if (!cart) return Refuse(session, "no room for the cart", "此处无法护送镖车");
    const int64_t used = days_.Of(session.role_id) + 1;
    // The deposit, by the balances it was taken from, goes back with the cart's arrival, or when the server
    // loses the escort.
    Json deposit = Json::Array();
    for (const AttrChange& change : *paid) {
      const double taken = role->attr.Get(change.index) - change.value;
      if (taken > 0) deposit.Push(Json::Array({Json(int{change.index}), Json(taken)}));
    }
    // The day's count, the price and the running escort are taken in one write.
    const bool kept = game_.world.Store().Transact("an escort start", [&](SQLite::Database&) {
      if (!days_.Keep(session.role_id, used)) throw std::runtime_error("the count is not kept");
      if (!runs_.Write(
              session.role_id,
              Json::Object({{"grade", grade}, {"day", ServerToday(game_.world)}, {"deposit", deposit}})))
        throw std::runtime_error("the escort is not kept");
      if (price.amount > 0 && !game_.SetAttrs(*role, *paid))
        throw std::runtime_error("the price is not taken");
    });
    if (!kept) {
      scenes_->Despawn(*cart, false);
      ErrorLog("escort: the store did not take the escort of role", session.role_id);
      return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
    }
    // The run just kept replaces a forfeited one still waiting for its erase, which must not erase this one.
    const bool was_forfeited = forfeited_.erase(session.role_id) > 0;
    // A request the store undoes later (a count the start moves elsewhere, say) takes the cart back too, with
    // the scene.
    game_.world.Store().OnUndo([this, role_id = session.role_id, before = state, was_forfeited] {
      states_[role_id] = before;
      if (was_forfeited) forfeited_.insert(role_id);
    });
    const int64_t seconds = Table()["escortTime"].AsInt64(ESCORT_SECONDS);
    state.grade = grade;
    state.cart = *cart;
    state.scene_id = role->scene_id;
    state.tile = at;
    state.ends_at = game_.world.Now() + seconds;
    session.Send(SCEscortMonsterHandle{.escort_handle = *cart});
    game_.deed_done.Emit(session.role_id, Deed::STARTED_ESCORT, 1);
    session.Send(SCCommonLeftViewInfo{.info = {.viewType = ESCORT_VIEW,
                                               .openState = 1,
                                               .remainTime = static_cast<uint32_t>(seconds),
                                               .params = {{.text = "护送中"}}}});
    session.Send(Panel(state));
  }

  // Each turn of the game's loop: the runs of ended escorts that the store kept are erased again, the carts
  // whose time is up fail, the others step on when their roles are near, and arrive.
  void Tick(int64_t now_ms) {
    for (const uint32_t role_id : std::set<uint32_t>(forfeited_)) EraseForfeited(role_id);
    for (const auto& [role_id, state] : std::map<uint32_t, EscortState>(std::move(resumed_)))
      Resume(role_id, state);
    resumed_.clear();
    for (auto& [role_id, state] : states_) {
      if (state.cart == 0) continue;
      if (game_.world.Now() >= state.ends_at) {
        End(role_id, Outcome::TIMEOUT);
      } else if (now_ms >= state.next_step_ms) {
        state.next_step_ms = now_ms + CART_STEP_MS;
        Walk(role_id, state);
      }
    }
  }

  // A cart that somebody killed was robbed by that role. A robbery the store does not keep is not one: the
  // escort runs on, with its cart when the store undoes the kill (the scene puts the cart back), else with a
  // new cart from the next turn.
  void Killed(uint32_t killer_id, int64_t obj_id) {
    for (auto& [role_id, state] : states_) {
      if (state.cart != obj_id) continue;
      const EscortState before = state;
      game_.world.Store().OnUndo([this, role_id, before] { states_[role_id] = before; });
      state.cart = 0;  // Its scene has taken it away.
      const Role* killer = game_.world.FindRole(killer_id);
      if (!KeepEnd(role_id, state, Outcome::ROBBED, killer != nullptr ? killer->name : "劫匪")) {
        resumed_[role_id] = before;
        ErrorLog("escort: the store did not keep the robbery of role", role_id, "; the escort runs on");
      }
    }
  }

  void Quit(uint32_t role_id) { End(role_id, Outcome::QUIT); }

  void Continue(Session& session) {
    const EscortState& state = states_[session.role_id];
    if (state.grade == 0) return Refuse(session, "no escort to go on with", TIP_NOT_POSSIBLE);
    Start(session, state.grade);
  }

  // A role that leaves the world (a logout, a closed client) gives its escort up, as the panel's 放弃护送 does:
  // the player chose to leave, so nothing of it comes back. One that the server's stop ends is lost: its cart
  // goes and its kept run is paid back as its role enters again.
  void Forget(const Session& session) {
    EscortState& state = states_[session.role_id];
    if (!game_.is_stopping) {
      End(session.role_id, Outcome::QUIT);
      // Given up all the same where the store kept neither its end nor its forfeit's mark: a later turn or
      // the role's next entry erases it, and it is never paid back as lost.
      if (state.cart != 0) forfeited_.insert(session.role_id);
    }
    if (state.cart != 0) scenes_->Despawn(std::exchange(state.cart, 0), false);
    resumed_.erase(session.role_id);
  }

  // What a kept escort's deposit gives back to its role: each balance it was taken from, raised again.
  static std::vector<AttrChange> DepositBack(const Json& run, const Role& role) {
    std::vector<AttrChange> back;
    for (const Json& part : run["deposit"].Items()) {
      const auto slot = static_cast<uint8_t>(part.At(0).AsInt());
      back.push_back({slot, role.attr.Get(slot) + part.At(1).AsDouble()});
    }
    return back;
  }

  // An escort kept as running without a cart (the server stopped, or its end was refused by the store) is lost: its
  // deposit and, on the same server day, the day's escort go back, and the player is told so.
  void PayBackLost(Session& session) {
    const std::optional<Json> run = runs_.Read(session.role_id);
    Role* role = game_.world.FindRole(session.role_id);
    // A run whose escort timed out or was robbed while the store refused its erase was forfeited, kept with
    // the forfeit's mark: it pays nothing back and is erased now. One whose end the store did not keep at all
    // runs on from the next turn.
    if (!run || role == nullptr || states_[session.role_id].cart != 0 || resumed_.contains(session.role_id))
      return;
    if (forfeited_.contains(session.role_id) || (*run)["forfeited"].AsBool()) {
      EraseForfeited(session.role_id);
      return;
    }
    const std::vector<AttrChange> back = DepositBack(*run, *role);
    const bool same_day = (*run)["day"].AsInt64() == ServerToday(game_.world);
    const int64_t used = days_.Of(session.role_id);
    const bool done = game_.world.Store().Transact("pay back a lost escort", [&](SQLite::Database&) {
      if (!runs_.Erase(session.role_id)) throw std::runtime_error("the escort stays kept");
      if (same_day && used > 0 && !days_.Keep(session.role_id, used - 1))
        throw std::runtime_error("the count is not given back");
      if (!back.empty() && !game_.SetAttrs(*role, back)) throw std::runtime_error("the deposit");
    });
    if (!done) return ErrorLog("escort: the lost escort of role", session.role_id, "is not paid back");
    Log(fmt::format("the lost escort of role {} is paid back", session.role_id));
    TellRefusal(session, same_day ? TIP_LOST_ESCORT : TIP_LOST_ESCORT_OF_A_DAY_GONE);
  }

  Json StateOf(uint32_t role_id) {
    const EscortState& state = states_[role_id];
    Json result = Json::Object({{"cart", state.cart}, {"grade", state.grade}, {"left", Left(role_id)}});
    const Scene* scene = state.cart != 0 ? scenes_->FindScene(state.scene_id) : nullptr;
    if (const SceneObject* cart = scene != nullptr ? scene->Find(state.cart) : nullptr)
      result.Set("x", cart->tile.x).Set("y", cart->tile.y);
    return result;
  }

  bool Runs(uint32_t role_id) { return states_[role_id].cart != 0; }

  // Where the running escort's cart stands, for its role to walk to; nothing without one.
  std::optional<SCMoveToEsCarNear> CartPlace(uint32_t role_id) {
    const EscortState& state = states_[role_id];
    const Scene* scene = state.cart != 0 ? scenes_->FindScene(state.scene_id) : nullptr;
    const SceneObject* cart = scene != nullptr ? scene->Find(state.cart) : nullptr;
    if (cart == nullptr) return std::nullopt;
    return SCMoveToEsCarNear{.scene_id = state.scene_id,
                             .pos_x = static_cast<uint16_t>(cart->tile.x),
                             .pos_y = static_cast<uint16_t>(cart->tile.y)};
  }

 private:
  const Json& Table() { return game_.world.Table(TABLE); }

  void Walk(uint32_t role_id, EscortState& state) {
    const Role* role = game_.world.FindRole(role_id);
    Scene* scene = scenes_->FindScene(state.scene_id);
    const SceneObject* cart = scene != nullptr ? scene->Find(state.cart) : nullptr;
    if (role == nullptr || cart == nullptr || role->scene_id != state.scene_id) return;
    const Json& dest = Table()["EscortDest"];
    if (dest["sceneid"].AsInt() != state.scene_id) return;  // The route leads nowhere from here.
    const Tile goal{dest["x"].AsInt(), dest["y"].AsInt()};
    const Tile role_tile{static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_X)),
                         static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_Y))};
    if (StepsApart(role_tile, cart->tile) > Table()["followMaxDst"].AsInt()) return;  // It waits.
    if (StepsApart(cart->tile, goal) > ARRIVAL_STEPS) {
      // Straight on where it can, else the nearest turn that is open.
      const int dir = *DirTowards(cart->tile, goal);
      constexpr std::array TURNS{0, 1, -1, 2, -2};
      for (const int turn : TURNS)
        if (scenes_->StepObject(state.scene_id, state.cart, (dir + turn + DIR_COUNT) % DIR_COUNT)) break;
      cart = scene->Find(state.cart);
      state.tile = cart->tile;
    }
    if (StepsApart(cart->tile, goal) <= ARRIVAL_STEPS) End(role_id, Outcome::ARRIVED);
  }

  bool IsDoubleTime() { return DoubleSecondsLeft() > 0; }

  // The seconds left of the double hours that the server's clock is in; 0 outside them.
  int64_t DoubleSecondsLeft() {
    const int64_t now = game_.world.Now();
    const int64_t midnight = ReadServerClock(now).midnight;
    for (const Json& period : Table()["DoubleEscortTime"].Items()) {
      const int64_t start = midnight + period.At(0).AsInt64() * 3600 + period.At(1).AsInt64() * 60;
      const int64_t end = midnight + period.At(2).AsInt64() * 3600 + period.At(3).AsInt64() * 60;
      if (start <= now && now < end) return end - now;
    }
    return 0;
  }

  // The escort's figures for the activity panel: the cart, its time left, and the reward that an arrival
  // now pays with the time left of the double hours.
  SCRefreActivityData Panel(const EscortState& state) {
    const Json& award = Table()["EscortList"].At(static_cast<size_t>(state.grade - 1))["Award"];
    const int64_t double_left = DoubleSecondsLeft();
    const int multiple = double_left > 0 ? 2 : 1;
    SCRefreActivityData panel;
    ActivityPanelState& figures = panel.act_data_t;
    figures.act_id = DAILY_ACTIVITY_TYPE::YA_SONG;
    figures.car_name =
        static_cast<size_t>(state.grade - 1) < CART_NAMES.size() ? CART_NAMES[state.grade - 1] : "";
    figures.esc_left_time =
        static_cast<int32_t>(std::clamp<int64_t>(state.ends_at - game_.world.Now(), 0, INT32_MAX));
    figures.is_double = double_left > 0 ? 1 : 0;
    figures.exp_get = static_cast<int32_t>(award.At(0)["count"].AsInt64() * multiple);
    figures.bind_gold = static_cast<int32_t>(award.At(1)["count"].AsInt64() * multiple);
    figures.act_left_time = double_left;
    return panel;
  }

  // The end is kept before the cart goes: an end the store does not keep leaves the escort running, to end
  // at a later turn.
  void End(uint32_t role_id, Outcome outcome) {
    EscortState& state = states_[role_id];
    if (state.cart == 0) return;
    if (!KeepEnd(role_id, state, outcome, {}))
      return ErrorLog("escort: the store did not keep the end of role", role_id, "; the escort runs on");
    scenes_->Despawn(std::exchange(state.cart, 0), false);
  }

  // Keeps the escort's end: an arrival pays the grade's reward with the deposit, any other end forfeits the
  // deposit; then the role's client hears of the outcome. False, with nothing told, when the store keeps
  // neither. An end kept in a request or a turn that is undone later runs the escort on with its cart, which
  // the scene puts back.
  bool KeepEnd(uint32_t role_id, const EscortState& state, Outcome outcome, const std::string& robber) {
    SCEscortTodayRemainCount count{.multiple = 1, .remain_count = Left(role_id)};
    bool deposit_back = false;
    if (outcome == Outcome::ARRIVED) {
      count.multiple = IsDoubleTime() ? 2 : 1;
      count.award_index = static_cast<uint8_t>(state.grade);
      const std::optional<bool> paid = Pay(role_id, state.grade, count.multiple);
      if (!paid) return false;
      deposit_back = *paid;
    } else if (!EraseForfeited(role_id)) {
      return false;
    }
    game_.world.Store().OnUndo([this, role_id, before = state] { states_[role_id] = before; });
    if (outcome == Outcome::TIMEOUT) count.isOutTime = 1;
    if (outcome == Outcome::ROBBED) count.name = robber;
    Log(fmt::format("escort of role {} over: outcome {}", role_id, static_cast<int>(outcome)));
    Session* session = SessionOf(game_, role_id);
    if (session == nullptr) return true;
    session->Send(SCEscortMonsterHandle{.escort_handle = 0});
    session->Send(SCExitActivity{.act_id = DAILY_ACTIVITY_TYPE::YA_SONG});
    session->Send(
        SCCommonLeftViewInfo{.info = {.viewType = ESCORT_VIEW, .openState = 0, .params = {{.text = ""}}}});
    session->Send(count);
    if (deposit_back) TellRefusal(*session, TIP_DEPOSIT_BACK);
    return true;
  }

  // An escort whose end the store did not keep runs on: a new cart where the last one stood, told to its
  // role's client.
  void Resume(uint32_t role_id, const EscortState& before) {
    EscortState& state = states_[role_id];
    if (state.cart != 0 || !runs_.Read(role_id)) return;
    const std::optional<int64_t> cart = scenes_->Spawn(
        before.scene_id,
        {.name = "镖车", .tile = before.tile, .monster_id = 1, .hp = CART_HP, .move_speed = CART_STEP_MS});
    if (!cart) return ErrorLog("escort: no room for the cart of role", role_id, "; the escort is lost");
    state = before;
    state.cart = *cart;
    Log(fmt::format("the escort of role {} runs on", role_id));
    if (Session* session = SessionOf(game_, role_id)) {
      session->Send(SCEscortMonsterHandle{.escort_handle = *cart});
      session->Send(Panel(state));
    }
  }

  // An escort that ended without arriving forfeits its deposit: its kept run is erased in a transaction of its
  // own. A run the store would not erase is kept instead with the forfeit's mark, in a write of its own, which
  // a restarted server reads as forfeited, never as an escort to pay back; either write keeps the forfeit, and
  // a marked run is held as forfeited, erased again at the next turn. True when the store keeps the forfeit;
  // when it keeps neither write, the run stays as it was, an escort under way, and so does memory. A write
  // undone with its request or the turn's batch later is taken back here too.
  bool EraseForfeited(uint32_t role_id) {
    const bool was_forfeited = forfeited_.contains(role_id);
    const auto undo = [this, role_id, was_forfeited] {
      if (was_forfeited) {
        forfeited_.insert(role_id);
      } else {
        forfeited_.erase(role_id);
      }
    };
    const bool erased = game_.world.Store().Transact("end an escort", [&](SQLite::Database&) {
      if (!runs_.Erase(role_id)) throw std::runtime_error("the escort stays kept");
    });
    if (erased) {
      forfeited_.erase(role_id);
      game_.world.Store().OnUndo(undo);
      return true;
    }
    const std::optional<Json> run = runs_.Read(role_id);
    bool is_marked = run && (*run)["forfeited"].AsBool();
    if (run && !is_marked) {
      Json marked = *run;
      is_marked = game_.world.Store().Transact("mark an escort forfeited", [&](SQLite::Database&) {
        if (!runs_.Write(role_id, marked.Set("forfeited", true))) throw std::runtime_error("the mark");
      });
    }
    if (!is_marked) {
      ErrorLog("escort: the store keeps the ended escort of role", role_id, "neither erased nor forfeited");
      return false;
    }
    forfeited_.insert(role_id);
    game_.world.Store().OnUndo(undo);
    ErrorLog("escort: the ended escort of role", role_id, "is kept marked forfeited until a turn erases it");
    return true;
  }

  // The grade's award entries (experience first, bound coins second), each `multiple` times, with the
  // deposit back, together; the experience raises the role's level by the level table. Whether a deposit
  // went back; nothing when the store does not take them.
  std::optional<bool> Pay(uint32_t role_id, int grade, int multiple) {
    Role* role = game_.world.FindRole(role_id);
    if (role == nullptr) return std::nullopt;
    Json award = Json::Array();
    for (const Json& entry : Table()["EscortList"].At(static_cast<size_t>(grade - 1))["Award"].Items()) {
      Json paid = entry;
      award.Push(paid.Set("count", entry["count"].AsInt64() * multiple));
    }
    const std::optional<Json> run = runs_.Read(role_id);
    const std::vector<AttrChange> back = run ? DepositBack(*run, *role) : std::vector<AttrChange>{};
    const bool given = GiveAwards(
        game_, *role, award, ItemGetType::AwardItem, "an escort's reward",
        [&] {
          if (!runs_.Erase(role_id)) throw std::runtime_error("the escort stays kept");
        },
        back);
    if (!given) {
      ErrorLog("escort: the store cannot take the reward of role", role_id);
      return std::nullopt;
    }
    if (!SettleLevel(game_, *role)) ErrorLog("escort: the level of role", role_id, "is not settled");
    return !back.empty();
  }

  // In the check mode: each escort running, or to run on from the next turn, has its run kept, of its grade;
  // each ended one whose run waits for its erase has it kept marked forfeited. A run kept otherwise is an
  // escort lost, which its role's next entry pays back, and is a difference only while its role is in the
  // world, past that entry.
  std::optional<std::string> RunsDifference(World& kept) {
    const auto running = [](int grade) { return Json::Object({{"grade", grade}, {"forfeited", false}}); };
    std::map<int64_t, Json> held;
    for (const auto& [role_id, state] : states_)
      if (state.cart != 0) held.emplace(role_id, running(state.grade));
    for (const auto& [role_id, state] : resumed_) held.emplace(role_id, running(state.grade));
    for (const uint32_t role_id : forfeited_) held[role_id] = Json::Object({{"forfeited", true}});
    return HeldRecordsDifference(kept, "role_escort_runs", "role_id", held, LostWhileAway(game_),
                                 [&](const Json& run) {
                                   return run["forfeited"].AsBool() ? Json::Object({{"forfeited", true}})
                                                                    : running(run["grade"].AsInt());
                                 });
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  std::map<uint32_t, EscortState> states_;
  DailyCounts days_;  // By role: the escorts started today.
  // By role: the running escort, {grade, day, deposit: [[attribute slot, amount]]}, and `forfeited` true
  // on the run of an ended escort that the store would not erase.
  KeptRecords runs_;
  std::set<uint32_t> forfeited_;  // Roles whose ended escort's run the store has not erased yet.
  // By role: the escorts whose end the store did not keep, which run on with a new cart from the next turn.
  std::map<uint32_t, EscortState> resumed_;
  Subscription compared_;  // In the check mode.
};

}  // namespace

void AddEscortHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const auto rules = std::make_shared<EscortRules>(game, std::move(scenes));
  game.On<CSStartEscort>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSStartEscort& request) {
    rules->Start(session, request.index);
  });
  game.On<CSEscortReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSEscortReq& request) {
    if (request.request_type != CONTINUE)
      return Refuse(session, fmt::format("no request {}", request.request_type), TIP_NOT_POSSIBLE);
    rules->Continue(session);
  });
  // The activity panel's buttons: give the escort up (answered with the outcome), or ask where the cart is.
  game.On<CSQuitEscortReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSQuitEscortReq&) {
    const bool runs = rules->Runs(session.role_id);
    if (runs) rules->Quit(session.role_id);
    session.Send(SCQuitEscortResultPost{.result = static_cast<uint8_t>(runs ? 1 : 0)});
  });
  game.On<CSContinueEscortReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSContinueEscortReq&) {
    if (const std::optional<SCMoveToEsCarNear> place = rules->CartPlace(session.role_id)) {
      session.Send(*place);
    } else {
      Refuse(session, "no cart to go back to", "没有正在护送的镖车");
    }
  });
  // The escorts left of the day are told on entering the world, before any escort ends.
  game.role_entered
      .Connect([rules](Session* session, Role*) {
        rules->PayBackLost(*session);
        session->Send(SCEscortTodayRemainCount{.multiple = 1, .remain_count = rules->Left(session->role_id)});
      })
      .Detach();
  game.leaving.Connect([rules](const Session* session) { rules->Forget(*session); }).Detach();
  game.ticked.Connect([rules](int64_t now_ms) { rules->Tick(now_ms); }).Detach();
  game.object_killed.Connect([rules](uint32_t killer, int64_t obj_id) { rules->Killed(killer, obj_id); })
      .Detach();
  control.Add("game/escort/state", [&game, rules](const Json& args) {
    return rules->StateOf(ControlSession(game, args).role_id);
  });
  // The escort panel's give-up button ends the escort without a reward; its continue, sent when the cart is
  // out of sight, is answered with the cart's place, as the continue request is.
  // A link of the panels' chain (the guild demon's is added before it): other views go on down the chain.
  game.Chain<CSComLeftViewOnClkBtn>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSComLeftViewOnClkBtn& press,
                               const Game::Earlier<CSComLeftViewOnClkBtn>& others) {
        Log(fmt::format("panel button {} of view {} pressed by role {}", press.btnIndex, press.viewType,
                        session.role_id));
        if (press.viewType != ESCORT_VIEW) {
          if (others) others(session, press);
          return;
        }
        if (press.btnIndex == 1 && rules->Runs(session.role_id)) return rules->Quit(session.role_id);
        // The continue of a role whose cart is out of its sight: it is shown the way to the cart.
        if (press.btnIndex == 2) {
          if (const std::optional<SCMoveToEsCarNear> place = rules->CartPlace(session.role_id))
            return session.Send(*place);
          return Refuse(session, "no cart to go back to", "没有正在护送的镖车");
        }
      });
}

}  // namespace ostrel::testserver
