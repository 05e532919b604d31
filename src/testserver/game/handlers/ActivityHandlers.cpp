#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/ActivityHandlers.h"
#include "testserver/game/handlers/ActivityPlay.h"
#include "testserver/game/handlers/ActivitySchedule.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = ACTIVITY_TABLE;
const std::string PACK_TABLE = "server/config/activity/CompPackConfig.json";

// The experience that each of the seclusion's periods gives, for each level of the role.
constexpr int64_t SECLUSION_EXP_A_LEVEL = 100;
constexpr int EXP_AWARD = 2;  // The award kind of experience.
// How long a window that the test control opens early runs, when it names no time.
constexpr int64_t EARLY_START_SECONDS = 1800;
// The join button's form of the activities that a role is taken into where it stands: "activityMove,"
// followed by the activity's id.
constexpr std::string_view TAKE_PART = "activityMove,";

using Taking = ActivityTaking;

// The daily activities on the calendar of the activity table, read on the server's clock: a role takes part
// in an activity while one of its windows runs today, and leaves it when it asks to or when the window ends.
class ActivityRules {
 public:
  ActivityRules(Game& game, std::shared_ptr<SceneRules> scenes, ActivityEntries entries)
      : game_(game),
        entries_(std::move(entries)),
        taking_(game.world, "role_activities"),
        records_(game.world, "role_activities"),
        play_(game, std::move(scenes),
              [this](uint32_t role_id, const Taking& taking) { return Keep(role_id, taking); }) {}

  // The end of the window of the activity that runs now, by the table's weekdays and times.
  std::optional<int64_t> RunningUntil(int act_id) { return ActivityRunningUntil(game_.world, act_id); }

  // Whether the activity is another feature's, entered by its own rules.
  bool IsEnteredElsewhere(int act_id) const { return entries_.contains(act_id); }

  std::optional<Taking> Of(uint32_t role_id) {
    const Taking& taking = taking_.Of(role_id);
    if (taking.act_id == 0) return std::nullopt;
    takers_.insert(role_id);
    return taking;
  }

  // Takes the role into a running activity (or, for a test, into one whose window the control opens early
  // until `early_until`); the player's reason when it cannot.
  std::optional<std::string> Start(Session& session, int act_id, std::optional<int64_t> early_until = {}) {
    const std::optional<int64_t> until = early_until ? early_until : RunningUntil(act_id);
    if (!until) return "活动尚未开启";
    const std::optional<Taking> now_in = Of(session.role_id);
    if (now_in && now_in->act_id != act_id) return "您正在参加其他活动";
    if (now_in && now_in->out) return "你已被击败，本场无法再次参加";
    const Taking taking =
        now_in ? *now_in
               : Taking{.act_id = act_id, .starts_at = game_.world.Now(), .paid_to = game_.world.Now()};
    Taking kept = taking;
    kept.ends_at = *until;
    if (!Keep(session.role_id, kept)) return "活动参加失败，请稍后再试";
    session.Send(
        SCParticipateActivity{.act_id = static_cast<uint32_t>(act_id),
                              .left_sec = static_cast<uint32_t>(Clamped(*until - game_.world.Now()))});
    play_.Joined(session, kept);
    Refresh(session);
    Log(fmt::format("role {} takes part in activity {}", session.role_id, act_id));
    return std::nullopt;
  }

  // The join button of the activity window: an activity taken part in where the role stands, open now, of a
  // level the role has, or another feature's, by its entry. False for a teleport of another kind, which goes
  // to the travel handlers.
  bool Join(Session& session, const CSCommonTelePort& request) {
    if (request.transmit_type != TelePort::enActivityTransmit) return false;
    const int act_id = static_cast<int>(request.param_value_1);
    const Json row = game_.world.Table(TABLE)[std::to_string(act_id)];
    if (!row.IsObject() || row["Delivery"].AsString().rfind(fmt::format("{}{},", TAKE_PART, act_id), 0) != 0)
      return false;
    if (const auto entry = entries_.find(act_id); entry != entries_.end()) {
      entry->second(session);
      return true;
    }
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return true;
    std::optional<std::string> why;
    if (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < row["limitLevel"].AsInt())
      why = fmt::format("等级达到{}级才能参加该活动", row["limitLevel"].AsInt());
    else {
      const bool was_in = Of(session.role_id).has_value();
      why = Start(session, act_id);
      // A role newly in an activity has taken part in one; joining the one it is in again is no second time.
      if (!why && !was_in) game_.deed_done.Emit(session.role_id, Deed::TOOK_PART_IN_ACTIVITY, 1);
    }
    if (why) {
      Log(fmt::format("role {} cannot take part in activity {}: {}", session.role_id, act_id, *why));
      TellRefusal(session, *why);
    }
    return true;
  }

