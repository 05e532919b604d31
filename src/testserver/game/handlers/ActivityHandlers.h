#pragma once

#include <functional>
#include <map>
#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The daily activities on the activity table's calendar, by its weekdays and windows on the server's clock:
// the activity window's join button of an activity taken part in where the role stands (CSCommonTelePort of
// the activity kind, its Delivery "activityMove,<id>,...") takes a role of the row's level into the activity
// while a window runs, answering 145/20 and 145/21, or tells the player why not. An activity that a feature
// of its own plays elsewhere (`entries`, by id: the camp battle) is entered by that feature's entry and its
// rules instead. The panel is fed by play: the seclusion's periods pay experience and material; the martial
// contest and the ingot carnival are played as ActivityPlay.h says. The role leaves by 145/20 or at its
// window's end (145/22). 145/40 gives the reward of the whole resource pack once per role (145/41). Both are
// kept in the store.
//   game/activity/start {role, act_id, seconds}  takes the role in; an activity that does not run now opens
//                                               early for it, for `seconds` (1800 when absent); refused for
//                                               one of `entries`
//   game/activity/stop {role, act_id}
//   game/activity/state {role} -> {act_id, starts_at, ends_at, paid_to, score, scored_at, out, wave}
using ActivityEntries = std::map<int, std::function<void(Session&)>>;
void AddActivityHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes,
                         ActivityEntries entries = {});

}  // namespace ostrel::testserver
