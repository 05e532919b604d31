#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "testserver/game/World.h"

namespace ostrel::testserver {

// A learned skill as the store keeps it.
struct StoredSkill {
  int level = 0;
  int exp = 0;  // Proficiency towards the next level.
};

// The roles' skills and game options in the world's store. Reads that fail are logged and answer nothing;
// writes answer false, with the reason logged, when the store cannot take them.
class SkillStore {
 public:
  explicit SkillStore(World& world) : world_(world) {}

  // By skill id; nothing when the role has none yet or the store cannot be read.
  std::optional<std::map<int, StoredSkill>> Skills(uint32_t role_id);
  bool SaveSkill(uint32_t role_id, int skill_id, const StoredSkill& skill);
  bool SaveSkills(uint32_t role_id, const std::map<int, StoredSkill>& skills);
  bool ForgetSkill(uint32_t role_id, int skill_id);

  // By slot.
  std::map<int, int32_t> Options(uint32_t role_id);
  bool SaveOptions(uint32_t role_id, const std::map<int, int32_t>& options);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
