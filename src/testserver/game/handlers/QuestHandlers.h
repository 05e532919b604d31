#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The quests of the fixture quests.json, kept per role in the store (the entrust quest's runs and stars too):
// the taken and offered lists on entering, giving up, and handing in a side quest (CSConmitSubTaskReq), which
// adds the quests that follow. A monster killed (FightRules) counts for the taken quests that ask for it.
// CSNpcTalkReq to an NPC of the role's scene: an empty function answers its page in the dialog markup (its
// quests, each with a reward mark and an accept, continue or hand-in button) and reaches the dialog targets
// that name it; "accept_<id>" and "commit_<id>" take and hand in (experience, coins and ingots paid) its
// quests; any other function, or no NPC, answers the close. An NPC of fixtures/npc_services.json also offers
// its services on its page: a service's function closes the dialog and answers SCOpenView with the service's
// window. The entrust quest 8500 (type 4), three runs a day of the server's clock: offered by its NPC, whose
// page opens the entrust window ("book_8500", SCBookTaskInfo with operation 0). CSBookTaskOp (the four-byte
// body of 6/15) takes the run (answered 3), finishes it at once for EntrustReward's finishCost ingots
// (answered 5; CSTaskQuickFinish does the same) or claims the finished run (answered 2, then SCBookTaskInfo)
// at one, two or three times its reward at its stars, the double and the triple for the ingots of the
// role's Levels row. CSBookTaskRefreshStar, before the run is taken, costs starCost and adds a star with
// starChance percent (answered 0). A claim offers the next run while runs are left. Too little money is told
// as SCSendNotEnough, every other refusal as a tip.
//   game/quest/accept {role, task_id}                        an offered quest is taken
//   game/quest/add {role, task_id}                           a quest of the fixture is taken
//   game/quest/offer {role, task_id}                         a quest of the fixture is offered
//   game/quest/entrust_star {role, gains}                    the next star refresh adds a star or not
void AddQuestHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
