#pragma once

#include "client/game/scenelogic/BaseFbLogic.h"

namespace ostrel {

// The logic of a dungeon: on entering it closes the windows, shows the dungeon in the quest panel and turns
// on the auto-fight hint of the skill bar; on leaving it undoes that and forgets the dungeon type.
class FbSceneLogic : public BaseFbLogic {
 public:
  // The quest tracker's own page, which the panel returns to on leaving.
  static constexpr int TASK_SHOW_TYPE_LEFT = 1;

  void Enter(int old_scene_type, int new_scene_type) override;
  void Out(int old_scene_type, int new_scene_type) override;
};

}  // namespace ostrel
