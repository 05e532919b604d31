#pragma once

#include <array>
#include <optional>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/NumberBar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The level-up gift popup: the gift's items for the role's profession and sex, the level, and the claim that
// the button makes at once or a timer after 5 seconds.
class LevelGiftView : public XuiBaseView {
 public:
  static constexpr int CELLS = 6;
  static constexpr double AUTO_CLAIM_DELAY = 5;

  LevelGiftView();
  ~LevelGiftView() override;

  const BaseCell* GetCell(int index) const;
  void OnClickGetAward(bool is_timer);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override;

 private:
  std::array<std::optional<BaseCell>, CELLS> cells_;
  std::optional<NumberBar> level_;
  Subscription auto_claim_;
};

}  // namespace ostrel
