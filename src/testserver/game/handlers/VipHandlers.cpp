#include <algorithm>
#include <memory>
#include <stdexcept>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/RechargeMessages.h"
#include "client/protocolcommon/protocol/RoleHonourMessages.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view VIP_TABLE = "server/config/vip/VipConfig.json";
constexpr std::string_view REBATE_TABLE = "server/config/vip/PayRebateCfg.json";
constexpr const char* PAY_NOTIFY_PATH = "/qbx/pay.php";
constexpr std::string_view PAY_KEY_SETTING = "pay_notify_key";
constexpr int64_t MAX_AMOUNT = 1'000'000'000;
constexpr size_t MAX_ORDER_ID = 64;

// Each role's claimed VIP gifts and used first-recharge rebates (by pay index).
struct VipState {
  std::vector<int64_t> claimed;
  std::vector<int64_t> rebates_used;

  Json ToJson() const {
    return Json::Object({{"claimed", ListOf(claimed)}, {"rebates_used", ListOf(rebates_used)}});
  }
  static VipState FromJson(const Json& record) {
    return {NumbersOf(record["claimed"]), NumbersOf(record["rebates_used"])};
  }
};

class VipRules {
 public:
  explicit VipRules(Game& game) : game_(game), states_(game.world, "role_vip_states") {}

  void OnInfo(Session& session) {
    SCIssueVIPInfo info;
    for (const int64_t level : states_.Of(session.role_id).claimed) {
      info.recv_vip_reward_flag.push_back(static_cast<uint8_t>(level));
    }
    session.Send(info);
  }