  // The figures of the role's activity, in its panel's form: the time left of its window, and what its play
  // counts.
  void Refresh(Session& session) {
    using namespace DAILY_ACTIVITY_TYPE;
    const std::optional<Taking> taking = Of(session.role_id);
    if (!taking || taking->out) return;
    SCRefreActivityData refresh;
    refresh.act_data_t.act_id = static_cast<uint32_t>(taking->act_id);
    const int32_t left = Clamped(taking->ends_at - game_.world.Now());
    refresh.act_data_t.act_left_time = left;
    switch (taking->act_id) {
      case WULIN_ZHENG_BA:
      case YUAN_BAO:
        refresh.act_data_t.params = play_.PanelParams(*taking);
        break;
      case HANG_HUI:
        refresh.act_data_t.params = {1, left};
        break;
      case WANG_CHENG:
        refresh.act_data_t.params = {1, 0, left};
        break;
    }
    session.Send(refresh);
  }

  // A monster called up by the contest or the carnival counts there.
  void OnKill(uint32_t role_id, int64_t obj_id) {
    std::optional<Taking> taking = Of(role_id);
    if (taking && play_.Killed(role_id, obj_id, *taking))
      if (Session* session = SessionOf(game_, role_id)) Refresh(*session);
  }

  // The role leaves its activity, if it is in that one.
  bool Leave(uint32_t role_id, int act_id) {
    const std::optional<Taking> taking = Of(role_id);
    if (!taking || taking->act_id != act_id) return false;
    if (!taking_.Forget(role_id)) {
      ErrorLog("activity: the store did not let role leave", role_id);
      return false;
    }
    play_.Dismiss(role_id);
    if (Session* session = SessionOf(game_, role_id))
      session->Send(SCExitActivity{.act_id = static_cast<uint32_t>(act_id)});
    Log(fmt::format("role {} leaves activity {}", role_id, act_id));
    return true;
  }

  // The roles in the world in seclusion are paid its periods, and those in the carnival met by its waves;
  // those whose windows have ended leave, the contest's entrants, in the world or not, once it is settled.
  void Tick() {
    const int64_t now = game_.world.Now();
    if (now != last_settled_at_) SettleContests(now);
    // Only the roles that take part are looked at: the others have nothing due.
    for (const uint32_t role_id : std::vector<uint32_t>(takers_.begin(), takers_.end())) {
      std::optional<Taking> taking = Of(role_id);
      if (!taking) {
        takers_.erase(role_id);
        continue;
      }
      Session* session = SessionOf(game_, role_id);
      if (session == nullptr) continue;
      if (taking->act_id == DAILY_ACTIVITY_TYPE::BI_GUAN) PaySeclusion(*session, *taking, now);
      if (taking->act_id == DAILY_ACTIVITY_TYPE::YUAN_BAO && taking->ends_at > now &&
          play_.NextWave(*session, *taking))
        Refresh(*session);
      if (taking->ends_at <= now && taking->act_id != DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA)
        Leave(role_id, taking->act_id);
    }
  }

  // A role beaten in its activity.
  void OnDeath(uint32_t role_id) {
    std::optional<Taking> taking = Of(role_id);
    if (taking) play_.Beaten(role_id, *taking);
  }

  // A role back in the world in its activity finds what it fights there again, and what it is owed.
  void Entered(Session& session, const Role& role) {
    std::optional<Taking> taking = Of(session.role_id);
    if (taking && taking->ends_at > game_.world.Now()) play_.Joined(session, *taking);
    Refresh(session);
    play_.Entered(role);
  }

