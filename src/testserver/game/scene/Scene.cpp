#include "testserver/game/scene/Scene.h"

#include <algorithm>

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
  if (object.max_hp <= 0) object.max_hp = object.hp;
  return objects_.emplace_back(std::move(object));
}

bool Scene::Remove(int64_t obj_id) {
  return std::erase_if(objects_, [obj_id](const SceneObject& object) { return object.obj_id == obj_id; }) > 0;
}

SceneObject* Scene::Find(int64_t obj_id) {
  const auto found = std::ranges::find(objects_, obj_id, &SceneObject::obj_id);
  return found == objects_.end() ? nullptr : &*found;
}

bool Scene::Wander() {
  bool has_moved = false;
  for (SceneObject& object : objects_) {
    if (object.wander_radius <= 0) continue;
    // The modulus, unlike a distribution, draws the same on every standard library.
    const int dir = static_cast<int>(random_() % (STAY + 1));
    const std::optional<Tile> to = StepFrom(object.tile, dir);
    if (!to || !map_.IsWalkable(*to) || map_.DoorAt(*to) != nullptr ||
        StepsApart(*to, object.home) > object.wander_radius) {
      continue;
    }
    object.tile = *to;
    object.dir = dir;
    has_moved = true;
  }
  return has_moved;
}

}  // namespace ostrel::testserver
