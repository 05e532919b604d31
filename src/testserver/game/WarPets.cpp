/*
 * Turns a role's stored war pets into a Roster and back, and finds the table row of the pet that
 * is fighting.
 */
#include "testserver/game/WarPets.h"

#include "testserver/game/KeptRecords.h"
#include "testserver/game/RecordJson.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

Json Roster::ToJson() const {
  // The unreadable entries go along, so that saving a roster does not lose them.
  return Json::Object({{"pets", RecordsJson("war pets", pets, unreadable)}});
}

Roster Roster::FromJson(const Json& record) {
  Roster roster;
  // Reads the older form, which gives only these three fields; the rest of the pet keeps its
  // defaults.
  const auto older = [](const Json& row) -> std::optional<WarPet> {
    return WarPet{.id = row["id"].AsInt64(),
                  .state = static_cast<Mars_state>(row["state"].AsInt()),
                  .fight_times = row["fight_times"].AsInt()};
  };
  roster.pets = RecordsFromJson<WarPet>(record["pets"], "war pets", older, roster.unreadable);
  return roster;
}

std::optional<Json> FightingPetRow(World& world, uint32_t role_id) {
  const std::optional<Json> record = KeptRecords(world, WAR_PET_STORE_TABLE).Read(role_id);
  if (!record) return std::nullopt;
  for (const WarPet& pet : Roster::FromJson(*record).pets) {
    // Ids count from 1, so pet 3 is row 2. An id below 1 would wrap round to a huge index when
    // made unsigned.
    if (pet.state != Mars_state::FIGHT || pet.id < 1) continue;
    const Json row = world.Table(WAR_PET_TABLE).At(static_cast<size_t>(pet.id - 1));
    if (row.IsObject()) return row;
  }
  return std::nullopt;
}

}  // namespace ostrel::testserver
