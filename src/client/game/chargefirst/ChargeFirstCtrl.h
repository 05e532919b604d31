#pragma once

// The first-recharge offer: the flag the server pushes, the window with its rewards and claim, the icon "44"
// while the reward is unclaimed, and its reminders; and the dialog that every offer to recharge shares.
// With VipCtrl it serves RechargePort.
//
// After the first-recharge reward, the daily offer: its grades, the icon "47" and the window ChargeEveryDay.
//
//   Handlers   145/50 the first-recharge flag, 145/9 the daily offer
//   Senders    145/51 claim the first-recharge reward, 145/10 claim a grade of the daily offer

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client/game/common/BaseController.h"
#include "client/gameui/Alert.h"
#include "client/ports/FeatureIconPort.h"
#include "client/ports/RechargePort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ChargeEveryDayView;
class ChargeFirstData;
class ChargeFirstView;
struct SCEveryDayChargeDataRet;
struct SCFirstChargeInformation;

class ChargeFirstCtrl : public BaseController, public Singleton<ChargeFirstCtrl>, public RechargePort {
 public:
  ChargeFirstCtrl();
  ~ChargeFirstCtrl() override;

  ChargeFirstData& Data() { return *data_; }
  ChargeFirstView& View() { return *view_; }
  ChargeEveryDayView& EveryDayView() { return *every_day_view_; }

  static void SendGetFirstChargeGiftReq();
  static void EveryDayChargeDrawAwardReq(int index);

  // Whether the daily-recharge offer may show; when not, also the reason.
  std::pair<bool, std::string> EveryDayChargeCanView() const override;

  int GetRemindNum(std::string_view remind_name) const;
  int GetIsLoginFirstRemindNum(std::string_view remind_name) const;
  void LoginRole();

  // RechargePort.
  bool GetFirstChargeIconOpen() const override;
  void OpenChargeView() override;
  void ShowAddYBTips() override;
  Alert* GetChargeAlert() override { return charge_alert_.get(); }

 private:
  void OnFirstChargeInformation(const SCFirstChargeInformation& message);
  void OnEveryDayChargeDataRet(const SCEveryDayChargeDataRet& message);

  std::unique_ptr<ChargeFirstData> data_;
  std::unique_ptr<ChargeFirstView> view_;
  std::unique_ptr<ChargeEveryDayView> every_day_view_;
  std::unique_ptr<Alert> charge_alert_;
  Subscription first_remind_;
  Subscription login_remind_;
  Subscription every_day_remind_;
  FeatureIconLink first_icon_;
  FeatureIconLink every_day_icon_;
  RechargePort::Binding recharge_port_{*this};
};

}  // namespace ostrel
