#pragma once

#include "client/game/scenelogic/FbSceneLogic.h"
#include "engine/base/Json.h"

namespace ostrel {

// The logic of tower defence: while it runs, the item panel replaces the skill bar, and the panel reads the
// tower table's placement points and guide from here.
class TafangFbLogic : public FbSceneLogic {
 public:
  void Enter(int old_scene_type, int new_scene_type) override;
  void Out(int old_scene_type, int new_scene_type) override;

  const Json& GetAutoPlacePosT() const { return auto_place_pos_t_; }
  const Json& GetGuideT() const { return guide_t_; }

 private:
  Json auto_place_pos_t_;
  Json guide_t_;
};

}  // namespace ostrel
