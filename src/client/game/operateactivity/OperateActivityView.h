#pragma once

#include <memory>

#include "client/game/eventkit/ClaimRowsPage.h"
#include "client/game/eventkit/EventShopPage.h"
#include "client/game/eventkit/EventWindow.h"

namespace ostrel {

class OperateMonsterPage;

// The common operating activity's window: a vertical tab strip of the four sub-activities (the tabs of closed
// types hidden), a header with the page's tip, the time left of the event, today's online time (online page)
// and the ingots recharged during the event (recharge page); and the pages: recharge tiers, limited shop,
// online tiers and the monster fight's rewards. It draws OperateActivityData and sends every request through
// OperateActivityCtrl.
class OperateActivityView : public EventWindow {
 public:
  OperateActivityView();
  ~OperateActivityView() override;

  ClaimRowsPage& RechargePage() { return *recharge_page_; }
  EventShopPage& ShopPage() { return *shop_page_; }
  ClaimRowsPage& OnlinePage() { return *online_page_; }
  OperateMonsterPage& MonsterPage() { return *monster_page_; }

 protected:
  const std::vector<uint8_t>* OpenFlags() const override;
  void SendInfoRequest() override;
  double RemainingSeconds() const override;
  void DrawHeader(int index) override;
  void DrawSecond(double seconds_left) override;

 private:
  ClaimRowsPage* recharge_page_ = nullptr;
  EventShopPage* shop_page_ = nullptr;
  ClaimRowsPage* online_page_ = nullptr;
  OperateMonsterPage* monster_page_ = nullptr;
};

}  // namespace ostrel
