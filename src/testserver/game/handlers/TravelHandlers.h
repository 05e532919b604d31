#pragma once

#include <memory>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The teleports. CSCommonTelePort to an NPC (TelePort kinds 1 and 2: the NPC's id and its scene's id) puts
// the role beside the NPC of the scene's table, and the scene change names the kind and the NPC.
// CSQuicklyTransmitReq does the same for the NPC of its numbered point in server/config/npc/ChuansongPoint
// ({id, ncpid, scene_id}). CSUserTeleportReq takes the role to a place of server/config/npc/NpcTeleportConfig
// (group, position from 1) once it has the place's level and reincarnations, and answers SCTeleportInfoRet.
// The random stone (item 990) and the random scroll (993), used from the bag, are used up and put the role on
// a random walkable tile of its scene; the town scroll (992) is used up and puts the role beside the main
// city's transporter (NPC 21 of scene 2). The transport charm (item 994), used from the bag, answers
// SCTransmitDialog with the teleporter's destinations; CSTransmitStoneReq then spends one charm of the bag and
// takes the role to the picked one, once it has its level and reincarnations. The bag's other items are handed
// over to the item use served before. Refusals are logged and told to the player.
void AddTravelHandlers(Game& game, std::shared_ptr<SceneRules> rules);

}  // namespace ostrel::testserver
