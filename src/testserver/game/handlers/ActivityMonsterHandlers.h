#pragma once

#include <memory>

namespace ostrel::testserver {

class Game;
class SceneRules;

// The monster refreshes of the timed events, each by its table's "flushMonCfg": while the event runs (as
// Game::event_running answers for it), a wave of the table's monsters stands in its scene, "num" of each
// row of "monsterList" on the walkable tiles nearest the first corner of its "range" [x1, y1, x2, y2]. A wave lasts as long as the
// longest "livetime" of its rows (DEFAULT_WAVE_SECONDS when none gives one); then those left standing go
// and the next wave comes. The event's end takes its wave away. A role that kills one of them is given the
// table's "award" entries of its profession and sex into its bag (a `job` of 0 or none and a `sex` below 0
// or none fit everybody); a full bag is told.
void AddActivityMonsterHandlers(Game& game, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
