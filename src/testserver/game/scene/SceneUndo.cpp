/*
 * Records how to reverse each kind of change to the scenes. A Keep method copies the old state
 * into a function for OnUndo, so it must be called before the change. The sight undos look the
 * role up again by id when they run, as its entry may have gone by then.
 */
#include <optional>
#include <utility>

#include "testserver/game/Game.h"
#include "testserver/game/scene/SceneRules.h"

// The undos of the scenes' changes: what each change keeps of what it changes, and how it is put back.

namespace ostrel::testserver {

// Null when the world has no store, so callers must check.
Database* SceneRules::UndoStore() {
  return game_.world.HasStore() ? &game_.world.Store() : nullptr;
}

void SceneRules::KeepObject(int scene_id, const SceneObject& object) {
  OnUndo([scene_id, before = object](SceneRules& rules) { rules.Loaded(scene_id).Restore(before); });
}

// An empty `before` means that the id was not in the record, so undoing erases it.
void SceneRules::KeepSeen(uint32_t viewer_id, int64_t obj_id, std::optional<Tile> before) {
  OnUndo([viewer_id, obj_id, before](SceneRules& rules) {
    const auto viewer = rules.sights_.find(viewer_id);
    if (viewer == rules.sights_.end()) return;  // It left since, which is not undone.
    if (before) {
      viewer->second.seen[obj_id] = *before;
    } else {
      viewer->second.seen.erase(obj_id);
    }
  });
}

void SceneRules::KeepMarks(uint32_t viewer_id, const Sight& viewer) {
  OnUndo([viewer_id, before = viewer.npc_marks](SceneRules& rules) {
    if (const auto now = rules.sights_.find(viewer_id); now != rules.sights_.end())
      now->second.npc_marks = before;
  });
}

// Copies the place without what the role sees; KeepSeen and KeepMarks cover that.
void SceneRules::KeepPlace(uint32_t role_id, const Sight& sight) {
  Sight place{.scene_id = sight.scene_id,
              .tile = sight.tile,
              .is_filed = sight.is_filed,
              .area_name = sight.area_name,
              .is_safe = sight.is_safe};
  OnUndo([role_id, place = std::move(place)](SceneRules& rules) {
    const auto now = rules.sights_.find(role_id);
    if (now == rules.sights_.end()) return;
    Sight& sight = now->second;
    // Must run while the sight still holds the current place: once overwritten, the grid would be
    // asked to remove the role from the wrong tile.
    rules.Refile(role_id, sight, place);
    sight.scene_id = place.scene_id;
    sight.tile = place.tile;
    sight.is_filed = place.is_filed;
    sight.area_name = place.area_name;
    sight.is_safe = place.is_safe;
  });
}

// Keeps the whole sight, or the fact that there was none, in which case undoing drops the entry.
void SceneRules::KeepSight(uint32_t role_id) {
  std::optional<Sight> before;
  if (const auto found = sights_.find(role_id); found != sights_.end()) before = found->second;
  OnUndo([role_id, before = std::move(before)](SceneRules& rules) {
    const auto now = rules.sights_.find(role_id);
    if (now == rules.sights_.end()) return;  // It left since, which is not undone.
    rules.Refile(role_id, now->second, before.value_or(Sight{}));
    rules.sights_.erase(now);
    if (before) rules.sights_.emplace(role_id, *before);
  });
}

// Keeps the grids in step with is_filed: a place that is not filed has no grid entry to remove or
// add.
void SceneRules::Refile(uint32_t role_id, const Sight& now, const Sight& before) {
  if (now.is_filed) role_grids_[now.scene_id].Remove(role_id, now.tile);
  if (before.is_filed) role_grids_[before.scene_id].Add(role_id, before.tile);
}

}  // namespace ostrel::testserver
