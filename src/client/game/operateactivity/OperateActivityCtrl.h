#pragma once

// The common operating activity: keeps the state message's end time and open flags and the info message's
// blocks, re-tests the main-screen icon at each state message, counts the recharge and online red dots, asks
// for the recharge block when the ingots rise, and every 30 seconds lights the online tiers reached.
//
//   Handlers   139/81 end time and open flags, 139/80 the blocks of the open types
//   Senders    139/79 ask for one type or all (0), 139/80 claim, buy or refresh

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/operateactivity/OperateActivityData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class OperateActivityView;
struct RoleAttrChange;

class OperateActivityCtrl : public BaseController, public Singleton<OperateActivityCtrl> {
 public:
  static constexpr std::string_view ICON_RES = "63";
  static constexpr double ONLINE_TICK_SECONDS = 30;

  explicit OperateActivityCtrl(CommonActConfig cfg = CommonActConfig::Load());
  ~OperateActivityCtrl() override;

  OperateActivityData& Data() { return *data_; }
  OperateActivityView& View() { return *view_; }

  static void SendRequireAct(int type);
  static void SendOptionCommonAct(int type, int index, int is_flush);
  // Counts the online red dot again and refreshes the online page.
  void FlushOnlineView();

  void OnSCCommonActStateInfo(const SCCommonActStateInfo& protocol);
  void OnSCCommonActInfo(const SCCommonActInfo& protocol);
  int GetRemindNum(std::string_view remind_name);

 private:
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void delayTimer();

  std::unique_ptr<OperateActivityView> view_;
  std::unique_ptr<OperateActivityData> data_;
  FeatureIconLink icon_link_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
