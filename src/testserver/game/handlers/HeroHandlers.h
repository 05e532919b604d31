#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The hero companion: its state (CSSetHeroStateReq, answered with SCIssueHeroState) kept per role in the
// store, and its three pieces (item types 130 to 132 of the world file's items, in slots 1 to 3) put on from
// the bag (SCHeroPutOnEquip, a piece there goes back to the bag) and taken off into it (SCHeroPutOffEquip),
// kept as the role's items on the hero's page (ItemStore::HERO). CSGetHeroesListReq answers the hero at level
// 1 (SCHeroAttrChange, its monster that of row 1 of server/config/ActorEvent/HeroEventCfg), its levels with
// the costs of the tables (SCIssueHeroData, the role's bound coins) and its pieces (SCIssueOwnedEquipList),
// once CSHeroActivateReq has activated it (SCIssueActivateHeroMsg). Its level (CSHeroUpgradeReq for the bound coins of the level's
// row, answered SCUpgardeHeroPostback and SCHeroNextLevAttr), its exercise level (CSUpgradeExerciseEnergyReq
// for the spirit of the next row of server/config/ActorEvent/HeroExerciseCfg, answered
// SCIssueUpgradeLiantiResult) and its spirit are kept per role in the store; an activated hero gathers the
// spirit of the world file's rule "hero_spirit" {kill} for each monster its role kills. CSGetHeroExpReq
// answers SCIssueHeroData. Refusals answer 0.
//   game/hero/set_spirit {role, spirit}
//   game/hero/refuse_next {role}   the role's next upgrade or exercise is refused
//   game/hero/level {role}         -> {level}
void AddHeroHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
