#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class Bots;

// Looking at another player: CSGetOtherOneEquipInfo answers the record (attributes, worn pieces, strengthen
// levels, guild, spouse) of a role of that name that is in the world or an online bot;
// CSGetOutLinePlayerInfo that of any role, by id (by name for id 0), with the show type asked. Unknown or
// offline roles are logged and answered with nothing.
//   game/browse/wear {name, item_id, slot, strengthen_level}  a new piece on the role's body (a free slot)
void AddBrowseHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

}  // namespace ostrel::testserver
