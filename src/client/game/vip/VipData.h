#pragma once

#include <map>
#include <optional>
#include <vector>

#include "client/game/common/CellItem.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCIssueVIPInfo;
struct SCGetVIPRewardResult;
struct SCChargeInfo;

// The client's picture of the player's VIP rank, for the VIP windows and for every feature that reads the
// VIP table or the player's VIP level and points.
//
// Other features read:
//   VipData::Instance->vip_level             the bought VIP grade (a trial not counted), 0 before the record
//   VipData::Instance->charge_total_yuanbao  the VIP points (ACTOR_VIP_POINT)
//   GetVipGradeCfgByLevel(level)             a VipLevels row ({upgradePoint, giftAwards, attrcalc})
//   GetChargeConfig(), CheckIsFirstCharge()  the recharge grades and their first-recharge rebates
class VipData : public Singleton<VipData> {
 public:
  // The points threshold that the top of the VIP window shows, and the level it leads to.
  struct NextVipNeed {
    int need_gold = 0;
    int next_level = 0;
  };
  // A PayRebateCfg row: a grade's price in yuan and its key in the recharge flags.
  struct PayRebate {
    double Gear = 0;
    int PayIndex = 0;
  };

  VipData();
  ~VipData();

  // The received-gift list: which VIP levels' gifts were claimed; absent until the server has told.
  const std::optional<std::vector<int>>& RecvVipRewardFlag() const { return recv_vip_reward_flag_; }
  void SetIssueVIPInfo(const SCIssueVIPInfo& message);
  void SetVIPRewardResult(const SCGetVIPRewardResult& message);
  bool IsVIPLevRewardReceive(int level) const;

  // The VIP table (VipLevels, VipPrivilegeDetail), read on use.
  static Json GetVipCfg();
  // The number of VipLevels rows: the highest VIP level.
  static int GetMaxVipLevel();
  // Absent for 0 and above the highest level.
  static std::optional<Json> GetVipGradeCfgByLevel(int level);
  // The privilege lines (rich text) of a level; empty without any.
  static std::vector<std::string> GetPrivilegeLines(int level);
  // The level's gift items for the role's sex and profession, in table order.
  static std::vector<CellItem> GetVipGradeItems(int level);

  // From the bought grade: the next row's threshold, or the top row's at the top, or zeros without rows.
  NextVipNeed GetNextVipNeedInfo() const;
  // 1 while a reached level's gift is unclaimed, else 0 (also while the list is unknown).
  int GetVipWelfareRemindNum() const;

  // The recharge grades (ingot counts), split once a run from the account's list or the defaults.
  const std::vector<int>& GetChargeConfig();
  void SetChargeInfo(const SCChargeInfo& message);
  // The rebate row of a grade price (yuan) while that grade's first-recharge rebate is open.
  std::optional<PayRebate> CheckIsFirstCharge(double price) const;

  // Kept equal to the main role's attributes by VipCtrl.
  int vip_level = 0;
  int charge_total_yuanbao = 0;

 private:
  std::optional<std::vector<int>> recv_vip_reward_flag_;
  std::optional<std::map<int, int>> charge_info_list_;
  std::optional<std::vector<int>> t_charge_config_;
};

}  // namespace ostrel
