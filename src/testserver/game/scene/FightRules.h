#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "testserver/game/Game.h"
#include "testserver/game/scene/Scene.h"

namespace ostrel::testserver {

class SceneRules;
struct SceneObject;

// How a blow turns out: a plain hit, a dodge (no damage) or a critical hit.
enum class Blow { Hit, Dodge, Crit };

// Nothing for a name other than "hit", "dodge" and "crit".
std::optional<Blow> BlowNamed(std::string_view name);

// The bounds of an attack or a defence; a blow draws a whole number between them, both included.
struct Span {
  int min = 0;
  int max = 0;
};

// One side of a blow, as the fight rule reads it: a role's from the fight slots that RoleAttributes works
// out for it, a monster's from its row. Rates are in ten-thousandths.
struct Fighter {
  Span attack;
  bool is_magic =
      false;  // Its attack meets the magic defence (a mage's or a taoist's), else the physical one.
  Span physical_defence;
  Span magic_defence;
  int hit = 0;  // Takes off the other's dodge.
  int dodge = 0;
  int crit_rate = 0;
  int crit_power = 0;  // Added to a critical blow.
};

// What the fight rule draws from.
class FightDraws {
 public:
  virtual ~FightDraws() = default;
  // A whole number from `low` to `high`, both included; `low` when `high` is below it.
  virtual int Between(int low, int high) = 0;
};

// Draws from a generator of the seed given, so that the same seed fights the same fights.
class SeededDraws final : public FightDraws {
 public:
  explicit SeededDraws(uint32_t seed) : random_(seed) {}
  int Between(int low, int high) override;

 private:
  std::mt19937 random_;
};

struct BlowOutcome {
  Blow blow = Blow::Hit;
  int hurt = 0;
};

// The one damage rule of every blow. The blow misses when a draw of ten thousand falls within the
// defender's dodge less the attacker's hit; else it takes the blow's own `force` (a plain attack's or a
// skill's; a monster's blows have none) plus a draw of the attacker's attack less a draw of the defender's
// defence of the attack's kind, and never less than MIN_HURT. A draw of ten thousand within the attacker's
// critical rate makes it critical: CRIT_FACTOR times as much, plus the attacker's critical power. A
// scripted blow turns out as scripted, its damage drawn all the same.
inline constexpr int RATE_WHOLE = 10000;
inline constexpr int MIN_HURT = 1;
inline constexpr int CRIT_FACTOR = 2;
BlowOutcome ResolveBlow(const Fighter& attacker, const Fighter& defender, int force, FightDraws& draws,
                        std::optional<Blow> scripted = std::nullopt);

// A role's side of a blow, from its slots: the attack of its profession (a warrior's physical, a mage's
// magic, a taoist's wizard attack), its defences, hit, dodge and critical rate and power.
Fighter FighterOf(const Role& role);
// A monster's or bot player's side, from its row.
Fighter FighterOf(const SceneObject& object);

// The blows of the players on the monsters and bot players of their scene, and of the monsters on the
// players, each by ResolveBlow. A blow is told to the scene as the attacker's hit (SCEntityBeHit) and its
// damage (SCAttackOutput with its ATK_TYPE); a dodge also as SCEntityShangBi. The object's hit points follow
// as SCEntityAttrChange; one left without any dies (SCEntityDie, then it leaves sight), and a monster with a
// drop leaves it on its tile, which the player on it or next to it may pick up into its bag, flagged for the
// automatic pick-up unless its monster says not. A monster with an attack strikes a living player within
// its reach once every interval of its row (SceneRules::Tick), and one that a player strikes and that has
// rested its interval strikes back at once when the player stands in its reach; the player's hit points
// follow as SCMainRoleAttrChange, and a player left without any is killed (Game::role_killed). Blows turn out
// as a test scripted those of their strikers, else as the rule draws them.
class FightRules {
 public:
  // A role on its tile reaches an object this many tiles farther than its reach: the client walks to within
  // reach, and the object may have stepped away since.
  static constexpr int RANGE_SLACK = 1;
  // How often a monster with an attack strikes when its row does not say.
  static constexpr int64_t MONSTER_ATTACK_MS = 2000;

