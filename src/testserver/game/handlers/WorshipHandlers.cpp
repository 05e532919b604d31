#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/WorshipStore.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/CastleWarHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/WorshipCheck.h"
#include "testserver/game/handlers/WorshipGathering.h"
#include "testserver/game/handlers/WorshipHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/activity/WorshipMonarchCfg.json";

void Refuse(Game& game, const Role& role, std::string_view why, std::string tip) {
  Log("worship of", role.name, "refused:", why);
  if (Session* session = SessionOf(game, role.id)) TellRefusal(*session, std::move(tip));
}

// The worship table's award kinds: a vote gives kind 1, which its window names experience, and the
// castellan draws kind 10, the ingots that the tables also charge as kind 10.
constexpr int VOTE_EXPERIENCE_KIND = 1;
constexpr int INGOT_KIND = 10;
constexpr int MINUTES_A_DAY = 24 * 60;

// A role below the table's levelLimit takes no part in the worship: it neither votes nor re-rolls for a vote.
// False, told to the player with the server's own tip of an activity's level, when it is below.
bool ReachesLevel(Game& game, const Role& role, const Json& table) {
  const int limit = table["levelLimit"].AsInt();
  if (role.attr.Get(OBJ_ATTR::CREATURE_LEVEL) >= limit) return true;
  Refuse(game, role, fmt::format("below level {}", limit),
         fmt::format("角色未满足{}级，无法参加活动", limit));
  return false;
}

// The table's award rows with the kinds the award helper names; rows of another kind are left as they are.
Json VoteAwards(const Json& rows) {
  Json awards = Json::Array();
  for (const Json& row : rows.Items()) {
    Json award = row;
    if (row["type"].AsInt() == VOTE_EXPERIENCE_KIND) award.Set("type", tagAwardType::qatExp);
    awards.Push(award);
  }
  return awards;
}

// The experience among a vote's award rows.
int64_t VoteExperience(const Json& rows) {
  int64_t experience = 0;
  for (const Json& row : rows.Items())
    if (row["type"].AsInt() == VOTE_EXPERIENCE_KIND) experience += row["count"].AsInt64();
  return experience;
}

// Whether the server's clock stands within one of the table's windows {beginTime, endTime} of {hour, minute};
// an end of 24:00 is the day's end.
bool IsWithin(const Json& windows, int64_t now) {
  const ServerClockTime clock = ReadServerClock(now);
  const int minute = clock.hour * 60 + clock.minute;
  for (const Json& window : windows.Items()) {
    const int begin = window["beginTime"]["hour"].AsInt() * 60 + window["beginTime"]["minute"].AsInt();
    const int end =
        std::min(MINUTES_A_DAY, window["endTime"]["hour"].AsInt() * 60 + window["endTime"]["minute"].AsInt());
    if (minute >= begin && minute < end) return true;
  }
  return false;
}

// The ballots of every voter, and each voter's star level and votes of the server's day, kept in the store.
// A new day of the server's clock gives every voter its votes back and the castellan his draw; a new
// castellan starts from no ballots and no draw. Without a castellan nobody votes.
class WorshipRules : public std::enable_shared_from_this<WorshipRules> {
 public:
  WorshipRules(World& world, CastellanQuery castellan) : world_(world), castellan_(std::move(castellan)) {
    compared_ = world.CompareHeld([this](World& kept) { return BallotsDifference(kept); });
  }

  // Told of each vote with the experience it gave.
  std::function<void(uint32_t role_id, int64_t experience)> voted;

