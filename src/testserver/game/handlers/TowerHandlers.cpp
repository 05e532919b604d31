/*
 * Runs the tower climb: a role fights the next floor's monsters where it stands, sweeps floors it
 * has cleared before, or resets its climb. Client options enter through Serve, while kills, deaths
 * and leaving arrive as game signals and change or end the fight. Fights under way live in one map
 * by climber, and a role has one at most; the climb itself is read from and kept by TowerClimbs.
 * Each change of a fight is preceded by Remember, so that an undone transaction restores it.
 * Rewards, prices and the climb go through GiveAwards together.
 */
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Price.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/FightUndo.h"
#include "testserver/game/handlers/HeldRunsCheck.h"
#include "testserver/game/handlers/OwnFightPlace.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/TowerHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/tower/MonTowerConfig.json";
// The monsters of a floor, and of a boss floor.
constexpr int FLOOR_MONSTERS = 3;
constexpr int BOSS_FLOOR_MONSTERS = 1;
constexpr const char* TIP_BAG_FULL = "背包空间不足";

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "tower option", why, std::move(tip));
}

// A floor fight under way: the floor and its monsters still standing, in the scene where it is fought.
struct FloorFight {
  int floor = 0;
  int scene_id = 0;
  // Object ids. A fight in the map has at least one: Fight refuses an empty spawn, and Killed
  // removes the fight along with its last monster.
  std::set<int64_t> monsters;
};

using FloorFights = std::map<uint32_t, FloorFight>;  // By the climbing role.

