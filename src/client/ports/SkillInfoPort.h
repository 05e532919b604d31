#pragma once

#include <optional>
#include <string>

#include "client/ports/Port.h"

namespace ostrel {

// What the skill tip shows of one skill at one level.
struct SkillTipInfo {
  std::string name;
  double cooldown_ms = 0;
  std::string desc;  // Rich text.
  int icon_id = 0;
};

// The role's skill tables, for the skill tip.
class SkillInfoPort : public Port<SkillInfoPort> {
 public:
  virtual std::optional<SkillTipInfo> GetSkillTipInfo(int /*skill_id*/, int /*level*/) const {
    return std::nullopt;
  }
};

}  // namespace ostrel
