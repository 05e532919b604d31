#include <stdexcept>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

constexpr const char* FIRST_CHARGE_TABLE = "server/config/vip/FirstChargeConfig.json";
constexpr int NOT_CHARGED = 0;
constexpr int CAN_CLAIM = 1;
constexpr int CLAIMED = 2;

// Each role's place in the recharge offers.
struct RechargeState {
  int first_charge = NOT_CHARGED;

  Json ToJson() const { return Json::Object({{"first_charge", first_charge}}); }
  static RechargeState FromJson(const Json& record) {
    return {.first_charge = record["first_charge"].AsInt(NOT_CHARGED)};
  }
};

class RechargeRules {
 public:
  explicit RechargeRules(Game& game) : game_(game), states_(game.world, "role_recharge_offers") {}

  void TellFirstCharge(Session& session) {
    session.Send(SCFirstChargeInformation{
        .first_charge_rewards = static_cast<uint8_t>(states_.Of(session.role_id).first_charge)});
  }

  void OnPayment(uint32_t role_id) {
    RechargeState state = states_.Of(role_id);
    if (state.first_charge != NOT_CHARGED) return;
    state.first_charge = CAN_CLAIM;
    if (!states_.Keep(role_id, state)) return Log("the first recharge of role", role_id, "not kept");
    TellRole(role_id);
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

  void TellRole(uint32_t role_id) {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      if (session->role_id == role_id) TellFirstCharge(*session);
    }
  }

  Game& game_;
  KeptStates<RechargeState> states_;
};

}  // namespace

void AddRechargeHandlers(Game& game) {
  auto rules = std::make_shared<RechargeRules>(game);
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) rules->TellFirstCharge(*session);
      })
      .Detach();
  game.payment_credited.Connect([rules](uint32_t role_id, int64_t) { rules->OnPayment(role_id); }).Detach();
  game.On<CSGetFirstChargeGiftReq>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSGetFirstChargeGiftReq&) { rules->OnClaimFirst(session); });
}

}  // namespace ostrel::testserver
