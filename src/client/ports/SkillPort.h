#pragma once

#include <array>
#include <optional>

#include "client/ports/Port.h"

namespace ostrel {

// The first action of a skill level's configuration: what an attack with it draws and plays.
struct SkillAction {
  int effect = 0;    // The effect drawn with the attack; 0 for none.
  int act = 0;       // Above 0 selects the second attack action.
  int delay = 0;     // Milliseconds by which the effect starts after the swing.
  int full_dir = 0;  // Non-zero when the effect has a sheet for each of the eight facings.
  std::optional<int> sound;
  std::array<std::optional<int>, 2> sex_sound;  // "sound0" and "sound1": by the attacker's sex.
};

// The skill tables.
class SkillPort : public Port<SkillPort> {
 public:
  // None when the skill has no such level or the level no actions.
  virtual std::optional<SkillAction> GetSkillFirstAction(int /*skill_id*/, int /*skill_level*/) const {
    return std::nullopt;
  }
  // The milliseconds of the pose after a cast; none when the skill has no configuration or no value.
  virtual std::optional<double> GetSkillAfter(int /*skill_id*/) const { return std::nullopt; }
};

}  // namespace ostrel
