#pragma once

#include "client/ports/Port.h"
#include "engine/Geometry.h"

namespace ostrel {

// What combat does when a character's health is set: floating numbers and the automatic potion's flag.
class HpChangePort : public Port<HpChangePort> {
 public:
  // A floating number at a world point; `atk_type` 0 is a heal.
  virtual void OnChangeHp(Vec2 /*world_pos*/, int /*value*/, int /*atk_type*/, bool /*is_main_role*/) {}
  // The main role has lost health: the automatic potion looks again.
  virtual void OnMainRoleHpDropped() {}
};

}  // namespace ostrel
