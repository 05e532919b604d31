#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "testserver/game/KeptRecords.h"

namespace ostrel {
class Json;
}

namespace ostrel::testserver {

class BagEquipmentItems;

class Game;
struct Role;

// The attribute slot that an award kind of money fills (bound coins, coins, bound ingots); nothing for
// another kind.
std::optional<int> MoneySlot(int type);

// The tip that a role is told when an award holds a kind that has no meaning here.
inline constexpr const char* TIP_AWARD_NOT_GIVEN = "该奖励无法发放";

// The attribute slot that an award kind fills, every kind of tagAwardType that is neither an item nor
// experience (money, exploit, achievement points, liveness, honour, guild contribution, god soul); nothing
// for another kind.
std::optional<int> AwardSlot(int type);
// The first kind of the award entries that cannot be given here (a kind without a meaning, or an item entry
// whose id is no item id); nothing when all of them can. Entries without a count are passed over.
std::optional<int> UngivenKind(const Json& awards);

// Gives a role the award entries of a server table ({type, id, count, bind}, an item's wash lines in an
// optional "smith" list): items (type 0) onto its stacks and into free cells of its bag, experience (kinds
// 1, 2, and 20 by the role's level) and the kinds of AwardSlot into its attributes. An award holding a kind
// that UngivenKind finds is refused whole, before anything is given, and the role is told
// TIP_AWARD_NOT_GIVEN. `with`, which throws to refuse, is what the award goes with (a chest marked as taken, an
// award no longer owed), written in the same transaction, and `paid` the attributes it costs (their new
// values, the price taken). All or nothing: false, logged, with nothing given,
// when the bag has too little room or the store cannot take it. The role need not be in the world; when it
// is, its client is told the bag's changes and its new attributes.
bool GiveAwards(Game& game, Role& role, const Json& awards, ItemGetType reason, std::string_view what,
                const std::function<void()>& with = {}, const std::vector<AttrChange>& paid = {});

// An exchange: takes the needed items ({id, count} entries) from the role's bag through `items` and gives the
// award entries, in one transaction, telling the client the bag's changes. False, logged with `what`, when
// the bag holds too few of a needed item or the award does not go in; then nothing is taken.
bool ExchangeItems(Game& game, BagEquipmentItems& items, Role& role, const Json& needs, const Json& awards,
                   std::string_view what);

// The awards each role is owed until they are in its bag (a winner away, or with a full bag), kept in the
// store.
class OwedAwards {
 public:
  explicit OwedAwards(Game& game);

  // Adds award entries to what the role is owed; throws when the store cannot take them, so that the
  // feature's transaction that owes them is undone.
  void Owe(uint32_t role_id, const Json& awards);
  // Puts what the role is owed into its bag: all of it, or nothing while it does not fit. False while the
  // role is still owed something.
  bool Give(uint32_t role_id);

 private:
  Game& game_;
  KeptRecords owed_;  // By role: {awards}.
};

}  // namespace ostrel::testserver