  void OnClaim(Session& session, const CSGetVIPRewardsReq& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const int level = request.lev_reward;
    const Json levels = game_.world.Table(std::string(VIP_TABLE))["VipLevels"];
    VipState state = states_.Of(role->id);
    if (level < 1 || static_cast<size_t>(level) > levels.Size()) return Refuse(*role, "no such VIP level");
    if (role->attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE) < level)
      return Refuse(*role, "the VIP level is not reached");
    if (std::ranges::find(state.claimed, level) != state.claimed.end())
      return Refuse(*role, "already claimed");
    state.claimed.push_back(level);
    const Json gifts = GiftsFor(*role, levels.At(static_cast<size_t>(level) - 1)["giftAwards"]);
    const bool given = GiveAwards(game_, *role, gifts, ItemGetType::OtherGetItem, "VIP gift", [&] {
      if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
    });
    if (!given) return Refuse(*role, "the gift does not fit or the store failed");
    session.Send(SCGetVIPRewardResult{.recv_vip_reward_level = static_cast<uint8_t>(level)});
  }

  SCChargeInfo ChargeInfo(uint32_t role_id) {
    SCChargeInfo info;
    const VipState& state = states_.Of(role_id);
    for (const Json& row : game_.world.Table(std::string(REBATE_TABLE)).Items()) {
      const int index = row["PayIndex"].AsInt();
      info.chargeList[index] =
          std::ranges::find(state.rebates_used, index) != state.rebates_used.end() ? 1 : 0;
    }
    return info;
  }

  SCSuperMemberInfo SuperMemberInfo(const Role& role) const {
    return {.superMember = 0, .chargeMoney = static_cast<uint32_t>(role.attr.Get(OBJ_ATTR::ACTOR_VIP_POINT))};
  }

  // The operator's notification of a paid order: checked, and credited once.
  HttpResponse OnPayNotice(const HttpRequest& request) {
    const Json notice = Json::Parse(request.body).value_or(Json{});
    const std::string order_id = notice["orderid"].AsString();
    const std::string role_text = notice["roleid"].AsString();
    const int64_t amount = notice["amount"].AsInt64();
    const int64_t server_id = notice["serverid"].AsInt64();
    const Json key = game_.settings[PAY_KEY_SETTING];
    if (key.IsNull() || key.AsString().empty()) {
      Log("payment refused: the server has no", PAY_KEY_SETTING);
      return {HTTP_FORBIDDEN, "no payment key"};
    }
    const std::string expected =
        Md5Hex(fmt::format("{}{}{}{}{}", order_id, role_text, amount, server_id, key.AsString()));
    if (notice["sign"].AsString() != expected) {
      Log("payment refused: wrong signature of order", order_id);
      return {HTTP_FORBIDDEN, "bad signature"};
    }
    if (order_id.empty() || order_id.size() > MAX_ORDER_ID || amount < 1 || amount > MAX_AMOUNT) {
      return {HTTP_BAD_REQUEST, "bad order"};
    }
    Role* role = game_.world.FindRole(static_cast<uint32_t>(ParseInteger(role_text).value_or(0)));
    if (role == nullptr) return {HTTP_BAD_REQUEST, "no such role"};
    if (IsCredited(order_id)) {
      Log("payment of order", order_id, "already credited; nothing more");
      return {HTTP_OK, "ok"};
    }
    if (!Credit(*role, order_id, amount)) return {HTTP_BAD_REQUEST, "the store cannot take the payment"};
    return {HTTP_OK, "ok"};
  }

  void TellRole(const Role& role) {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      if (session->role_id != role.id) continue;
      session->Send(ChargeInfo(role.id));
      session->Send(SuperMemberInfo(role));
    }
  }

 private:
  static void Refuse(const Role& role, std::string_view why) {
    Log("VIP request of", role.name, "refused:", why);
  }

  static Json GiftsFor(const Role& role, const Json& gifts) {
    const int sex = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_SEX));
    const int prof = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF));
    Json kept = Json::Array();
    for (const Json& gift : gifts.Items()) {
      const int gift_sex = gift["sex"].AsInt(-1);
      const int gift_job = gift["job"].AsInt(0);
      if ((gift_sex == -1 || gift_sex == sex) && (gift_job == 0 || gift_job == prof)) kept.Push(gift);
    }
    return kept;
  }

  bool IsCredited(const std::string& order_id) {
    SQLite::Statement query(game_.world.Store().Sql(), "SELECT 1 FROM vip_pay_orders WHERE order_id = ?");
    query.bind(1, order_id);
    return query.executeStep();
  }

  // The grade that so many points reach: the highest row whose threshold they meet.
  int GradeOf(int64_t points) {
    const Json levels = game_.world.Table(std::string(VIP_TABLE))["VipLevels"];
    int grade = 0;
    for (size_t row = 0; row < levels.Size(); ++row) {
      if (points >= levels.At(row)["upgradePoint"].AsInt64()) grade = static_cast<int>(row) + 1;
    }
    return grade;
  }

  bool Credit(Role& role, const std::string& order_id, int64_t amount) {
    const double points = role.attr.Get(OBJ_ATTR::ACTOR_VIP_POINT) + static_cast<double>(amount);
    std::vector<AttrChange> changes{
        {OBJ_ATTR::ACTOR_GOLD, role.attr.Get(OBJ_ATTR::ACTOR_GOLD) + static_cast<double>(amount)},
        {OBJ_ATTR::ACTOR_VIP_POINT, points}};
    const int grade = GradeOf(static_cast<int64_t>(points));
    if (grade > role.attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE))
      changes.push_back({OBJ_ATTR::ACTOR_VIP_GRADE, double(grade)});
    VipState state = states_.Of(role.id);
    // A grade with a first-recharge rebate uses it up.
    for (const Json& row : game_.world.Table(std::string(REBATE_TABLE)).Items()) {
      const int index = row["PayIndex"].AsInt();
      if (row["Gear"].AsDouble() * 100 == static_cast<double>(amount) &&
          std::ranges::find(state.rebates_used, index) == state.rebates_used.end()) {
        state.rebates_used.push_back(index);
      }
    }
    const bool done = game_.world.Store().Transact("payment", [&](SQLite::Database& sql) {
      SQLite::Statement insert(sql,
                               "INSERT INTO vip_pay_orders (order_id, role_id, amount) VALUES (?, ?, ?)");
      insert.bind(1, order_id);
      insert.bind(2, static_cast<int64_t>(role.id));
      insert.bind(3, amount);
      insert.exec();
      if (!states_.Keep(role.id, state)) throw std::runtime_error("the store cannot keep the rebate");
      if (!game_.SetAttrs(role, changes)) throw std::runtime_error("the store cannot take the ingots");
    });
    if (!done) return false;
    Log("payment of order", order_id, "credited", amount, "ingots to role", role.id);
    TellRole(role);
    game_.payment_credited.Emit(role.id, amount);
    return true;
  }

  Game& game_;
  KeptStates<VipState> states_;
};

}  // namespace

void AddVipHandlers(Game& game, ControlRegistry& control, HttpRouter& http) {
  auto rules = std::make_shared<VipRules>(game);
  game.On<CSGetVIPInfoReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetVIPInfoReq&) { rules->OnInfo(session); });
  game.On<CSGetVIPRewardsReq>(Stage::IN_WORLD,
                              [rules](Game&, Session& session, const CSGetVIPRewardsReq& request) {
                                rules->OnClaim(session, request);
                              });
  game.On<CSGetChargeInfo>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetChargeInfo&) {
    session.Send(rules->ChargeInfo(session.role_id));
  });
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) session->Send(rules->SuperMemberInfo(*role));
      })
      .Detach();
  control.Add("game/vip/trial", [&game](const Json& args) {
    Session& session = ControlSession(game, args);
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr ||
        !game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, args["seconds"].AsDouble()}}))
      throw ControlError("the store cannot take the trial");
    return Json::Object();
  });
  http.Add(PAY_NOTIFY_PATH, [rules](const HttpRequest& request) { return rules->OnPayNotice(request); });
}

}  // namespace ostrel::testserver
