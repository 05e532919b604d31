#pragma once

#include "client/game/scene/sceneobj/Role.h"

namespace ostrel {

// The local player's object. It draws the player as any other player is drawn, on the main-role record that
// outlives it, and answers that it is the main role. It walks only where the server's messages put it.
class MainRole final : public Role {
 public:
  MainRole(MainRoleVo& vo, GameScene* scene);
  ~MainRole() override;

  bool IsMainRole() const override { return true; }

  // Drops the step under way and stands. The scene calls it when the scene is torn down.
  void StopMove(bool is_scene_change);
  // The server has put the main role back on a tile: it stands there, its step forgotten.
  void ResetPos(int x, int y);
};

}  // namespace ostrel
