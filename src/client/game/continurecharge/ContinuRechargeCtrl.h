#pragma once

// Continuous recharge: a timed event whose grades each pay a package per number of days recharged. The icon
// "62" and the window show while the event runs; a one-second timer ends both when its time is up.
//
//   Handlers   139/79 the event's state
//   Senders    139/77 ask for the state, 139/78 claim a day package

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ContinuRechargeData;
class ContinuRechargeView;
struct SCContinuReChargeInfo;

class ContinuRechargeCtrl : public BaseController, public Singleton<ContinuRechargeCtrl> {
 public:
  ContinuRechargeCtrl();
  ~ContinuRechargeCtrl() override;

  ContinuRechargeData& Data() { return *data_; }
  ContinuRechargeView& View() { return *view_; }

  static void OnCSReqContinuRechargeInfo();
  static void OnCSReqContinuRechargeDraw(int grade_index, int day_index);
  void UpdateCloseTimer();
  int GetCurGrade() const;
  int GetContinuRechargeRemindNum() const;
  bool GetContinuRechargeIconOpen() const;

 private:
  void OnContinuReChargeInfo(const SCContinuReChargeInfo& message);

  std::unique_ptr<ContinuRechargeData> data_;
  std::unique_ptr<ContinuRechargeView> view_;
  Subscription remind_;
  Subscription close_timer_;
  FeatureIconLink icon_;
};

}  // namespace ostrel
