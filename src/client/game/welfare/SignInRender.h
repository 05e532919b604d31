#pragma once

#include <optional>

#include "client/game/welfare/WelfareData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

// One day of the sign-in calendar: its reward, the day, the signed or missed stamp, the VIP double-reward
// badge and, on today's unsigned day, a looping highlight.
class SignInRender : public RenderOf<SignInDay> {
 public:
  bool IsHighlighted() const { return highlighted_; }
  const BaseCell* GetCell() const { return cell_ ? &*cell_ : nullptr; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
  bool highlighted_ = false;
};

}  // namespace ostrel
