/*
 * Holds what the server has told about VIP gifts and recharge flags, and answers questions by
 * joining it with the VIP and rebate tables. The three optional members separate "not known yet"
 * from "known and empty", and the queries rely on that difference. Table rows are fetched through
 * ConfigManager at each call, while the recharge grades are parsed once and kept.
 */
#include "client/game/vip/VipData.h"

#include <algorithm>

#include "client/config/BuildFlags.h"
#include "client/config/Config.h"
#include "client/config/ConfigManager.h"
#include "client/game/common/AwardRowFilter.h"
#include "client/game/role/RoleData.h"
#include "client/game/vip/ChargeGrades.h"
#include "client/game/vo/GameVoManager.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"

namespace ostrel {
namespace {

constexpr std::string_view VIP_CONFIG = "vip/VipConfig";
constexpr std::string_view PAY_REBATE_CONFIG = "vip/PayRebateCfg";

Json ServerConfig(std::string_view path) {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(path) : Json{};
}

int RoleAttr(int slot) {
  return RoleData::Instance != nullptr ? static_cast<int>(RoleData::Instance->GetAttr(slot, true)) : 0;
}

}  // namespace

VipData::VipData() : Singleton(this, "VipData") {}
VipData::~VipData() = default;

void VipData::SetIssueVIPInfo(const SCIssueVIPInfo& message) {
  // Replaces the whole list; an empty message still makes it present, meaning that no gift has
  // been claimed.
  recv_vip_reward_flag_.emplace(message.recv_vip_reward_flag.begin(), message.recv_vip_reward_flag.end());
}

void VipData::SetVIPRewardResult(const SCGetVIPRewardResult& message) {
  // A result before the list is known has nothing to add to: the next list carries it.
  if (recv_vip_reward_flag_) recv_vip_reward_flag_->push_back(message.recv_vip_reward_level);
}

bool VipData::IsVIPLevRewardReceive(int level) const {
  // Also false while the list is unknown, so a caller that must tell the two apart checks
  // RecvVipRewardFlag first.
  return recv_vip_reward_flag_ &&
         std::ranges::find(*recv_vip_reward_flag_, level) != recv_vip_reward_flag_->end();
}

Json VipData::GetVipCfg() {
  return ServerConfig(VIP_CONFIG);
}

int VipData::GetMaxVipLevel() {
  return static_cast<int>(GetVipCfg()["VipLevels"].Size());
}

std::optional<Json> VipData::GetVipGradeCfgByLevel(int level) {
  const Json levels = GetVipCfg()["VipLevels"];
  // Levels count from 1 and rows from 0, so level 1 is row 0. The lower bound is tested first
  // because a negative level would become a huge size_t.
  if (level < 1 || static_cast<size_t>(level) > levels.Size()) return std::nullopt;
  return levels.At(static_cast<size_t>(level) - 1);
}

std::vector<std::string> VipData::GetPrivilegeLines(int level) {
  const Json details = GetVipCfg()["VipPrivilegeDetail"];
  std::vector<std::string> lines;
  if (level < 1 || static_cast<size_t>(level) > details.Size()) return lines;
  for (const Json& line : details.At(static_cast<size_t>(level) - 1).Items()) {
    lines.push_back(line["txt"].AsString());
  }
  return lines;
}

std::vector<CellItem> VipData::GetVipGradeItems(int level) {
  std::vector<CellItem> items;
  const std::optional<Json> row = GetVipGradeCfgByLevel(level);
  if (!row) return items;
  const AwardRole role{.prof = RoleAttr(OBJ_ATTR::ACTOR_PROF), .sex = RoleAttr(OBJ_ATTR::ACTOR_SEX)};
  for (const Json& gift : FilterAwardRows((*row)["giftAwards"], VIP_GIFT_RULE, role)) {
    items.push_back(CellItem{.item_id = gift["id"].AsInt(),
                             .num = gift["count"].AsInt64(1),
                             .is_bind = TableFlag(gift["bind"]),
                             .effect = gift["effect"].AsInt(),
                             .superscript = gift["superscript"].AsString()});
  }
  return items;
}

// With 10 rows, level 3 gives row 4's threshold and 4; level 10 finds no row 11 and gives row 10's
// threshold and 10.
VipData::NextVipNeed VipData::GetNextVipNeedInfo() const {
  const int grade = vip_level;
  if (const std::optional<Json> next = GetVipGradeCfgByLevel(grade + 1)) {
    return {(*next)["upgradePoint"].AsInt(), grade + 1};
  }
  if (const std::optional<Json> top = GetVipGradeCfgByLevel(grade))
    return {(*top)["upgradePoint"].AsInt(), grade};
  return {};
}

int VipData::GetVipWelfareRemindNum() const {
  if (!recv_vip_reward_flag_) return 0;
  // Stops at the first unclaimed level: the result tells whether there is a gift, not how many.
  for (int level = 1; level <= vip_level; ++level) {
    if (!IsVIPLevRewardReceive(level)) return 1;
  }
  return 0;
}

const std::vector<int>& VipData::GetChargeConfig() {
  // The first call decides the grades for the life of this object, so the account's record has to
  // be filled in before it.
  if (!t_charge_config_) {
    std::string list =
        GameVoManager::Instance != nullptr ? GameVoManager::Instance->GetUserVo().chargeConfig : "";
    // Replaces the account's list, not just the defaults; the defaults still step in if this one
    // yields no grade.
    if (IS_EXAMINE) list = Config::ExamineCharge();
    t_charge_config_ = ChargeGrades::Parse(list, Config::CommonCharge());
  }
  return *t_charge_config_;
}

void VipData::SetChargeInfo(const SCChargeInfo& message) {
  charge_info_list_.emplace(message.chargeList.begin(), message.chargeList.end());
}

std::optional<VipData::PayRebate> VipData::CheckIsFirstCharge(double price) const {
  for (const Json& row : ServerConfig(PAY_REBATE_CONFIG).Items()) {
    // Exact comparison works because 650 / 100.0 gives the same double as a Gear written 6.5. The
    // -1 stands in for a missing Gear, so that such a row does not match a real price.
    if (row["Gear"].AsDouble(-1) != price) continue;
    const PayRebate rebate{row["Gear"].AsDouble(), row["PayIndex"].AsInt()};
    if (!charge_info_list_) return std::nullopt;
    const auto flag = charge_info_list_->find(rebate.PayIndex);
    // Only a flag present with value 0 means the rebate is open. The first row with this price
    // decides; later ones are not tried.
    if (flag == charge_info_list_->end() || flag->second != 0) return std::nullopt;
    return rebate;
  }
  return std::nullopt;
}

}  // namespace ostrel
