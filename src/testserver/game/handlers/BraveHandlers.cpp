#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/ChallengeMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/fuben/challenge_fuben_cfg.json";
constexpr int ENTER = 2, LEAVE = 3, TAKE_CHEST = 4, SWEEP = 5;
constexpr int SWEEPS = 5, CHEST_STAGE = 5, MAX_CHESTS = 64;

void Refuse(const Session& session, std::string_view why) {
  Log(fmt::format("brave checkpoint request of role {} refused: {}", session.role_id, why));
}

// What the server keeps of a role's challenge while it runs.
struct BraveState {
  uint8_t cleared = 0;
  uint64_t chests_taken = 0;
  uint8_t sweeps_made = 0;
};

// Where a role in the challenge's scene came from, to go back there.
struct Place {
  int scene_id = 0;
  Tile tile;
};

class BraveRules {
 public:
  BraveRules(Game& game, std::shared_ptr<SceneRules> scenes) : game_(game), scenes_(std::move(scenes)) {}

  void Tell(Session& session) {
    const BraveState& state = states_[session.role_id];
    session.Send(SCBraveCheckpoints{.checkpoint_data = 1,
                                    .checkpoint_count = state.cleared,
                                    .main_checkpoint_rewards = static_cast<int64_t>(state.chests_taken),
                                    .remain_times_sweep = state.sweeps_made});
  }

  void Serve(Session& session, const CSBraveMakingBreakthroughReq& request) {
    BraveState& state = states_[session.role_id];
    switch (request.information_id) {
      case TAKE_CHEST: {
        const int chest = request.treasure_box_id;
        const int chests =
            std::min<int>(MAX_CHESTS, static_cast<int>(game_.world.Table(TABLE)["BoxAwards"].Size()));
        if (chest < 1 || chest > chests) return Refuse(session, fmt::format("no chest {}", chest));
        if ((state.chests_taken >> (chest - 1)) & 1U) return Refuse(session, "the chest is taken");
        if (state.cleared < CHEST_STAGE * chest) return Refuse(session, "the chest is locked");
        state.chests_taken |= uint64_t{1} << (chest - 1);
        return Tell(session);
      }
      case SWEEP:
        if (state.cleared == 0) return Refuse(session, "nothing cleared to sweep");
        if (state.sweeps_made >= SWEEPS) return Refuse(session, "no sweeps left");
        ++state.sweeps_made;
        return Tell(session);
      case ENTER:
        return Enter(session);
      case LEAVE:
        return Leave(session);
      default:
        return Refuse(session, fmt::format("no request code {}", request.information_id));
    }
  }

  // The role goes to the table's scene and entry tile, and back on leaving (or when it leaves the world).
  void Enter(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (backs_.contains(session.role_id)) return Refuse(session, "already in the challenge");
    const Json table = game_.world.Table(TABLE);
    const Place back{.scene_id = role->scene_id,
                     .tile = {static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_X)),
                              static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_Y))}};
    const Tile entry{table["enterPos"]["x"].AsInt(), table["enterPos"]["y"].AsInt()};
    if (!scenes_->Teleport(*role, table["sceneId"].AsInt(), entry))
      return Refuse(session, "the challenge's scene cannot be entered");
    backs_[session.role_id] = back;
  }

  void Leave(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    const auto back = backs_.find(session.role_id);
    if (role == nullptr || back == backs_.end()) return Refuse(session, "not in the challenge");
    const Place place = back->second;
    backs_.erase(back);
    Log(fmt::format("role {} leaves the brave checkpoint challenge", session.role_id));
    if (!scenes_->Teleport(*role, place.scene_id, place.tile)) Refuse(session, "the way back is closed");
  }

  void Forget(const Session& session) {
    const auto back = backs_.find(session.role_id);
    if (back == backs_.end()) return;
    if (Role* role = game_.world.FindRole(session.role_id))
      game_.world.SetPlace(*role, back->second.scene_id, back->second.tile.x, back->second.tile.y);
    backs_.erase(back);
  }

  // The control endpoint's cleared checkpoints and sweeps, told as an information notice.
  void Set(Session& session, const Json& args) {
    BraveState& state = states_[session.role_id];
    state.cleared = static_cast<uint8_t>(std::clamp(args["cleared"].AsInt(state.cleared), 0, 255));
    state.sweeps_made =
        static_cast<uint8_t>(std::clamp(args["sweeps_made"].AsInt(state.sweeps_made), 0, SWEEPS));
    Tell(session);
  }

  Json StateOf(uint32_t role_id) {
    const BraveState& state = states_[role_id];
    return Json::Object({{"cleared", state.cleared},
                         {"chests_taken", static_cast<double>(state.chests_taken)},
                         {"sweeps_made", state.sweeps_made}});
  }

 private:
  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  std::map<uint32_t, BraveState> states_;
  std::map<uint32_t, Place> backs_;  // By role id, while in the challenge's scene.
};

}  // namespace

void AddBraveHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const auto rules = std::make_shared<BraveRules>(game, std::move(scenes));
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Tell(*session); }).Detach();
  game.leaving.Connect([rules](const Session* session) { rules->Forget(*session); }).Detach();
  game.On<CSBraveMakingBreakthroughReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSBraveMakingBreakthroughReq& request) {
        rules->Serve(session, request);
      });
  control.Add("game/brave/set", [&game, rules](const Json& args) {
    rules->Set(ControlSession(game, args), args);
    return Json::Object();
  });
  control.Add("game/brave/result", [&game](const Json& args) {
    ControlSession(game, args)
        .Send(SCBraveCheckpoints{
            .checkpoint_data = 2,
            .result = static_cast<STRENFTH_FB_STATE>(std::clamp(args["result"].AsInt(), 0, 3))});
    return Json::Object();
  });
  control.Add("game/brave/state", [&game, rules](const Json& args) {
    return rules->StateOf(ControlSession(game, args).role_id);
  });
}

}  // namespace ostrel::testserver
