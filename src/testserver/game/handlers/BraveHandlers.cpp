#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>

#include "client/protocolcommon/protocol/ChallengeMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/RoleArgs.h"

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

class BraveRules {
 public:
  explicit BraveRules(Game& game) : game_(game) {}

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
        // The challenge's scene is not one of this world's scenes.
        return Refuse(session, "the challenge's scene is not in the world");
      case LEAVE:
        Log(fmt::format("role {} leaves the brave checkpoint challenge", session.role_id));
        return;
      default:
        return Refuse(session, fmt::format("no request code {}", request.information_id));
    }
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
  std::map<uint32_t, BraveState> states_;
};

}  // namespace

void AddBraveHandlers(Game& game, ControlRegistry& control) {
  const auto rules = std::make_shared<BraveRules>(game);
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Tell(*session); }).Detach();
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
