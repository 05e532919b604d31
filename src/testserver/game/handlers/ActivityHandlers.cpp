#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/DailyActivityMessages.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/activity/StdActivityCfg.json";
const std::string PACK_TABLE = "server/config/activity/CompPackConfig.json";

int Number(const Json& value) {
  if (value.IsNumber()) return value.AsInt();
  const std::string text = value.AsString();
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : -1;
}

// The experience that each of the seclusion's periods gives, for each level of the role.
constexpr int64_t SECLUSION_EXP_A_LEVEL = 100;
constexpr int EXP_AWARD = 2;  // The award kind of experience.

// The activity a role takes part in, as the store keeps it: its id, the end of its window and, in the
// seclusion, the time up to which its periods have been paid (unix times).
struct Taking {
  int act_id = 0;
  int64_t ends_at = 0;
  int64_t paid_to = 0;

  Json ToJson() const {
    return Json::Object({{"act_id", act_id}, {"ends_at", ends_at}, {"paid_to", paid_to}});
  }
  static Taking FromJson(const Json& record) {
    return {record["act_id"].AsInt(), record["ends_at"].AsInt64(), record["paid_to"].AsInt64()};
  }
};

// The daily activities on the calendar of the activity table, read on the server's clock: a role takes part
// in an activity while one of its windows runs today, and leaves it when it asks to or when the window ends.
class ActivityRules {
 public:
  explicit ActivityRules(Game& game) : game_(game), taking_(game.world, "role_activities") {}

  // The end of the window of the activity that runs now, by the table's weekdays and times.
  std::optional<int64_t> RunningUntil(int act_id) {
    const Json row = game_.world.Table(TABLE)[std::to_string(act_id)];
    if (!row.IsObject()) return std::nullopt;
    const ServerClockTime now = ReadServerClock(game_.world.Now());
    const int weekday = now.weekday == 0 ? 7 : now.weekday;
    const std::vector<Json> weeks = row["tOpenTime"]["weeks"].Items();
    bool today = false;
    for (const Json& day : weeks) today = today || Number(day) == 0 || Number(day) == weekday;
    if (!today) return std::nullopt;
    const int seconds = now.hour * 3600 + now.minute * 60 + now.second;
    for (const Json& window : row["tOpenTime"]["times"].Items()) {
      const int start = (Number(window.At(0)) * 60 + Number(window.At(1))) * 60;
      const int end = (Number(window.At(2)) * 60 + Number(window.At(3))) * 60;
      if (start >= 0 && start <= seconds && seconds < end) return now.midnight + end;
    }
    return std::nullopt;
  }

  std::optional<Taking> Of(uint32_t role_id) {
    const Taking& taking = taking_.Of(role_id);
    if (taking.act_id == 0) return std::nullopt;
    return taking;
  }

  // Takes the role into a running activity; a reason when it cannot.
  std::optional<std::string> Start(Session& session, int act_id) {
    const std::optional<int64_t> until = RunningUntil(act_id);
    if (!until) return fmt::format("activity {} does not run now", act_id);
    const std::optional<Taking> now_in = Of(session.role_id);
    if (now_in && now_in->act_id != act_id)
      return fmt::format("role {} is in activity {}", session.role_id, now_in->act_id);
    const int64_t paid_to = now_in ? now_in->paid_to : game_.world.Now();
    if (!taking_.Keep(session.role_id, {.act_id = act_id, .ends_at = *until, .paid_to = paid_to}))
      return "the store did not take it";
    session.Send(SCParticipateActivity{.act_id = static_cast<uint32_t>(act_id)});
    Refresh(session);
    Log(fmt::format("role {} takes part in activity {}", session.role_id, act_id));
    return std::nullopt;
  }

  // The figures of the role's activity: the time left of its window.
  void Refresh(Session& session) {
    const std::optional<Taking> taking = Of(session.role_id);
    if (!taking) return;
    SCRefreActivityData refresh;
    refresh.act_data_t.act_id = static_cast<uint32_t>(taking->act_id);
    const int64_t left = std::max<int64_t>(0, taking->ends_at - game_.world.Now());
    refresh.act_data_t.act_left_time = left;
    refresh.act_data_t.params = {0, 0, 0, 0, static_cast<int32_t>(left)};
    session.Send(refresh);
  }

  // The role leaves its activity, if it is in that one.
  bool Leave(uint32_t role_id, int act_id) {
    const std::optional<Taking> taking = Of(role_id);
    if (!taking || taking->act_id != act_id) return false;
    if (!taking_.Forget(role_id)) {
      ErrorLog("activity: the store did not let role leave", role_id);
      return false;
    }
    if (Session* session = SessionOf(game_, role_id))
      session->Send(SCExitActivity{.act_id = static_cast<uint32_t>(act_id)});
    Log(fmt::format("role {} leaves activity {}", role_id, act_id));
    return true;
  }

  // The roles in the world in seclusion are paid its periods; those whose windows have ended leave.
  void Tick() {
    const int64_t now = game_.world.Now();
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      const std::optional<Taking> taking = Of(session->role_id);
      if (taking && taking->act_id == DAILY_ACTIVITY_TYPE::BI_GUAN) PaySeclusion(*session, *taking, now);
      if (taking && taking->ends_at <= now) Leave(session->role_id, taking->act_id);
    }
  }

 private:
  // Each whole period of the table's `second` seconds in seclusion, up to the window's end, gives experience
  // by the role's level and one of the table's second award, kept with the time paid to; the client is told
  // the gains with the time left.
  void PaySeclusion(Session& session, Taking taking, int64_t now) {
    if (taking.paid_to <= 0) {  // Kept before its periods were paid: they count from now.
      taking.paid_to = now;
      if (!taking_.Keep(session.role_id, taking))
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
          if (!taking_.Keep(session.role_id, taking)) throw std::runtime_error("the payment is not kept");
        }))
      return;
    SCRefreActivityData refresh;
    refresh.act_data_t.act_id = DAILY_ACTIVITY_TYPE::BI_GUAN;
    refresh.act_data_t.act_left_time = std::max<int64_t>(0, taking.ends_at - now);
    refresh.act_data_t.total_exp = static_cast<uint32_t>(std::min<int64_t>(exp, UINT32_MAX));
    refresh.act_data_t.material = material.IsObject() ? static_cast<uint32_t>(periods) : 0;
    session.Send(refresh);
  }

  Game& game_;
  KeptStates<Taking> taking_;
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
      Log(fmt::format("role {} has taken the pack reward already", session.role_id));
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

void AddActivityHandlers(Game& game, ControlRegistry& control) {
  const auto rules = std::make_shared<ActivityRules>(game);
  game.On<CSExitActivity>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSExitActivity& request) {
    if (!rules->Leave(session.role_id, static_cast<int>(request.act_id)))
      Log(fmt::format("role {} is not in activity {}", session.role_id, request.act_id));
  });
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Refresh(*session); }).Detach();
  game.ticked.Connect([rules](int64_t) { rules->Tick(); }).Detach();
  control.Add("game/activity/start", [&game, rules](const Json& args) {
    if (const std::optional<std::string> why =
            rules->Start(ControlSession(game, args), args["act_id"].AsInt()))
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
