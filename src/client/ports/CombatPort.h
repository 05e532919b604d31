#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// What the main role does at the end of a walk.
enum class MoveEndType { Normal, FightByMonsterId };

// The modes of auto-battle.
namespace GuajiType {
inline constexpr int None = 0;
inline constexpr int Auto = 1;
}  // namespace GuajiType

// Combat, auto-battle and the one pending order to walk somewhere and then act.
class CombatPort : public Port<CombatPort> {
 public:
  // The auto-battle mode; 0 while it is off.
  virtual int GetGuajiType() const { return 0; }

  // Orders a walk, through doors if need be. Within range already, the order's act runs at once.
  virtual void MoveToPos(int /*scene_id*/, int /*x*/, int /*y*/, int /*range*/, int /*offset_range*/) {}

  // The pending order's act, the NPC or monster it applies to, and the quest it continues (0 for none).
  virtual void SetMoveEndType(MoveEndType /*end_type*/) {}
  virtual void SetMoveParam1(int /*id*/) {}
  virtual void SetMoveTaskId(int /*task_id*/) {}

  // Switches auto-battle to a GuajiType, forgetting where it wandered.
  virtual void SetGuajiType(int /*guaji_type*/) {}
  // Drops every pending order of the walk-then-act executor.
  virtual void ClearAllOperate() {}
  // Whether the pending order leads into another scene, and the quest it serves (0 for none).
  virtual bool IsMoveCacheCrossScene() const { return false; }
  virtual int GetMoveCacheTaskId() const { return 0; }
};

}  // namespace ostrel
