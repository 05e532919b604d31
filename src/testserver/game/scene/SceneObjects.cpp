#include "testserver/game/scene/SceneRules.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "testserver/game/Game.h"
#include "testserver/game/Looks.h"
#include "testserver/game/scene/SceneRulesParts.h"

// The objects put into the scenes, moved and taken out: spawns, the monsters called up round a tile, the
// dungeons' guards, steps and pushes, deaths and despawns, and the tombstones of fallen bosses.

namespace ostrel::testserver {
namespace {

using scene_rules::FIRST_OBJ_ID;
using scene_rules::TileOf;

// Monsters called up round a tile stand on rings this far from it, two tiles apart.
constexpr int SPAWN_RING_FIRST = 2;
constexpr int SPAWN_RING_LAST = 12;
constexpr int SPAWN_SPACING = 2;
// The guard of a dungeon whose monsters the world file does not name: one plain attack or two kill it.
constexpr int GUARD_MONSTER_ID = 201;
constexpr int GUARD_HP = 20;
constexpr int GUARD_ATTACK = 5;  // A guard strikes back as the dungeons' own monsters do.
// And it reaches the role round which it was called up, from the rings beyond the safe tiles next to it.
constexpr int GUARD_RANGE = 6;

}  // namespace

std::optional<int64_t> SceneRules::Spawn(int scene_id, SceneObject object) {
  Scene* scene = FindScene(scene_id);
  if (scene == nullptr || !scene->Map().IsWalkable(object.tile)) return std::nullopt;
  object.obj_id = FIRST_OBJ_ID + ++last_obj_id_;
  // A monster that its caller made without a model (a cart, a called-up guard) wears its kind's.
  if (object.entity_type == EntityType::Monster && object.model_id == 0)
    object.model_id = MonsterModel(game_.world, Json::Object({{"monster_id", object.monster_id}}));
  const SceneObject& added = scene->Add(std::move(object));
  OnUndo([scene_id, obj_id = added.obj_id](SceneRules& rules) { rules.Loaded(scene_id).Remove(obj_id); });
  if (added.entity_type == EntityType::FallItem) {
    vanishing_.push_back({now_ms_ != 0 ? now_ms_ + DROP_LIFETIME_MS : 0, added.obj_id});
    OnUndo([](SceneRules& rules) { rules.vanishing_.pop_back(); });
  }
  TellObjectMoved(scene_id, added, std::nullopt);
  return added.obj_id;
}

bool SceneRules::StepObject(int scene_id, int64_t obj_id, int dir) {
  Scene* scene = FindScene(scene_id);
  const SceneObject* object = scene != nullptr ? scene->Find(obj_id) : nullptr;
  if (object == nullptr) return false;
  const Tile from = object->tile;
  KeepObject(scene_id, *object);
  if (!scene->Step(obj_id, dir)) return false;
  TellObjectMoved(scene_id, *scene->Find(obj_id), from);
  return true;
}

Tile SceneRules::PushRole(Role& role, int dir, int tiles, Push push) {
  const Tile from = TileOf(role);
  const auto sight = sights_.find(role.id);
  const Scene* scene = sight != sights_.end() ? FindScene(role.scene_id) : nullptr;
  if (scene == nullptr) return from;
  const Tile to = scene->PushEnd(from, dir, tiles);
  if (to == from || !game_.world.SetAttrs(role, {{OBJ_ATTR::ENTITY_X, static_cast<double>(to.x)},
                                                 {OBJ_ATTR::ENTITY_Y, static_cast<double>(to.y)}}))
    return from;
  pushing_ = Pushing{.obj_id = role.ObjId(), .push = push};
  if (Session* session = SessionOf(role.id)) {
    SendPush(*session, role.ObjId(), to);
    SendArea(*session, role, false);
    PlaceRole(role, sight->second, to);
    ShowAround(*session, sight->second);
  } else {
    PlaceRole(role, sight->second, to);
  }
  pushing_.reset();
  return to;
}

std::optional<Tile> SceneRules::PushObject(int scene_id, int64_t obj_id, int dir, int tiles, Push push) {
  Scene* scene = FindScene(scene_id);
  SceneObject* object = scene != nullptr ? scene->Find(obj_id) : nullptr;
  if (object == nullptr ||
      (object->entity_type != EntityType::Monster && object->entity_type != EntityType::Role))
    return std::nullopt;
  const Tile from = object->tile;
  const Tile to = scene->PushEnd(from, dir, tiles);
  const int facing = object->dir;
  KeepObject(scene_id, *object);
  // Every tile on the way is open, so each step is taken.
  while (object->tile != to && scene->Step(obj_id, dir)) object = scene->Find(obj_id);
  object->dir = facing;
  if (object->tile == from) return from;
  pushing_ = Pushing{.obj_id = obj_id, .push = push};
  TellObjectMoved(scene_id, *object, from);
  pushing_.reset();
  return object->tile;
}

std::vector<int64_t> SceneRules::SpawnMonsters(int scene_id, Tile centre, const Json& kind, int count,
                                               uint32_t foe_of) {
  std::vector<int64_t> spawned;
  const Scene* scene = FindScene(scene_id);
  if (scene == nullptr) return spawned;
  // Ring by ring round the centre, leaving its next tiles free for the role that stands there.
  for (int ring = SPAWN_RING_FIRST; ring <= SPAWN_RING_LAST && std::ssize(spawned) < count; ++ring) {
    for (int dy = -ring; dy <= ring && std::ssize(spawned) < count; ++dy) {
      for (int dx = -ring; dx <= ring && std::ssize(spawned) < count; dx += SPAWN_SPACING) {
        const Tile tile{centre.x + dx, centre.y + dy};
        if (StepsApart(tile, centre) != ring || (dy + ring) % SPAWN_SPACING != 0) continue;
        if (!scene->Map().IsWalkable(tile) || scene->Map().IsSafe(tile)) continue;
        SceneObject monster = MonsterOf(kind, tile, game_.world);
        monster.foe_of = foe_of;
        if (const auto id = Spawn(scene_id, std::move(monster))) spawned.push_back(*id);
      }
    }
  }
  if (std::ssize(spawned) < count)
    ErrorLog("scene", scene_id, "has room for", spawned.size(), "of", count, "monsters round", centre.x,
             centre.y);
  return spawned;
}

Json SceneRules::DungeonMonster(int fuben_id) const {
  const Json kind = game_.world.Config()["dungeon_monsters"][std::to_string(fuben_id)];
  if (!kind.IsNull()) return kind;
  return Json::Object({{"monster_id", GUARD_MONSTER_ID},
                       {"name", "守卫"},
                       {"hp", GUARD_HP},
                       {"attack", GUARD_ATTACK},
                       {"range", GUARD_RANGE}});
}

bool SceneRules::Despawn(int64_t obj_id, bool dies) {
  for (auto& [scene_id, scene] : scenes_) {
    const SceneObject* object = scene != nullptr ? scene->Find(obj_id) : nullptr;
    if (object == nullptr) continue;
    const Tile tile = object->tile;
    if (dies && respawns_.Died(scene_id, *object, now_ms_))
      OnUndo([](SceneRules& rules) { rules.respawns_.DropLast(); });
    OnUndo([scene_id, before = *object, position = *scene->PositionOf(obj_id)](SceneRules& rules) {
      rules.Loaded(scene_id).PutBack(before, position);
    });
    scene->Remove(obj_id);
    // Whoever saw it stands within sight of its tile.
    for (const int64_t viewer_id : RolesNear(scene_id, tile)) {
      Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
      const auto seen = viewer.seen.find(obj_id);
      Session* session = seen != viewer.seen.end() ? SessionOf(static_cast<uint32_t>(viewer_id)) : nullptr;
      if (session == nullptr) continue;
      if (dies) session->Send(SCEntityDie{.obj_id = obj_id});
      session->Send(SCVisibleObjLeave{.obj_id = obj_id});
      KeepSeen(static_cast<uint32_t>(viewer_id), obj_id, seen->second);
      viewer.seen.erase(seen);
    }
    return true;
  }
  return false;
}

std::optional<int64_t> SceneRules::RaiseTombstone(int scene_id, Tile tile, std::string name, int64_t until) {
  SceneObject tombstone{.name = std::move(name),
                        .tile = tile,
                        .monster_id = TOMBSTONE_MONSTER_ID,
                        .hp = 1,
                        .live_until = until};
  const std::optional<int64_t> obj_id = Spawn(scene_id, std::move(tombstone));
  if (obj_id) {
    tombstones_.push_back({.obj_id = *obj_id, .scene_id = scene_id, .until = until});
    OnUndo([](SceneRules& rules) { rules.tombstones_.pop_back(); });
  }
  return obj_id;
}

void SceneRules::EndTombstones(int64_t now_ms) {
  const int64_t now = game_.world.Now();
  if (tombstones_.empty()) return;
  // Few stand at once: an undo puts them all back as they were.
  std::vector<Tombstone> before = tombstones_;
  for (auto tombstone = tombstones_.begin(); tombstone != tombstones_.end();) {
    Scene* scene = FindScene(tombstone->scene_id);
    const SceneObject* object = scene != nullptr ? scene->Find(tombstone->obj_id) : nullptr;
    if (object == nullptr) {
      tombstone = tombstones_.erase(tombstone);
      continue;
    }
    if (tombstone->gone_ms == 0 && now >= tombstone->until) {
      // Its end is seen by whoever sees it; it goes once the end has played.
      for (const int64_t viewer_id : RolesNear(tombstone->scene_id, object->tile)) {
        const Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
        Session* session =
            viewer.seen.contains(tombstone->obj_id) ? SessionOf(static_cast<uint32_t>(viewer_id)) : nullptr;
        if (session != nullptr) session->Send(SCTombstoneDieEffDieEff{.obj_id = tombstone->obj_id});
      }
      tombstone->gone_ms = now_ms + TOMBSTONE_END_MS;
    }
    if (tombstone->gone_ms != 0 && now_ms >= tombstone->gone_ms) {
      Despawn(tombstone->obj_id, false);
      tombstone = tombstones_.erase(tombstone);
      continue;
    }
    ++tombstone;
  }
  if (tombstones_ != before)
    OnUndo([before = std::move(before)](SceneRules& rules) { rules.tombstones_ = before; });
}

}  // namespace ostrel::testserver
