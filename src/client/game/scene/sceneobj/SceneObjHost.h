#pragma once

#include <cstdint>

namespace ostrel {

class GameMap;
class SceneObj;

// What a scene object needs of the scene that holds it. The scene outlives every object it holds, so an
// object keeps the host it was given in Init for its whole life.
class SceneObjHost {
 public:
  virtual ~SceneObjHost() = default;

  // The current scene's map; null while none is loaded.
  virtual GameMap* GetGameMap() const = 0;
  // The local player's object id; 0 while it has none.
  virtual int64_t GetMainRoleObjId() const = 0;
  // Whether the main role's current area has a MapAreaAttribute.
  virtual bool CurAreaHas(int attribute) const = 0;
  // The player has chosen to hide skill effects.
  virtual bool GetIsShieldSkillEffect() const = 0;
  // The object of that id in the scene, or null.
  virtual SceneObj* GetObj(int64_t obj_id) const = 0;
  // Asks the scene to delete the object. It is deleted after the frame's pass over the objects, so an object
  // may ask this from inside its own Update or callbacks.
  virtual void DeleteObj(SceneObj& obj) = 0;
  // The object's fight cell may have changed: its tile, or the end of the step it takes.
  virtual void OnFightPosChange(SceneObj& /*obj*/) {}

 protected:
  SceneObjHost() = default;
  SceneObjHost(const SceneObjHost&) = default;
  SceneObjHost& operator=(const SceneObjHost&) = default;
};

}  // namespace ostrel
