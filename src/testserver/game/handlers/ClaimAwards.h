#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "testserver/game/handlers/EventTexts.h"

namespace ostrel {
class Json;
}

namespace ostrel::testserver {

class Game;
struct Role;
struct Session;

// Gives the award entries of a claim as GiveAwards does (`with` kept in the same transaction, `paid` the
// attributes it costs) and, when they are not given, tells the player why: an award kind that has no meaning
// here as GiveAwards tells it, a bag too full for them or a store that did not take the claim as `not_given`.
// So a claim that changes nothing never answers only in the log. True when given.
bool GiveClaim(Game& game, Session& session, Role& role, const Json& awards, std::string_view what,
               const std::function<void()>& with = {}, const std::vector<AttrChange>& paid = {},
               const char* not_given = event_texts::BAG_FULL);

}  // namespace ostrel::testserver
