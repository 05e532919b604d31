#pragma once

#include <cstdint>
#include <optional>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The rankings of every role of the world, bots and players, 50 rows a page: level, level by base profession
// (1 to 3), wing level (roles with wings) and combat power; the asker's own place, 0 when unranked. A request
// for another type is logged and answered with nothing. A row carries the name of its role's guild, empty
// for none.
void AddRankingHandlers(Game& game);

// The base professions' own level rankings, by their ranking type.
enum class ProfessionRanking : int { WARRIOR = 1, MAGE = 2, WIZARD = 3 };

// The first role of a profession's level ranking (highest level, the older role first among equals), as its
// page shows it; nothing while the world holds no role of the profession.
std::optional<uint32_t> RankingLeader(const Game& game, ProfessionRanking ranking);

}  // namespace ostrel::testserver
