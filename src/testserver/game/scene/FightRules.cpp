#include "testserver/game/scene/FightRules.h"

#include <algorithm>
#include <cstdint>

#include "client/protocolcommon/AwardType.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/SceneActionMessages.h"
#include "client/protocolcommon/protocol/SceneEntityMessages.h"
#include "client/protocolcommon/protocol/SkillMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/SheetTexts.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int CRIT_FACTOR = 2;

Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

bool CanBeStruck(const SceneObject& object) {
  return object.entity_type == EntityType::Monster || object.entity_type == EntityType::Role;
}

}  // namespace

std::optional<Blow> BlowNamed(std::string_view name) {
  if (name == "hit") return Blow::Hit;
  if (name == "dodge") return Blow::Dodge;
  if (name == "crit") return Blow::Crit;
  return std::nullopt;
}

Blow FightRules::NextBlow() {
  if (scripted_.empty()) return Blow::Hit;
  const Blow blow = scripted_.front();
  scripted_.pop_front();
  return blow;
}

bool FightRules::Strike(const Role& attacker, int64_t target, int hurt, int range) {
  Scene* scene = rules_.FindScene(attacker.scene_id);
  SceneObject* object = scene != nullptr ? scene->Find(target) : nullptr;
  if (object == nullptr || !CanBeStruck(*object)) {
    Log("fight: no such target in the attacker's scene", target);
    return false;
  }
  if (StepsApart(object->tile, TileOf(attacker)) > range + RANGE_SLACK) {
    Log("fight: the target is out of reach", target);
    return false;
  }
  const Blow blow = NextBlow();
  uint8_t atk_type = NORMAL;
  if (blow == Blow::Dodge) {
    atk_type = SHANBI;
    hurt = 0;
  } else if (blow == Blow::Crit) {
    atk_type = object->monster_type > MONSTER_TYPE_COMMON ? BOSS_BAOJI : BAOJI;
    hurt *= CRIT_FACTOR;
  }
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
  if (hurt == 0) return true;
  hurt = std::min(hurt, object->hp);
  object->hp -= hurt;
  SCEntityAttrChange change;
  change.obj_id = target;
  change.attr_list.push_back({.index = OBJ_ATTR::CREATURE_HP, .value = static_cast<double>(object->hp)});
  Broadcast(scene_id, change);
  const bool is_monster = object->entity_type == EntityType::Monster;
  const int monster_id = object->monster_id;
  const int monster_level = object->level;
  const bool dies = object->hp == 0;
  if (dies) {
    Die(scene_id, target);
    game_.object_killed.Emit(attacker.id, target);
  } else if (is_monster && object->attack > 0) {
    MonsterStrikes(*object, attacker);
  }
  // Told once the blow is done: an observer may call up or take away objects.
  if (is_monster) game_.monster_hurt.Emit(attacker.id, monster_id, hurt);
  if (is_monster && dies) {
    // The kill's experience is the killer's before anyone else hears of the kill.
    if (Role* killer = game_.world.FindRole(attacker.id))
      GainExperience(game_, *killer, RoleProgress(game_.world).KillExperience(monster_level));
    game_.monster_killed.Emit(attacker.id, monster_id, target);
  }
  return true;
}

void FightRules::MonsterStrikes(const SceneObject& monster, const Role& target) {
  Role* role = game_.world.FindRole(target.id);
  if (role == nullptr || monster.attack <= 0) return;
  const int hp = static_cast<int>(role->attr.GetInt(OBJ_ATTR::CREATURE_HP));
  const int hurt = std::min(monster.attack, hp);
  if (hurt <= 0) return;
  Broadcast(
      role->scene_id,
      SCEntityBeHit{
          .obj_id = role->ObjId(), .atker_obj_id = monster.obj_id, .atk_type = NORMAL, .hurt_value = hurt});
  Broadcast(
      role->scene_id,
      SCAttackOutput{
          .obj_id = role->ObjId(), .atker_obj_id = monster.obj_id, .atk_type = NORMAL, .hurt_value = hurt});
  if (!game_.SetAttrs(*role, {{static_cast<uint8_t>(OBJ_ATTR::CREATURE_HP), static_cast<double>(hp - hurt)}}))
    return ErrorLog("fight: the store cannot take the role's wound", role->id);
  if (hp == hurt) game_.role_killed.Emit(role->id, monster.name);
}

