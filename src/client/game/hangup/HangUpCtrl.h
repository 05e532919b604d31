#pragma once

// Hang-up: the role hangs up in an area chosen on the welfare window's hang-up page, the server gathers the
// area's rewards, the page asks for them at a fixed interval and claims them.
//
//   Handlers   145/53 started, 145/54 stopped, 145/55 the pending rewards, 145/56 claimed, 145/57 the login
//              notice while hanging up (opens the page)
//   Senders    145/53 start, 145/54 stop, 145/55 ask for the rewards, 145/56 claim

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/hangup/HangUpData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class HangUpUseView;

class HangUpCtrl : public BaseController, public Singleton<HangUpCtrl> {
 public:
  explicit HangUpCtrl(HangUpConfig cfg = HangUpConfig::Load());
  ~HangUpCtrl() override;

  HangUpData& Data() { return *data_; }
  HangUpUseView& UsePanel() { return *use_panel_; }

  static void StartHangUp(int area_id);
  static void StopHangUp();
  static void ShowRewardHangUp();
  static void GetRewardHangUp();
  // Opens the boost-item panel unless it is open.
  void OpenUsePanel();

 private:
  void OnStartHangUp(const SCStartHangUp& message);
  void OnStopHangUp(const SCStopHangUp& message);
  void OnShowReward(const SCShowRewadHangUp& message);
  void OnGetReward(const SCGetRewadHangUp& message);
  void OnLoginHungUp(const SCGetLoginHangUp& message);
  static void FlushView();
  static void FlushRewardView();

  std::unique_ptr<HangUpUseView> use_panel_;
  std::unique_ptr<HangUpData> data_;
};

}  // namespace ostrel
