#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The older wing evolution and its magic circle (WingEvolRules, auto_new/wing_auto), kept per role in the
// store: CSSwingInfoReq answers the info; CSWingPromoteJinghua and CSWingFaZhenUpgrade make attempts that
// fill the bless value towards the next row for the row's materials (the missing ones with auto-buy at the
// mall's price of the material, its first offer's first price, when that is in ingots; too few ingots answered with SCSendNotEnough, other refusals as the server's
// tip), answered with the growth, the info and the result; CSWingUseImage and CSWingUseGrade choose a look
// reached.
//   game/wing_evol/set {role, jinhua, select_jinhua_img, jinhua_bless, special_img_flag, grade, use_grade,
//                       grade_bless_val, pills: [{id, count}]}  sets the state up and tells the info
void AddWingEvolHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
