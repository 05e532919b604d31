#include "testserver/game/RoleProgress.h"

#include <algorithm>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

const std::string LEVEL_TABLE = "auto_new/roleexp_auto.json";
constexpr int64_t HIGH_HALF = int64_t{1} << 32;
constexpr int64_t KILLS_PER_LEVEL = 20;

double Low(int64_t value) {
  return static_cast<double>(value % HIGH_HALF);
}
double High(int64_t value) {
  return static_cast<double>(value / HIGH_HALF);
}

}  // namespace

int64_t RoleProgress::Need(int level) {
  return std::max<int64_t>(0,
                           world_.Table(LEVEL_TABLE)["exp_config"][std::to_string(level)]["exp"].AsInt64());
}

int64_t RoleProgress::ExperienceOf(const Role& role) {
  return role.attr.GetInt(OBJ_ATTR::ACTOR_EXP_L) + role.attr.GetInt(OBJ_ATTR::ACTOR_EXP_H) * HIGH_HALF;
}

std::vector<AttrChange> RoleProgress::ExperienceSlots(int64_t experience) {
  return {{OBJ_ATTR::ACTOR_EXP_L, Low(experience)}, {OBJ_ATTR::ACTOR_EXP_H, High(experience)}};
}

std::vector<AttrChange> RoleProgress::AfterGain(int level, int64_t experience, int64_t gained) {
  experience += std::max<int64_t>(0, gained);
  // A level rises while its need is met and the table holds the next one.
  while (Need(level) > 0 && Need(level + 1) > 0 && experience >= Need(level)) {
    experience -= Need(level);
    ++level;
  }
  const int64_t need = Need(level);
  if (need > 0) experience = std::min(experience, need);
  std::vector<AttrChange> slots = ExperienceSlots(experience);
  slots.insert(slots.end(), {{OBJ_ATTR::ACTOR_MAX_EXP_L, Low(need)},
                             {OBJ_ATTR::ACTOR_MAX_EXP_H, High(need)},
                             {OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level)}});
  return slots;
}

int64_t RoleProgress::KillExperience(int monster_level) {
  return Need(std::max(1, monster_level)) / KILLS_PER_LEVEL;
}

std::vector<AttrChange> RoleProgress::Moved(const Role& role, int64_t gained) {
  const auto level = static_cast<int>(role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL));
  std::vector<AttrChange> moved = AfterGain(std::max(1, level), ExperienceOf(role), gained);
  std::erase_if(moved, [&](const AttrChange& change) { return role.attr.Get(change.index) == change.value; });
  return moved;
}

namespace {

// The gain, and the levels it makes, written at once; the level-up told after the new slots. Only the slots
// that move are written: a kill's few points leave the level and its need where they were, and the
// watchers of those slots (the rank titles, the open-server red dots) need not hear of them.
bool Credit(Game& game, Role& role, int64_t gained) {
  RoleProgress progress(game.world);
  const int64_t level = role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
  const std::vector<AttrChange> changes = progress.Moved(role, gained);
  if (changes.empty()) return true;
  if (!game.SetAttrs(role, changes)) {
    ErrorLog("progress: the store cannot take the experience of role", role.id);
    return false;
  }
  const int64_t now = role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
  if (now == level) return true;
  Log("role", role.id, "rises from level", level, "to", now);
  if (Session* session = game.SessionOf(role.id))
    session->Send(SCMainRoleLevelUp{.level = static_cast<uint16_t>(now)});
  game.levelled_up.Emit(role.id, static_cast<int>(level), static_cast<int>(now));
  return true;
}

}  // namespace

bool GainExperience(Game& game, Role& role, int64_t gained) {
  if (gained <= 0) return true;
  return Credit(game, role, gained);
}

bool SettleLevel(Game& game, Role& role) {
  const int64_t level = role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
  const std::vector<AttrChange> settled = RoleProgress(game.world).Settled(role);
  const bool rises = std::any_of(settled.begin(), settled.end(), [&](const AttrChange& change) {
    return change.index == OBJ_ATTR::CREATURE_LEVEL && change.value > static_cast<double>(level);
  });
  return !rises || Credit(game, role, 0);
}

}  // namespace ostrel::testserver
