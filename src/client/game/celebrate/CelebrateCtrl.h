#pragma once

// The celebration: keeps the state message's end time and open flags and the info message's blocks of the
// open types, the wheel's last position, and counts the red dots of the wheel, the race and the online
// steps; asks for the wheel's block when the ingots rise and the race's when they fall; re-tests the
// main-screen icon at each state message and each new day; every 30 seconds lights the online steps reached.
//
//   Handlers   139/87 end time and open flags, 139/85 the blocks, 139/86 the wheel's position
//   Senders    139/84 ask for one type or all (0), 139/85 spin, draw, claim, buy or refresh

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/celebrate/CelebrateData.h"
#include "client/game/common/BaseController.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class CelebrateView;
class CelebrateCommonTipsView;
struct RoleAttrChange;

class CelebrateCtrl : public BaseController, public Singleton<CelebrateCtrl> {
 public:
  static constexpr std::string_view ICON_RES = "79";
  static constexpr double ONLINE_TICK_SECONDS = 30;

  explicit CelebrateCtrl(QingdianActConfig cfg = QingdianActConfig::Load());
  ~CelebrateCtrl() override;

  CelebrateData& Data() { return *data_; }
  CelebrateView& View() { return *view_; }
  CelebrateCommonTipsView& FloorTips() { return *floor_tips_; }

  static void ReqQingdianActInfo(int act_type);
  static void OnCSReqQingdianAct(int act_type, int index, int isflush = 0);
  // A spin, once (1) or ten times (2); `is_delay` 1 asks the wheel to turn first.
  static void OnStartTurnTable(int index, int is_delay);
  // A tower draw, once (1) or the table's many times (2).
  static void ReqPagodeLottery(int index);
  // The wheel's award list has come: its start button works again and its pointer rests.
  void OnSettingBtnAndPoint();
  // Opens the floor preview with the prizes of `floor`.
  void SetRewardViewData(int floor);
  void FlushOnlineView();
  int CelebrateRemindNum(std::string_view remind_name);

  void OnSCQingdianActState(const SCQingdianActState& protocol);
  void OnSCQingdianActInfo(const SCQingdianActInfo& protocol);
  void OnSCTurnTableAct(const SCTurnTableAct& protocol);

 private:
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void delayTimer();

  std::unique_ptr<CelebrateView> view_;
  std::unique_ptr<CelebrateData> data_;
  std::unique_ptr<CelebrateCommonTipsView> floor_tips_;
  FeatureIconLink icon_link_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
