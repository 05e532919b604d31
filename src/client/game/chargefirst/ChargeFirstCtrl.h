#pragma once

// The first-recharge offer: the flag the server pushes, the window with its rewards and claim, the icon "44"
// while the reward is unclaimed, and its reminders; and the dialog that every offer to recharge shares.
// With VipCtrl it serves RechargePort.
//
//   Handlers   145/50 the first-recharge flag
//   Senders    145/51 claim the first-recharge reward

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

class ChargeFirstData;
class ChargeFirstView;
struct SCFirstChargeInformation;

class ChargeFirstCtrl : public BaseController, public Singleton<ChargeFirstCtrl>, public RechargePort {
 public:
  ChargeFirstCtrl();
  ~ChargeFirstCtrl() override;

  ChargeFirstData& Data() { return *data_; }
  ChargeFirstView& View() { return *view_; }

  static void SendGetFirstChargeGiftReq();

  // Whether the daily-recharge offer may show; when not, also the reason.
  std::pair<bool, std::string> EveryDayChargeCanView() const;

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

  std::unique_ptr<ChargeFirstData> data_;
  std::unique_ptr<ChargeFirstView> view_;
  std::unique_ptr<Alert> charge_alert_;
  Subscription first_remind_;
  Subscription login_remind_;
  FeatureIconLink first_icon_;
  RechargePort::Binding recharge_port_{*this};
};

}  // namespace ostrel
