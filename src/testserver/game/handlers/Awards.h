#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/protocol/BagMessages.h"

namespace ostrel {
class Json;
}

namespace ostrel::testserver {

class Game;
struct Role;

// Gives a role the award entries of a server table ({type, id, count, bind}): items (type 0) into free cells
// of its bag, experience, bound coins, coins and bound ingots into its attributes; other kinds are logged
// and left out. `with`, which throws to refuse, is what the award goes with (a chest marked as taken, an
// award no longer owed), written in the same transaction, and `paid` the attributes it costs (their new
// values, the price taken). All or nothing: false, logged, with nothing given,
// when the bag has too little room or the store cannot take it. The role need not be in the world; when it
// is, its client is told the bag's changes and its new attributes.
bool GiveAwards(Game& game, Role& role, const Json& awards, ItemGetType reason, std::string_view what,
                const std::function<void()>& with = {}, const std::vector<AttrChange>& paid = {});

}  // namespace ostrel::testserver
