/*
 * Routes each client message to its handler and keeps what the handler changes in step with what
 * it sends. Dispatch checks the route, stage and body, then Serve runs the handler through Hold,
 * which holds outgoing messages in the outbox until the store reports whether the request was
 * kept. Handlers change roles through SetAttrs, which stores first, then tells the player and
 * emits attrs_changed. Sessions live in a list, with a lookup by role id beside it that EndSession
 * must keep free of removed sessions.
 */
#include "testserver/game/Game.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SysMsgMessages.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/SpendingLedger.h"

namespace ostrel::testserver {

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Game::Game() {
  // The lambda holds this for as long as the connection lasts, which works because a Game is
  // neither copied nor moved.
  ticked.Connect([this](int64_t) { WatchDay(); }).Detach();
}

void Game::WatchDay() {
  const int64_t midnight = ReadServerClock(world.Now()).midnight;
  if (midnight == turn_midnight_) return;
  // The first turn only records the midnight, so starting the server does not count as a new day.
  // After that any difference counts, including a clock set back.
  const bool first = turn_midnight_ == 0;
  turn_midnight_ = midnight;
  if (!first) day_began.Emit(midnight);
}

void Game::Dispatch(Session& session, uint16_t msg_type, std::string_view body) {
  const auto log = [&](std::string_view remark) {
    session.LogMessage(MessageDirection::TO_SERVER, msg_type, remark);
  };
  // Emitted before the checks, so listeners also get messages that are unknown, too early or
  // malformed.
  received.Emit(&session, msg_type, body);
  const auto found = routes_.find(msg_type);
  if (found == routes_.end()) return log("not served");
  const Route& route = found->second;
  // The stage is checked before decoding, so a message that comes too early is never parsed.
  if (session.GetStage() < route.stage) return log("too early");
  const AnyMessage request = route.info->Create();
  if (!route.info->Decode(request.get(), body)) return log("malformed");
  log("");
  Serve(session, route.info->Name(), [&] { route.handler(session, request.get()); });
}

bool Game::Serve(Session& session, std::string_view what, const std::function<void()>& work) {
  if (session.outbox == nullptr) HoldToAll();
  const bool kept = Hold(what, work);
  // If the outbox still holds here, this work ran inside another held request, and neither the log
  // entry nor the tip is made at this level. Otherwise the tip goes out after the hold has ended,
  // so it is not dropped with the undone messages.
  if (!kept && !outbox_.IsHolding()) {
    ErrorLog("game", session.id, what, "is undone: the store did not keep it");
    stats.RequestUndone();
    session.Send(SCSystemTipsMsg{.tips_type = tagTipmsgType::ttTipmsgWindow, .content = TIP_TRY_AGAIN});
  }
  return kept;
}

bool Game::ServeEvent(std::string_view what, const std::function<void()>& work) {
  HoldToAll();
  return Hold(what, work);
}

void Game::HoldToAll() {
  // Every session is held to while a request is served, whichever of them the request tells.
  for (Session& each : sessions) each.outbox = &outbox_;
}

bool Game::Hold(std::string_view what, const std::function<void()>& work) {
  // Without a store there is nothing to undo: the work runs directly, its messages are not held,
  // and it counts as kept.
  if (!world.HasStore()) {
    work();
    return true;
  }
  outbox_.Begin();
  const bool kept = world.Store().Request(what, work);
  outbox_.End(kept);
  return kept;
}

void Game::AddRoute(uint16_t msg_type, Route route) {
  const std::string name = route.info->Name();
  // Two features serving one message would have one of them never asked: a fault of the server's make-up,
  // refused at start-up. Features that share a message chain on it (Chain).
  if (!routes_.emplace(msg_type, std::move(route)).second)
    throw std::logic_error("a second handler of message " + name);
}

std::optional<int> Game::TakeScripted(uint16_t msg_type) {
  std::deque<int>& results = scripted_[msg_type];
  // Scripted results are used up in the order they were queued; an empty queue leaves the handler
  // to its own answer.
  if (results.empty()) return std::nullopt;
  const int result = results.front();
  results.pop_front();
  return result;
}

std::vector<Session*> Game::Sessions(Stage stage) {
  std::vector<Session*> reached;
  for (Session& session : sessions) {
    // A closed session can stay in the list until EndSession, so openness is checked here as well
    // as the stage.
    if (session.socket.IsOpen() && session.GetStage() >= stage) reached.push_back(&session);
  }
  return reached;
}

Session* Game::SessionOf(uint32_t role_id) {
  if (role_id == 0) return nullptr;
  const auto is_of_role = [role_id](const Session& session) {
    return session.role_id == role_id && session.socket.IsOpen();
  };
  const auto found = found_sessions_.find(role_id);
  // List elements keep their address while others come and go, so a remembered pointer stays valid
  // until EndSession removes its session.
  if (found != found_sessions_.end() && is_of_role(*found->second)) return found->second;
  for (Session& session : sessions) {
    if (!is_of_role(session)) continue;
    found_sessions_[role_id] = &session;
    return &session;
  }
  // The remembered session no longer carries this role and no other open one does, so the entry is
  // dropped.
  if (found != found_sessions_.end()) found_sessions_.erase(found);
  return nullptr;
}

std::list<Session>::iterator Game::EndSession(std::list<Session>::iterator session) {
  // The lookup must forget the session before it is destroyed; otherwise SessionOf would read
  // through a pointer to a removed element.
  std::erase_if(found_sessions_, [&](const auto& found) { return found.second == &*session; });
  return sessions.erase(session);
}

bool Game::SetAttrs(Role& role, const std::vector<AttrChange>& changes, IngotFall fall) {
  const double gold = role.attr.Get(OBJ_ATTR::ACTOR_GOLD);
  double spent = 0;
  for (const AttrChange& change : changes) {
    // Going from 500 ingots to 380 gives 120 spent. A rise gives a negative number, which stays
    // below the threshold of 1 and is not noted.
    if (change.index == OBJ_ATTR::ACTOR_GOLD) spent = gold - change.value;
  }
  // The ingots spent are noted with the change, in its transaction.
  const auto change_and_note = [&](SQLite::Database&) {
    // Throwing when either write fails makes the transaction give up both, so the ledger and the
    // ingots cannot disagree.
    if (!SpendingLedger(world).Record(role.id, SpendingLedger::INGOTS, std::llround(spent)) ||
        !world.SetAttrs(role, changes))
      throw std::runtime_error("the spending is not kept");
  };
  const bool changed = fall == IngotFall::SPENT && spent >= 1
                           ? world.Store().Transact("spend ingots", change_and_note)
                           : world.SetAttrs(role, changes);
  if (!changed) return false;
  // A role without an open session is still changed and attrs_changed still follows; only the
  // message is left out.
  if (Session* session = SessionOf(role.id)) session->Send(SCMainRoleAttrChange{.attr_list = changes});
  attrs_changed.Emit(&role, changes);
  return true;
}

void Game::TellSceneMates(const Role& role, const std::vector<AttrChange>& changes) {
  SCEntityAttrChange seen;
  seen.obj_id = role.ObjId();
  seen.attr_list = changes;
  for (Session* other : Sessions(Stage::IN_WORLD)) {
    const Role* seer = world.FindRole(other->role_id);
    // The role's own player is skipped, since SetAttrs tells that player separately.
    if (seer != nullptr && seer->id != role.id && seer->scene_id == role.scene_id) other->Send(seen);
  }
}

bool Game::ShowLook(Role& role, uint8_t slot, double value) {
  // An unchanged look succeeds at once, without a write or a message to anyone.
  if (role.attr.Get(slot) == value) return true;
  const std::vector<AttrChange> change{{slot, value}};
  if (!SetAttrs(role, change)) return false;
  TellSceneMates(role, change);
  return true;
}

void Game::Leave(Session& session) {
  if (const Role* role = world.FindRole(session.role_id)) {
    // Listeners run while the role is still in the world, so they can look it up. Clearing role_id
    // afterwards stops SessionOf from matching this session.
    leaving.Emit(&session);
    world.Leave(*role);
  }
  session.role_id = 0;
}

void Game::Kick(Session& session, CloseType reason) {
  // The notice must go before the close. Kick itself neither takes the role out of the world nor
  // the session out of the list; Leave and EndSession do that.
  session.Send(SCDisconnectServerNotice{.reason = reason});
  session.Close();
}

}  // namespace ostrel::testserver
