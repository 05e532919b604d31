#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/Json.h"

namespace ostrel {

// The voice an NPC greets the player with when the player walks up to it (the NpcEffect table: NPC id →
// guide voice and its replay interval). NPCs without a row say nothing.
class NpcVoiceTable {
 public:
  struct Voice {
    std::string effect;
    double interval = 0;
  };

  // Rows keyed by NPC id; a row without an id or an effect is logged and skipped.
  static NpcVoiceTable FromJson(const Json& table);
  static NpcVoiceTable Load();  // server/config/npc/NpcEffect

  const Voice* Find(int npc_id) const;

 private:
  std::map<int, Voice> voices_;
};

}  // namespace ostrel
