#include "testserver/game/scene/Respawns.h"

#include <algorithm>

namespace ostrel::testserver {

void Respawns::Died(int scene_id, const SceneObject& object, int64_t now_ms) {
  if (object.respawn_ms <= 0 || object.entity_type != EntityType::Monster) return;
  SceneObject again = object;
  again.tile = object.home;
  again.hp = object.max_hp;
  pending_.push_back({now_ms + object.respawn_ms, scene_id, std::move(again)});
}

std::vector<std::pair<int, SceneObject>> Respawns::Due(int64_t now_ms) {
  std::vector<std::pair<int, SceneObject>> due;
  std::erase_if(pending_, [&](Pending& pending) {
    if (pending.at_ms > now_ms) return false;
    due.emplace_back(pending.scene_id, std::move(pending.object));
    return true;
  });
  return due;
}

}  // namespace ostrel::testserver
