#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Looks.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/WingHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view WING_TABLE = "server/config/wing/Wounts.json";

template <class M>
M WingMessage(int level, int exp) {
  M message;
  message.wing_level = level;
  message.wing_exp = exp;
  return message;
}

// The wings of each role, kept in the store with what each feeding took. Activation reaches level 1; each
// feeding adds one step of experience for the level's materials, or ingots in place of the missing ones; a
// full level moves on to the next level that the table has.
class WingRules {
 public:
  explicit WingRules(Game& game) : game_(game), items_(game), wings_(game.world, "role_wings") {}

  void Send(Session& session) {
    const Wings& wings = wings_.Of(session.role_id);
    session.Send(WingMessage<SCWingViewOpen>(wings.level, wings.exp));
  }

  void Feed(Game& game, Session& session, bool use_gold) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Wings wings = wings_.Of(session.role_id);
    if (wings.level == 0) return Answer(session, {1, 0});
    const Json& levels = game.world.Table(std::string(WING_TABLE))["Levels"];
    const Json row = levels.At(static_cast<size_t>(wings.level - 1));
    if (!row.IsObject()) return Refuse(session, "the level has no row", "羽翼已升到最高级");
    if (wings.exp >= row["times"].AsInt()) {
      if (!levels.At(static_cast<size_t>(wings.level)).IsObject()) return Refuse(session, "the highest level", "羽翼已升到最高级");
      return Answer(session, {wings.level + 1, 0});
    }
    const int material = row["materials"]["itemId"].AsInt();
    const int64_t need = row["materials"]["count"].AsInt64();
    const int64_t held = items_.Count(role->id, material);
    const int64_t taken = std::min(held, need);
    if (taken < need && !use_gold) return Refuse(session, "too few materials", "材料不足");
    const std::optional<Price> price =
        taken < need ? PriceOrRefuse(session, INGOTS, row["money"], need - taken, "wing feeding")
                     : Price{.money = INGOTS, .amount = 0};
    if (!price) return;
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, *role, *price, "wing feeding");
    if (!paid) return;
    const bool done = game.world.Store().Transact("feed the wings", [&](SQLite::Database&) {
      if (taken > 0 && !items_.Consume(role->id, material, taken))
        throw std::runtime_error("cannot take the materials");
      if (price->amount > 0 && !game.SetAttrs(*role, *paid)) {
        throw std::runtime_error("cannot take the ingots");
      }
      if (!wings_.Keep(role->id, {wings.level, wings.exp + 1}))
        throw std::runtime_error("cannot keep the wings");
    });
    if (!done) {
      items_.Forget();
      return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
    }
    items_.Tell();
    session.Send(WingMessage<SCWingUpgrade>(wings.level, wings.exp + 1));
    game.deed_done.Emit(role->id, Deed::FED_WINGS, 1);
  }

  void Set(Session& session, int level, int exp) {
    if (!wings_.Keep(session.role_id, {level, exp})) throw ControlError("the store cannot take the wings");
    game_.strength_changed.Emit(session.role_id);
    ShowWings(session.role_id, level);
    Send(session);
  }

  // A role coming into the world wears the form of its wing level in the record it is sent, also when the
  // table has changed meanwhile.
  void PutOnWings(Role& role) {
    const double look = WingLook(game_.world, wings_.Of(role.id).level);
    if (role.attr.Get(OBJ_ATTR::ACTOR_WING_APPEARANCE) != look &&
        !game_.world.SetAttrs(role, {{OBJ_ATTR::ACTOR_WING_APPEARANCE, look}}))
      Log("the wings of role", role.id, "are not put on");
  }

 private:
  struct Wings {
    int level = 0;
    int exp = 0;

    Json ToJson() const { return Json::Object({{"level", level}, {"exp", exp}}); }
    static Wings FromJson(const Json& record) { return {record["level"].AsInt(), record["exp"].AsInt()}; }
  };

  static void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "wing feeding", why, std::move(tip));
  }
  void Answer(Session& session, Wings now) {
    if (!wings_.Keep(session.role_id, now)) return Log("wings of role", session.role_id, "not kept");
    game_.strength_changed.Emit(session.role_id);
    ShowWings(session.role_id, now.level);
    session.Send(WingMessage<SCWingUpgrade>(now.level, now.exp));
  }
  // The role wears the form of its wing level, for itself and for those who see it.
  void ShowWings(uint32_t role_id, int level) {
    Role* role = game_.world.FindRole(role_id);
    if (role != nullptr &&
        !game_.ShowLook(*role, OBJ_ATTR::ACTOR_WING_APPEARANCE, WingLook(game_.world, level)))
      Log("the wings of role", role_id, "are not shown");
  }

  Game& game_;
  BagEquipmentItems items_;
  KeptStates<Wings> wings_;
};

}  // namespace

void AddWingHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<WingRules>(game);
  game.On<CSWingViewOpen>(Stage::IN_WORLD,
                          [rules](Game&, Session& session, const CSWingViewOpen&) { rules->Send(session); });
  game.On<CSWingUpgrade>(Stage::IN_WORLD,
                         [rules](Game& game, Session& session, const CSWingUpgrade& request) {
                           rules->Feed(game, session, request.usGold == 1);
                         });
  // The key-equipment popup injects a wing stone without waiting for an answer; the test world keeps no
  // stones in the wings, so the request is only logged.
  game.On<CSAddWingHunshiReq>(
      Stage::IN_WORLD, [](Game&, Session& session, const CSAddWingHunshiReq& request) {
        Log(fmt::format("wing stone {} of role {} injected (not kept)", request.hunshi_id, session.role_id));
      });
  game.role_entering.Connect([rules](Session*, Role* role) { rules->PutOnWings(*role); }).Detach();
  control.Add("game/wing/set", [&game, rules](const Json& args) {
    rules->Set(ControlSession(game, args), args["level"].AsInt(), args["exp"].AsInt());
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
