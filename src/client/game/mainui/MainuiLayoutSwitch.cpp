/*
 * Records where each group rests and sends them all to one layout's targets.
 */
#include "client/game/mainui/MainuiLayoutSwitch.h"

#include "client/game/mainui/MainuiMultiLayout.h"

namespace ostrel {

void MainuiLayoutSwitch::Add(MainuiMultiLayout* group, Vec2 function_offset) {
  if (group == nullptr) return;
  // Home is read only here, so a group added in mid-move would keep that passing place as normal.
  movers_.push_back({.group = group, .home = group->GetPosition(), .function_offset = function_offset});
}

Vec2 MainuiLayoutSwitch::TargetOf(const Mover& mover, CurViewType type) {
  return type == CurViewType::FUNCTION_VIEW ? mover.home + mover.function_offset : mover.home;
}

void MainuiLayoutSwitch::MoveTo(CurViewType type, double seconds) {
  for (const Mover& mover : movers_) mover.group->MoveTo(seconds, TargetOf(mover, type));
}

}  // namespace ostrel
