#pragma once

// The seven-day login reward: after every login it asks for the login days and the claim flags, keeps them
// in LoginRewardData, counts the reminder `LoginReward` and redraws the welfare window's seven-day page.
//
//   Handlers   145/16 the days and flags
//   Senders    145/16 ask for them, 145/17 claim a day

#include <memory>
#include <string_view>

#include "client/game/common/BaseController.h"
#include "client/game/loginreward/LoginRewardData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct SCSevenDaysLoadingGetInformation;

class LoginRewardCtrl : public BaseController, public Singleton<LoginRewardCtrl> {
 public:
  explicit LoginRewardCtrl(std::vector<LoginRewardData::DayGifts> gifts = LoginRewardData::LoadGifts());
  ~LoginRewardCtrl() override;

  LoginRewardData& Data() { return *data_; }

  static void GetSevenDaysLoginRewardInfo();
  static void GetSevenDaysLoadingRewardsReq(int day = 0);
  int GetRemindNum(std::string_view remind_name) const;
  void OnSevenDaysLoadingGetInformation(const SCSevenDaysLoadingGetInformation& message);

 private:
  std::unique_ptr<LoginRewardData> data_;
  Subscription remind_;
};

}  // namespace ostrel