  void Seed(uint32_t seed) { random_.seed(seed); }
  // A star level for the voter's next votes, as a re-roll would draw it; false when the store does not take it.
  bool SetStar(uint32_t role_id, uint32_t star) {
    return world_.Store().Transact("a worship star level", [&](SQLite::Database&) {
      Change(role_id).star_num = star;
      Save(role_id);
    });
  }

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
        if (!Vote(game, session, *role, table, request.vote_type)) return;
        break;
      case WorshipOperatorType::Renovate:
        if (!Renovate(game, session, *role, table)) return;
        break;
      case WorshipOperatorType::DrawAward:
        if (!Draw(game, *role, table)) return;
        break;
      default:
        return Refuse(game, *role, "no such operation", "没有这个操作");
    }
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
    totals_ = kept.totals;
  }

  int64_t Today() { return ServerToday(world_); }

  // The totals of the castellan now: those kept for another castellan are dropped for fresh ones, while totals
  // kept before the castellan was kept are taken as his. Without a castellan, the totals kept.
  WorshipTotals& Totals() {
    Load();
    totals_ = OfCastellan(totals_, castellan_());
    return totals_;
  }
  static WorshipTotals OfCastellan(WorshipTotals totals, std::optional<uint32_t> castellan) {
    if (castellan && *castellan != totals.castellan) {
      if (totals.castellan != 0) totals = WorshipTotals{};
      totals.castellan = *castellan;
    }
    return totals;
  }

  // The voter's ballot of today: the star level it has, and no votes on a new day.
  WorshipBallot& BallotOf(uint32_t role_id) {
    Load();
    WorshipBallot& ballot = voters_.try_emplace(role_id).first->second;
    ballot = OfDay(ballot, Today());
    return ballot;
  }
  static WorshipBallot OfDay(WorshipBallot ballot, int64_t today) {
    if (ballot.day != today) {
      ballot.vote_count = 0;
      ballot.day = today;
    }
    return ballot;
  }

  // In the check mode: the ballots and the totals held are those kept, each as the next request reads it (a
  // voter held with no ballot kept has a fresh one).
  std::optional<std::string> BallotsDifference(World& kept) {
    if (!is_loaded_) return std::nullopt;
    const int64_t today = Today();
    const std::optional<uint32_t> castellan = castellan_();
    KeptWorship held{.ballots = voters_, .totals = OfCastellan(totals_, castellan)};
    KeptWorship read = WorshipStore(kept.Store()).Read();
    read.totals = OfCastellan(read.totals, castellan);
    for (auto& [role_id, ballot] : held.ballots) {
      ballot = OfDay(ballot, today);
      read.ballots.try_emplace(role_id);
    }
    for (auto& [role_id, ballot] : read.ballots) ballot = OfDay(ballot, today);
    return WorshipDifference(held, read);
  }

  // The voter's ballot, to change inside the transaction under way that saves it: when that transaction or any
  // around it is undone, the ballot and the totals go back to what they were, so that memory holds only what
  // the store kept.
  WorshipBallot& Change(uint32_t role_id) {
    WorshipBallot& ballot = BallotOf(role_id);
    Totals();
    world_.Store().OnUndo(
        [weak = weak_from_this(), role_id, ballot_before = ballot, totals_before = totals_] {
          if (const std::shared_ptr<WorshipRules> rules = weak.lock()) {
            rules->voters_[role_id] = ballot_before;
            rules->totals_ = totals_before;
          }
        });
    return ballot;
  }

  // The voter's row and the totals in one transaction; throws when the store does not take them, so that
  // the transaction it stands in is undone.
  void Save(uint32_t role_id) {
    if (!WorshipStore(world_.Store()).Save(role_id, voters_.at(role_id), totals_))
      throw std::runtime_error("the store did not take the ballots");
  }

  WorshipState StateOf(uint32_t role_id) {
    const WorshipBallot& ballot = BallotOf(role_id);
    const WorshipTotals& totals = Totals();
    return {.star_num = ballot.star_num,
            .vote_count = ballot.vote_count,
            .monarch_draw_count = totals.drawn_day == Today() ? totals.drawn : 0,
            .support_vote_num = totals.support,
            .oppose_vote_num = totals.oppose};
  }

  // A vote adds the star level's ballots to its side and gives the level's award, all in one transaction.
  bool Vote(Game& game, Session& session, Role& role, const Json& table, WorshipVoteType vote_type) {
    if (!ReachesLevel(game, role, table)) return false;
    WorshipBallot& ballot = BallotOf(role.id);
    if (!castellan_()) return Refuse(game, role, "no castellan", "目前没有城主，无法投票"), false;
    Totals();
    if (static_cast<int>(ballot.vote_count) >= table["MaxVoteCount"].AsInt())
      return Refuse(game, role, "no votes left", "今日投票次数已用完"), false;
    if (vote_type != WorshipVoteType::Support && vote_type != WorshipVoteType::Oppose)
      return Refuse(game, role, "no side", "没有这个阵营"), false;
    const Json level = table["MonarchVoteCfg"].At(ballot.star_num - 1);
    if (!level.IsObject()) return Refuse(game, role, "no row for the star level", TIP_NOT_POSSIBLE), false;
    const auto ballots = static_cast<uint32_t>(level["poll_num"].AsInt(1));
    if (!GiveAwards(game, role, VoteAwards(level["Award"]), ItemGetType::AwardItem, "a worship vote", [&] {
          ++Change(role.id).vote_count;
          (vote_type == WorshipVoteType::Support ? totals_.support : totals_.oppose) += ballots;
          Save(role.id);
        })) {
      return RefuseWithTip(session, "worship vote", "the award does not go in", TIP_TRY_AGAIN), false;
    }
    if (voted) voted(role.id, VoteExperience(level["Award"]));
    return true;
  }

  // A new star level drawn by the table's chances, for the table's bound coins.
  bool Renovate(Game& game, Session& session, Role& role, const Json& table) {
    if (!ReachesLevel(game, role, table)) return false;
    WorshipBallot& ballot = BallotOf(role.id);
    if (static_cast<int>(ballot.vote_count) >= table["MaxVoteCount"].AsInt())
      return Refuse(game, role, "no votes left", "今日投票次数已用完"), false;
    const std::optional<Price> cost = PriceOrRefuse(
        session, BOUND_COINS, table["MonarchRenovateConsmue"].At(0)["count"], 1, "worship re-roll");
    if (!cost) return false;
    const std::optional<std::vector<AttrChange>> payment =
        PaymentOrRefuse(session, role, *cost, "worship re-roll");
    if (!payment) return false;
    std::vector<double> chances;
    for (const Json& row : table["MonarchVoteCfg"].Items()) chances.push_back(row["prob"].AsDouble());
    if (chances.empty()) return Refuse(game, role, "no star levels", "已升到最高星级"), false;
    std::discrete_distribution<uint32_t> draw(chances.begin(), chances.end());
    const uint32_t star = draw(random_) + 1;
    const bool paid = world_.Store().Transact("a worship re-roll", [&](SQLite::Database&) {
      Change(role.id).star_num = star;
      Save(role.id);
      if (!game.SetAttrs(role, *payment)) throw std::runtime_error("the coins are not taken");
    });
    if (!paid) {
      return Refuse(game, role, "the store did not take it", TIP_TRY_AGAIN), false;
    }
    return true;
  }

  // Only the castellan draws, once a server day within the table's hours: the base award grown by the
  // supporting share, in ingots.
  bool Draw(Game& game, Role& role, const Json& table) {
    BallotOf(role.id);
    if (castellan_() != role.id) return Refuse(game, role, "not the castellan", "你不是城主"), false;
    Totals();
    if (!IsWithin(table["MonarchDrawAwardTime"], world_.Now()))
      return Refuse(game, role, "out of the draw's hours", "现在不是领取城主奖励的时间"), false;
    const int64_t today = Today();
    if (totals_.drawn_day == today) return Refuse(game, role, "drawn today", "今日城主奖励已领取"), false;
    const Json give = table["MonarchGiveAward"].At(0);
    const double base = give["count"].AsDouble();
    const double total = static_cast<double>(totals_.support) + totals_.oppose;
    const auto drawn = static_cast<uint32_t>(base + (total > 0 ? base * totals_.support / total : 0));
    Json awards = Json::Array();
    std::vector<AttrChange> gold;
    if (give["type"].AsInt() == INGOT_KIND) {
      gold.push_back({OBJ_ATTR::ACTOR_GOLD, role.attr.Get(OBJ_ATTR::ACTOR_GOLD) + drawn});
    } else {
      Json award = give;
      award.Set("count", drawn);
      awards.Push(award);
    }
    const bool given = GiveAwards(
        game, role, awards, ItemGetType::AwardItem, "the castellan's award",
        [&] {
          Change(role.id);
          totals_.drawn = drawn;
          totals_.drawn_day = today;
          Save(role.id);
        },
        gold);
    if (!given) {
      return Refuse(game, role, "the award does not go in", TIP_TRY_AGAIN), false;
    }
    return true;
  }

  World& world_;
  CastellanQuery castellan_;
  bool is_loaded_ = false;
  std::mt19937 random_{1};
  std::map<uint32_t, WorshipBallot> voters_;  // By role.
  WorshipTotals totals_;
  Subscription compared_;  // In the check mode.
};

}  // namespace

