#pragma once

#include <memory>
#include <optional>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventCountdown.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class Alert;

// The group buy's window: the gift of the current tier with its discounted and full price, the tip with the
// count and discount, the theme's background, a buy button that asks the player to confirm the tier's price
// (the server decides) and the time left of the event in days, hours, minutes and seconds. Each showing asks for the group buy's block.
class HappyBuyView : public XuiBaseView {
 public:
  HappyBuyView();
  ~HappyBuyView() override;

  AwardRow* Awards() { return award_list_ ? &*award_list_ : nullptr; }
  double GetCountdownLeft() const { return countdown_.SecondsLeft(); }
  Alert* GetBuyAlert() const { return buy_alert_.get(); }  // Null before the first tap on the buy button.

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void UpdateAwardListView();
  void UpdateLabView();
  void OnSecond(double seconds_left);
  void OnClickBuyGiftBtn();

  std::optional<AwardRow> award_list_;
  EventCountdown countdown_;
  std::unique_ptr<Alert> buy_alert_;
};

}  // namespace ostrel
