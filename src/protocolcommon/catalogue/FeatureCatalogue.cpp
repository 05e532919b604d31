/*
 * Appends the guild, castle war, hero, mail and other feature groups to the index of message
 * classes. AddMessages does not look for duplicates, so a group named twice would be listed twice;
 * searches would still stop at its first entry, but a walk over the whole index would meet its
 * classes again.
 */
#include "protocolcommon/catalogue/Catalogue.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/CastleWarMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/HeroMessages.h"
#include "protocolcommon/protocol/MailMessages.h"
#include "protocolcommon/protocol/OldMailMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"

namespace ostrel {

void AddFeatureMessages(Catalogue& catalogue) {
  AddMessages(catalogue, GuildMessages{});
  AddMessages(catalogue, GuildAffairsMessages{});
  AddMessages(catalogue, CastleWarMessages{});
  AddMessages(catalogue, WraithstoneMessages{});
  AddMessages(catalogue, HeroMessages{});
  AddMessages(catalogue, BossRuneMessages{});
  AddMessages(catalogue, MailMessages{});
  AddMessages(catalogue, OldMailMessages{});
  AddMessages(catalogue, RoleHonourMessages{});
  AddMessages(catalogue, WingPetWardrobeMessages{});
}

}  // namespace ostrel
