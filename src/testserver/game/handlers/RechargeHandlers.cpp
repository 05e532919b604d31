#include <algorithm>
#include <stdexcept>
#include <vector>

#include "client/protocolcommon/CommonReader.h"

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

constexpr const char* FIRST_CHARGE_TABLE = "server/config/vip/FirstChargeConfig.json";
constexpr const char* DAILY_CHARGE_TABLE = "server/config/vip/DailyChargeConfig.json";
constexpr int64_t DAY = 86400;
// The day's grades: the entry of the table's type and index that the server offers (it offers one).
constexpr int DAILY_TYPE = 0;
constexpr int DAILY_INDEX = 0;
constexpr int NOT_CHARGED = 0;
constexpr int CAN_CLAIM = 1;
constexpr int CLAIMED = 2;

// Each role's place in the recharge offers: the first-recharge flag, and the server day of its daily offer
// with the ingots recharged on it and the claim marks of its grades.
struct RechargeState {
  int first_charge = NOT_CHARGED;
  int64_t daily_day = 0;
  int64_t daily_charged = 0;
  std::vector<int> daily_marks;

  Json ToJson() const {
    Json marks = Json::Array();
    for (const int mark : daily_marks) marks.Push(mark);
    return Json::Object({{"first_charge", first_charge},
                         {"daily_day", daily_day},
                         {"daily_charged", daily_charged},
                         {"daily_marks", marks}});
  }
  static RechargeState FromJson(const Json& record) {
    RechargeState state{.first_charge = record["first_charge"].AsInt(NOT_CHARGED),
                        .daily_day = record["daily_day"].AsInt64(),
                        .daily_charged = record["daily_charged"].AsInt64()};
    for (const Json& mark : record["daily_marks"].Items()) state.daily_marks.push_back(mark.AsInt());
    return state;
  }
};

class RechargeRules {
 public:
  explicit RechargeRules(Game& game) : game_(game), states_(game.world, "role_recharge_offers") {}

  void TellFirstCharge(Session& session) {
    session.Send(SCFirstChargeInformation{
        .first_charge_rewards = static_cast<uint8_t>(states_.Of(session.role_id).first_charge)});
  }

  // The day's offer: a fresh one on a new server day.
  RechargeState Today(uint32_t role_id) {
    RechargeState state = states_.Of(role_id);
    const size_t grades = DailyGrades().Size();
    if (state.daily_day != Day()) {
      state.daily_day = Day();
      state.daily_charged = 0;
      state.daily_marks.clear();
    }
    state.daily_marks.resize(grades, 0);
    return state;
  }

  void TellDaily(Session& session) {
    const RechargeState state = Today(session.role_id);
    SCEveryDayChargeDataRet message{
        .every_day_type = DAILY_TYPE,
        .every_day_index = DAILY_INDEX,
        .every_day_charge_count = static_cast<int32_t>(std::min<int64_t>(state.daily_charged, INT32_MAX))};
    int claimed = 0;
    for (const int mark : state.daily_marks) {
      message.every_day_grade_list.push_back(static_cast<uint16_t>(mark));
      claimed += mark > 0 ? 1 : 0;
    }
    // The grade the role has come to: past the last once every grade is claimed.
    message.every_day_cur_grade = static_cast<uint16_t>(claimed + 1);
    session.Send(message);
  }

  void OnPayment(uint32_t role_id, int64_t amount) {
    RechargeState state = Today(role_id);
    const bool first = state.first_charge == NOT_CHARGED;
    if (first) state.first_charge = CAN_CLAIM;
    state.daily_charged += amount;
    if (!states_.Keep(role_id, state)) return Log("the recharge offers of role", role_id, "not kept");
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      if (session->role_id != role_id) continue;
      if (first) TellFirstCharge(*session);
      TellDaily(*session);
    }
  }

  void OnClaimDaily(Session& session, const CSEveryDayChargeDrawAwardReq& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    RechargeState state = Today(role->id);
    const Json grades = DailyGrades();
    const size_t index = request.index;
    if (index < 1 || index > grades.Size()) {
      Log("daily-recharge claim of", role->name, "refused: no grade", index);
      return TellDaily(session);
    }
    const Json grade = grades.At(index - 1);
    if (state.daily_marks[index - 1] > 0 || state.daily_charged < grade["yb"].AsInt64()) {
      Log("daily-recharge claim of", role->name, "refused: grade", index, "claimed or not reached");
      return TellDaily(session);
    }
    state.daily_marks[index - 1] = 1;
    const Json awards = FirstAwardsFor(*role, grade["awards"]);
    const bool given = GiveAwards(game_, *role, awards, ItemGetType::OtherGetItem, "daily recharge", [&] {
      if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
    });
    if (!given) Log("daily-recharge claim of", role->name, "refused: the bag or the store");
    TellDaily(session);
  }

  void OnClaimFirst(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    RechargeState state = states_.Of(role->id);
    if (state.first_charge != CAN_CLAIM) {
      Log("first-recharge claim of", role->name, "refused: flag", state.first_charge);
      return TellFirstCharge(session);
    }
    state.first_charge = CLAIMED;
    const Json awards = FirstAwardsFor(*role, game_.world.Table(FIRST_CHARGE_TABLE)["awards"]);
    const bool given = GiveAwards(game_, *role, awards, ItemGetType::OtherGetItem, "first recharge", [&] {
      if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
    });
    if (!given) Log("first-recharge claim of", role->name, "refused: the bag or the store");
    TellFirstCharge(session);
  }

 private:
  // The rows of a role: a row's job is a base profession (the profession value modulo 10).
  static Json FirstAwardsFor(const Role& role, const Json& awards) {
    const int sex = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_SEX));
    const int base_prof = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF)) % 10;
    Json kept = Json::Array();
    for (const Json& row : awards.Items()) {
      if (!row["id"].ToNumber()) continue;
      if (const auto job = row["job"].ToNumber(); job && static_cast<int>(*job) != base_prof) continue;
      if (const auto row_sex = row["sex"].ToNumber(); row_sex && static_cast<int>(*row_sex) != sex) continue;
      kept.Push(row);
    }
    return kept;
  }

  int64_t Day() const { return (game_.world.Now() - MINI_TIME_BASE) / DAY; }
  Json DailyGrades() {
    return game_.world.Table(
        DAILY_CHARGE_TABLE)[std::to_string(DAILY_TYPE)]["charge"][std::to_string(DAILY_INDEX)];
  }

  Game& game_;
  KeptStates<RechargeState> states_;
};

}  // namespace

void AddRechargeHandlers(Game& game) {
  auto rules = std::make_shared<RechargeRules>(game);
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session == nullptr || role == nullptr) return;
        rules->TellFirstCharge(*session);
        rules->TellDaily(*session);
      })
      .Detach();
  game.payment_credited
      .Connect([rules](uint32_t role_id, int64_t amount) { rules->OnPayment(role_id, amount); })
      .Detach();
  game.On<CSEveryDayChargeDrawAwardReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSEveryDayChargeDrawAwardReq& request) {
        rules->OnClaimDaily(session, request);
      });
  game.On<CSGetFirstChargeGiftReq>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSGetFirstChargeGiftReq&) { rules->OnClaimFirst(session); });
}

}  // namespace ostrel::testserver
