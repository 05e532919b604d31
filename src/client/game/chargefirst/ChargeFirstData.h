#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/game/common/CellItem.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCEveryDayChargeDataRet;
struct SCFirstChargeInformation;

// A grade of the day's recharge offer as the window shows it: the table's row, its 1-based place in the
// day's grade list (which a claim names) and its claim mark (0 when the server sent none).
struct DailyChargeRow {
  int index = 0;
  int state = 0;
  int64_t yb = 0;
  Json awards;
};

// What the server last told of the main role's first recharge: its flag (0 not recharged yet, 1 recharged
// and the reward can be claimed, 2 claimed), and the login highlight of the first-recharge icon.
class ChargeFirstData : public Singleton<ChargeFirstData> {
 public:
  static constexpr int NOT_CHARGED = 0;
  static constexpr int CAN_CLAIM = 1;
  static constexpr int CLAIMED = 2;

  ChargeFirstData();

  void SetFirstChargeInformation(const SCFirstChargeInformation& message);
  std::optional<int> GetFirstChargeTag() const { return first_charge_rewards_tag_; }
  // The one rule for whether the first-recharge offer is open: until the reward has been claimed.
  bool GetFirstChargeIconOpen() const { return first_charge_rewards_tag_ != CLAIMED; }
  int GetFirstChargeRemindNum() const { return first_charge_rewards_tag_ == CAN_CLAIM ? 1 : 0; }

  // The rows of the table's `awards` meant for the main role, in table order.
  std::vector<CellItem> GetFirstChargeRewardData() const;
  // Rows for a role of that profession value and sex: a row's `job` is a base profession (value modulo 10).
  static std::vector<CellItem> RewardsFor(const Json& awards, int prof, int sex);
  // The weapon preview of the main role; 0 for a profession value without one.
  int GetWuqiResId() const;
  static int WuqiResIdOf(int prof, int sex);

  // The daily recharge offer, as the server last pushed it.
  void SetEveryDayChargeData(const SCEveryDayChargeDataRet& message);
  int GetEveryDayCurGrade() const { return every_day_cur_grade_; }
  int GetEveryDayType() const { return every_day_type_; }
  int GetEveryDayIndex() const { return every_day_index_; }
  int64_t GetEveryDayChargeCount() const { return every_day_charge_count_; }
  const std::vector<int>& GetEveryDayGradeList() const { return every_day_grade_list_; }
  // The day's grades of the table, nothing when the table lacks them.
  std::optional<Json> GetEveryDayGrades() const;
  static std::optional<Json> GradesOf(const Json& table, int type, int index);
  // The display rows: unclaimed first, then by amount.
  std::vector<DailyChargeRow> GetEveryDayChargeGradeConfig() const;
  static std::vector<DailyChargeRow> RowsOf(const Json& grades, const std::vector<int>& marks);
  // The grades reached today and not claimed; a grade the server sent no mark for is not counted.
  int GetEveryDayChargeRemindNum() const;
  static int ClaimableCount(const Json& grades, const std::vector<int>& marks, int64_t charged);
  // Whether the daily offer must stay hidden: no grades, the first recharge still open, or the server's grade
  // past the day's last.
  bool IsEveryDayChargeHidden() const;

  void SetIsFirstLogin(int is_login) { is_login_ = is_login; }
  int GetIsFirstLogin() const { return is_login_; }

 private:
  std::optional<int> first_charge_rewards_tag_;
  int is_login_ = 1;
  int every_day_cur_grade_ = 1;
  int every_day_type_ = 0;
  int every_day_index_ = 0;
  int64_t every_day_charge_count_ = 0;
  std::vector<int> every_day_grade_list_;
};

}  // namespace ostrel
