#pragma once

#include <memory>

#include "testserver/game/handlers/GuildRules.h"

namespace ostrel::testserver {

// The guild as it is now comes back in memory if the store's transaction under way is undone, so that what the
// guilds answer stays what the store holds. Called inside the transaction, before the guild is changed.
inline void RestoreGuildOnUndo(Game& game, const std::shared_ptr<GuildRules>& rules, const Guild& guild) {
  game.world.Store().OnUndo([weak = std::weak_ptr<GuildRules>(rules), before = guild] {
    const std::shared_ptr<GuildRules> held = weak.lock();
    if (held == nullptr) return;
    const auto found = held->Guilds().find(before.id);
    if (found != held->Guilds().end()) found->second = before;
  });
}

}  // namespace ostrel::testserver
