/*
 * Finds a chain of doors between two scenes by recursion. Each call of `Search` handles one scene,
 * and its outcome tells the calling scene whether to try its next door or to stop. The route is
 * put together while the calls return, from the last door back to the first.
 */
#include "client/config/SceneRoute.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

struct RouteSearch {
  enum class Outcome { FOUND, DEAD_END, FAULTY_DATA };

  Outcome Search(int scene_id) {
    const auto scene = lookup(scene_id);
    if (!scene) {
      ErrorLog(fmt::format("not config scene_id ={}", scene_id));
      return Outcome::FAULTY_DATA;
    }
    const std::vector<SceneDoor>& doors = scene->doors.door_list;
    // The scene's doors are all compared with the target before one is followed, so a direct door
    // wins over a detour through an earlier door.
    if (const auto direct = std::ranges::find(doors, target, &SceneDoor::to_scene_id);
        direct != doors.end()) {
      route.push_back(*direct);
      return Outcome::FOUND;
    }

    // The scene searched, not the one its door set names: a door set naming another scene would otherwise be
    // searched again through its own doors, without end.
    visited.insert(scene_id);
    for (const SceneDoor& door : doors) {
      if (!door.to_scene_id) {
        ErrorLog(fmt::format("breadth_first_search the to_scene_id is null{}", scene_id));
        return Outcome::FAULTY_DATA;
      }
      if (visited.contains(*door.to_scene_id)) continue;
      const Outcome outcome = Search(*door.to_scene_id);
      // For a route 1 to 2 to 3, scene 2 adds its door to 3 first, then scene 1 puts its door to 2
      // before it.
      if (outcome == Outcome::FOUND) route.insert(route.begin(), door);
      if (outcome != Outcome::DEAD_END) return outcome;
    }
    return Outcome::DEAD_END;
  }

  const SceneLookup& lookup;
  std::optional<int> target;
  std::set<int> visited = {};
  std::vector<SceneDoor> route = {};
};

}  // namespace

std::vector<SceneDoor> FindSceneRoute(int scene_id, int to_scene_id, const SceneLookup& lookup) {
  if (scene_id == to_scene_id) return {};
  RouteSearch search{lookup, to_scene_id};
  search.Search(scene_id);
  return std::move(search.route);
}

}  // namespace ostrel
