#pragma once

#include <memory>

#include "engine/widgets/XLayout.h"

namespace ostrel {

// The glow of a player's god equipment around its body. The owner attaches the view at (0, 0) in layer
// InnerLayerType::GodEquipEffect.
class RoleGodEquipBoard {
 public:
  static constexpr double SIZE = 110;
  static constexpr int EFFECT_ZORDER = 10;

  RoleGodEquipBoard();
  RoleGodEquipBoard(const RoleGodEquipBoard&) = delete;
  RoleGodEquipBoard& operator=(const RoleGodEquipBoard&) = delete;

  const std::shared_ptr<XLayout>& GetView() const { return view_; }

  // An id other than 0 (re)starts that effect, looping, and shows the view; 0 only hides it.
  void CreateGodEquipEffect(int eff_id);
  void SetGodEquipEffVisible(bool is_visible);

 private:
  std::shared_ptr<XLayout> view_;
};

}  // namespace ostrel
