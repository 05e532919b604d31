#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/ports/VipPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct RoleAttrChange;
struct SCIssueVIPInfo;
struct SCGetVIPRewardResult;
struct SCChargeInfo;
class Alert;
class VipData;
class VipView;
class VipExperienceView;

// The VIP rank: keeps VipData equal to what the server tells, asks for the gift list and the recharge flags,
// turns the start and end of a VIP trial into the trial popup, and passes the server's not-enough-money
// notice on (NotEnoughNotice).
//
// For other features:
//   VipCtrl::GetAllVipInfo()        asks for what the VIP window shows (the gift list only while unknown)
//   VipCtrl::Instance->SentVipRewardsReq(level), SendChargeFlat()
//   ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge)  the recharge page
class VipCtrl : public BaseController, public Singleton<VipCtrl>, public VipPort {
 public:
  static constexpr double EXPERIENCE_VIEW_CLOSE_DELAY = 5;

  VipCtrl();
  ~VipCtrl() override;

  VipData& Data() { return *vip_data_; }
  VipView& View() { return *vip_view_; }
  VipExperienceView& ExperienceView() { return *vip_experience_view_; }

  // At login and on every opening of the VIP window: the gift list for a VIP (or trial) role that does not
  // have it yet, and the recharge flags every time.
  static void GetAllVipInfo();
  static void SentVipInfoReq();
  static void SentVipRewardsReq(int level);
  static void SendChargeFlat();

  // The trial popup, while open, turns into the VIP window.
  void OnCloseVipExperieneceView() override;

  int GetRemindNum(std::string_view remind_name) const;

  // Offers the recharge that suits best when the ingots do not suffice: the first-recharge window while its
  // reward is unclaimed, else the daily-recharge window while it may show, else the VIP recharge page.
  void ShowAddYBTips();
  Alert* GetAddAlert() const { return add_alert_.get(); }    // Null before the first offer of its kind.
  Alert* GetAddAlert2() const { return add_alert2_.get(); }  // Null before the first plain offer.

 private:
  void OnIssueVIPInfo(const SCIssueVIPInfo& message);
  void OnGetVIPRewardResult(const SCGetVIPRewardResult& message);
  void OnSendChargeInfo(const SCChargeInfo& message);
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void OnMainRoleInfo();
  void OpenExperienceView(bool is_end);
  void DoRemind() const;

  std::unique_ptr<VipData> vip_data_;
  std::unique_ptr<VipView> vip_view_;
  std::unique_ptr<VipExperienceView> vip_experience_view_;
  std::unique_ptr<Alert> add_alert_;   // One button: the first-recharge and daily-recharge offers.
  std::unique_ptr<Alert> add_alert2_;  // OK and cancel: the recharge page.
  Subscription role_observer_;
  Subscription remind_;
  VipPort::Binding vip_port_{*this};
};

}  // namespace ostrel
