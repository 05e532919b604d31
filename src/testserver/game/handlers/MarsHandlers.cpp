#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/WarPets.h"
#include "testserver/game/handlers/MarsHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/VipGrade.h"

namespace ostrel::testserver {
namespace {

const std::string& TABLE = WAR_PET_TABLE;
enum Cond { LOGIN = 0, VIP = 1, YB = 2, LEVEL = 3 };

// The rosters of the roles, kept in the store.
using Rosters = KeptStates<Roster>;

// The role's pets, one for each row of the table (a row the store has no pet for yet is a locked pet).
std::vector<WarPet> RosterOf(Game& game, Rosters& rosters, uint32_t role_id) {
  std::vector<WarPet> roster = rosters.Of(role_id).pets;
  const size_t pets = game.world.Table(TABLE).Items().size();
  for (size_t id = roster.size(); id < pets; ++id) roster.push_back({.id = static_cast<int64_t>(id) + 1});
  return roster;
}

// The first condition that holds, or null.
std::optional<Json> HeldCondition(Game& game, const Json& row, const Role& role) {
  for (const Json& cond : row["cond"].Items()) {
    const int64_t value = cond["value"].AsInt64();
    const int type = cond["type"].AsInt();
    const double have = type == LOGIN ? game.world.LoginDays(role.id)
                        : type == VIP ? static_cast<double>(GatedVipGrade(role))
                        : type == YB  ? role.attr.Get(OBJ_ATTR::ACTOR_GOLD)
                                      : role.attr.Get(OBJ_ATTR::CREATURE_LEVEL);
    if (static_cast<double>(value) <= have) return cond;
  }
  return std::nullopt;
}

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "war-pet request", why, std::move(tip));
}

// Moves the pet on: a locked pet is activated (paying the price of a held ingot condition), a resting one
// fights (paying after its free fights, and the pet fighting before rests), a fighting one rests.
void SetState(Game& game, Rosters& rosters, Session& session, const CSSetMarsState& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  std::vector<WarPet> roster = RosterOf(game, rosters, role->id);
  if (request.id >= roster.size()) return Refuse(session, "no such pet", "没有这个战宠");
  const Json row = game.world.Table(TABLE).At(request.id);
  WarPet& pet = roster[request.id];
  std::vector<WarPet*> changed{&pet};
  int64_t price = 0;
  if (pet.state == Mars_state::NONE) {
    const std::optional<Json> cond = HeldCondition(game, row, *role);
    if (!cond) return Refuse(session, "no condition holds", "尚未满足激活条件");
    if ((*cond)["type"].AsInt() == YB) price = (*cond)["value"].AsInt64();
    pet.state = Mars_state::REST;
  } else if (pet.state == Mars_state::REST) {
    if (pet.fight_times >= row["fightTimes"].AsInt()) price = row["moneyCount"].AsInt64();
    for (WarPet& other : roster) {
      if (other.state == Mars_state::FIGHT) {
        other.state = Mars_state::REST;
        changed.push_back(&other);
      }
    }
    pet.state = Mars_state::FIGHT;
    ++pet.fight_times;
  } else {
    pet.state = Mars_state::REST;
  }
  const Price cost{.money = INGOTS, .amount = std::max<int64_t>(0, price)};
  const std::optional<std::vector<AttrChange>> paid = PaymentOrRefuse(session, *role, cost, "war pet");
  if (!paid) return;
  // The ingots and the pets' new states are kept together, or neither.
  const bool done = game.world.Store().Transact("change a war pet", [&](SQLite::Database&) {
    if (cost.amount > 0 && !game.SetAttrs(*role, *paid)) throw std::runtime_error("the ingots are not taken");
    Roster kept = rosters.Of(role->id);
    kept.pets = roster;
    if (!rosters.Keep(role->id, kept)) throw std::runtime_error("the pets are not kept");
  });
  if (!done) return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
  // The pet that fights gives the role its attributes and stands beside it.
  game.strength_changed.Emit(role->id);
  for (const WarPet* update : changed) {
    SCMarsUpdate message;
    static_cast<WarPet&>(message) = *update;
    session.Send(message);
  }
}

}  // namespace

void AddMarsHandlers(Game& game) {
  const auto rosters = std::make_shared<Rosters>(game.world, WAR_PET_STORE_TABLE);
  game.On<CSGetMarsList>(Stage::IN_WORLD, [rosters](Game& game, Session& session, const CSGetMarsList&) {
    session.Send(SCMarsList{.login_day = game.world.LoginDays(session.role_id),
                            .mars_list = RosterOf(game, *rosters, session.role_id)});
  });
  game.On<CSSetMarsState>(Stage::IN_WORLD, [rosters](Game& game, Session& session, const CSSetMarsState& request) {
    SetState(game, *rosters, session, request);
  });
}

}  // namespace ostrel::testserver
