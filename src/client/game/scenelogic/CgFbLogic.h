#pragma once

#include "client/game/scenelogic/FbSceneLogic.h"

namespace ostrel {

// The logic of the checkpoint challenge: it notes the checkpoints passed at entry and shows the result on
// leaving.
class CgFbLogic : public FbSceneLogic {
 public:
  void Enter(int old_scene_type, int new_scene_type) override;
  void Out(int old_scene_type, int new_scene_type) override;

  int GetCgStartLevel() const { return fb_start_level_; }

 private:
  int fb_start_level_ = 0;
};

}  // namespace ostrel
