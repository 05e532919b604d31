#pragma once

// The server revelry: keeps the state message's end time and open state, re-tests the main-screen icons at
// each state message, stores the info message's blocks and refreshes their tabs and the discount window,
// counts the four red dots, watches the bag for the items of the boss-collect exchange (a burst of bag
// changes is handled once, on the next frame) and sets the discount icon's picture by the event day.
//
//   Handlers   139/93 end time and open state, 139/92 the blocks of one type or all
//   Senders    139/90 ask for one type (0: all), 139/91 exchange, claim or buy

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/serverrevelry/ServerRevelryActData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ServerRevelryActView;
class ServerReverlryDiscount;
struct ItemChange;

class ServerRevelryActCtrl : public BaseController, public Singleton<ServerRevelryActCtrl> {
 public:
  static constexpr std::string_view ICON_RES = "85";
  static constexpr std::string_view DISCOUNT_ICON_RES = "86";

  explicit ServerRevelryActCtrl(SeverRevelryActConfig cfg = SeverRevelryActConfig::Load());
  ~ServerRevelryActCtrl() override;

  ServerRevelryActData& Data() { return *data_; }
  ServerRevelryActView& View() { return *view_; }
  ServerReverlryDiscount& DiscountView() { return *discountView_; }

  static void CSReqServerRevelryInfo(int act_type);
  // `index` (the row from 1) goes out only for the types that take one.
  static void CSReqServerRevelryOperator(int act_type, int index = 0);

  void OnServerRevelryState(const SCServerRevelryState& protocol);
  void OnServerRevelryData(const SCServerRevelryData& protocol);
  int GetRemindNum(std::string_view remind_name);
  // Sets the discount icon's picture for the current day.
  void UpdateIconRes();
  // The main-screen picture res of the discount icon on an event day.
  static std::string_view IconResOfDay(int day);
  // How often the boss-collect tab was refreshed for bag changes.
  int64_t GetCollectBossFlushes() const { return collect_boss_flushes_; }

 private:
  void CollectBossCallBack(const ItemChange& change);
  void FlushCollectBoss();

  std::unique_ptr<ServerRevelryActView> view_;
  std::unique_ptr<ServerRevelryActData> data_;
  std::unique_ptr<ServerReverlryDiscount> discountView_;
  FeatureIconLink icon_link_;
  std::vector<Subscription> subscriptions_;
  Subscription bag_observer_;
  Subscription collect_boss_pending_;
  int64_t collect_boss_flushes_ = 0;
};

}  // namespace ostrel
