#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// 全民答题 at the main city's 活动使者 (QuizHandlers.cpp): while the quiz's window of the activity table
// runs, the NPC's page offers it to a role of its level, and each answer page scores, pays and ranks by
// the quiz table; the day's best are given its prizes when the window ends. Control: game/quiz/state.
void AddQuizHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
