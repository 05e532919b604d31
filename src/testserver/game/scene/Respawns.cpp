/*
 * Keeps a copy of a dead monster with the time it is due, and hands over whatever is due in list
 * order, not by time.
 */
#include "testserver/game/scene/Respawns.h"

#include <algorithm>

namespace ostrel::testserver {

bool Respawns::Died(int scene_id, const SceneObject& object, int64_t now_ms) {
  if (object.respawn_ms <= 0 || object.entity_type != EntityType::Monster) return false;
  SceneObject again = object;
  again.tile = object.home;
  again.hp = object.max_hp;
  // A death at 1000 with a `respawn_ms` of 5000 is due from 6000 on.
  pending_.push_back({now_ms + object.respawn_ms, scene_id, std::move(again)});
  return true;
}

std::vector<Respawns::Pending> Respawns::Due(int64_t now_ms) {
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& pending) {
    if (pending.at_ms > now_ms) return false;
    due.push_back(std::move(pending));
    return true;
  });
  return due;
}

}  // namespace ostrel::testserver
