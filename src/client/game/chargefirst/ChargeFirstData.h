#pragma once

#include <optional>
#include <vector>

#include "client/game/common/CellItem.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCFirstChargeInformation;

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

  void SetIsFirstLogin(int is_login) { is_login_ = is_login; }
  int GetIsFirstLogin() const { return is_login_; }

 private:
  std::optional<int> first_charge_rewards_tag_;
  int is_login_ = 1;
};

}  // namespace ostrel