void AddWorshipHandlers(Game& game, ControlRegistry& control, CastellanQuery castellan) {
  auto rules = std::make_shared<WorshipRules>(game.world, std::move(castellan));
  // The rules tell the gathering of each vote: the gathering asks them for the votes weakly, not to keep each
  // other alive.
  auto gathering = std::make_shared<WorshipGathering>(
      game, [weak_rules = std::weak_ptr<WorshipRules>(rules)](uint32_t role_id) {
        const std::shared_ptr<WorshipRules> rules = weak_rules.lock();
        return rules != nullptr ? rules->Info(role_id).vote_count : 0;
      });
  rules->voted = [gathering](uint32_t role_id, int64_t experience) { gathering->Voted(role_id, experience); };
  game.ticked.Connect([gathering](int64_t) { gathering->Tick(); }).Detach();
  game.leaving.Connect([gathering](const Session* session) { gathering->Left(session->role_id); }).Detach();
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
  control.Add("game/worship/star", [&game, rules](const Json& args) {
    const int star = args["star"].AsInt();
    const int top = game.world.Table(std::string(TABLE))["MaxStarNum"].AsInt();
    if (star < 1 || star > top) throw ControlError("star is 1 to MaxStarNum");
    if (!rules->SetStar(ControlSession(game, args).role_id, static_cast<uint32_t>(star)))
      throw ControlError("the store did not take the star level");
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
