#pragma once

#include "client/game/eventkit/EventShopPage.h"
#include "client/game/eventkit/EventWindow.h"
#include "client/game/mergeserver/MergeServerPages.h"

namespace ostrel {

// The merged-server carnival's window: seven pages behind a vertical tab strip (all always shown), a header
// with the event time, the page's tip and the time left to the server's midnight closing the last merged day,
// red dots on the login and daily-recharge tabs. It draws MergeServerData and sends every request through
// MergeServerCtrl.
class MergeServerView : public EventWindow {
 public:
  MergeServerView();
  ~MergeServerView() override;

  MergeLoginPage& LoginPage() { return *login_page_; }
  MergeDailyRechargePage& DailyRechargePage() { return *daily_page_; }
  MergeRankPage& RankPage() { return *rank_page_; }
  EventShopPage& ShopPage() { return *shop_page_; }
  MergeShowcasePage& ShowcasePage(int index);

 protected:
  void SendInfoRequest() override;
  double RemainingSeconds() const override;
  void DrawHeader(int index) override;
  void DrawSecond(double seconds_left) override;

 private:
  MergeLoginPage* login_page_ = nullptr;
  MergeDailyRechargePage* daily_page_ = nullptr;
  MergeRankPage* rank_page_ = nullptr;
  EventShopPage* shop_page_ = nullptr;
};

}  // namespace ostrel
