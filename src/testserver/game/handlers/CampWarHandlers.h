#pragma once

#include <functional>
#include <memory>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The camp battle of server/config/camp/CampWarConfig, in its scene (`sceneId`), each day from `openTime`
// seconds after the server's midnight for `actTotalTime` seconds. While it runs its NPC (`npcId`) offers its
// entry in its page: a role of `openLv` is given the camp with fewer roles in the day's battle (`BlueCamp` on a
// tie) as its ACTOR_CAMP and taken to its camp's place of `enterPos` (blue the first pair, red the second);
// a refusal (the battle not running, too low a level, a leave less than `reenterInterval` seconds ago) is told.
// A role in the scene while it runs earns `addPoint` points and `addExp` experience, and `addExpRate` more for
// each of its levels, every `addPointTime` seconds, and for a monster of the table's `monster` list it kills
// that monster's `point`, and for a player of the other camp it kills there `killedPlayerPoint`. A role's part
// of the day (points, players killed, camp, when it left, whether it is paid) is kept in the store. A role that
// comes into the scene, and each role there whose points change, is told the common left panel's camp battle
// record (CommonLeftViewConfig row 14): its points, its players killed and the seconds the battle has left (0
// outside it, which closes the client's bar). At the battle's end the first ten by points are paid `topTenAward` of their rank and every
// other role that took part `partakeAward`, once, into the bag or by mail when it has no room, and those
// still in the scene are sent to `exitScene` at `exitXY`, as the panel's 退出 sends a role at any time. The last
// day settled is kept, so a battle that ended while the server was down is settled on its first turn after.
// CSFactionBattleList (served ahead of the dungeons' empty answer) answers the day's ranking by points, the
// first `needShowRankCount` rows with their camps, and the asker's rank (0 without points) and points.
// The battle is the activity calendar's 阵营战 (DAILY_ACTIVITY_TYPE::ZHEN_YING): while it runs, a role in its
// scene takes part in that activity (145/20) and is sent its figures (145/21: the day's three best points, its
// own, the seconds left) whenever points move; leaving the scene, or the battle's end, ends it (145/22), and
// the activity's leave (CSExitActivity) takes the role out as 退出 does. A role that revives at the revive
// point while the battle runs (the activity's countdown asks so after a death there) revives at its camp's
// place in the scene.
// Answers the battle's one entry, the NPC's button's, which the calendar's join button also takes.
inline constexpr int CAMP_WAR_VIEW = 14;
using CampWarEntry = std::function<void(Session&)>;
CampWarEntry AddCampWarHandlers(Game& game, const std::shared_ptr<SceneRules>& scenes);

}  // namespace ostrel::testserver
