#pragma once

// The daily prayer: coin and ingot prayers, the first of each a day free, the rest for ingots up to the VIP
// grade's limit.
//
//   Handlers   139/65 the prayer state
//   Senders    139/64 pray (ingots, coins) or ask for the state

#include <memory>
#include <string_view>

#include "client/game/common/BaseController.h"
#include "client/game/pray/PrayData.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class PrayView;

class PrayCtrl : public BaseController, public Singleton<PrayCtrl> {
 public:
  explicit PrayCtrl(DailyPrayerConfig cfg = DailyPrayerConfig::Load());
  ~PrayCtrl() override;

  PrayData& Data() { return *data_; }
  PrayView& View() { return *view_; }

  static void SendDailyPrayerReq(PrayViewTyoe type);
  // 1 while a free prayer of either kind is left today.
  int GetRemindNum(std::string_view remind_name) const;
  void OnDailyPrayInfo(const SCDailyPrayInfo& message);

 private:
  std::unique_ptr<PrayData> data_;
  std::unique_ptr<PrayView> view_;
  Subscription remind_;
};

}  // namespace ostrel
