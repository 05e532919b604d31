#pragma once

#include "client/game/celebrate/ConsumeRacePage.h"
#include "client/game/celebrate/FreshTimeBackoff.h"
#include "client/game/eventkit/ClaimRowsPage.h"
#include "client/game/eventkit/EventShopPage.h"
#include "client/game/eventkit/EventWindow.h"

namespace ostrel {

class CelebrateWheelPage;
class CelebratePagodaPage;
class CelebrateMysticalPage;

// The celebration's window: a vertical tab strip of the six sub-activities (the tabs of closed types
// hidden), a header with the page's tip, the event's time left and today's online time (online page only),
// and the pages: prize wheel, lottery tower, consumption race, limited shop, online steps and the mystical
// group's prizes. It draws CelebrateData and sends every request through CelebrateCtrl.
class CelebrateView : public EventWindow {
 public:
  CelebrateView();
  ~CelebrateView() override;

  CelebrateWheelPage& WheelPage() { return *wheel_page_; }
  CelebratePagodaPage& PagodaPage() { return *pagoda_page_; }
  EventShopPage& ShopPage() { return *shop_page_; }
  ClaimRowsPage& OnlinePage() { return *online_page_; }
  ConsumeRacePage& RacePage() { return *race_page_; }
  CelebrateMysticalPage& MysticalPage() { return *mystical_page_; }

  // The wheel's spin to the last position, and its reset.
  void ReqTurnTable();
  void Setting();

 protected:
  const std::vector<uint8_t>* OpenFlags() const override;
  void SendInfoRequest() override;
  double RemainingSeconds() const override;
  void DrawHeader(int index) override;
  void DrawSecond(double seconds_left) override;

 private:
  CelebrateWheelPage* wheel_page_ = nullptr;
  CelebratePagodaPage* pagoda_page_ = nullptr;
  EventShopPage* shop_page_ = nullptr;
  ClaimRowsPage* online_page_ = nullptr;
  ConsumeRacePage* race_page_ = nullptr;
  FreshTimeBackoff shop_asks_;
  CelebrateMysticalPage* mystical_page_ = nullptr;
};

}  // namespace ostrel