  void Left(uint32_t role_id) { play_.Dismiss(role_id); }

 private:
  // Each contest whose window has ended is settled for all its entrants, who then leave it.
  void SettleContests(int64_t now) {
    last_settled_at_ = now;
    std::map<int64_t, std::map<uint32_t, Taking>> ended;  // By the window's end.
    for (const auto& [role_id, record] : records_.ReadAll()) {
      const Taking taking = Taking::FromJson(record);
      if (taking.act_id == DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA && taking.ends_at <= now)
        ended[taking.ends_at][static_cast<uint32_t>(role_id)] = taking;
    }
    // A window's settlement pays its entrants and takes them out of it as one event: should the store refuse
    // an entrant's leaving, none of it is kept and a later turn settles the window whole, so that nobody is
    // paid twice.
    for (const auto& [ends_at, entrants] : ended) {
      game_.ServeEvent("the martial contest's end", [&] {
        if (!play_.SettleContest(entrants)) return;
        for (const auto& [role_id, taking] : entrants) Leave(role_id, taking.act_id);
      });
    }
  }

  // Each whole period of the table's `second` seconds in seclusion, up to the window's end, gives experience
  // by the role's level and one of the table's second award, kept with the time paid to; the client is told
  // the gains with the time left.
  void PaySeclusion(Session& session, Taking taking, int64_t now) {
    if (taking.paid_to <= 0) {  // Kept before its periods were paid: they count from now.
      taking.paid_to = now;
      if (!Keep(session.role_id, taking))
        ErrorLog("activity: the store did not take the seclusion of role", session.role_id);
      return;
    }
    const Json row = game_.world.Table(TABLE)[std::to_string(DAILY_ACTIVITY_TYPE::BI_GUAN)];
    const int64_t period = row["second"].AsInt64();
    Role* role = game_.world.FindRole(session.role_id);
    const int64_t periods = period > 0 ? (std::min(now, taking.ends_at) - taking.paid_to) / period : 0;
    if (role == nullptr || periods <= 0) return;
    const int64_t exp =
        periods * SECLUSION_EXP_A_LEVEL * std::max<int64_t>(1, role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL));
    Json awards = Json::Array({Json::Object({{"type", EXP_AWARD}, {"id", 0}, {"count", exp}})});
    const Json material = row["awardIcons"].At(1);
    if (material.IsObject())
      awards.Push(Json::Object(
          {{"type", 0}, {"id", material["id"]}, {"count", periods}, {"bind", material["bind"]}}));
    taking.paid_to += periods * period;
    if (!GiveAwards(game_, *role, awards, ItemGetType::AwardItem, "the seclusion's gains", [&] {
          if (!Keep(session.role_id, taking)) throw std::runtime_error("the payment is not kept");
        }))
      return;
    SCRefreActivityData refresh;
    refresh.act_data_t.act_id = DAILY_ACTIVITY_TYPE::BI_GUAN;
    refresh.act_data_t.act_left_time = std::max<int64_t>(0, taking.ends_at - now);
    refresh.act_data_t.total_exp = static_cast<uint32_t>(std::min<int64_t>(exp, UINT32_MAX));
    refresh.act_data_t.material = material.IsObject() ? static_cast<uint32_t>(periods) : 0;
    session.Send(refresh);
  }

  // Keeps what the role takes part in, which Tick then looks at.
  bool Keep(uint32_t role_id, const Taking& taking) {
    if (!taking_.Keep(role_id, taking)) return false;
    if (taking.act_id != 0) takers_.insert(role_id);
    return true;
  }

  Game& game_;
  const ActivityEntries entries_;
  KeptStates<Taking> taking_;
  KeptRecords records_;  // The same table, read whole to settle the contests.
  ActivityPlay play_;
  int64_t last_settled_at_ = 0;
  std::set<uint32_t> takers_;  // The roles found taking part; some may have left since.
};

// The reward for the whole resource pack, once per role.
class PackReward {
 public:
  explicit PackReward(Game& game) : game_(game), claimed_(game.world, "role_comp_pack_awards") {}

