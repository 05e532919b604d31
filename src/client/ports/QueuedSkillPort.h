#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The skill that waits for the main role's step to end, and the target tests that decide whether it is cast
// then. Skill 0 is the plain attack; -1 is none.
class QueuedSkillPort : public Port<QueuedSkillPort> {
 public:
  virtual int GetCurUseSkillId() const { return -1; }
  // Queues a skill at a tile; -1 drops the queued one.
  virtual void SetCurUseSkillId(int /*skill_id*/, int /*x*/ = 0, int /*y*/ = 0) {}
  // Casts it now; `is_queued` marks the cast that ends a run.
  virtual void RealUseSkill(int /*skill_id*/, bool /*is_queued*/) {}
  virtual bool CanUseSkill(int /*skill_id*/) const { return false; }
  // Whether the skill has a target in reach, and whether an enemy stands within `range` tiles.
  virtual bool SelectAtkTargetBySkillId(int /*skill_id*/) { return false; }
  virtual bool SelectAtkTarget(bool /*players_allowed*/, int /*range*/) { return false; }
};

}  // namespace ostrel
