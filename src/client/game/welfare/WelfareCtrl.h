#pragma once

#include <memory>
#include <string_view>

#include "client/game/common/BaseController.h"
#include "client/game/welfare/WelfareRewardTips.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct RoleAttrChange;
struct SCGetEveryDaySignResult;
struct SCGetInvestment;
struct SCEnterGuildGift;
struct SCLevelGiftFlag;
struct SCOnlineRewardInfo;
enum class InvestmentType : uint8_t;
class WelfareData;
class WelfareView;

// The welfare rewards: sends the welfare requests, keeps WelfareData equal to the role's sign-in, make-up
// and VIP attributes, owns the welfare window and counts the red dots of its pages.
//
// For other features:
//   ViewManager::Instance->Open(ViewName::Welfare, TabIndex::welfare_daily_sign_in)
class WelfareCtrl : public BaseController, public Singleton<WelfareCtrl> {
 public:
  WelfareCtrl();
  ~WelfareCtrl() override;

  WelfareData& Data() { return *welfare_data_; }
  WelfareView& View() { return *welfare_view_; }

  // Signs today, or makes up an earlier day of the month.
  static void EveryDaySignReq(int day);
  static void GetOpenInfo();
  // Today is the server calendar's: the server clock once the first heartbeat has told it, the device clock
  // before.
  static int64_t Today();
  // Builds the calendar again when it was built before the server clock was known and the clock is now.
  static void RebuildCalendarOnServerClock();

  static void OnlineRewardInfoReq();
  // Claims the online chest at a position, from 1.
  static void GetOnlineReward(int index);
  // Claims last week's ingots of online time.
  static void GetOnlineWeekGift();
  // Claims the level reward of a row of the level table, from 1.
  static void getLevelReward(int index);
  static void GetInvestmentInfo(InvestmentType type);
  static void BuyInvestment(InvestmentType type);
  static void getInvestmentReward(InvestmentType type, int index);
  // Claims an accumulated sign-in chest; carried, as no page shows the chests.
  static void GetAddDaysReward(int index);

  // Opens the welfare window's reward preview.
  void setPopItemView(WelfareTips tips);
  WelfareRewardTips& RewardTips() { return reward_tips_; }

  int GetRemindNum(std::string_view remind_name) const;

 private:
  void OnSignDay(const SCGetEveryDaySignResult& message);
  void OnOnlineRewardInfo(const SCOnlineRewardInfo& message);
  void OnLevelGiftFlag(const SCLevelGiftFlag& message);
  void OnEnterGuildGift(const SCEnterGuildGift& message);
  void OnSCGetInvestment(const SCGetInvestment& message);
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void DoLevelRemind();
  void UpdateCalendar();

  std::unique_ptr<WelfareData> welfare_data_;
  std::unique_ptr<WelfareView> welfare_view_;
  OwnedView<WelfareRewardTips> reward_tips_;
  OwnedView<FinancingConfirmView> financing_confirm_;
  Subscription role_observer_;
  std::vector<Subscription> reminds_;
};

}  // namespace ostrel
