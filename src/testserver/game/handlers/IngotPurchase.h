#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {
class Json;
}

namespace ostrel::testserver {

class BagEquipmentItems;
class Game;
struct Role;

// The items of a table's award list ({type 0, id, count, bind}); awards of other kinds are left out.
std::vector<ItemRecord> AwardItems(const Json& awards);

// Takes `cost` ingots (ACTOR_GOLD) from the role and puts the items into its bag, all in one transaction, and
// tells the bag's changes. False, with the reason logged, for a negative cost, too few ingots or a full bag.
bool PayIngotsForItems(Game& game, BagEquipmentItems& items, Role& role, int64_t cost,
                       const std::vector<ItemRecord>& goods, std::string_view what);

// The same with what the purchase changes in the feature's records: `keep`, false when the store does not
// take them, runs in the same transaction, so that the records and the purchase stand together or not at
// all. False, logged, when the role has too few ingots or the store takes neither.
bool PayIngotsForItemsKeeping(Game& game, BagEquipmentItems& items, Role& role, int64_t cost,
                              const std::vector<ItemRecord>& goods, std::string_view what,
                              const std::function<bool()>& keep);

}  // namespace ostrel::testserver
