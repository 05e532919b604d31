#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

class Json;

// A place of the teleport stone's table. Where it leads is the server's business.
struct TeleportDest {
  int level = 0;   // The role level required.
  int circle = 0;  // The reincarnations required.
  std::string title;
};

// A row of the teleport window: two places side by side, the second absent at the end of an odd list.
struct TeleportRow {
  int teleport_type = 0;  // The group number: 1 the towns, 2 the fields.
  int first_index = 0;    // The first place's position in its group, from 1; the second follows it.
  TeleportDest first;
  std::optional<TeleportDest> second;
};

// The teleport stone's table NpcTeleportConfig, a server table carried with the client: a list of groups,
// each with its list `scenes` of places. Groups are numbered from 1 in list order.
class TeleportTable {
 public:
  static TeleportTable FromJson(const Json& table);
  static TeleportTable Load();  // config/server/config/npc/NpcTeleportConfig

  // Null for a group the table does not have.
  const std::vector<TeleportDest>* GetGroup(int teleport_type) const;

 private:
  std::map<int, std::vector<TeleportDest>> groups_;
};

// The places taken two at a time in list order; none for a missing list.
std::vector<TeleportRow> ChangeConfigTable(const std::vector<TeleportDest>* config, int teleport_type);

}  // namespace ostrel
