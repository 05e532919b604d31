/*
 * Adds the message lists of the larger optional systems, such as guilds, castle war, heroes and
 * mail, to the catalogue passed in, one AddMessages call per list and with no state kept between
 * calls.
 */
#include "client/protocolcommon/catalogue/Catalogue.h"
#include "client/protocolcommon/protocol/BossRuneMessages.h"
#include "client/protocolcommon/protocol/CastleWarMessages.h"
#include "client/protocolcommon/protocol/GuildAffairsMessages.h"
#include "client/protocolcommon/protocol/GuildMessages.h"
#include "client/protocolcommon/protocol/HeroMessages.h"
#include "client/protocolcommon/protocol/MailMessages.h"
#include "client/protocolcommon/protocol/OldMailMessages.h"
#include "client/protocolcommon/protocol/RoleHonourMessages.h"
#include "client/protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "client/protocolcommon/protocol/WraithstoneMessages.h"

namespace ostrel {

// The calls do not follow the order of the includes, so compare the two by name when adding a
// list.
void AddFeatureMessages(Catalogue& catalogue) {
  AddMessages(catalogue, GuildMessages{});
  AddMessages(catalogue, GuildAffairsMessages{});
  AddMessages(catalogue, CastleWarMessages{});
  AddMessages(catalogue, WraithstoneMessages{});
  AddMessages(catalogue, HeroMessages{});
  AddMessages(catalogue, BossRuneMessages{});
  AddMessages(catalogue, MailMessages{});
  AddMessages(catalogue, OldMailMessages{});
  // This single call covers message groups 52, 53, 54 and 57; a struct declared in that header but
  // left out of its MessageList is not passed on.
  AddMessages(catalogue, RoleHonourMessages{});
  AddMessages(catalogue, WingPetWardrobeMessages{});
}

}  // namespace ostrel
