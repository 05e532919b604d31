#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/DailyActivityMessages.h"
#include "client/protocolcommon/protocol/TravelMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/escort/EscortConfig.json";
constexpr int ESCORTS_A_DAY = 3;
constexpr int CONTINUE = 4;
constexpr uint8_t ESCORT_VIEW = 5;
constexpr uint32_t ESCORT_SECONDS = 900;

void Refuse(const Session& session, std::string_view why) {
  Log(fmt::format("escort request of role {} refused: {}", session.role_id, why));
}

struct EscortState {
  int used = 0;
  int grade = 0;     // Of the running escort, or the last one.
  int64_t cart = 0;  // The cart's object id while an escort runs.
};

// The escorts of each role: a cart of the chosen grade stands beside the role; its outcome comes from the
// test control, the client's give-up button or nothing.
class EscortRules {
 public:
  EscortRules(Game& game, std::shared_ptr<SceneRules> scenes) : game_(game), scenes_(std::move(scenes)) {}

  int Left(uint32_t role_id) { return std::max(0, ESCORTS_A_DAY - states_[role_id].used); }

  void Start(Session& session, int grade) {
    EscortState& state = states_[session.role_id];
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (state.cart != 0) return Refuse(session, "an escort runs already");
    if (grade < 1 || game_.world.Table(TABLE)["EscortList"].At(static_cast<size_t>(grade - 1)).IsNull())
      return Refuse(session, fmt::format("no cart grade {}", grade));
    if (Left(session.role_id) <= 0) return Refuse(session, "no escorts left today");
    const Tile at{static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_X)) + 1,
                  static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_Y))};
    const std::optional<int64_t> cart =
        scenes_->Spawn(role->scene_id, {.name = "镖车", .tile = at, .monster_id = 1});
    if (!cart) return Refuse(session, "no room for the cart");
    ++state.used;
    state.grade = grade;
    state.cart = *cart;
    session.Send(SCEscortMonsterHandle{.escort_handle = *cart});
    session.Send(SCCommonLeftViewInfo{.info = {.viewType = ESCORT_VIEW,
                                               .openState = 1,
                                               .remainTime = ESCORT_SECONDS,
                                               .params = {{.text = "护送中"}}}});
  }

  // Ends the running escort: "arrived" (with a reward factor), "timeout", "robbed" (by a robber) or "quit".
  void End(Session& session, std::string_view outcome, int multiple = 1, std::string robber = {}) {
    EscortState& state = states_[session.role_id];
    if (state.cart == 0) throw ControlError("the role runs no escort");
    scenes_->Despawn(std::exchange(state.cart, 0), false);
    SCEscortTodayRemainCount count{.multiple = static_cast<uint8_t>(multiple),
                                   .remain_count = Left(session.role_id)};
    if (outcome == "arrived") count.award_index = static_cast<uint8_t>(state.grade);
    if (outcome == "timeout") count.isOutTime = 1;
    if (outcome == "robbed") count.name = robber.empty() ? "劫匪" : robber;
    session.Send(SCEscortMonsterHandle{.escort_handle = 0});
    session.Send(
        SCCommonLeftViewInfo{.info = {.viewType = ESCORT_VIEW, .openState = 0, .params = {{.text = ""}}}});
    session.Send(count);
  }

  void Continue(Session& session) {
    const EscortState& state = states_[session.role_id];
    if (state.grade == 0) return Refuse(session, "no escort to go on with");
    Start(session, state.grade);
  }

  void Forget(const Session& session) {
    EscortState& state = states_[session.role_id];
    if (state.cart != 0) scenes_->Despawn(std::exchange(state.cart, 0), false);
  }

  Json StateOf(uint32_t role_id) {
    const EscortState& state = states_[role_id];
    return Json::Object({{"cart", state.cart}, {"grade", state.grade}, {"left", Left(role_id)}});
  }

  bool Runs(uint32_t role_id) { return states_[role_id].cart != 0; }

 private:
  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  std::map<uint32_t, EscortState> states_;
};

}  // namespace

void AddEscortHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const auto rules = std::make_shared<EscortRules>(game, std::move(scenes));
  game.On<CSStartEscort>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSStartEscort& request) {
    rules->Start(session, request.index);
  });
  game.On<CSEscortReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSEscortReq& request) {
    if (request.request_type != CONTINUE)
      return Refuse(session, fmt::format("no request {}", request.request_type));
    rules->Continue(session);
  });
  game.leaving.Connect([rules](const Session* session) { rules->Forget(*session); }).Detach();
  control.Add("game/escort/outcome", [&game, rules](const Json& args) {
    Session& session = ControlSession(game, args);
    const std::string outcome = args["outcome"].AsString("arrived");
    if (outcome != "arrived" && outcome != "timeout" && outcome != "robbed")
      throw ControlError("the outcome is arrived, timeout or robbed");
    rules->End(session, outcome, args["multiple"].AsInt(1), args["robber"].AsString());
    return Json::Object();
  });
  control.Add("game/escort/state", [&game, rules](const Json& args) {
    return rules->StateOf(ControlSession(game, args).role_id);
  });
  // The escort panel's give-up button ends the escort without a reward; its other button only asks where the
  // cart is.
  game.On<CSComLeftViewOnClkBtn>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSComLeftViewOnClkBtn& press) {
        Log(fmt::format("panel button {} of view {} pressed by role {}", press.btnIndex, press.viewType,
                        session.role_id));
        if (press.viewType == ESCORT_VIEW && press.btnIndex == 1 && rules->Runs(session.role_id))
          rules->End(session, "quit");
      });
}

}  // namespace ostrel::testserver
