#pragma once

#include "client/game/vo/BaseVo.h"
#include "client/game/vo/SceneObjType.h"

namespace ostrel {

// What the friend and enemy rules ask of a scene object. Scene objects answer it themselves; the rules read
// the record for ids, camps, modes, teams, guilds, levels, owners and name colours.
class LogicObj {
 public:
  virtual SceneObjType GetType() const = 0;
  virtual const BaseVo& GetVo() const = 0;
  // Its real health is 0 or less, whatever its state machine shows.
  virtual bool IsRealDead() const = 0;
  // Its state machine stands in the dead state.
  virtual bool IsDead() const = 0;
  // The zone of its tile is the safe zone (with or without the shadow flag); false while no map is loaded.
  virtual bool IsInSafeArea() const = 0;

 protected:
  ~LogicObj() = default;
};

}  // namespace ostrel
