#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ReviveRingStore.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/ReliveHandlers.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int REVIVE_ITEM = 989;
// The revive ring, worn in the left special-ring slot, revives its wearer where it falls, then rests this long.
constexpr int REVIVE_RING_SLOT = 15;
constexpr int64_t REVIVE_RING_SECONDS = 300;
const std::string RING_TABLE = "server/config/Equip/SpecialRingConfig.json";

// The revive table (server/config/relive/ReliveConfig), read once.
struct ReliveRules {
  int64_t yuanbao = 0;       // Ingots for each missing revive item.
  int64_t consume = 1;       // Revive items an in-place revive costs.
  int free_count = 0;        // Free in-place revives of a role.
  int64_t auto_seconds = 0;  // Until a dead role revives at the revive point by itself.
};

void Refuse(uint32_t role_id, std::string_view why) {
  Log(fmt::format("revive of role {} refused: {}", role_id, why));
}

class Relive {
 public:
  Relive(Game& game, std::shared_ptr<SceneRules> rules)
      : game_(game),
        rules_(std::move(rules)),
        items_(game),
        free_used_(game.world, "role_revives", 0),
        timers_(game.world, "role_revive_timers") {
    const Json& table = game.world.Table("server/config/relive/ReliveConfig.json");
    rules_table_ = {.yuanbao = table["yuanbao"].AsInt64(),
                    .consume = table["consume"].AsInt64(1),
                    .free_count = table["freeCount"].AsInt(),
                    .auto_seconds = table["autoSeconds"].AsInt64(30)};
  }

  // The role falls: its health goes to 0, and its client hears who killed it, when it revives by itself, the
  // free revives left and the price of an in-place revive. The death and its revive time are kept together,
  // so that a role dead when the server stops revives on its time after the restart. False, with nothing
  // told, when the store cannot take the death.
  bool Kill(Session& session, Role& role, const std::string& killer) {
    LoadTimers();
    const int64_t revive_at = game_.world.Now() + rules_table_.auto_seconds;
    const bool done = game_.world.Store().Transact("kill a role", [&](SQLite::Database&) {
      Must(timers_.Write(role.id, Json::Object({{"revive_at", revive_at}})), "keep the revive time");
      Must(game_.SetAttrs(role, {{OBJ_ATTR::CREATURE_HP, 0}}), "take the health");
    });
    if (!done) return false;
    ShowHp(role);
    revive_at_[role.id] = revive_at;
    session.Send(SCPlaceReliveConsumeDouble{.place_relive_consume_double =
                                                static_cast<uint32_t>(rules_table_.consume)});
    session.Send(SCFuhuoAck{.killer_type = 0,
                            .killer_name = killer,
                            .auto_fuhuo_time = static_cast<uint32_t>(rules_table_.auto_seconds),
                            .btn_vis = 1,
                            .free_fuhuo_count = static_cast<uint8_t>(FreeLeft(role.id))});
    Log(fmt::format("role {} was killed by {}", role.id, killer));
    return true;
  }

  // A role killed by a monster: a worn revive ring that has rested revives it where it fell and rests
  // again, told with its cooldown (SCEquipReliveRingCd); any other falls.
  void Killed(Session& session, Role& role, const std::string& killer) {
    if (WearsReviveRing(role.id) && RingWait(role.id) == 0) {
      const int64_t ready_at = game_.world.Now() + REVIVE_RING_SECONDS;
      const bool done = game_.world.Store().Transact("revive by the ring", [&](SQLite::Database&) {
        Must(ReviveRingStore(game_.world.Store()).Save(role.id, ready_at), "rest the ring");
        Must(Heal(role), "heal the role");
      });
      if (done) {
        ShowHp(role);
        TellRing(session);
        return Log(fmt::format("role {} revived by its revive ring", role.id));
      }
      Refuse(role.id, "the store did not take the ring's revive");
    }
    if (!Kill(session, role, killer)) ErrorLog("revive: the store cannot take the death of role", role.id);
  }

