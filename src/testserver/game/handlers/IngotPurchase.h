#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {
class Json;
}

namespace ostrel::testserver {

class BagEquipmentItems;
class Game;
struct Session;
struct Role;

// The items of a table's award list ({type 0, id, count, bind}); awards of other kinds are left out.
std::vector<ItemRecord> AwardItems(const Json& awards);

// Takes `cost` ingots (ACTOR_GOLD) from the role, puts the items into its bag and runs `keep` (what the
// purchase changes in the feature's records, false when the store does not take them), all in one transaction,
// and tells the bag's changes, so that the records and the purchase stand together or not at all. False, told
// to the player: a cost that is no whole amount of ingots with TIP_NOT_POSSIBLE, too few ingots as the
// not-enough message, a purchase the bag or the store does not take with `not_kept`.
bool PayIngotsForItemsKeeping(Game& game, Session& session, BagEquipmentItems& items, Role& role,
                              int64_t cost, const std::vector<ItemRecord>& goods, std::string_view what,
                              const std::function<bool()>& keep, std::string not_kept);

}  // namespace ostrel::testserver
