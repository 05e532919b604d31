#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class TowerClimbs;

// The wraith stones of system 43, whose locations open by the best tower floor of the role's climb
// (TowerClimbs). The inlays are kept in the store. An inlay takes one stone of the hole's kind from
// the bag at an open location (server/config/item/DiamondConfig) and gives back the stone it replaces; a
// take-out puts the stone into the bag; an upgrade takes DiamondConfig.upgradeCount more of the inlaid stone
// from the bag, and answers SCGetWraithstonUpgradeHint when there are too few; CSSetWraithstonCompound
// composes by Equip/DiamondCompoundCfg and is answered by the bag changes. Other refusals are told as tips.
//   game/wraithstone/inlays {role}    -> eleven lists of six stone ids
void AddWraithstoneHandlers(Game& game, ControlRegistry& control, std::shared_ptr<TowerClimbs> climbs);

}  // namespace ostrel::testserver
