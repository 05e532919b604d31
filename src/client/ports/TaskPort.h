#pragma once

#include <cstdint>
#include <string>

#include "client/ports/Port.h"

namespace ostrel {

// Quests and the tutorial.
class TaskPort : public Port<TaskPort> {
 public:
  virtual void StartGuide(int /*guide_id*/) {}
  virtual void SetGuideOpen(bool /*is_open*/) {}  // Switches the whole tutorial on or off.
  virtual void SetGmAuto() {}                     // Switches the quest guide's GM auto mode on.

  // The NPC whose dialog is open; 0 for none.
  virtual int64_t GetNpcObjId() const { return 0; }

  // Without a function name, the server answers with the NPC's dialog.
  virtual void SendNpcTalkReq(int64_t /*npc_obj_id*/, const std::string& /*func_name*/) {}

  // An entrusted quest was accepted, and auto-battle is to start in the next scene; the scene clears it.
  virtual bool IsBookTaskAutoFight() const { return false; }
  virtual void ClearBookTaskAutoFight() {}
};

}  // namespace ostrel
