/*
 * Decides how blows turn out and carries out what follows from them in a scene. Strike looks for a
 * scene object first and turns to StrikePlayer when there is none, while MonsterStrikes handles
 * the opposite direction. All three turn each side into a Fighter, let ResolveBlow work out the
 * result, tell the scene, and only then take the hit points. They share one generator and two
 * queues of scripted blows, so the order of the draws is part of a repeatable fight. A death runs
 * through Die, which removes the object and lays its drops, and DropInReach later decides who may
 * pick them up.
 */
#include "testserver/game/scene/FightRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "testserver/game/RoleAttributes.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/SheetTexts.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// Draws of the fight when the world file gives no seed.
constexpr uint32_t FIGHT_SEED = 97;

// A role's position lives in its attribute slots, not in a scene object, so it is read afresh for
// each check of distance.
Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

// A tombstone only marks where a boss fell.
bool CanBeStruck(const SceneObject& object) {
  if (object.monster_id == TOMBSTONE_MONSTER_ID) return false;
  return object.entity_type == EntityType::Monster || object.entity_type == EntityType::Role;
}

// How the scene is told of a blow's kind.
uint8_t AtkTypeOf(Blow blow, bool on_boss) {
  // The target matters for a critical blow alone; a dodge or a plain hit is told alike for a boss
  // and a common monster.
  switch (blow) {
    case Blow::Dodge:
      return SHANBI;
    case Blow::Crit:
      return on_boss ? BOSS_BAOJI : BAOJI;
    case Blow::Hit:
      break;
  }
  return NORMAL;
}

// A span with no width, or with its maximum below its minimum, gives the minimum and uses up no
// draw.
int Drawn(const Span& span, FightDraws& draws) {
  return span.max > span.min ? draws.Between(span.min, span.max) : span.min;
}

// Whether a draw of ten thousand falls within a chance of so many ten-thousandths; nothing is drawn for
// none.
bool Falls(int chance, FightDraws& draws) {
  // The draw runs from 1 to 10000, so a chance of 10000 always falls and a chance of 1 falls on a
  // single number. The test for zero comes first to leave the generator untouched.
  return chance > 0 && draws.Between(1, RATE_WHOLE) <= chance;
}

int Slot(const Role& role, int slot) {
  return static_cast<int>(role.attr.GetInt(static_cast<uint8_t>(slot)));
}

Span SlotSpan(const Role& role, int min_slot, int max_slot) {
  return {Slot(role, min_slot), Slot(role, max_slot)};
}

}  // namespace

int SeededDraws::Between(int low, int high) {
  if (high <= low) return low;
  // The modulus, unlike a distribution, draws the same on every standard library.
  const auto width = static_cast<uint32_t>(static_cast<int64_t>(high) - low + 1);
  // For 5 to 9 the width is 5, so a raw 12 leaves a remainder of 2 and gives 7.
  return low + static_cast<int>(random_() % width);
}

BlowOutcome ResolveBlow(const Fighter& attacker, const Fighter& defender, int force, FightDraws& draws,
                        std::optional<Blow> scripted) {
  // The chance of a dodge is settled first and that of a critical blow last. Changing this order,
  // or adding a draw, changes every later result from the same seed.
  Blow blow = Blow::Hit;
  // A script replaces both chance draws, so a scripted blow moves the generator on differently
  // from an unscripted one, and a scripted dodge draws nothing.
  if (scripted) {
    blow = *scripted;
  } else if (Falls(std::clamp(defender.dodge - attacker.hit, 0, RATE_WHOLE), draws)) {
    blow = Blow::Dodge;
  }
  if (blow == Blow::Dodge) return {Blow::Dodge, 0};
  const Span& defence = attacker.is_magic ? defender.magic_defence : defender.physical_defence;
  // Summed in 64 bits, since force, attack and defence together could leave the range of an int.
  const int64_t drawn = int64_t{force} + Drawn(attacker.attack, draws) - Drawn(defence, draws);
  // With force 10, attack 20 and defence 5 the damage is 25; with defence 50 it would be -20 and
  // is raised to 1. A blow that lands therefore always hurts, and zero damage means a dodge.
  int64_t hurt = std::clamp<int64_t>(drawn, MIN_HURT, INT32_MAX);
  if (!scripted && Falls(std::clamp(attacker.crit_rate, 0, RATE_WHOLE), draws)) blow = Blow::Crit;
  // Doubling comes before the critical power is added: 25 with a power of 7 gives 57. A negative
  // power counts as 0, so it cannot weaken the blow.
  if (blow == Blow::Crit) hurt = hurt * CRIT_FACTOR + std::max(0, attacker.crit_power);
  return {blow, static_cast<int>(std::min<int64_t>(hurt, INT32_MAX))};
}

