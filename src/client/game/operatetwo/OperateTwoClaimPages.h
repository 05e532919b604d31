#pragma once

#include <memory>

#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActTwoCell.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "client/gameui/widgets/NumberBar.h"

namespace ostrel {

class AnimateSprite;

// The claim button of a page with its glow (interface effect 24, made once, then shown or hidden).
class ClaimButtonLook {
 public:
  // Shows the caption, the glow and whether the button takes touches.
  void Apply(const UiNodes& ui, std::string_view button, const std::string& caption, bool glows,
             bool enabled);
  bool IsGlowing() const { return glow_.IsShown(); }

 private:
  ButtonGlow glow_;
};

// The login gift: the gift's rewards and one claim, open to a player who logs in while the event runs.
class OperateTwoLoginPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override { row_.reset(); }

  OperateActTwoCellRow* GetRow() { return row_ ? &*row_ : nullptr; }
  const ClaimButtonLook& Look() const { return look_; }

 private:
  std::optional<OperateActTwoCellRow> row_;
  ClaimButtonLook look_;
};

// The daily recharge reward: its rewards, the day's threshold and the reward's worth, and one claim.
class OperateTwoDailyRechargePage : public EventPage {
 public:
  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  OperateActTwoCellRow* GetRow() { return row_ ? &*row_ : nullptr; }
  const ClaimButtonLook& Look() const { return look_; }
  // The threshold and the reward's worth, in digit pictures; none before the page is first drawn.
  const NumberBar* GetThresholdDigits() const { return threshold_.get(); }
  const NumberBar* GetWorthDigits() const { return worth_.get(); }

 private:
  std::optional<OperateActTwoCellRow> row_;
  ClaimButtonLook look_;
  std::unique_ptr<NumberBar> threshold_;
  std::unique_ptr<NumberBar> worth_;
};

}  // namespace ostrel
