#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/config/SceneConfig.h"

namespace ostrel {

// A scene's record, or null for a scene that has none.
using SceneLookup = std::function<std::shared_ptr<const SceneConfig>(int scene_id)>;

// The doors to walk through from one scene to another, hidden ones included. The search is depth first, with
// each scene's doors in their order, and answers the first route it finds, which need not be the shortest.
// Empty for the same scene, when there is no route, and when it meets faulty data, which it logs.
std::vector<SceneDoor> FindSceneRoute(int scene_id, int to_scene_id, const SceneLookup& lookup);

}  // namespace ostrel
