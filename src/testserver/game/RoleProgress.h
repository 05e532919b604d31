#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// A role's experience and level. The level table (the client's role-experience table) gives, for each
// level, the experience that takes a role to the next one; experience beyond it carries over, so that one
// gain may take several levels. The highest level of the table is the last one: there the experience stops
// at the level's need, and the bar shows full.
class RoleProgress {
 public:
  explicit RoleProgress(World& world) : world_(world) {}

  // The experience from `level` to the next; 0 for a level the table does not hold.
  int64_t Need(int level);
  static int64_t ExperienceOf(const Role& role);
  // The role's two experience slots that hold `experience`, the low 32 bits and the rest.
  static std::vector<AttrChange> ExperienceSlots(int64_t experience);

  // The slots of a role at `level` that holds `experience`: its experience and its need, each as two halves,
  // and its level; the level and experience that follow from a gain of `gained`.
  std::vector<AttrChange> AfterGain(int level, int64_t experience, int64_t gained);

  // What a kill of a monster of `monster_level` earns: a twentieth of the need of its level, so that a role
  // rises a level with every twenty kills of monsters of its own level.
  int64_t KillExperience(int monster_level);

  // The experience, levels and need as the store should hold them for the role now; empty when they are
  // right (the need of a role whose record came from before the level table was kept).
  std::vector<AttrChange> Settled(const Role& role) { return Moved(role, 0); }
  // The slots that a gain of experience moves, from the role's level and experience; none that stay.
  std::vector<AttrChange> Moved(const Role& role, int64_t gained);

 private:
  World& world_;
};

// Credits the role with `gained` experience, levelling it by the level table: the store takes the new
// experience, need and level in one write before the player is told (SCMainRoleAttrChange, then
// SCMainRoleLevelUp for a new level). False, logged, when the store cannot take it; then nothing changed.
bool GainExperience(Game& game, Role& role, int64_t gained);

// Levels the role by the experience it holds, for a feature that raised it without the level table (an
// escort's or an experience jade's reward): the same write and messages as a gain. True when nothing was
// due.
bool SettleLevel(Game& game, Role& role);

}  // namespace ostrel::testserver
