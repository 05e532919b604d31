/*
 * Holds a scene's objects in one vector, beside an index from id to position and a grid from tile
 * to id. Adding, removing and putting back must update all three; moving an object updates its
 * tile and the grid. A search round a tile takes ids from the grid and finds the objects through
 * the index, and arrivals use it to look for NPCs. Tiles in `blocked_` stop CheckStep, arrivals
 * and pushes, but not Step or Wander.
 */
#include "testserver/game/scene/Scene.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace ostrel::testserver {
namespace {

// The draws of a wander: a direction, or this one to stay.
constexpr uint32_t STAY = DIR_COUNT;

}  // namespace

std::optional<Tile> Scene::CheckStep(Tile known, Tile from, int dir) const {
  if (from != known) return std::nullopt;
  const std::optional<Tile> to = StepFrom(from, dir);
  if (!to || !map_.IsOnMap(*to)) return std::nullopt;
  if (!map_.IsWalkable(*to) && map_.IsWalkable(from)) return std::nullopt;
  // Unlike the check above, this one also holds for a role that stands on an unwalkable tile.
  if (blocked_.contains(*to)) return std::nullopt;
  return to;
}

void Scene::SetBlocked(Tile tile, bool blocked) {
  if (blocked) {
    blocked_.insert(tile);
  } else {
    blocked_.erase(tile);
  }
}

SceneObject& Scene::Add(SceneObject object) {
  object.home = object.tile;
  // A respawn sets `hp` from `max_hp`, so it must not stay 0.
  if (object.max_hp <= 0) object.max_hp = object.hp;
  // The size before the append is the position the object is about to get.
  index_[object.obj_id] = objects_.size();
  grid_.Add(object.obj_id, object.tile);
  return objects_.emplace_back(std::move(object));
}

bool Scene::Remove(int64_t obj_id) {
  const auto found = index_.find(obj_id);
  if (found == index_.end()) return false;
  const size_t position = found->second;
  index_.erase(found);
  // The grid finds the id by its tile, which has to be read before the object is erased.
  grid_.Remove(obj_id, objects_[position].tile);
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(position));
  // The objects after it keep their order and move one place down.
  for (size_t i = position; i < objects_.size(); ++i) index_[objects_[i].obj_id] = i;
  return true;
}

std::optional<size_t> Scene::PositionOf(int64_t obj_id) const {
  const auto found = index_.find(obj_id);
  if (found == index_.end()) return std::nullopt;
  return found->second;
}

void Scene::PutBack(SceneObject object, size_t position) {
  // Inserting beyond the end is undefined, so a larger position means the end.
  position = std::min(position, objects_.size());
  grid_.Add(object.obj_id, object.tile);
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(position), std::move(object));
  for (size_t i = position; i < objects_.size(); ++i) index_[objects_[i].obj_id] = i;
}

void Scene::Restore(const SceneObject& before) {
  SceneObject* object = Find(before.obj_id);
  if (object == nullptr) return;
  // Done before the overwrite, while the object still holds the tile it is filed under.
  if (object->tile != before.tile) grid_.Move(before.obj_id, object->tile, before.tile);
  *object = before;
}

void Scene::Place(int64_t obj_id, Tile tile, int dir) {
  SceneObject* object = Find(obj_id);
  if (object == nullptr) return;
  if (object->tile != tile) grid_.Move(obj_id, object->tile, tile);
  object->tile = tile;
  object->dir = dir;
}

SceneObject* Scene::Find(int64_t obj_id) {
  const auto found = index_.find(obj_id);
  return found == index_.end() ? nullptr : &objects_[found->second];
}

const SceneObject* Scene::Find(int64_t obj_id) const {
  const auto found = index_.find(obj_id);
  return found == index_.end() ? nullptr : &objects_[found->second];
}

std::vector<const SceneObject*> Scene::ObjectsNear(Tile centre, int half_width, int half_height) const {
  std::vector<const SceneObject*> near;
  for (const int64_t obj_id : grid_.Near(centre, half_width, half_height)) {
    const SceneObject& object = objects_[index_.at(obj_id)];
    // The grid answers with whole squares, so objects outside the box are dropped here.
    if (std::abs(object.tile.x - centre.x) <= half_width && std::abs(object.tile.y - centre.y) <= half_height)
      near.push_back(&object);
  }
  // They all point into `objects_`, so the order of the pointers is the order of the objects.
  std::ranges::sort(near, std::less<>{});
  return near;
}

Tile Scene::ArrivalAt(Tile tile) const {
  const auto holds_npc = [this](Tile at) {
    return std::ranges::any_of(ObjectsNear(at, 0, 0), [](const SceneObject* object) {
      return object->entity_type == EntityType::Npc;
    });
  };
  if (!holds_npc(tile)) return tile;
  for (int ring = 1; ring <= ARRIVAL_REACH; ++ring) {
    for (const Tile& offset : DIR_OFFSETS) {
      // The offset is scaled, so ring 2 tries the tile (2, 0) away for an offset of (1, 0), but
      // never one (2, 1) away.
      const Tile at{tile.x + offset.x * ring, tile.y + offset.y * ring};
      if (map_.IsWalkable(at) && !blocked_.contains(at) && map_.DoorAt(at) == nullptr && !holds_npc(at))
        return at;
    }
  }
  return tile;
}

Tile Scene::PushEnd(Tile from, int dir, int tiles) const {
  Tile end = from;
  // With the third tile on the way closed, a push of 5 ends on the second; a count of 0 or less
  // ends at `from`.
  for (int step = 0; step < tiles; ++step) {
    const std::optional<Tile> next = StepFrom(end, dir);
    if (!next || !map_.IsOnMap(*next) || !map_.IsWalkable(*next) || blocked_.contains(*next) ||
        map_.DoorAt(*next) != nullptr)
      break;
    end = *next;
  }
  return end;
}

bool Scene::Step(int64_t obj_id, int dir) {
  SceneObject* object = Find(obj_id);
  // A missing object becomes a missing target, so the test below answers for both.
  const std::optional<Tile> to = object != nullptr ? StepFrom(object->tile, dir) : std::nullopt;
  if (!to || !map_.IsWalkable(*to) || map_.DoorAt(*to) != nullptr) return false;
  grid_.Move(obj_id, object->tile, *to);
  object->tile = *to;
  object->dir = dir;
  return true;
}

std::vector<WanderStep> Scene::Wander() {
  std::vector<WanderStep> steps;
  for (SceneObject& object : objects_) {
    // Skipped before the draw, so objects that stand still use up no random numbers and do not
    // change how the others walk.
    if (object.wander_radius <= 0) continue;
    // The modulus, unlike a distribution, draws the same on every standard library.
    const int dir = static_cast<int>(random_() % (STAY + 1));
    const std::optional<Tile> to = StepFrom(object.tile, dir);
    if (!to || !map_.IsWalkable(*to) || map_.DoorAt(*to) != nullptr ||
        StepsApart(*to, object.home) > object.wander_radius) {
      continue;
    }
    // Noted before the object changes, since the step must carry the old tile and facing.
    steps.push_back({.obj_id = object.obj_id, .from = object.tile, .from_dir = object.dir});
    grid_.Move(object.obj_id, object.tile, *to);
    object.tile = *to;
    object.dir = dir;
  }
  return steps;
}

}  // namespace ostrel::testserver
