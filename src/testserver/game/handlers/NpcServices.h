#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/protocol/NpcMessages.h"
#include "engine/base/Json.h"

namespace ostrel::testserver {

// The services NPCs offer beside their quests: each is a button on the NPC's page whose function opens a
// window of the player's client (SCOpenView, by its number in the client's table of windows NPCs open). The
// client decides by the role's level whether the window opens. A greeting alone is a page too: its rich text
// may carry links, such as the links that open windows.
class NpcServices {
 public:
  struct Service {
    std::string label;
    std::string func;
    uint8_t view_type = 0;
  };
  struct Npc {
    std::string greeting;
    std::vector<Service> services;
  };

  // From the fixture npc_services.json; none when it cannot be read (logged).
  static NpcServices Load();
  // {"npcs": {"<npc_id>": {"greeting", "services": [{"label", "func", "view_type"}]}}}; a bad row is logged
  // and left out, and so is an NPC whose greeting holds a "<" or ">".
  explicit NpcServices(const Json& table);
  NpcServices() = default;

  // The NPC's greeting, empty for an NPC the fixture does not name.
  std::string Greeting(int npc_id) const;
  // The button marks of the NPC's services, in the dialog markup.
  std::string Marks(int npc_id) const;
  // The window a service function of the NPC opens; none when the NPC has no such service.
  std::optional<SCOpenView> Serve(int npc_id, std::string_view func) const;

 private:
  std::map<int, Npc> npcs_;
};

}  // namespace ostrel::testserver
