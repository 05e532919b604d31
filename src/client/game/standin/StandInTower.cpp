/*
 * Keeps the highest tower floor from the server's latest tower message, counting a negative number
 * as 0.
 */
#include "client/game/standin/StandInTower.h"

#include <algorithm>

#include "client/protocolcommon/protocol/ChallengeMessages.h"

namespace ostrel {

StandInTower::StandInTower() {
  RegisterProtocol<SCTowerInfo>(&StandInTower::OnTowerInfo);
}

void StandInTower::OnTowerInfo(const SCTowerInfo& info) {
  max_tower_floor_ = std::max(0, info.maxTowerFloor);
}

}  // namespace ostrel
