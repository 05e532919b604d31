#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/CellItem.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCGetInvestment;
struct SCLevelGiftFlag;
struct SCOnlineRewardInfo;

// The state of one day of the sign-in calendar.
enum SIGN_IN_STATUS { SIGN_IN = 0, ALREADYGET = 1, BACK = 2, WAIT = 3 };

// One day of the sign-in calendar: its reward, its state and its VIP double-reward badge.
struct SignInDay {
  int day = 0;
  CellItem itemvo;
  int status = SIGN_IN;
  int vipGrade = 0;
  int double_reward = 0;
};

// The month's sign-in record, rebuilt from the role's sign-in and make-up attributes.
struct SignInData {
  int cur_month = 1;
  int cur_day = 1;
  int month_total_day = 31;
  std::vector<int> sign_award_mark;  // Entry d: day d is signed.
  int backCount = 0;                 // Make-up signs used.
  std::vector<int> total_sign_info;  // Entry k: accumulated-sign chest k claimed.
  std::vector<SignInDay> day_datas;
};

// One online chest: `status` 0 waiting `levelTime` more seconds, 1 claimable, 2 claimed.
struct OnlineDraw {
  int index = 0;  // Its row in the online table, from 1.
  int interval = 0;
  Json rewards;
  int status = 0;
  int levelTime = 0;
};

// The online rewards as the server last told them, and the chests worked out from them.
struct OnlineRewardInfo {
  int64_t online_time = 0;   // Seconds, as the server counted them.
  double get_info_time = 0;  // The monotonic clock when they arrived.
  std::vector<int> taken;    // Per chest: 1 claimed.
  std::vector<int> wait;     // Per chest: seconds still to wait then.
  int last_gold_count = 0;   // Ingots earned by last week's online time.
  int now_gold_count = 0;
  int isGetLastGold = 0;  // 1 while last week's ingots can be claimed.
  std::vector<OnlineDraw> draw_data;
};

// The shown online seconds now, and the chests (by index) that were worked out again.
struct OnlineTime {
  int64_t seconds = 0;
  std::vector<int> updated;
};

// One level reward row: `receive_level` 0 once the role has the level, `status` 0 while not claimed.
struct LevelRewardRow {
  int needLevel = 0;
  Json awards;
  int index = 0;  // Its row in the level table, from 1.
  int status = 0;
  int receive_level = 0;
};

// How a fund's rows become due.
enum InvestmentAwardRule { DrawByDay = 1, DrawByLevel = 2 };

// One fund as the server last told it.
struct InvestmentState {
  int flat = 0;                    // 1 bought.
  std::vector<int> jijinFlagList;  // Per row index from 1: 0 not due, 1 claimable, 2 claimed.
};

// One row of a fund, with its state.
struct JijinRow {
  int index = 0;
  Json awards;
  Json InvestmentLimit;
  int status = 0;
  int demandType = 0;
  int investmentType = 0;
  int hasBuyInvestment = 0;
};

// The financing record; the server's financing message fills nothing of it while no page offers financing.
struct FinancingInfo {
  int left_num = 0;
  uint32_t financing_flag = 0;
};

// The client's picture of the welfare rewards: the records the welfare pages draw, made from the role's
// attributes, the server's messages and the welfare tables; and the red-dot counts of its pages.
class WelfareData : public Singleton<WelfareData> {
 public:
  WelfareData();
  ~WelfareData();

  SignInData& GetSignInData() { return sign_in_data_; }
  // The calendar of the month of `unix_time` on the server's calendar, with the role's sign marks; sets the
  // SignInReward count (1 while today is not signed).
  void UpdateSignInData(int64_t unix_time);
  // The make-ups used and the chest marks, from ACTOR_CHECKINS_VALUE.
  void setSignInfoForActor();
  // The free make-ups that the role's bought VIP grade allows (a trial not counted).
  static int getHasBackCount();
  // The ingot price of one make-up past the free ones.
  static int GetSignInFindCost();
  // Today's day on the calendar the record was built for, and whether that was the server's clock.
  bool calendar_from_server_clock = false;

  OnlineRewardInfo& GetOnlineRewardInfo() { return online_info_; }
  // Keeps an online message and works the chests out at once.
  void SetOnlineRewardInfo(const SCOnlineRewardInfo& message, double now);
  // The chests and the shown online time `now` (monotonic seconds); sets the OnlineReward count.
  OnlineTime FlushOnlineTime(double now);
  OnlineTime FlushOnlineTime();

  // The level rows, unclaimed first, each group by level; the claimed flags as the server told them.
  std::vector<LevelRewardRow> sortLevelInfo() const;
  void SetLevelGiftFlag(const SCLevelGiftFlag& message);
  const std::map<int, int>& GetLevelFlat() const { return level_flat_; }
  // The level rows the role has reached and not yet claimed: the LevelReward count.
  int ClaimableLevelRows() const;
  // The guild-entry gift's flag: the server tells nothing of it, so its block always offers the gift.
  // Whether the guild-entry gift has been taken (above 0), as the server says.
  int GetGuideGiftFlat() const { return guide_gift_flag_; }
  void SetGuideGiftFlag(int flag) { guide_gift_flag_ = flag; }

  void SetInvestmentInfo(const SCGetInvestment& message);
  const std::map<int, InvestmentState>& GetInvestmentData() const { return investment_info_; }
  // The fund's rows with their states (none for a fund without rows); sets its Jijin or Jijin2 count.
  std::vector<JijinRow> SortInvestmentInfo(int type);
  // The ingots a fund costs, from its table row; 0 when the table names none.
  static int64_t GetInvestmentPrice(int type);

  // Carried for the accumulated sign-in chests and financing, which no page shows.
  FinancingInfo& GetFinancingInfo() { return financing_info_; }

  void SetRemindData(std::string_view name, int count);
  int GetRemindNum(std::string_view name) const;

 private:
  void LoadRewardTables();

  SignInData sign_in_data_;
  OnlineRewardInfo online_info_;
  std::map<int, int> level_flat_;        // By level row, from 1: 1 claimed.
  std::map<int, int> level_index_info_;  // A level row's position, by its level.
  std::map<int, InvestmentState> investment_info_;
  std::map<int, std::vector<JijinRow>> investment_list_;
  FinancingInfo financing_info_;
  std::map<std::string, int, std::less<>> remind_num_list_;
  int guide_gift_flag_ = 0;
};

}  // namespace ostrel