class TowerRules {
 public:
  TowerRules(Game& game, std::shared_ptr<TowerClimbs> climbs, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        climbs_(std::move(climbs)),
        scenes_(std::move(scenes)),
        fights_(std::make_shared<FloorFights>()) {
    // Compares the fights held here with those of the kept world by role and floor; the monsters
    // still standing are not part of what is handed over.
    compared_ = game.world.CompareHeld([this](World& kept) {
      std::map<uint32_t, int> floors;
      for (const auto& [role_id, fight] : *fights_) floors.emplace(role_id, fight.floor);
      return TowerFightsDifference(floors, kept);
    });
  }

  void Tell(Session& session) { session.Send(climbs_->Info(session.role_id)); }
  bool Fighting(uint32_t role_id) const { return fights_->contains(role_id); }
  // The floor's monsters standing, by object id; none out of a fight.
  Json Monsters(uint32_t role_id) const {
    const auto fight = fights_->find(role_id);
    std::vector<int64_t> ids;
    if (fight != fights_->end()) ids.assign(fight->second.monsters.begin(), fight->second.monsters.end());
    return ListOf(ids);
  }

  void Serve(Session& session, TowerOption op) {
    switch (op) {
      // Both options do the same, since the next floor follows from the kept climb.
      case TowerOption::EnterTower:
      case TowerOption::ContinueTower:
        return Fight(session);
      case TowerOption::QuickPassTower:
        return Sweep(session);
      case TowerOption::ResetTower:
        return Reset(session);
      // Giving up sends no lost result, unlike a death, and leaves the climb as it was. The info
      // is sent even when no fight was under way.
      case TowerOption::CancelTower:
        End(session.role_id);
        return Tell(session);
    }
    // Every case above returns, so this is reached by an option value from the client that matches
    // none of them.
    Refuse(session, fmt::format("no option {}", static_cast<int>(op)), TIP_NOT_POSSIBLE);
  }

  // A kill of one of a floor's monsters, by its climber or by another role; the last one wins the floor for
  // its climber.
  void Killed(int64_t obj_id) {
    // The map is keyed by climber, and the killer may be someone else, so the monster is looked up
    // through all fights. A monster of no fight is ignored.
    const auto fight = std::ranges::find_if(
        *fights_, [obj_id](const auto& each) { return each.second.monsters.contains(obj_id); });
    if (fight == fights_->end()) return;
    const uint32_t role_id = fight->first;
    // Before the erase, so that an undo brings back the set with this monster still in it.
    Remember(role_id);
    fight->second.monsters.erase(obj_id);
    if (!fight->second.monsters.empty()) return;
    // Copied out because the erase below invalidates the iterator. The fight is gone before Win
    // runs, so the climber can start the next floor even if the reward fails. Without a session
    // the fight just ends and the climb does not advance.
    const int floor = fight->second.floor;
    fights_->erase(fight);
    if (Session* session = game_.SessionOf(role_id)) Win(*session, floor);
  }

  // A death loses the floor fought; its monsters go.
  void Died(uint32_t role_id) {
    const auto fight = fights_->find(role_id);
    if (fight == fights_->end()) return;
    // Read before End, which removes the fight. The kept climb is not touched, so the same floor
    // comes next.
    const int floor = fight->second.floor;
    End(role_id);
    Log(fmt::format("tower floor {} lost by role {}", floor, role_id));
    if (Session* session = game_.SessionOf(role_id)) {
      session->Send(SCTowerFightWin{.currTowerFloor = static_cast<uint8_t>(floor), .isWin = 0});
      Tell(*session);
    }
  }

  // Ends the fight under way, if any: its monsters go.
  void End(uint32_t role_id) {
    // Having no fight is fine here: leaving calls this for any session, fighting or not.
    const auto fight = fights_->find(role_id);
    if (fight == fights_->end()) return;
    Remember(role_id);
    for (const int64_t id : fight->second.monsters) scenes_->Despawn(id, false);
    fights_->erase(fight);
  }

 private:
  Json Table() const { return game_.world.Table(TABLE); }
  int Floors() const { return static_cast<int>(Table()["FloorConfig"].Size()); }
  // Floors count from 1 and rows from 0, so floor 1 is row 0; the floor must lie between 1 and
  // Floors().
  Json FloorRow(int floor) const { return Table()["FloorConfig"].At(static_cast<size_t>(floor - 1)); }

  void Fight(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const TowerClimbs::Climb climb = climbs_->Of(session.role_id);
    if (Fighting(session.role_id)) return Refuse(session, "a floor is fought already", "正在挑战中");
    // The current value is the last floor cleared in this climb, 0 before the first. With 10 rows,
    // 9 leads to floor 10 and 10 is refused.
    if (climb.current >= Floors()) return Refuse(session, "the top floor is cleared", "已通过最高层");
    if (StandsOnSafeTile(*scenes_, *role))
      return Refuse(session, "the role stands on a safe tile", TIP_OWN_FIGHT_IN_SAFE);
    const int floor = climb.current + 1;
    // The world's config may name the monster; otherwise the scenes' dungeon monster is taken.
    Json kind = game_.world.Config()["tower"]["monster"];
    if (kind.IsNull()) kind = scenes_->DungeonMonster(0);
    const int count = TableFlag(FloorRow(floor)["bBossFloor"]) ? BOSS_FLOOR_MONSTERS : FLOOR_MONSTERS;
    const Tile here{static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_X)),
                    static_cast<int>(role->attr.Get(OBJ_ATTR::ENTITY_Y))};
    FloorFight fight{.floor = floor, .scene_id = role->scene_id};
    // The ids that come back make up the floor: if two were returned for a count of three, two
    // kills would win it.
    for (const int64_t id : scenes_->SpawnMonsters(role->scene_id, here, kind, count, role->id))
      fight.monsters.insert(id);
    if (fight.monsters.empty()) return Refuse(session, "no room for the floor's monsters", "这里无法挑战");
    Log(fmt::format("tower floor {} fought by role {}", floor, session.role_id));
    // The role has no fight yet at this point, so an undo takes the new one away again.
    Remember(session.role_id);
    (*fights_)[session.role_id] = std::move(fight);
  }

  // Puts the role's fight back as it is now when the transaction under way is undone, its monsters standing
  // again with the scene; called before each change of it.
  void Remember(uint32_t role_id) { RestoreFightOnUndo(game_.world.Store(), fights_, role_id); }

  void Win(Session& session, int floor) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    TowerClimbs::Climb climb = climbs_->Of(session.role_id);
    // Must be judged before best is raised below. With best 5 and a reset climb at 2, winning
    // floor 3 pays passAward2, sets current to 3 and leaves best at 5; winning floor 6 later pays
    // passAward.
    const bool first = floor > climb.best;
    const Json awards = FloorRow(floor)[first ? "passAward" : "passAward2"];
    climb.current = floor;
    climb.best = std::max(climb.best, floor);
    // Keep runs within the giving, so the reward and the climb are stored together or not at all.
    // On failure the changed climb is just a local copy: the floor is reported as not won and has
    // to be fought again.
    if (!GiveAwards(game_, *role, awards, ItemGetType::AwardItem, "a tower floor",
                    [&] { Keep(session, climb); })) {
      Refuse(session, "the floor's reward does not go in", TIP_BAG_FULL);
      session.Send(SCTowerFightWin{.currTowerFloor = static_cast<uint8_t>(floor), .isWin = 0});
      return Tell(session);
    }
    Log(fmt::format("tower floor {} won by role {}{}", floor, session.role_id, first ? ", first" : ""));
    session.Send(
        SCTowerFightWin{.currTowerFloor = static_cast<uint8_t>(floor), .isWin = 1, .isFirstWin = first});
    Tell(session);
    // Emitted last, once the climb is kept. Swept floors do not count as this deed.
    game_.deed_done.Emit(session.role_id, Deed::CLIMBED_TOWER_FLOOR, 1);
  }

  void Sweep(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    TowerClimbs::Climb climb = climbs_->Of(session.role_id);
    if (Fighting(session.role_id)) return Refuse(session, "a floor is fought", "正在挑战中");
    if (climb.sweeps_left <= 0) return Refuse(session, "no sweeps left today", "今日扫荡次数已用完");
    if (climb.best <= climb.current)
      return Refuse(session, "nothing cleared above this climb to sweep", "没有可扫荡的层数");
    Json awards = Json::Array();
    // With current 3 and best 8, the repeat awards of floors 4 to 8 are joined into one list,
    // given at once for a single sweep.
    for (int floor = climb.current + 1; floor <= climb.best; ++floor)
      for (const Json& award : FloorRow(floor)["passAward2"].Items()) awards.Push(award);
    climb.current = climb.best;
    // Changed on the copy; a refused payment or a full bag therefore uses up no sweep.
    --climb.sweeps_left;
    Pay(session, *role, Table()["saoDangConsume"].At(0), awards, climb, "the tower's sweep");
  }

  void Reset(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    TowerClimbs::Climb climb = climbs_->Of(session.role_id);
    if (Fighting(session.role_id)) return Refuse(session, "a floor is fought", "正在挑战中");
    if (climb.resets_left <= 0) return Refuse(session, "no resets left", "今日重置次数已用完");
    if (climb.current == 0) return Refuse(session, "the climb has not begun", "还没有开始挑战");
    // The best floor stays, so after a reset the floors up to it can be swept, or fought again for
    // the repeat award.
    climb.current = 0;
    --climb.resets_left;
    Pay(session, *role, Table()["SetBangYuanconsume"].At(0), Json::Array(), climb, "the tower's reset");
  }

  // Takes the price ({count, type} of a money kind), gives the awards and keeps the climb, all together.
  void Pay(Session& session, Role& role, const Json& cost, const Json& awards,
           const TowerClimbs::Climb& climb, std::string_view what) {
    const Price price{.money = cost["type"].AsInt(INGOTS), .amount = cost["count"].AsInt64()};
    std::vector<AttrChange> paid;
    // A price of 0 skips the payment, and the awards are given with no attribute changes.
    if (price.amount != 0) {
      const std::optional<std::vector<AttrChange>> payment = PaymentOrRefuse(session, role, price, what);
      if (!payment) return;
      paid = *payment;
    }
    // The payment goes in as attribute changes beside the awards and the climb, so a failure of
    // one leaves the others undone too.
    if (!GiveAwards(game_, role, awards, ItemGetType::AwardItem, what, [&] { Keep(session, climb); }, paid))
      return Refuse(session, "the awards or the climb are not kept", TIP_BAG_FULL);
    Tell(session);
  }

  void Keep(Session& session, const TowerClimbs::Climb& climb) {
    // Thrown rather than returned, because this runs as a callback inside GiveAwards, whose
    // callers then see a failure and refuse.
    if (!climbs_->Keep(session.role_id, climb)) throw std::runtime_error("the store did not take the climb");
  }

  Game& game_;
  std::shared_ptr<TowerClimbs> climbs_;
  std::shared_ptr<SceneRules> scenes_;
  std::shared_ptr<FloorFights> fights_;
  Subscription compared_;  // In the check mode.
};

}  // namespace

