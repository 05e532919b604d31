/*
 * Settles a fight's monsters in two passes, despawning against the untouched `before`, then
 * pruning it by the scene.
 */
#include "testserver/game/handlers/UndoneMonsters.h"

#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {

void UndoMonsters(SceneRules& scenes, int scene_id, const std::set<int64_t>& after,
                  std::set<int64_t>& before) {
  for (const int64_t id : after)
    if (!before.contains(id)) scenes.Despawn(id, false);
  const Scene* scene = scenes.FindScene(scene_id);
  // With no such scene every id goes, so RestoreFightOnUndo drops the fight if
  // `is_emptied_dropped`.
  std::erase_if(before, [scene](int64_t id) { return scene == nullptr || scene->Find(id) == nullptr; });
}

}  // namespace ostrel::testserver
