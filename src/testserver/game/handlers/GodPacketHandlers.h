#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The gift packs (server/config/welfare/GodPacketConfig, global GodPacketConfig), kept per role in the store:
// CSGetGodPacketReward claims the pack of an index once, after the pack before it, from the pack's level and
// for its ConsumeYb in ACTOR_GOLD ingots (too few are answered with SCSendNotEnough, any other refusal with a
// tip), giving its awards in the same transaction. SCGodPacketInfo tells the flags at entry, after each claim
// and after each refusal.
void AddGodPacketHandlers(Game& game);

}  // namespace ostrel::testserver
