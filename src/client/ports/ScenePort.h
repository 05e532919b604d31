#pragma once

#include <optional>
#include <string>

#include "client/ports/Port.h"
#include "client/ports/SceneAreas.h"
#include "engine/Geometry.h"

namespace ostrel {

enum class SceneType { Common = 0, GuildStation = 1 };

// The scene, its map and the main role in it.
class ScenePort : public Port<ScenePort> {
 public:
  virtual int GetSceneId() const { return 0; }

  // The scene loading screen is still at work on a scene change.
  virtual bool IsSceneLoading() const { return false; }

  // Asks for a teleport of a TelePort kind.
  virtual void FlyTo(int /*kind*/, int /*value_1*/, int /*value_2*/) {}
  // Presses the map window's quick-teleport entry of that number.
  virtual void QuickTelepot(int /*index*/) {}

  // Ends the main role's walk and drops its path and its pending orders.
  virtual void StopMainRoleMove() {}

  // Has the main role go on with its escort, if it has one.
  virtual void ContinueEscort() {}
  // Has the main role stop following its escort cart by itself, start following it, or walk on once the cart
  // has come close enough.
  virtual void StopEscort() {}
  virtual void StartEscort() {}
  virtual void CheckEscortRange() {}

  // The current map's size in tiles, and whether a tile is blocked.
  virtual int GetLogicWidth() const { return 0; }
  virtual int GetLogicHeight() const { return 0; }
  virtual bool IsBlock(int /*x*/, int /*y*/) const { return false; }

  virtual void SetSceneCameraScaleTo(double /*scale*/, double /*seconds*/) {}

  // The other players in the scene, and those of them whose model is shown.
  virtual int CountRoles() const { return 0; }
  virtual int CountVisibleRoles() const { return 0; }
  // Redraws the name boards of the main role and of the other players.
  virtual void UpdateRoleNameBoards() {}

  virtual SceneType GetSceneType() const { return SceneType::Common; }

  // The current scene's name, as the server's record of the scene gives it.
  virtual std::string GetSceneName() const { return {}; }
  // The area record of a scene; none until its area list has arrived.
  virtual const SceneAreaInfo* GetSceneAreaInfo(int /*scene_id*/) const { return nullptr; }
  // The main role's tile, and its drawn position on the screen in design points; none without a main role.
  virtual std::optional<Vec2> GetMainRoleTile() const { return std::nullopt; }
  virtual std::optional<Vec2> GetMainRoleScreenPos() const { return std::nullopt; }
  // The joystick's step of the main role toward a point of the screen: the player's own order, which takes
  // the role from the automation without a confirming second tap.
  virtual void DoMoveByJoystick(Vec2 /*screen_point*/) {}
  // Whether the player has hidden the other players.
  virtual bool IsShieldOtherRoles() const { return false; }
};

}  // namespace ostrel
