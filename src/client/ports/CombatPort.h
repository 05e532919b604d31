#pragma once

#include <functional>

#include "client/ports/Port.h"

namespace ostrel {

// The auto-battle modes: off, keeping on at the selected enemy, fighting everything, hunting one monster.
// The numbers are shared with the game server's records of a role's options.
enum class GuajiType { None = 0, HalfAuto = 1, Auto = 2, Monster = 3 };

// What the main role does at the end of a walk.
enum class MoveEndType {
  Normal,
  FightByMonsterId,
  CollectById,
  NpcTask,
  StartEscort,
  Fight,
  AttackTarget,
  ClickNpc,
  PickItem,
  OtherOpt,
};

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
  // The act of an OtherOpt order, run on arrival.
  virtual void SetMoveOtherOpt(std::function<void()> /*act*/) {}
  virtual void SetMoveTaskId(int /*task_id*/) {}

  // Switches the auto-battle mode, and names the monster that the Monster mode hunts.
  virtual void SetGuajiType(GuajiType /*type*/) {}
  virtual void SetGuajiMonsterId(int /*monster_id*/) {}
  // The place where the Monster mode's monsters live (a quest's target place): with nothing in sight the hunt
  // waits there instead of wandering off. Any other mode forgets it.
  virtual void SetGuajiHuntField(int /*scene_id*/, int /*x*/, int /*y*/) {}
  // When the NPC of that id stands in the scene, selects it for the pending quest: the executor walks there
  // and talks to it on arrival. False, with nothing done, when it is not in the scene.
  virtual bool SelectTaskNpc(int /*npc_id*/) { return false; }
  // Runs `give`, marking the walk orders it gives (and their follow-ups) as the beginner quest loop's own:
  // their talk on arrival stays away while a window of the player's is open. Every other order, the player's
  // tap on an NPC or on a quest included, always talks.
  virtual void GiveQuestLoopOrders(const std::function<void()>& give) { give(); }
  // Whether the orders given now are the quest loop's (within GiveQuestLoopOrders), not the player's.
  virtual bool GivesQuestLoopOrders() const { return false; }
  // Drops every pending order of the walk-then-act executor.
  virtual void ClearAllOperate() {}
  // Whether the pending order leads into another scene, and the quest it serves (0 for none).
  virtual bool IsMoveCacheCrossScene() const { return false; }
  virtual int GetMoveCacheTaskId() const { return 0; }
  // Whether an order is pending at all, and the scene it leads to (0 for none).
  virtual bool IsMoveCacheValid() const { return false; }
  virtual int GetMoveCacheSceneId() const { return 0; }
  // Whether a drop within DROP_WAIT_REACH cells of the main role waits for auto-battle's pick-up: flagged for
  // it, let through by the player's filter and not chosen within its lock time. Asking chooses nothing.
  static constexpr double DROP_WAIT_REACH = 10;
  virtual bool HasDropToPick() const { return false; }
};

}  // namespace ostrel
