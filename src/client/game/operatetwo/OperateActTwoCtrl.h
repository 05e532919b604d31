#pragma once

// The second operating activity: keeps the state message's end time and open flag, re-tests the main-screen
// icon at each state message, stores the info message's blocks and refreshes their tabs, counts the five red
// dots, asks for the daily recharge block when the ingots rise while the event runs, and watches the bag for
// the items of the boss-collect exchange (a burst of bag changes is handled once, on the next frame).
//
//   Handlers   139/91 end time and open state, 139/90 the blocks of one type or all
//   Senders    139/88 ask for one type, 139/89 claim, buy or exchange

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class OperateActTwoView;
struct ItemChange;
struct RoleAttrChange;

class OperateActTwoCtrl : public BaseController, public Singleton<OperateActTwoCtrl> {
 public:
  static constexpr std::string_view ICON_RES = "84";

  explicit OperateActTwoCtrl(OperateActConfig cfg = OperateActConfig::Load());
  ~OperateActTwoCtrl() override;

  OperateActTwoData& Data() { return *data_; }
  OperateActTwoView& View() { return *view_; }

  static void CSOperateTwoAct(int act_type);
  static void CSReqOperateTwo(int act_type, int index = 0, int day_index = 0);

  void OnSCOperateTwoInfo(const SCOperateTwoInfo& protocol);
  void OnSCOPerateTwoState(const SCOPerateTwoState& protocol);
  int GetRemindNum(std::string_view remind_name);
  // How often the boss-collect tab was refreshed for bag changes.
  int64_t GetCollectBossFlushes() const { return collect_boss_flushes_; }

 private:
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void CollectBossCallBack(const ItemChange& change);
  void FlushCollectBoss();

  std::unique_ptr<OperateActTwoView> view_;
  std::unique_ptr<OperateActTwoData> data_;
  FeatureIconLink icon_link_;
  std::vector<Subscription> subscriptions_;
  Subscription bag_observer_;
  Subscription collect_boss_pending_;
  int64_t collect_boss_flushes_ = 0;
};

}  // namespace ostrel