  // The seconds the role's revive ring still rests, as its client is told.
  void TellRing(Session& session) {
    session.Send(SCEquipReliveRingCd{.cd_time = static_cast<uint16_t>(std::min<int64_t>(
                                         RingWait(session.role_id), UINT16_MAX))});
  }

  bool WearsReviveRing(uint32_t role_id) {
    const Json chain = game_.world.Table(RING_TABLE)["ReviveRing"];
    for (const StoredItem& worn : Store(game_).Items(role_id, ItemStore::WORN)) {
      if (worn.cell != REVIVE_RING_SLOT) continue;
      for (const Json& row : chain.Items())
        if (row["ringId"].AsInt() == worn.item_id) return true;
    }
    return false;
  }

  int64_t RingWait(uint32_t role_id) {
    return std::max<int64_t>(0, ReviveRingStore(game_.world.Store()).ReadyAt(role_id) - game_.world.Now());
  }

  void OnRequest(Session& session, const CSFuhuoReq& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (role->attr.Get(OBJ_ATTR::CREATURE_HP) > 0) return Refuse(role->id, "the role is alive");
    switch (request.fuhuo_type) {
      case REALIVE_TYPE::REALIVE_TYPE_BACK_HOME:
        return BackHome(*role);
      case REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD:
        return HereGold(*role);
    }
    Refuse(role->id, fmt::format("no such revive type {}", static_cast<int>(request.fuhuo_type)));
  }

  // The dead whose time has come on the server's clock revive at the revive point, in the world or not.
  void Tick() {
    LoadTimers();
    if (revive_at_.empty()) return;
    const int64_t now = game_.world.Now();
    std::vector<uint32_t> due;
    for (const auto& [role_id, at] : revive_at_) {
      if (at <= now) due.push_back(role_id);
    }
    for (const uint32_t role_id : due) {
      Role* role = game_.world.FindRole(role_id);
      if (role != nullptr && role->attr.Get(OBJ_ATTR::CREATURE_HP) <= 0) {
        BackHome(*role);
      } else {
        Revived(role_id);
      }
    }
  }

 private:
  // The revive times kept, read when first needed: the store opens after the rules are made.
  void LoadTimers() {
    if (timers_loaded_) return;
    timers_loaded_ = true;
    for (const auto& [role_id, record] : timers_.ReadAll())
      revive_at_[static_cast<uint32_t>(role_id)] = record["revive_at"].AsInt64();
  }

  // The role lives again: its revive time goes. One the store keeps is tried again at the next turn.
  void Revived(uint32_t role_id) {
    if (!revive_at_.contains(role_id)) return;
    if (!timers_.Erase(role_id)) return ErrorLog("revive: the store keeps the revive time of role", role_id);
    revive_at_.erase(role_id);
  }

  int FreeLeft(uint32_t role_id) {
    return std::max(0, rules_table_.free_count - static_cast<int>(free_used_.Of(role_id)));
  }

  // The role's object in the scene, as the others who see it are told; the role's own client has heard its
  // health as its own attribute.
  void ShowHp(const Role& role) {
    game_.TellSceneMates(role, {{OBJ_ATTR::CREATURE_HP, role.attr.Get(OBJ_ATTR::CREATURE_HP)}});
  }

  bool Heal(Role& role) {
    const double max_hp = std::max(1.0, role.attr.Get(OBJ_ATTR::CREATURE_MAX_HP));
    return game_.SetAttrs(role, {{OBJ_ATTR::CREATURE_HP, max_hp}});
  }

  // Full health at the world file's starting place.
  void BackHome(Role& role) {
    const Json start = game_.world.Config()["new_role"];
    if (!Heal(role)) return Refuse(role.id, "the store did not take the health");
    ShowHp(role);
    Revived(role.id);
    if (game_.revive_at_own_point && game_.revive_at_own_point(role))
      return Log(fmt::format("role {} revived at its feature's revive point", role.id));
    if (!rules_->Teleport(role, start["scene_id"].AsInt(1), {start["x"].AsInt(), start["y"].AsInt()}))
      Log(fmt::format("role {} revived where it fell: the revive point cannot take it", role.id));
    Log(fmt::format("role {} revived at the revive point", role.id));
  }

