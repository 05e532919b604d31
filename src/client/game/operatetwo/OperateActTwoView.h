#pragma once

#include "client/game/eventkit/EventWindow.h"

namespace ostrel {

class OperateTwoBossCollectPage;
class OperateTwoDailyRechargePage;
class OperateTwoGiftPackPage;
class OperateTwoLoginPage;
class OperateTwoRankPage;
class OperateTwoSuccessionPage;

// The second operating activity's window: nine tabs always shown, a tip line and the time left on top (the
// top area hidden on the gift-pack tab), and the pages. Opening it sends nothing and plays no sound; choosing
// the continuous-recharge or consumption tab in the strip asks for that block. Once the time is out, every
// second of the countdown asks the main screen to test its icons again.
class OperateActTwoView : public EventWindow {
 public:
  OperateActTwoView();
  ~OperateActTwoView() override;

  OperateTwoLoginPage& LoginPage() { return *login_page_; }
  OperateTwoDailyRechargePage& DailyPage() { return *daily_page_; }
  OperateTwoGiftPackPage& GiftPage() { return *gift_page_; }
  OperateTwoBossCollectPage& BossPage() { return *boss_page_; }
  OperateTwoRankPage& RankPage() { return *rank_page_; }
  OperateTwoSuccessionPage& SuccessionPage() { return *succession_page_; }

 protected:
  double RemainingSeconds() const override;
  void DrawHeader(int index) override;
  void DrawSecond(double seconds_left) override;
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override {}
  void CloseCallBack() override {}

 private:
  void SelectTabCallback(int index);

  OperateTwoLoginPage* login_page_ = nullptr;
  OperateTwoDailyRechargePage* daily_page_ = nullptr;
  OperateTwoGiftPackPage* gift_page_ = nullptr;
  OperateTwoBossCollectPage* boss_page_ = nullptr;
  OperateTwoRankPage* rank_page_ = nullptr;
  OperateTwoSuccessionPage* succession_page_ = nullptr;
  int selected_tab_ = 0;
};

}  // namespace ostrel