  FightRules(Game& game, SceneRules& rules) : game_(game), rules_(rules) {}

  // A monster's blow on a living role of its scene, taking at most what hit points the role has left.
  void MonsterStrikes(const SceneObject& monster, const Role& target);
  // How long a monster waits between two of its blows.
  static int64_t AttackInterval(const SceneObject& monster) {
    return monster.attack_ms > 0 ? monster.attack_ms : MONSTER_ATTACK_MS;
  }

  // Whose blows a script turns out.
  enum class Striker { PLAYERS, MONSTERS };
  // The next blows of the players, or of the monsters, turn out so, in order.
  void Script(std::deque<Blow> blows, Striker by = Striker::PLAYERS) {
    (by == Striker::PLAYERS ? scripted_by_players_ : scripted_by_monsters_) = std::move(blows);
  }
  // The blows draw from these from now on; by default from a generator of the world file's scene seed.
  void SetDraws(std::unique_ptr<FightDraws> draws) { draws_ = std::move(draws); }

  // A blow of the role with its own `force` on an object of its scene within `range` tiles, or on another
  // player's role there (never where either stands on a safe tile). False, with nothing sent, when the
  // object is no monster, bot player or player of that scene or is out of reach.
  bool Strike(const Role& attacker, int64_t target, int force, int range);
  // Asked before a role's blow on a monster or bot player: false refuses the blow, with nothing sent (the
  // guard tells its player why). Unset, everything that can be struck is struck. The personal bosses set it:
  // each is struck only by the role it was called up for.
  std::function<bool(const Role& attacker, const SceneObject& target)> strike_guard;
  // The drop of the role's scene that `obj_id` names, on the role's tile or next to it, for the role to pick
  // up; null, logged, when there is no such drop, it is another role's or it is out of reach, with the
  // player's tip of why in `refusal` when one is given.
  const SceneObject* DropInReach(const Role& role, int64_t obj_id, std::string* refusal = nullptr);
  // The tip of a pick-up of a drop that is another role's.
  static constexpr const char* TIP_NOT_YOUR_DROP = "这是其他玩家的物品，无法拾取";
  // Lays `num` of an item of the world's catalogue on a tile of a scene, as a monster's drop, for anybody to
  // pick up or, with an `owner` (a role id), for that role alone; its object, or nothing, logged, when the
  // tile takes no drop.
  std::optional<int64_t> DropItem(int scene_id, Tile tile, int item_id, int num, bool remind = true,
                                  uint32_t owner = 0);

  // Every player of the scene is told.
  template <class M>
  void Broadcast(int scene_id, const M& message) {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      const Role* role = game_.world.FindRole(session->role_id);
      if (role != nullptr && role->scene_id == scene_id) session->Send(message);
    }
  }

 private:
  static std::optional<Blow> NextScripted(std::deque<Blow>& scripted);
  // The role of another player in the attacker's scene that `target` names; null when there is none.
  Role* PlayerInScene(const Role& attacker, int64_t target);
  bool StrikePlayer(const Role& attacker, Role& victim, int force, int range);
  // Tells the role's scene of a blow on it: the hit, a dodge, and what it took.
  void TellBlowOnRole(const Role& role, int64_t attacker_obj_id, Blow blow, int hurt);
  FightDraws& Draws();
  void Die(int scene_id, int64_t obj_id);

  Game& game_;
  SceneRules& rules_;
  std::deque<Blow> scripted_by_players_;
  std::deque<Blow> scripted_by_monsters_;
  std::unique_ptr<FightDraws> draws_;  // Made when first needed: the world file is read after the rules.
};

}  // namespace ostrel::testserver
