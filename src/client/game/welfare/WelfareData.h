#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/CellItem.h"
#include "engine/base/Singleton.h"

namespace ostrel {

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

  void SetRemindData(std::string_view name, int count);
  int GetRemindNum(std::string_view name) const;

 private:
  SignInData sign_in_data_;
  std::map<std::string, int, std::less<>> remind_num_list_;
};

}  // namespace ostrel