void AddTowerHandlers(Game& game, ControlRegistry& control, std::shared_ptr<TowerClimbs> climbs,
                      std::shared_ptr<SceneRules> scenes) {
  // The handlers below share this one object and keep it alive through their copies of the
  // pointer. The climbs are copied, not moved, since the state command needs them as well.
  auto rules = std::make_shared<TowerRules>(game, climbs, std::move(scenes));
  game.On<CSGetTowerInfo>(Stage::IN_WORLD,
                          [rules](Game&, Session& session, const CSGetTowerInfo&) { rules->Tell(session); });
  game.On<CSGetTowerOption>(Stage::IN_WORLD,
                            [rules](Game&, Session& session, const CSGetTowerOption& request) {
                              rules->Serve(session, request.opType);
                            });
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Tell(*session); }).Detach();
  // The killer is not passed on: the floor belongs to the climber whose fight holds the monster.
  game.monster_killed.Connect([rules](uint32_t, int, int64_t obj_id) { rules->Killed(obj_id); }).Detach();
  game.role_killed.Connect([rules](uint32_t role_id, const std::string&) { rules->Died(role_id); }).Detach();
  // A fight does not outlast its climber's stay; the role finds its climb unchanged when it
  // returns.
  game.leaving.Connect([rules](const Session* session) { rules->End(session->role_id); }).Detach();
  control.Add("game/tower/state", [&game, climbs, rules](const Json& args) {
    const uint32_t role_id = ControlSession(game, args).role_id;
    const TowerClimbs::Climb climb = climbs->Of(role_id);
    return Json::Object({{"current", climb.current},
                         {"best", climb.best},
                         {"resets_left", climb.resets_left},
                         {"sweeps_left", climb.sweeps_left},
                         {"fighting", rules->Fighting(role_id)},
                         {"monsters", rules->Monsters(role_id)}});
  });
}

}  // namespace ostrel::testserver