  void Claim(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    SCCompPackGetAwardRet answer;
    if (claimed_.Read(session.role_id)) {
      RefuseWithTip(session, "the pack reward", "taken already", "资源包奖励已领取");
    } else {
      Json awards = Json::Array();
      for (const Json& row : game_.world.Table(PACK_TABLE)["awards"].Items())
        awards.Push(Json::Object({{"type", 0}, {"id", row["id"]}, {"count", 1}, {"bind", row["bind"]}}));
      const bool given = GiveAwards(game_, *role, awards, ItemGetType::AwardItem, "the pack reward", [&] {
        if (!claimed_.Write(session.role_id, Json::Object({{"at", game_.world.Now()}})))
          throw std::runtime_error("the claim is not kept");
      });
      answer.RetStat = given ? 1 : 0;
    }
    session.Send(answer);
  }

  bool Claimed(uint32_t role_id) { return claimed_.Read(role_id).has_value(); }

 private:
  Game& game_;
  KeptRecords claimed_;
};

}  // namespace

void AddActivityHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes,
                         ActivityEntries entries) {
  const auto rules = std::make_shared<ActivityRules>(game, std::move(scenes), std::move(entries));
  game.Chain<CSExitActivity>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSExitActivity& request,
                                                      const Game::Earlier<CSExitActivity>& other_exits) {
    if (rules->Leave(session.role_id, static_cast<int>(request.act_id))) return;
    if (other_exits) return other_exits(session, request);
    RefuseActivityLeave(session, request.act_id);
  });
  game.Chain<CSCommonTelePort>(Stage::IN_WORLD,
                               [rules](Game&, Session& session, const CSCommonTelePort& request,
                                       const Game::Earlier<CSCommonTelePort>& other_teleports) {
                                 if (rules->Join(session, request)) return;
                                 if (other_teleports) other_teleports(session, request);
                               });
  game.role_entered.Connect([rules](Session* session, Role* role) { rules->Entered(*session, *role); })
      .Detach();
  game.leaving.Connect([rules](const Session* session) { rules->Left(session->role_id); }).Detach();
  game.ticked.Connect([rules](int64_t) { rules->Tick(); }).Detach();
  game.monster_killed
      .Connect([rules](uint32_t role_id, int, int64_t obj_id) { rules->OnKill(role_id, obj_id); })
      .Detach();
  game.role_killed.Connect([rules](uint32_t role_id, const std::string&) { rules->OnDeath(role_id); })
      .Detach();
  // An early start for tests: an activity that does not run now opens for the role for `seconds`.
  control.Add("game/activity/start", [&game, rules](const Json& args) {
    if (rules->IsEnteredElsewhere(args["act_id"].AsInt()))
      throw ControlError("that activity is entered by its own feature's rules");
    const std::optional<int64_t> early_until =
        rules->RunningUntil(args["act_id"].AsInt())
            ? std::nullopt
            : std::optional<int64_t>(game.world.Now() + args["seconds"].AsInt64(EARLY_START_SECONDS));
    if (const std::optional<std::string> why =
            rules->Start(ControlSession(game, args), args["act_id"].AsInt(), early_until))
      throw ControlError(*why);
    return Json::Object();
  });
  control.Add("game/activity/stop", [&game, rules](const Json& args) {
    const Session& session = ControlSession(game, args);
    if (!rules->Leave(session.role_id, args["act_id"].AsInt())) throw ControlError("not in that activity");
    return Json::Object();
  });
  control.Add("game/activity/state", [&game, rules](const Json& args) {
    const std::optional<Taking> taking = rules->Of(ControlSession(game, args).role_id);
    return taking ? taking->ToJson() : Json::Object({{"act_id", 0}});
  });

  const auto pack = std::make_shared<PackReward>(game);
  game.On<CSCompPackGetAward>(
      Stage::IN_WORLD, [pack](Game&, Session& session, const CSCompPackGetAward&) { pack->Claim(session); });
  control.Add("game/comp_pack/state", [&game, pack](const Json& args) {
    return Json::Object({{"claimed", pack->Claimed(ControlSession(game, args).role_id)}});
  });
}

}  // namespace ostrel::testserver
