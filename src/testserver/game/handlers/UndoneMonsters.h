#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "testserver/game/World.h"

namespace ostrel::testserver {

class SceneRules;

// For the undo of a change to what a feature holds of a fight's monsters, as the scene keeps no undo of its
// own: the monsters of `after` (what the feature holds now) that `before` did not hold were called up by the
// undone change and go from the scene, and `before` keeps only the monsters that still stand in scene
// `scene_id`, as one that the undone change killed stays dead.
void UndoMonsters(SceneRules& scenes, int scene_id, const std::set<int64_t>& after,
                  std::set<int64_t>& before);

// Called before a change of `fights[role_id]`, a fight whose `monsters` (object ids) stand in scene
// `scene_id`: when the transaction under way is undone, the fight goes back as it is now, its monsters as
// UndoMonsters leaves them, and a fight left with none goes when `is_emptied_dropped` (one that it could no
// longer win). The weak holds are for rules that end before the transaction does.
template <class Fight>
void RestoreFightOnUndo(Database& store, const std::shared_ptr<std::map<uint32_t, Fight>>& fights,
                        const std::shared_ptr<SceneRules>& scenes, int scene_id, uint32_t role_id,
                        bool is_emptied_dropped) {
  std::optional<Fight> before;
  if (const auto found = fights->find(role_id); found != fights->end()) before = found->second;
  store.OnUndo([weak_fights = std::weak_ptr(fights), weak_scenes = std::weak_ptr(scenes), scene_id, role_id,
                before = std::move(before), is_emptied_dropped] {
    const auto alive = weak_fights.lock();
    const auto scene_rules = weak_scenes.lock();
    if (alive == nullptr || scene_rules == nullptr) return;
    const auto now = alive->find(role_id);
    std::optional<Fight> restored = before;
    std::set<int64_t> monsters = restored ? restored->monsters : std::set<int64_t>{};
    UndoMonsters(*scene_rules, scene_id, now != alive->end() ? now->second.monsters : std::set<int64_t>{},
                 monsters);
    if (!restored || (is_emptied_dropped && monsters.empty())) {
      if (now != alive->end()) alive->erase(now);
      return;
    }
    restored->monsters = std::move(monsters);
    (*alive)[role_id] = std::move(*restored);
  });
}

}  // namespace ostrel::testserver
