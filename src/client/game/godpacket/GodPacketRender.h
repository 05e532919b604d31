#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/NumberBar.h"
#include "engine/base/Json.h"

namespace ostrel {

class Alert;

// One gift pack of the list: its level, up to five rewards, and by its state the claim button with the
// description, the claimed stamp, or the text that waits for the pack before it.
class GodPacketRender : public RenderOf<Json> {
 public:
  static constexpr int AWARD_CELLS = 5;
  static constexpr int BUTTON_EFFECT = 24;
  static constexpr double BUTTON_EFFECT_SCALE = 0.9;
  static constexpr double DIGIT_SPACE = -15;

  GodPacketRender();
  ~GodPacketRender() override;

  // A priced pack asks first; a free one is claimed at once. The server rules on the claim.
  void OnClickGetRewardBtn();
  const BaseCell* GetCell(int index) const;
  Alert* GetConfirm() const { return confirm_.get(); }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::array<std::optional<BaseCell>, AWARD_CELLS> cells_;
  std::optional<NumberBar> level_;
  std::unique_ptr<Alert> confirm_;  // Made on first use.
};

}  // namespace ostrel
