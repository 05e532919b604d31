#include "testserver/game/handlers/ClaimAwards.h"

#include "engine/base/Json.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {

bool GiveClaim(Game& game, Session& session, Role& role, const Json& awards, std::string_view what,
               const std::function<void()>& with, const std::vector<AttrChange>& paid,
               const char* not_given) {
  // GiveAwards tells a kind without a meaning itself; what remains is the bag or the store.
  const bool told = UngivenKind(awards).has_value();
  if (GiveAwards(game, role, awards, ItemGetType::OtherGetItem, what, with, paid)) return true;
  if (!told) TellRefusal(session, not_given);
  return false;
}

}  // namespace ostrel::testserver