Fighter FighterOf(const Role& role) {
  using namespace OBJ_ATTR;
  Fighter fighter{
      .physical_defence = SlotSpan(role, CREATURE_PHYSICAL_DEFENCE_MIN, CREATURE_PHYSICAL_DEFENCE_MAX),
      .magic_defence = SlotSpan(role, CREATURE_MAGIC_DEFENCE_MIN, CREATURE_MAGIC_DEFENCE_MAX),
      .hit = Slot(role, CREATURE_HIT_RATE),
      .dodge = Slot(role, CREATURE_DOGE_RATE),
      .crit_rate = Slot(role, ACTOR_CRITRATE),
      .crit_power = Slot(role, ACTOR_CRIT_POWER)};
  // Only the last digit of the profession slot counts, so values 10 apart fight alike. Any digit
  // other than the two named below uses the physical attack and meets the physical defence.
  switch (role.attr.GetInt(ACTOR_PROF) % 10) {
    case PROF_MAGE:
      fighter.attack = SlotSpan(role, CREATURE_MAGIC_ATTACK_MIN, CREATURE_MAGIC_ATTACK_MAX);
      fighter.is_magic = true;
      break;
    case PROF_TAOIST:
      fighter.attack = SlotSpan(role, CREATURE_WIZARD_ATTACK_MIN, CREATURE_WIZARD_ATTACK_MAX);
      fighter.is_magic = true;
      break;
    default:
      fighter.attack = SlotSpan(role, CREATURE_PHYSICAL_ATTACK_MIN, CREATURE_PHYSICAL_ATTACK_MAX);
  }
  return fighter;
}

Fighter FighterOf(const SceneObject& object) {
  // The upper bound is raised to at least the lower one, so a row with defence 30 and no maximum
  // gives exactly 30. The same span serves against both kinds of attack.
  const Span defence{object.defence, std::max(object.defence, object.defence_max)};
  // `is_magic` keeps its default of false, so these attacks are measured against the physical
  // defence.
  return {.attack = {object.attack, std::max(object.attack, object.attack_max)},
          .physical_defence = defence,
          .magic_defence = defence,
          .hit = object.hit,
          .dodge = object.dodge,
          .crit_rate = object.crit_rate,
          .crit_power = object.crit_power};
}

std::optional<Blow> BlowNamed(std::string_view name) {
  if (name == "hit") return Blow::Hit;
  if (name == "dodge") return Blow::Dodge;
  if (name == "crit") return Blow::Crit;
  return std::nullopt;
}

std::optional<Blow> FightRules::NextScripted(std::deque<Blow>& scripted) {
  // An empty queue hands the blow back to chance. Each scripted blow serves once.
  if (scripted.empty()) return std::nullopt;
  const Blow blow = scripted.front();
  scripted.pop_front();
  return blow;
}

FightDraws& FightRules::Draws() {
  // Draws given through SetDraws beforehand are kept, and the configured seed is then not read.
  if (!draws_) {
    const Json seed = game_.world.Config()["scene_rules"]["seed"];
    draws_ = std::make_unique<SeededDraws>(static_cast<uint32_t>(seed.AsInt64(FIGHT_SEED)));
  }
  return *draws_;
}

