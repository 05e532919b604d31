#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/game/role/view/RolePage.h"
#include "client/gameui/widgets/ProgressBar.h"

namespace ostrel {

class AnimateSprite;
class XImage;
class XuiBaseView;

// The inner-strength tab of the role window: the level in digit pictures, the maximum inner power, the
// damage reduction of the role's profession, the experience towards the next level on an animated bar, the
// upgrade button and five lines of explanation. A level gained while the tab stays in view plays the
// level-up effect; the highest level shows "MAX".
class InnerPage : public RolePage {
 public:
  static constexpr int LEVEL_UP_EFFECT = 902;
  static constexpr int TAIL_EFFECT = 991;
  static constexpr int EXPLAIN_LINES = 5;

  explicit InnerPage(XuiBaseView& view) : view_(view) {}
  ~InnerPage() override;

  void Build() override { InitInnerView(); }
  void Flush(const FlushParams&) override { OnFlushInnerView(); }
  void Release() override { DeleteInnerView(); }
  // The window forgets the level it saw whenever it shows a tab.
  void OnShowIndex(int /*index*/) override { old_inner_lv_.reset(); }

  void InitInnerView();
  void OnFlushInnerView();
  void DeleteInnerView();
  void CreateInnerLevelNumber(int level);
  void OnUpLevelInner();
  void SetShowInnerEff(int eff_id, double x, double y, double scale = 1);

  // The common texture of a digit: "037" for 0 up to "046" for 9.
  static std::string DigitTexture(int digit);

  const ProgressBar* GetBar() const { return inner_progressbar_ ? &*inner_progressbar_ : nullptr; }
  const AnimateSprite* GetEffect() const { return inner_eff_.get(); }
  const XImage* GetDigit(int k) const { return digits_[static_cast<size_t>(k)].get(); }

 private:
  void CreateExplainTitle();

  XuiBaseView& view_;
  std::optional<ProgressBar> inner_progressbar_;
  std::array<std::shared_ptr<XImage>, 3> digits_{};
  bool is_first_max_lv_ = false;
  std::optional<int> old_inner_lv_;
  std::shared_ptr<AnimateSprite> inner_eff_;
};

}  // namespace ostrel
