#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/monster/PetConfig.json";
constexpr int LOGIN_DAYS = 1;  // Every role of this server has logged in on one day.
enum Cond { LOGIN = 0, VIP = 1, YB = 2, LEVEL = 3 };

using Rosters = std::map<uint32_t, std::vector<WarPet>>;

std::vector<WarPet>& RosterOf(Game& game, Rosters& rosters, uint32_t role_id) {
  std::vector<WarPet>& roster = rosters[role_id];
  const size_t pets = game.world.Table(TABLE).Items().size();
  for (size_t id = roster.size(); id < pets; ++id) roster.push_back({.id = static_cast<int64_t>(id) + 1});
  return roster;
}

// The first condition that holds, or null.
std::optional<Json> HeldCondition(const Json& row, const Role& role) {
  for (const Json& cond : row["cond"].Items()) {
    const int64_t value = cond["value"].AsInt64();
    const int type = cond["type"].AsInt();
    const double have = type == LOGIN ? LOGIN_DAYS
                        : type == VIP ? role.attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE)
                        : type == YB  ? role.attr.Get(OBJ_ATTR::ACTOR_GOLD)
                                      : role.attr.Get(OBJ_ATTR::CREATURE_LEVEL);
    if (static_cast<double>(value) <= have) return cond;
  }
  return std::nullopt;
}

void Refuse(const Session& session, std::string_view why) {
  Log(fmt::format("war-pet request of role {} refused: {}", session.role_id, why));
}

bool Pay(Game& game, Role& role, int64_t price) {
  const double gold = role.attr.Get(OBJ_ATTR::ACTOR_GOLD);
  if (gold < static_cast<double>(price)) return false;
  return price <= 0 || game.SetAttrs(role, {{OBJ_ATTR::ACTOR_GOLD, gold - static_cast<double>(price)}});
}

// Moves the pet on: a locked pet is activated (paying the price of a held ingot condition), a resting one
// fights (paying after its free fights, and the pet fighting before rests), a fighting one rests.
void SetState(Game& game, Rosters& rosters, Session& session, const CSSetMarsState& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  std::vector<WarPet>& roster = RosterOf(game, rosters, role->id);
  if (request.id >= roster.size()) return Refuse(session, "no such pet");
  const Json row = game.world.Table(TABLE).At(request.id);
  WarPet& pet = roster[request.id];
  std::vector<WarPet*> changed{&pet};
  if (pet.state == Mars_state::NONE) {
    const std::optional<Json> cond = HeldCondition(row, *role);
    if (!cond) return Refuse(session, "no condition holds");
    if ((*cond)["type"].AsInt() == YB && !Pay(game, *role, (*cond)["value"].AsInt64())) return Refuse(session, "ingots");
    pet.state = Mars_state::REST;
  } else if (pet.state == Mars_state::REST) {
    if (pet.fight_times >= row["fightTimes"].AsInt() && !Pay(game, *role, row["moneyCount"].AsInt64())) {
      return Refuse(session, "ingots");
    }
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
  for (const WarPet* update : changed) {
    SCMarsUpdate message;
    static_cast<WarPet&>(message) = *update;
    session.Send(message);
  }
}

}  // namespace

void AddMarsHandlers(Game& game) {
  const auto rosters = std::make_shared<Rosters>();
  game.On<CSGetMarsList>(Stage::IN_WORLD, [rosters](Game& game, Session& session, const CSGetMarsList&) {
    session.Send(SCMarsList{.login_day = LOGIN_DAYS, .mars_list = RosterOf(game, *rosters, session.role_id)});
  });
  game.On<CSSetMarsState>(Stage::IN_WORLD, [rosters](Game& game, Session& session, const CSSetMarsState& request) {
    SetState(game, *rosters, session, request);
  });
}

}  // namespace ostrel::testserver