bool FightRules::Strike(const Role& attacker, int64_t target, int force, int range) {
  Scene* scene = rules_.FindScene(attacker.scene_id);
  SceneObject* object = scene != nullptr ? scene->Find(target) : nullptr;
  // Objects come first: a player is looked for only when no object of the scene bears this id.
  if (object == nullptr) {
    if (Role* victim = PlayerInScene(attacker, target)) return StrikePlayer(attacker, *victim, force, range);
  }
  if (object == nullptr || !CanBeStruck(*object)) {
    Log("fight: no such target in the attacker's scene", target);
    return false;
  }
  // The slack widens the reach by one tile, so a range of 1 still strikes at 2 tiles.
  if (StepsApart(object->tile, TileOf(attacker)) > range + RANGE_SLACK) {
    Log("fight: the target is out of reach", target);
    return false;
  }
  // Asked before the outcome is resolved, so a refused blow uses up neither a draw nor a scripted
  // blow. Blows on players do not pass through this guard.
  if (strike_guard && !strike_guard(attacker, *object)) return false;
  const BlowOutcome outcome = ResolveBlow(FighterOf(attacker), FighterOf(*object), force, Draws(),
                                          NextScripted(scripted_by_players_));
  const Blow blow = outcome.blow;
  int hurt = outcome.hurt;
  const uint8_t atk_type = AtkTypeOf(blow, object->monster_type > MONSTER_TYPE_COMMON);
  const int scene_id = attacker.scene_id;
  Broadcast(
      scene_id,
      SCEntityBeHit{
          .obj_id = target, .atker_obj_id = attacker.ObjId(), .atk_type = atk_type, .hurt_value = hurt});
  if (blow == Blow::Dodge) Broadcast(scene_id, SCEntityShangBi{.obj_id = target});
  Broadcast(
      scene_id,
      SCAttackOutput{
          .obj_id = target, .atker_obj_id = attacker.ObjId(), .atk_type = atk_type, .hurt_value = hurt});
  // A dodge ends here: no wound, no striking back and no hurt event, yet the blow counts as made.
  if (hurt == 0) return true;
  // Capped after the scene was told. A blow of 50 on an object with 30 points left is shown as 50,
  // while the hit points fall to 0 and monster_hurt reports 30.
  hurt = std::min(hurt, object->hp);
  rules_.KeepObject(scene_id, *object);  // Its wound and its next blow go back with an undone strike.
  object->hp -= hurt;
  SCEntityAttrChange change;
  change.obj_id = target;
  change.attr_list.push_back({.index = OBJ_ATTR::CREATURE_HP, .value = static_cast<double>(object->hp)});
  Broadcast(scene_id, change);
  // Copied now because Die removes the object from its scene; past that call `object` must not be
  // read.
  const bool is_monster = object->entity_type == EntityType::Monster;
  const int monster_id = object->monster_id;
  const int monster_level = object->level;
  const bool dies = object->hp == 0;
  if (dies) {
    Die(scene_id, target);
    game_.object_killed.Emit(attacker.id, target);
  } else if (is_monster && object->attack > 0 && object->next_attack_ms <= rules_.NowMs() &&
             StepsApart(object->tile, TileOf(attacker)) <= object->attack_range &&
             (object->foe_of == attacker.id || !scene->Map().IsSafe(TileOf(attacker)))) {
    // The next blow is put off before striking, so this answer starts a new interval just as any
    // other blow would.
    object->next_attack_ms = rules_.NowMs() + AttackInterval(*object);
    MonsterStrikes(*object, attacker);
  }
  // Told once the blow is done: an observer may call up or take away objects.
  if (is_monster) game_.monster_hurt.Emit(attacker.id, monster_id, hurt);
  if (is_monster && dies) {
    // The kill's experience is the killer's before anyone else hears of the kill.
    if (Role* killer = game_.world.FindRole(attacker.id)) {
      const int64_t gained = RoleProgress(game_.world).KillExperience(monster_level);
      if (GainExperience(game_, *killer, gained)) game_.kill_experience.Emit(killer->id, gained);
    }
    game_.monster_killed.Emit(attacker.id, monster_id, target);
  }
  return true;
}