  // Full health where the role fell, for a free revive, else for the revive items and ingots for those
  // missing.
  void HereGold(Role& role) {
    if (FreeLeft(role.id) > 0) {
      const bool done = game_.world.Store().Transact("revive in place for free", [&](SQLite::Database&) {
        Must(Heal(role), "heal the role");
        Must(free_used_.Keep(role.id, free_used_.Of(role.id) + 1), "count the free revive");
      });
      if (!done) return Refuse(role.id, "the store did not take it");
      ShowHp(role);
      Revived(role.id);
      return Log(fmt::format("role {} revived in place for free", role.id));
    }
    const int64_t held = items_.Count(role.id, REVIVE_ITEM);
    const int64_t taken = std::min(held, rules_table_.consume);
    const int64_t ingots = (rules_table_.consume - taken) * rules_table_.yuanbao;
    const Price price{.money = INGOTS, .amount = ingots};
    std::optional<std::vector<AttrChange>> paid = Payment(role, price);
    if (!paid) {
      Session* session = SessionOf(game_, role.id);
      if (session == nullptr) return Refuse(role.id, "too few ingots");
      paid = PaymentOrRefuse(*session, role, price, "revive in place");
      if (!paid) return;
    }
    const bool done = game_.world.Store().Transact("revive in place", [&](SQLite::Database&) {
      if (taken > 0) Must(items_.Consume(role.id, REVIVE_ITEM, taken), "take the revive items");
      if (ingots > 0) Must(game_.SetAttrs(role, *paid), "take the ingots");
      Must(Heal(role), "heal the role");
    });
    if (!done) {
      items_.Forget();
      return Refuse(role.id, "the store did not take it");
    }
    items_.Tell();
    ShowHp(role);
    Revived(role.id);
    Log(fmt::format("role {} revived in place for {} revive items and {} ingots", role.id, taken, ingots));
  }

  Game& game_;
  std::shared_ptr<SceneRules> rules_;
  BagEquipmentItems items_;
  ReliveRules rules_table_;
  KeptCounts free_used_;  // The free revives each role has used.
  KeptRecords timers_;    // By role: {revive_at}, the Unix time at which the dead role revives by itself.
  std::map<uint32_t, int64_t> revive_at_;  // What timers_ keeps.
  bool timers_loaded_ = false;
};

}  // namespace

void AddReliveHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules) {
  const auto relive = std::make_shared<Relive>(game, std::move(rules));
  game.On<CSFuhuoReq>(Stage::IN_WORLD, [relive](Game&, Session& session, const CSFuhuoReq& request) {
    relive->OnRequest(session, request);
  });
  game.ticked.Connect([relive](int64_t) { relive->Tick(); }).Detach();
  // A ring still resting is told on entering, for the head bar to count down.
  game.role_entered
      .Connect([relive](Session* session, Role*) {
        if (relive->RingWait(session->role_id) > 0) relive->TellRing(*session);
      })
      .Detach();
  control.Add("game/relive/kill", [&game, relive](const Json& args) {
    Session& session = ControlSession(game, args);
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) throw ControlError("no such role");
    if (!relive->Kill(session, *role, args["killer"].AsString()))
      throw ControlError("the store cannot take the death");
    return Json::Object();
  });
  game.role_killed
      .Connect([&game, relive](uint32_t role_id, const std::string& killer) {
        Session* session = SessionOf(game, role_id);
        Role* role = game.world.FindRole(role_id);
        if (session != nullptr && role != nullptr) relive->Killed(*session, *role, killer);
      })
      .Detach();
}

}  // namespace ostrel::testserver
