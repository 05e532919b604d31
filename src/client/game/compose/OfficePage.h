#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/gameui/widgets/BaseCell.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class ComposeView;
class XImage;

// The office badge page of the special-slot window: the badge's office level runs through the office table's
// levels, each step paid with honour; every five levels make a grade, shown by the badge's icon, and the
// levels within a grade by up to five stars. When a grade completes, its lit stars fall one after another.
// No tab, link or layout row of the window reaches it; a test gives it its layout.
class OfficePage {
 public:
  static constexpr int STAR_COUNT = 5;
  static constexpr int STAR_EFFECT = 911;
  static constexpr int FALL_EFFECT = 910;
  static constexpr int ACTIVATE_EFFECT = 900;
  static constexpr int TOP_BADGE = 845;
  static constexpr double FALL_STEP = 0.2;  // Seconds between two falling stars.

  explicit OfficePage(ComposeView& view) : view_(view) {}
  ~OfficePage();

  // The stars an office level shows within its grade.
  static int Stars(int level);

  void TwoViewInit();
  void TwoViewOnFlush();
  void TwoViewChangeData();
  void TwoViewDelete();

  bool IsBuilt() const { return cell_.has_value(); }
  bool IsStarLit(int star) const { return lit_[static_cast<size_t>(star - 1)]; }
  BaseCell* GetCell() { return cell_ ? &*cell_ : nullptr; }
  AnimateSprite* GetFallingStar(int star) const { return falling_[static_cast<size_t>(star - 1)].get(); }

 private:
  void SetStarLit(int star, bool lit);
  void DropStar(int star);
  void OpenTips();

  ComposeView& view_;
  std::optional<BaseCell> cell_;
  std::array<std::shared_ptr<XImage>, STAR_COUNT> stars_{};
  std::array<std::shared_ptr<AnimateSprite>, STAR_COUNT> star_effects_{};
  std::array<std::shared_ptr<AnimateSprite>, STAR_COUNT> falling_{};
  std::array<bool, STAR_COUNT> lit_{};
  std::array<Subscription, STAR_COUNT> fall_timers_{};
};

}  // namespace ostrel
