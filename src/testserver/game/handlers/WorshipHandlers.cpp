#include <algorithm>
#include <map>
#include <memory>
#include <random>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/activity/WorshipMonarchCfg.json";

void Refuse(const Role& role, std::string_view why) {
  Log("worship of", role.name, "refused:", why);
}

// The ballots of every voter, and each voter's star level and votes cast, while the server runs.
class WorshipRules {
 public:
  explicit WorshipRules(CastellanQuery castellan) : castellan_(std::move(castellan)) {}

  void Seed(uint32_t seed) { random_.seed(seed); }

  SCWorshipMonarchAllInfo Info(uint32_t role_id) {
    SCWorshipMonarchAllInfo info;
    static_cast<WorshipState&>(info) = StateOf(role_id);
    return info;
  }

  void Operate(Game& game, Session& session, const CSWorshipMonarchOperator& request) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json table = game.world.Table(std::string(TABLE));
    SCWorshipMonarchOperatorData answer{.oper_type = request.oper_type};
    switch (request.oper_type) {
      case WorshipOperatorType::Vote:
        if (!Vote(*role, table, request.vote_type)) return;
        break;
      case WorshipOperatorType::Renovate:
        if (!Renovate(game, *role, table)) return;
        break;
      case WorshipOperatorType::DrawAward:
        if (!Draw(*role, table)) return;
        break;
      default:
        return Refuse(*role, "no such operation");
    }
    static_cast<WorshipState&>(answer) = StateOf(role->id);
    session.Send(answer);
  }

 private:
  WorshipState StateOf(uint32_t role_id) {
    auto& [star, votes] = voters_.try_emplace(role_id, std::pair{1u, 0u}).first->second;
    return {.star_num = star,
            .vote_count = votes,
            .monarch_draw_count = drawn_,
            .support_vote_num = support_,
            .oppose_vote_num = oppose_};
  }

  bool Vote(const Role& role, const Json& table, WorshipVoteType vote_type) {
    auto& [star, votes] = voters_.try_emplace(role.id, std::pair{1u, 0u}).first->second;
    if (static_cast<int>(votes) >= table["MaxVoteCount"].AsInt()) return Refuse(role, "no votes left"), false;
    const auto ballots = static_cast<uint32_t>(table["MonarchVoteCfg"].At(star - 1)["poll_num"].AsInt(1));
    if (vote_type == WorshipVoteType::Support) {
      support_ += ballots;
    } else if (vote_type == WorshipVoteType::Oppose) {
      oppose_ += ballots;
    } else {
      return Refuse(role, "no side"), false;
    }
    ++votes;
    return true;
  }

  // A new star level drawn by the table's chances, for the table's bound coins.
  bool Renovate(Game& game, Role& role, const Json& table) {
    auto& [star, votes] = voters_.try_emplace(role.id, std::pair{1u, 0u}).first->second;
    if (static_cast<int>(votes) >= table["MaxVoteCount"].AsInt()) return Refuse(role, "no votes left"), false;
    const double coins = role.attr.Get(OBJ_ATTR::ACTOR_BIND_COIN);
    const double cost = table["MonarchRenovateConsmue"].At(0)["count"].AsDouble();
    if (coins < cost) return Refuse(role, "too few bound coins"), false;
    std::vector<double> chances;
    for (const Json& row : table["MonarchVoteCfg"].Items()) chances.push_back(row["prob"].AsDouble());
    if (chances.empty()) return Refuse(role, "no star levels"), false;
    std::discrete_distribution<uint32_t> draw(chances.begin(), chances.end());
    if (!game.SetAttrs(role, {{OBJ_ATTR::ACTOR_BIND_COIN, coins - cost}}))
      return Refuse(role, "the store did not take it"), false;
    star = draw(random_) + 1;
    return true;
  }

  // Only the castellan draws: the base award grown by the supporting share.
  bool Draw(const Role& role, const Json& table) {
    if (castellan_() != role.id) return Refuse(role, "not the castellan"), false;
    const double base = table["MonarchGiveAward"].At(0)["count"].AsDouble();
    const double total = static_cast<double>(support_) + oppose_;
    drawn_ = static_cast<uint32_t>(base + (total > 0 ? base * support_ / total : 0));
    return true;
  }

  CastellanQuery castellan_;
  std::mt19937 random_{1};
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> voters_;  // By role: star level, votes cast.
  uint32_t support_ = 0;
  uint32_t oppose_ = 0;
  uint32_t drawn_ = 0;
};

}  // namespace

void AddWorshipHandlers(Game& game, ControlRegistry& control, CastellanQuery castellan) {
  auto rules = std::make_shared<WorshipRules>(std::move(castellan));
  game.On<CSWorshipMonarchVoteInfoReq>(Stage::IN_WORLD,
                                       [rules](Game&, Session& session, const CSWorshipMonarchVoteInfoReq&) {
                                         session.Send(rules->Info(session.role_id));
                                       });
  game.On<CSWorshipMonarchOperator>(
      Stage::IN_WORLD, [rules](Game& game, Session& session, const CSWorshipMonarchOperator& request) {
        rules->Operate(game, session, request);
      });
  control.Add("game/worship/seed", [rules](const Json& args) {
    rules->Seed(static_cast<uint32_t>(args["seed"].AsInt64(1)));
    return Json::Object();
  });
  control.Add("game/worship/state", [&game, rules](const Json& args) {
    const WorshipState state = rules->Info(ControlSession(game, args).role_id);
    return Json::Object({{"star_num", state.star_num},
                         {"vote_count", state.vote_count},
                         {"monarch_draw_count", state.monarch_draw_count},
                         {"support_vote_num", state.support_vote_num},
                         {"oppose_vote_num", state.oppose_vote_num}});
  });
}

}  // namespace ostrel::testserver
