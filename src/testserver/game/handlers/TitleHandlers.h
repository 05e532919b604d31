#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// Titles, kept per role in the store with their ends on the server clock. The list and each change
// carry the server's time; wearing an owned title that has not ended sets ACTOR_CURNEWTITLE_VALUE. A timed
// title leaves its role when its end comes (within a second while the role is in the world, else as it
// enters): taken off when worn, removed from the store, and told by SCDeleteTitleID. A title is
// earned, for its row's titleTime of server/config/title/NewTitlesConfig (0 for good), by the world file's
//   title_gains [{title_id, level | quest_id | item_id | castle_war: true | month_card: true}]
// once the role reaches the level, when it hands the quest in, when it uses the item, which is used up as any
// item, when it is among a castle war's winners, or when it buys or renews a month card (then until the last
// card it holds ends, Game::month_card_held) (a title owned for good stays so; a timed one gets the new
// end; the item of a title owned for good is refused and kept). Other items go to the use served before.
void AddTitleHandlers(Game& game);

}  // namespace ostrel::testserver
