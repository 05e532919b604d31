#pragma once

#include <memory>
#include <optional>

#include "client/game/role/view/RolePage.h"
#include "client/gameui/widgets/ProgressBar.h"

namespace ostrel {

class AnimateSprite;
class XuiBaseView;

// The inner-strength page of the older role window: the upgrade button sends the upgrade request, and a bar
// that starts empty keeps whatever it last showed.
class OlderInnerPage : public RolePage {
 public:
  static constexpr int TAIL_EFFECT = 991;

  explicit OlderInnerPage(XuiBaseView& view) : view_(view) {}
  ~OlderInnerPage() override;

  void Build() override;
  void Flush(const FlushParams&) override {}
  void Release() override;

  // Plays a UI effect once above the page's background; made on first use.
  void SetShowInnerEff(int effect_id, double x, double y, double scale = 1);

  const ProgressBar* GetBar() const { return inner_progressbar_ ? &*inner_progressbar_ : nullptr; }

 private:
  XuiBaseView& view_;
  std::optional<ProgressBar> inner_progressbar_;
  std::shared_ptr<AnimateSprite> inner_eff_;
};

}  // namespace ostrel
