#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"

namespace ostrel::testserver {

class World;

// The war-pet table (server/config/monster/PetConfig): row p (from 0) is the pet of id p + 1.
inline const std::string WAR_PET_TABLE = "server/config/monster/PetConfig.json";
// The store's table of the rosters, one record a role.
inline const std::string WAR_PET_STORE_TABLE = "role_war_pets";

// A role's war pets as the store keeps them, in the table's order: each by the wire record's own fields, or
// in the older form of named fields; an entry that cannot be read is logged and kept as it is.
struct Roster {
  std::vector<WarPet> pets;
  std::vector<Json> unreadable;

  Json ToJson() const;
  static Roster FromJson(const Json& record);
};

// The table row of the pet that fights beside the role, as the store has it; nothing while none fights.
std::optional<Json> FightingPetRow(World& world, uint32_t role_id);

}  // namespace ostrel::testserver