void FightRules::Die(int scene_id, int64_t obj_id) {
  const SceneObject* object = rules_.FindScene(scene_id)->Find(obj_id);
  const Tile tile = object->tile;
  const int item_id = object->drop_item_id;
  const int num = object->drop_num;
  // Read before the object leaves its scene, which ends it.
  const bool remind = object->drop_remind;
  const int coins = object->drop_coins;
  rules_.Despawn(obj_id, true);
  game_.stats.MonsterKilled();
  if (coins > 0 && !rules_.Spawn(scene_id, {.entity_type = EntityType::FallItem,
                                            .name = SheetText(game_.world, "ScriptTips", "coin000"),
                                            .tile = tile,
                                            .hp = 0,
                                            .drop_coins = coins}))
    ErrorLog("fight: coins cannot lie where their monster died", obj_id);
  if (item_id <= 0) return;
  std::string name;
  int icon = item_id;
  int item_type = 0;
  int level = 0;
  for (const Json& kind : game_.world.Config()["items"].Items()) {
    if (kind["item_id"].AsInt() != item_id) continue;
    name = kind["name"].AsString();
    icon = kind["icon"].AsInt(item_id);
    item_type = kind["type"].AsInt();
    level = kind["level"].AsInt();
  }
  if (!rules_.Spawn(scene_id, {.entity_type = EntityType::FallItem,
                               .name = name,
                               .tile = tile,
                               .hp = 0,
                               .model_id = icon,
                               .drop_item_id = item_id,
                               .drop_num = std::clamp(num, 1, int{UINT16_MAX}),
                               .drop_remind = remind,
                               .drop_item_type = item_type,
                               .drop_level = level}))
    ErrorLog("fight: a drop cannot lie where its monster died", obj_id);
}

bool FightRules::PickUpCoins(const Role& picker, const SceneObject& drop) {
  Role* role = game_.world.FindRole(picker.id);
  const Json coins =
      Json::Array({Json::Object({{"type", tagAwardType::qatMoney}, {"id", 0}, {"count", drop.drop_coins}})});
  if (role == nullptr || !GiveAwards(game_, *role, coins, ItemGetType::ScenePickup, "dropped coins"))
    return false;
  rules_.Despawn(drop.obj_id, false);
  return true;
}

bool FightRules::PickUp(Session& session, const Role& role, int64_t obj_id) {
  Scene* scene = rules_.FindScene(role.scene_id);
  const SceneObject* drop = scene != nullptr ? scene->Find(obj_id) : nullptr;
  if (drop == nullptr || drop->entity_type != EntityType::FallItem) {
    Log("fight: no such drop in the role's scene", obj_id);
    return false;
  }
  if (StepsApart(drop->tile, TileOf(role)) > RANGE_SLACK) {
    Log("fight: the drop is out of reach", obj_id);
    return false;
  }
  if (drop->drop_coins > 0) return PickUpCoins(role, *drop);
  ItemStore store = Store(game_);
  const auto cell = store.FreeCell(role.id, ItemStore::BAG, 0, BagCells(game_, session));
  if (!cell) {
    Log("fight: the bag has no room for the drop", obj_id);
    return false;
  }
  const auto added = store.Add(role.id, {.item_id = static_cast<uint16_t>(drop->drop_item_id),
                                         .num = drop->drop_num,
                                         .page = ItemStore::BAG,
                                         .cell = *cell});
  if (!added) {
    ErrorLog("fight: the store cannot take the drop", obj_id);
    return false;
  }
  TellAdded(session, *added, ItemGetType::ScenePickup);
  rules_.Despawn(obj_id, false);
  return true;
}

}  // namespace ostrel::testserver
