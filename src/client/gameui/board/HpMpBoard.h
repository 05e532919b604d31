#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/widgets/LayerColor.h"

namespace ostrel {

// The health bar over a character, with the inner-strength bar under it once there is a value for it. The
// owner attaches the root in layer InnerLayerType::Name at its height plus HP_BOARD_OFFY. Bars grow from
// their left end.
class HpMpBoard {
 public:
  static constexpr double Width = 60;
  static constexpr double Height = 2;
  static constexpr Color3B BgColor{48, 48, 48};

  HpMpBoard();
  HpMpBoard(const HpMpBoard&) = delete;
  HpMpBoard& operator=(const HpMpBoard&) = delete;

  const NodePtr& GetRootNode() const { return root_; }
  void SetHeight(double height);
  void SetVisible(bool is_visible);

  // A fill above 1 counts as 1, and one below 0 (or not a number) as 0.
  void SetHpPercent(double percent, bool is_main_role = false);
  // Makes the inner bars on the first call.
  void SetInnerPercent(double percent);
  // A health of `hp` out of `max_hp`: the fill is 0 while the maximum is 0 or less, and the bar hides while
  // either is 0 or less.
  void SetHpValue(double hp, double max_hp);
  // An inner strength of `inner` out of `max_inner`: 0 while the maximum is 0 or less.
  void SetInnerValue(double inner, double max_inner);
  static double Ratio(double value, double max_value) { return max_value > 0 ? value / max_value : 0; }

  // The main role's bar is green; the others stay red.
  void SetMainRoleHpBoardColor();

  bool IsVisible() const { return root_->isVisible(); }
  double GetHpWidth() const;
  Color3B GetHpColor() const;
  // Negative while the inner bars do not exist.
  double GetInnerWidth() const;

 private:
  std::shared_ptr<LayerColor> AddBar(double x, double y, double w, double h, Color3B color, int z_order);

  NodePtr root_;
  std::shared_ptr<LayerColor> hp_bar_;
  std::shared_ptr<LayerColor> inner_bar_;
};

}  // namespace ostrel