// The damage arrives already capped to the role's hit points. A role is never a boss here, so a
// critical blow is told as the common kind.
void FightRules::TellBlowOnRole(const Role& role, int64_t attacker_obj_id, Blow blow, int hurt) {
  const uint8_t atk_type = AtkTypeOf(blow, false);
  Broadcast(
      role.scene_id,
      SCEntityBeHit{
          .obj_id = role.ObjId(), .atker_obj_id = attacker_obj_id, .atk_type = atk_type, .hurt_value = hurt});
  if (blow == Blow::Dodge) Broadcast(role.scene_id, SCEntityShangBi{.obj_id = role.ObjId()});
  Broadcast(
      role.scene_id,
      SCAttackOutput{
          .obj_id = role.ObjId(), .atker_obj_id = attacker_obj_id, .atk_type = atk_type, .hurt_value = hurt});
}

Role* FightRules::PlayerInScene(const Role& attacker, int64_t target) {
  // Checked before the cast, which would otherwise wrap: 4294967297 would become role 1.
  if (target <= 0 || target > std::numeric_limits<uint32_t>::max()) return nullptr;
  Role* victim = game_.world.FindRole(static_cast<uint32_t>(target));
  // Leaves out the attacker itself, roles of other scenes, and roles without a session.
  if (victim == nullptr || victim->id == attacker.id || victim->scene_id != attacker.scene_id ||
      game_.SessionOf(victim->id) == nullptr)
    return nullptr;
  return victim;
}

bool FightRules::StrikePlayer(const Role& attacker, Role& victim, int force, int range) {
  Scene* scene = rules_.FindScene(attacker.scene_id);
  if (scene == nullptr) return false;
  if (StepsApart(TileOf(victim), TileOf(attacker)) > range + RANGE_SLACK) {
    Log("fight: the player is out of reach", victim.id);
    return false;
  }
  // Either tile is enough to forbid the blow, so a player cannot strike out from shelter either.
  if (scene->Map().IsSafe(TileOf(victim)) || scene->Map().IsSafe(TileOf(attacker))) {
    Log("fight: no blows between players on a safe tile", victim.id);
    return false;
  }
  const int hp = static_cast<int>(victim.attr.GetInt(OBJ_ATTR::CREATURE_HP));
  // A role already at zero is not struck again, so its death is not announced twice.
  if (hp <= 0) return false;
  const BlowOutcome outcome =
      ResolveBlow(FighterOf(attacker), FighterOf(victim), force, Draws(), NextScripted(scripted_by_players_));
  const int hurt = std::min(outcome.hurt, hp);
  TellBlowOnRole(victim, attacker.ObjId(), outcome.blow, hurt);
  if (hurt == 0) return true;
  if (!game_.SetAttrs(victim,
                      {{static_cast<uint8_t>(OBJ_ATTR::CREATURE_HP), static_cast<double>(hp - hurt)}})) {
    ErrorLog("fight: the store cannot take the role's wound", victim.id);
    // The blow has already been told to the scene, so it counts as made although the hit points
    // stay as they were.
    return true;
  }
  if (hp == hurt) {
    // The event naming the killer by id goes out before the general one, which carries just a
    // name.
    game_.role_killed_by_role.Emit(victim.id, attacker.id);
    game_.role_killed.Emit(victim.id, attacker.name);
  }
  return true;
}

void FightRules::MonsterStrikes(const SceneObject& monster, const Role& target) {
  Role* role = game_.world.FindRole(target.id);
  // Does not check reach or interval; the caller does that before calling. The role is fetched by
  // id to get one that can be changed.
  if (role == nullptr || monster.attack <= 0) return;
  const int hp = static_cast<int>(role->attr.GetInt(OBJ_ATTR::CREATURE_HP));
  if (hp <= 0) return;
  const BlowOutcome outcome =
      ResolveBlow(FighterOf(monster), FighterOf(*role), 0, Draws(), NextScripted(scripted_by_monsters_));
  const int hurt = std::min(outcome.hurt, hp);
  TellBlowOnRole(*role, monster.obj_id, outcome.blow, hurt);
  if (hurt == 0) return;
  if (!game_.SetAttrs(*role, {{static_cast<uint8_t>(OBJ_ATTR::CREATURE_HP), static_cast<double>(hp - hurt)}}))
    return ErrorLog("fight: the store cannot take the role's wound", role->id);
  if (hp == hurt) game_.role_killed.Emit(role->id, monster.name);
}

