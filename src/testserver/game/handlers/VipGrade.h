#pragma once

#include <algorithm>

#include "protocolcommon/ObjAttr.h"
#include "testserver/game/Role.h"

namespace ostrel::testserver {

// The grade a running VIP trial lends: while ACTOR_VIP_EXPERIENCE_TIME is above 0 the role counts as VIP 2.
inline constexpr int VIP_TRIAL_GRADE = 2;

// The VIP grade that a VIP limit of play reads (the prayers' daily counts, the war pets' VIP condition, the
// storage's pages): while a trial runs the higher of the trial's grade and the true one, as the client's
// gates read it, and the true grade again once it has ended. The experience jade's options, the VIP level
// gifts and the welfare's make-ups and doubled sign-ins read the true grade (ACTOR_VIP_GRADE) instead.
inline int GatedVipGrade(const Role& role) {
  const int grade = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_VIP_GRADE));
  if (role.attr.Get(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME) > 0) return std::max(VIP_TRIAL_GRADE, grade);
  return grade;
}

}  // namespace ostrel::testserver
