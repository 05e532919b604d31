#pragma once

#include <memory>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The camp battle of server/config/camp/CampWarConfig, in its scene (`sceneId`), each day from `openTime`
// seconds after the server's midnight for `actTotalTime` seconds. A role in the scene while it runs earns
// `addPoint` points every `addPointTime` seconds and, for a monster of the table's `monster` list it kills,
// that monster's `point`; the points of a day last as long as the server runs. A role that comes into the
// scene, and each role there whose points change, is told the common left panel's camp battle record
// (CommonLeftViewConfig row 14): its points, its players killed (none: this server has no fights between
// players) and the seconds the battle has left (0 outside it, which closes the client's bar).
// CSFactionBattleList (served ahead of the dungeons' empty answer) answers the day's ranking by points, the
// first `needShowRankCount` rows with their camps, and the asker's rank (0 without points) and points.
inline constexpr int CAMP_WAR_VIEW = 14;
void AddCampWarHandlers(Game& game, const std::shared_ptr<SceneRules>& scenes);

}  // namespace ostrel::testserver
