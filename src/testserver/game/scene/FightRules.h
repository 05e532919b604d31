#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "testserver/game/Game.h"
#include "testserver/game/scene/Scene.h"

namespace ostrel::testserver {

class SceneRules;
struct SceneObject;

// How a blow turns out: a plain hit, a dodge (no damage) or a critical hit (double damage).
enum class Blow { Hit, Dodge, Crit };

// Nothing for a name other than "hit", "dodge" and "crit".
std::optional<Blow> BlowNamed(std::string_view name);

// The blows of the players on the monsters and bot players of their scene. A blow is told to the scene as
// the attacker's hit (SCEntityBeHit) and its damage (SCAttackOutput with its ATK_TYPE); a dodge also as
// SCEntityShangBi. The object's hit points follow as SCEntityAttrChange; one left without any dies
// (SCEntityDie, then it leaves sight), and a monster with a drop leaves it on its tile, which the player on
// it or next to it may pick up into its bag, flagged for the automatic pick-up unless its monster says not.
// A monster with an attack that survives a blow hits the player back (the same messages, then the player's
// hit points as SCMainRoleAttrChange), and keeps hitting a living player that stands next to it every
// MONSTER_ATTACK_MS; a player left without hit points is killed (Game::role_killed). Blows turn out as a test
// scripted them, else as plain hits.
class FightRules {
 public:
  // A role on its tile reaches an object this many tiles farther than its reach: the client walks to within
  // reach, and the object may have stepped away since.
  static constexpr int RANGE_SLACK = 1;
  // How often a monster with an attack hits a player next to it.
  static constexpr int64_t MONSTER_ATTACK_MS = 2000;

  FightRules(Game& game, SceneRules& rules) : game_(game), rules_(rules) {}

  // A monster's blow on a living role of its scene: its attack, or what hit points the role has left.
  void MonsterStrikes(const SceneObject& monster, const Role& target);

  // The next blows turn out so, in order, whoever strikes.
  void Script(std::deque<Blow> blows) { scripted_ = std::move(blows); }

  // A blow of `hurt` points of the role on an object of its scene within `range` tiles. False, with nothing
  // sent, when the object is no monster or bot player of that scene or is out of reach.
  bool Strike(const Role& attacker, int64_t target, int hurt, int range);
  // A drop on the role's tile or next to it goes into its bag (coins into its money) and leaves the scene.
  // False, with nothing changed, when there is no such drop or the bag has no free cell.
  bool PickUp(Session& session, const Role& role, int64_t obj_id);

  // Every player of the scene is told.
  template <class M>
  void Broadcast(int scene_id, const M& message) {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      const Role* role = game_.world.FindRole(session->role_id);
      if (role != nullptr && role->scene_id == scene_id) session->Send(message);
    }
  }

 private:
  Blow NextBlow();
  void Die(int scene_id, int64_t obj_id);
  bool PickUpCoins(const Role& picker, const SceneObject& drop);

  Game& game_;
  SceneRules& rules_;
  std::deque<Blow> scripted_;
};

}  // namespace ostrel::testserver
