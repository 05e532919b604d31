/*
 * Serves a player's reincarnation requests: raising the count for soul, or trading experience and
 * coins for more soul. A request goes through one shared rules object, which looks up the role and
 * the circle table and then runs one of the two operations. Each operation checks everything first
 * and changes attributes last, so a refusal by a check leaves the role as it was. The exchange
 * also uses up a stored daily count, which the client can ask for and a test control can set.
 */
#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/CircleHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view CIRCLE_TABLE = "server/config/vocation/Circle.json";
constexpr int EXCHANGES_PER_DAY = 5;

// The refusal is logged in every case, but the tip goes out only if the role has a session.
void Refuse(Game& game, const Role& role, std::string_view why, std::string tip) {
  Log("reincarnation of", role.name, "refused:", why);
  if (Session* session = SessionOf(game, role.id)) TellRefusal(*session, std::move(tip));
}

// Reincarnation: the next count for its soul at its level, and the soul exchange of the role's level band,
// a few times a server day (the count left kept in the store).
class CircleRules {
 public:
  explicit CircleRules(World& world) : left_(world, "role_circle_exchanges", EXCHANGES_PER_DAY) {}

  void SendLeft(Session& session) {
    session.Send(SCSoulExchangeCount{.remain_count = static_cast<uint8_t>(Left(session.role_id))});
  }

  void Handle(Game& game, Session& session, ZHUANSHEN_OPTYPE type) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json& table = game.world.Table(std::string(CIRCLE_TABLE));
    if (type == ZHUANSHEN_OPTYPE::UPGRADE) return Upgrade(game, *role, table);
    if (type == ZHUANSHEN_OPTYPE::EXCHANGE) return Exchange(game, session, *role, table);
    Refuse(game, *role, "no such request", "没有这个操作");
  }

  // Throws rather than refusing with a tip, because its caller is the test control and not a
  // player's request.
  void SetLeft(uint32_t role_id, int left) {
    if (!left_.Keep(role_id, left)) throw ControlError("the store cannot take the count");
  }

 private:
  int Left(uint32_t role_id) { return static_cast<int>(left_.Of(role_id)); }

  // The current count is the index of the row that prices the next one. With count 2, soul 500 and
  // a row 2 asking 300, the role ends at count 3 with 200 soul. An entry that is not an object
  // means there is no further count.
  static void Upgrade(Game& game, Role& role, const Json& table) {
    const int64_t circle = role.attr.GetInt(OBJ_ATTR::ACTOR_CIRCLE);
    const Json row = table["CircleConsumes"].At(static_cast<size_t>(circle));
    if (!row.IsObject()) return Refuse(game, role, "no next count", "已达到最高转生");
    if (role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < row["needLevel"].AsInt())
      return Refuse(game, role, "the level is too low", "等级不足，不能转生");
    const double soul = role.attr.Get(OBJ_ATTR::ACTOR_CIRCLE_SOUL);
    const double cost = row["consumeSoul"].AsDouble();
    if (soul < cost) return Refuse(game, role, "too little soul", "修为不足，不能转生");
    // The new count and the reduced soul go in one call, so neither is requested without the
    // other.
    if (!game.SetAttrs(role, {{OBJ_ATTR::ACTOR_CIRCLE, static_cast<double>(circle + 1)},
                              {OBJ_ATTR::ACTOR_CIRCLE_SOUL, soul - cost}})) {
      return Refuse(game, role, "the store did not take it", TIP_TRY_AGAIN);
    }
    Log("reincarnation of", role.name, "reaches", circle + 1);
  }

  void Exchange(Game& game, Session& session, Role& role, const Json& table) {
    const int64_t level = role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
    Json band;
    for (const Json& row : table["CircleSoulExchange"].Items()) {
      // The upper bound is exclusive: a band of 50 to 60 takes levels 50 to 59, and 60 needs
      // another row. The first matching row wins.
      if (row["minLevel"].AsInt() <= level && level < row["maxLevel"].AsInt()) {
        band = row;
        break;
      }
    }
    if (band.IsNull()) return Refuse(game, role, "no exchange for the level", "当前等级不能兑换修为");
    if (Left(role.id) <= 0) return Refuse(game, role, "no exchange left", "今日兑换次数已用完");
    const auto exp = static_cast<double>(RoleProgress::ExperienceOf(role));
    const double exp_cost = band["consumeExp"].AsDouble();
    if (exp < exp_cost) return Refuse(game, role, "too little experience", "经验不足，不能兑换");
    const std::optional<Price> price =
        PriceOrRefuse(session, COINS, band["consumesCoin"], 1, "a soul exchange");
    if (!price) return;
    // This yields the coin payment as attribute changes still to be applied. They join the
    // experience and soul changes below, so nothing is taken yet.
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, role, *price, "a soul exchange");
    if (!paid) return;
    std::vector<AttrChange> changes = RoleProgress::ExperienceSlots(static_cast<int64_t>(exp - exp_cost));
    changes.insert(changes.end(), paid->begin(), paid->end());
    changes.push_back({OBJ_ATTR::ACTOR_CIRCLE_SOUL,
                       role.attr.Get(OBJ_ATTR::ACTOR_CIRCLE_SOUL) + band["addSoul"].AsDouble()});
    // What the exchange takes and gives, and the exchange it uses, are kept together.
    const bool done = game.world.Store().Transact("exchange for soul", [&](SQLite::Database&) {
      // The count is lowered only if the attributes were accepted. Throwing is how either failure
      // makes the transaction report false.
      if (!game.SetAttrs(role, changes) || !left_.Keep(role.id, Left(role.id) - 1))
        throw std::runtime_error("the exchange is not kept");
    });
    if (!done) return Refuse(game, role, "the store did not take it", TIP_TRY_AGAIN);
    SendLeft(session);
  }

  DailyCounts left_;  // The exchanges left today, kept in the store.
};

}  // namespace

void AddCircleHandlers(Game& game, ControlRegistry& control) {
  // The handlers below share this one object, and their captures keep it alive after this function
  // returns.
  auto rules = std::make_shared<CircleRules>(game.world);
  game.On<CSGetExSoulCount>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetExSoulCount&) {
    rules->SendLeft(session);
  });
  game.On<CSCircleReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSCircleReq& request) {
    rules->Handle(game, session, request.request_type);
  });
  control.Add("game/circle/exchanges_left", [&game, rules](const Json& args) {
    Session& session = ControlSession(game, args);
    // A failed store throws here, so the client is not sent a count that was not kept.
    rules->SetLeft(session.role_id, args["left"].AsInt());
    rules->SendLeft(session);
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
