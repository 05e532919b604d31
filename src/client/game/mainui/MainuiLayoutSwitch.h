#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace ostrel {

class MainuiMultiLayout;

enum class CurViewType { NORMAL_VIEW = 1, FUNCTION_VIEW = 2 };

// Moves the groups that give way between the normal and the function layout. Each group has an absolute
// target per layout, its place in the normal layout and that place plus its offset in the function layout,
// and every switch moves it from wherever it is to the new target: a switch that comes while an earlier one
// is still moving never leaves a group out of place.
class MainuiLayoutSwitch {
 public:
  struct Mover {
    MainuiMultiLayout* group = nullptr;
    Vec2 home;             // In the normal layout.
    Vec2 function_offset;  // From home, in the function layout.
  };

  // The group's place now is its normal place. A null group is skipped.
  void Add(MainuiMultiLayout* group, Vec2 function_offset);
  void Clear() { movers_.clear(); }

  void MoveTo(CurViewType type, double seconds);
  static Vec2 TargetOf(const Mover& mover, CurViewType type);
  const std::vector<Mover>& GetMovers() const { return movers_; }

 private:
  std::vector<Mover> movers_;
};

}  // namespace ostrel
