#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The fights (FightRules), which the skills' casts share: a plain attack (CSNearAttackReq) is seen as the
// attacker's swing (SCNearAtk, facing its target) and, within a tile (and one of slack), lands a blow of 50
// points, 100 for a critical hit and none for a dodge: SCEntityBeHit, SCEntityShangBi for a dodge,
// SCAttackOutput with its ATK_TYPE and the target's hit points as SCEntityAttrChange. A monster or bot left
// without hit points dies (SCEntityDie, then it leaves sight); a monster's drop_item_id then lies on its tile
// as a drop (SCVisibleObjEnterFallItem), which CSPickUpItemReq from that tile or the next puts in the first
// free bag cell (ItemGetType::ScenePickup). A drop laid for one role (a boss's award) is that role's: another
// role's pick-up is refused with a tip (FightRules::TIP_NOT_YOUR_DROP), and the drop is shown to the others as
// one not to pick up automatically. Refusals are logged and told: a full bag as SCBagIsNotEnough, the rest as
// the server's tip.
//   game/fight/blows {blows: ["hit" | "dodge" | "crit", ...], by: "players" | "monsters"}  how the next blows
//       of the players (the default) or of the monsters turn out
//   game/fight/buff {role, obj_id, buff_id, type, group, seconds, name, value, remove}  SCAddBuff (SCDelBuff
//                                               with remove) for the object (the role's own by default), to
//                                               the role's scene
void AddFightHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules);

}  // namespace ostrel::testserver
