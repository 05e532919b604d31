/*
 * Raises a role's office rank for exploit and trades its experience for exploit a limited number
 * of times a day. One OfficeRules object, shared by the request handler and the control, holds the
 * daily counter; rank, exploit and experience are read from the role on each request. Handle picks
 * the operation, which checks table rows and balances before it writes, and failures end in
 * Refuse.
 */
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/OfficeHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view OFFICE_TABLE = "server/config/office/ExploitCfg.json";
constexpr std::string_view EXCHANGE_TABLE = "server/config/office/ExploitExchangeCfg.json";
constexpr int EXCHANGES_PER_DAY = 5;
// The refusal is logged even when the role has no session; only the tip needs one.
void Refuse(Game& game, const Role& role, std::string_view why, std::string tip) {
  Log("office rank of", role.name, "refused:", why);
  if (Session* session = SessionOf(game, role.id)) TellRefusal(*session, std::move(tip));
}

// The office rank: upgrades for exploit, and exchanges of experience for exploit, a few a server day.
class OfficeRules {
 public:
  explicit OfficeRules(World& world) : left_(world, "role_office_exchanges", EXCHANGES_PER_DAY) {}

  void SendLeft(Session& session) {
    session.Send(SCTimesLeft{.times = static_cast<uint8_t>(Left(session.role_id))});
  }
  void SetLeft(uint32_t role_id, int left) {
    // SCTimesLeft carries the count in one byte, so it is kept within 0 to 255: 300 becomes 255
    // and -4 becomes 0.
    if (!left_.Keep(role_id, std::clamp(left, 0, 255))) throw ControlError("the store cannot take the count");
  }

  void Handle(Game& game, Session& session, int op_type) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (op_type == 1) return Upgrade(game, *role);
    if (op_type == 2) return Exchange(game, session, *role);
    if (op_type == 3) return SendLeft(session);
    Refuse(game, *role, "no such request", "没有这个操作");
  }

 private:
  int Left(uint32_t role_id) { return static_cast<int>(left_.Of(role_id)); }

  // The next level's first cost row is paid in exploit.
  static void Upgrade(Game& game, Role& role) {
    const int64_t level = role.attr.GetInt(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL);
    // Rows count from 0, so the current level is the index of the next level's row: level 0 pays
    // row 0 and becomes 1. Past the last row there is no object, which marks the highest level.
    const Json row = game.world.Table(std::string(OFFICE_TABLE)).At(static_cast<size_t>(level));
    if (!row.IsObject()) return Refuse(game, role, "the highest level", "官职已升到最高");
    const double exploit = role.attr.Get(OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE);
    const double cost = row["consume"].At(0)["count"].AsDouble();
    if (exploit < cost) return Refuse(game, role, "too little exploit", "功勋不足");
    // Level and payment go in one SetAttrs call. An exploit equal to the cost is enough and leaves
    // 0.
    if (!game.SetAttrs(role, {{OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL, static_cast<double>(level + 1)},
                              {OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE, exploit - cost}})) {
      return Refuse(game, role, "the store did not take it", TIP_TRY_AGAIN);
    }
    Log("office rank of", role.name, "reaches", level + 1);
  }

  void Exchange(Game& game, Session& session, Role& role) {
    const int64_t level = role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
    const std::vector<Json> bands = game.world.Table(std::string(EXCHANGE_TABLE))["ExploitExchange"].Items();
    if (bands.empty()) return Refuse(game, role, "no exchange table", "现在不能兑换");
    // The fallback needs the check for an empty list above, as front() on an empty vector is
    // undefined.
    Json band = bands.front();
    for (const Json& row : bands) {
      // Both bounds are inclusive and the first match wins: with bands 1-50 and 51-80, level 50
      // takes the first.
      if (row["minLevel"].AsInt() <= level && level <= row["maxLevel"].AsInt()) {
        band = row;
        break;
      }
    }
    if (Left(role.id) <= 0) return Refuse(game, role, "no exchange left", "今日兑换次数已用完");
    const auto exp = static_cast<double>(RoleProgress::ExperienceOf(role));
    const double cost = band["consumeExp"].AsDouble();
    if (exp < cost) return Refuse(game, role, "too little experience", "经验不足");
    // The remaining experience becomes attribute changes, and the exploit joins the same list, so
    // one SetAttrs call carries both sides of the trade.
    std::vector<AttrChange> changes = RoleProgress::ExperienceSlots(static_cast<int64_t>(exp - cost));
    changes.push_back({OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE,
                       role.attr.Get(OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE) + band["addExploit"].AsDouble()});
    // The experience taken, the exploit given and the exchange used are kept together.
    const bool done = game.world.Store().Transact("exchange for exploit", [&](SQLite::Database&) {
      // The counter is left alone when SetAttrs fails. The throw is what reports a failure to
      // Transact, whose false result becomes the refusal below.
      if (!game.SetAttrs(role, changes) || !left_.Keep(role.id, Left(role.id) - 1))
        throw std::runtime_error("the exchange is not kept");
    });
    if (!done) return Refuse(game, role, "the store did not take it", TIP_TRY_AGAIN);
    SendLeft(session);
  }

  DailyCounts left_;  // The exchanges left today, kept in the store.
};

}  // namespace

void AddOfficeHandlers(Game& game, ControlRegistry& control) {
  // Both lambdas hold this pointer, so the rules and their counter outlive this function.
  auto rules = std::make_shared<OfficeRules>(game.world);
  game.On<CSGetOfficeUpgrade>(Stage::IN_WORLD,
                              [rules](Game& game, Session& session, const CSGetOfficeUpgrade& request) {
                                rules->Handle(game, session, request.opType);
                              });
  // The game is captured by reference, so it must live as long as the control can be called.
  control.Add("game/office/exchanges_left", [&game, rules](const Json& args) {
    Session& session = ControlSession(game, args);
    rules->SetLeft(session.role_id, args["left"].AsInt());
    rules->SendLeft(session);
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
