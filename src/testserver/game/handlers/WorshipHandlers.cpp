#include <algorithm>
#include <map>
#include <memory>
#include <random>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/WorshipStore.h"
#include "testserver/game/handlers/CastleWarHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/WorshipHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/activity/WorshipMonarchCfg.json";

void Refuse(Game& game, const Role& role, std::string_view why, std::string tip) {
  Log("worship of", role.name, "refused:", why);
  if (Session* session = SessionOf(game, role.id)) TellRefusal(*session, std::move(tip));
}

// The ballots of every voter, and each voter's star level and votes cast, kept in the store.
class WorshipRules {
 public:
  WorshipRules(World& world, CastellanQuery castellan) : world_(world), castellan_(std::move(castellan)) {}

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
        if (!Vote(game, *role, table, request.vote_type)) return;
        break;
      case WorshipOperatorType::Renovate:
        if (!Renovate(game, *role, table)) return;
        break;
      case WorshipOperatorType::DrawAward:
        if (!Draw(game, *role, table)) return;
        break;
      default:
        return Refuse(game, *role, "no such operation", "没有这个操作");
    }
    if (!Save(role->id)) return Refuse(game, *role, "the store did not take the ballots", TIP_TRY_AGAIN);
    static_cast<WorshipState&>(answer) = StateOf(role->id);
    session.Send(answer);
    if (request.oper_type == WorshipOperatorType::Vote)
      game.deed_done.Emit(role->id, Deed::WORSHIPPED_CASTELLAN, 1);
  }

 private:
  // Read from the store when first needed: the world's store opens after the rules are made.
  void Load() {
    if (is_loaded_) return;
    is_loaded_ = true;
    KeptWorship kept = WorshipStore(world_.Store()).Read();
    voters_ = std::move(kept.ballots);
    support_ = kept.totals.support;
    oppose_ = kept.totals.oppose;
    drawn_ = kept.totals.drawn;
  }

  // The voter's row and the totals, in one transaction.
  bool Save(uint32_t role_id) {
    return WorshipStore(world_.Store())
        .Save(role_id, voters_.at(role_id), {.support = support_, .oppose = oppose_, .drawn = drawn_});
  }

  WorshipState StateOf(uint32_t role_id) {
    Load();
    auto& [star, votes] = voters_.try_emplace(role_id).first->second;
    return {.star_num = star,
            .vote_count = votes,
            .monarch_draw_count = drawn_,
            .support_vote_num = support_,
            .oppose_vote_num = oppose_};
  }

  bool Vote(Game& game, const Role& role, const Json& table, WorshipVoteType vote_type) {
    Load();
    auto& [star, votes] = voters_.try_emplace(role.id).first->second;
    if (static_cast<int>(votes) >= table["MaxVoteCount"].AsInt())
      return Refuse(game, role, "no votes left", "今日投票次数已用完"), false;
    const auto ballots = static_cast<uint32_t>(table["MonarchVoteCfg"].At(star - 1)["poll_num"].AsInt(1));
    if (vote_type == WorshipVoteType::Support) {
      support_ += ballots;
    } else if (vote_type == WorshipVoteType::Oppose) {
      oppose_ += ballots;
    } else {
      return Refuse(game, role, "no side", "没有这个阵营"), false;
    }
    ++votes;
    return true;
  }

  // A new star level drawn by the table's chances, for the table's bound coins.
  bool Renovate(Game& game, Role& role, const Json& table) {
    Load();
    auto& [star, votes] = voters_.try_emplace(role.id).first->second;
    if (static_cast<int>(votes) >= table["MaxVoteCount"].AsInt())
      return Refuse(game, role, "no votes left", "今日投票次数已用完"), false;
    const double coins = role.attr.Get(OBJ_ATTR::ACTOR_BIND_COIN);
    const double cost = table["MonarchRenovateConsmue"].At(0)["count"].AsDouble();
    if (coins < cost) return Refuse(game, role, "too few bound coins", "绑定金币不足"), false;
    std::vector<double> chances;
    for (const Json& row : table["MonarchVoteCfg"].Items()) chances.push_back(row["prob"].AsDouble());
    if (chances.empty()) return Refuse(game, role, "no star levels", "已升到最高星级"), false;
    std::discrete_distribution<uint32_t> draw(chances.begin(), chances.end());
    if (!game.SetAttrs(role, {{OBJ_ATTR::ACTOR_BIND_COIN, coins - cost}}))
      return Refuse(game, role, "the store did not take it", TIP_TRY_AGAIN), false;
    star = draw(random_) + 1;
    return true;
  }

  // Only the castellan draws: the base award grown by the supporting share.
  bool Draw(Game& game, const Role& role, const Json& table) {
    Load();
    voters_.try_emplace(role.id);
    if (castellan_() != role.id) return Refuse(game, role, "not the castellan", "你不是城主"), false;
    const double base = table["MonarchGiveAward"].At(0)["count"].AsDouble();
    const double total = static_cast<double>(support_) + oppose_;
    drawn_ = static_cast<uint32_t>(base + (total > 0 ? base * support_ / total : 0));
    return true;
  }

  World& world_;
  CastellanQuery castellan_;
  bool is_loaded_ = false;
  std::mt19937 random_{1};
  std::map<uint32_t, WorshipBallot> voters_;  // By role.
  uint32_t support_ = 0;
  uint32_t oppose_ = 0;
  uint32_t drawn_ = 0;
};

}  // namespace

void AddWorshipHandlers(Game& game, ControlRegistry& control, CastellanQuery castellan) {
  auto rules = std::make_shared<WorshipRules>(game.world, std::move(castellan));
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
