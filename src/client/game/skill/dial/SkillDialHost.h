#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// An enemy that a swipe may pick, with its squared distance from the main role's fight position.
struct SwipeCandidate {
  int64_t obj_id = 0;
  double distance2 = 0;
};

// What the skill dial needs of the window that mounts it, of the bag and of the scene. Casting, the armed
// area skill and auto-battle's mode are reached through SkillData and SkillCastPort.
class SkillDialHost {
 public:
  virtual ~SkillDialHost() = default;

  // Opens the role window at its skill-bar selection tab.
  virtual void OpenSkillSelect() = 0;

  // The count of a bar item in the bag, all bindings together (transfer stones by durability ÷ 1000), and its
  // icon; nothing while the item's configuration has not arrived, which the bag then asks for.
  virtual std::optional<double> GetBarItemCount(int item_id) = 0;
  virtual std::string GetBarItemIcon(int item_id) = 0;
  // Uses the first bag item of that id, if any.
  virtual void UseBarItem(int item_id) = 0;

  // The enemy players (or monsters) in the scene, and the selection of one as the current target.
  virtual std::vector<SwipeCandidate> GetEnemies(bool players) = 0;
  virtual void SelectObj(int64_t obj_id) = 0;

  // The time before which combat takes no new attack.
  virtual double NextAttackTime() const = 0;

  // Stops the main role: ends its path, its move and attack intents and auto-battle.
  virtual void StopMainRole() = 0;
};

}  // namespace ostrel