void FightRules::Die(int scene_id, int64_t obj_id) {
  // Scene and object are used without a test, so the caller must have found both just before. The
  // tile and drops are copied because Despawn ends the object.
  const SceneObject* object = rules_.FindScene(scene_id)->Find(obj_id);
  const Tile tile = object->tile;
  const int item_id = object->drop_item_id;
  const int num = object->drop_num;
  // Read before the object leaves its scene, which ends it.
  const bool remind = object->drop_remind;
  const int coins = object->drop_coins;
  rules_.Despawn(obj_id, true);
  game_.stats.MonsterKilled();
  // Coins and the item are laid as two separate objects on the same tile; if one cannot be laid,
  // that is logged and the other is still tried.
  if (coins > 0 && !rules_.Spawn(scene_id, {.entity_type = EntityType::FallItem,
                                            .name = SheetText(game_.world, "ScriptTips", "coin000"),
                                            .tile = tile,
                                            .hp = 0,
                                            .drop_coins = coins}))
    ErrorLog("fight: coins cannot lie where their monster died", obj_id);
  if (item_id > 0 && !DropItem(scene_id, tile, item_id, num, remind))
    ErrorLog("fight: a drop cannot lie where its monster died", obj_id);
}

std::optional<int64_t> FightRules::DropItem(int scene_id, Tile tile, int item_id, int num, bool remind,
                                            uint32_t owner) {
  std::string name;
  int icon = item_id;
  int item_type = 0;
  int level = 0;
  // An item that the catalogue does not list still drops, with an empty name and its own id as
  // icon. The loop does not stop at a match, so the last of several rows with one id counts.
  for (const Json& kind : game_.world.Config()["items"].Items()) {
    if (kind["item_id"].AsInt() != item_id) continue;
    name = kind["name"].AsString();
    icon = kind["icon"].AsInt(item_id);
    item_type = kind["type"].AsInt();
    level = kind["level"].AsInt();
  }
  // The number is held between 1 and 65535: 0 becomes 1 and 70000 becomes 65535. An owner of 0
  // leaves the drop to anybody.
  return rules_.Spawn(scene_id, {.entity_type = EntityType::FallItem,
                                 .name = name,
                                 .tile = tile,
                                 .hp = 0,
                                 .model_id = icon,
                                 .drop_item_id = item_id,
                                 .drop_num = std::clamp(num, 1, int{UINT16_MAX}),
                                 .drop_remind = remind,
                                 .drop_item_type = item_type,
                                 .drop_level = level,
                                 .owner_obj_id = owner});
}

// The pointer returned belongs to the scene, so it must not be used once the drop has been taken
// away.
const SceneObject* FightRules::DropInReach(const Role& role, int64_t obj_id, std::string* refusal) {
  Scene* scene = rules_.FindScene(role.scene_id);
  const SceneObject* drop = scene != nullptr ? scene->Find(obj_id) : nullptr;
  if (drop == nullptr || drop->entity_type != EntityType::FallItem) {
    Log("fight: no such drop in the role's scene", obj_id);
    if (refusal != nullptr) *refusal = "该物品已被拾取或已消失";
    return nullptr;
  }
  // Ownership is tested before distance, so a player far from another's drop is told that it is
  // not theirs, not that it is too far.
  if (drop->owner_obj_id != 0 && drop->owner_obj_id != role.ObjId()) {
    Log(fmt::format("fight: drop {} is role {}'s, not role {}'s", obj_id, drop->owner_obj_id, role.id));
    if (refusal != nullptr) *refusal = TIP_NOT_YOUR_DROP;
    return nullptr;
  }
  if (StepsApart(drop->tile, TileOf(role)) > RANGE_SLACK) {
    Log("fight: the drop is out of reach", obj_id);
    if (refusal != nullptr) *refusal = "距离太远，无法拾取";
    return nullptr;
  }
  return drop;
}

}  // namespace ostrel::testserver
