/*
 * Combines what the server last told about online chests, level gifts and funds with the matching
 * config tables, giving rows ready to draw. Online waits are kept as they arrived and counted down
 * from the local clock on each flush, so no new message is needed for a chest to become claimable.
 * Level rows are rebuilt on each request, while fund rows are made once and have their state
 * rewritten. The online and fund paths also set their red-dot counts; the level count is worked
 * out when asked for.
 */
#include <algorithm>
#include <string>

#include "client/config/ConfigManager.h"
#include "client/game/role/RoleData.h"
#include "client/game/welfare/WelfareData.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "client/systool/FrameClock.h"

// The online, level and fund parts of WelfareData.
namespace ostrel {
namespace {

constexpr std::string_view ONLINE_CONFIG = "welfare/OnlineTimeAward";
constexpr std::string_view LEVEL_CONFIG = "welfare/LevelGift";
constexpr std::string_view INVESTMENT_CONFIG = "welfare/InvestmentPlanCfg";

Json ServerConfig(std::string_view path) {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(path) : Json{};
}

int RoleLevel() {
  if (RoleData::Instance == nullptr) return 1;
  return static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL, true));
}

// A position past the end reads as 0, which means no wait left for a chest and not due for a fund
// row.
int At(const std::vector<int>& list, size_t position) {
  return position < list.size() ? list[position] : 0;
}

}  // namespace

// The rows are appended to draw_data, so this must run once per object, as it does from the
// constructor.
void WelfareData::LoadRewardTables() {
  const Json chests = ServerConfig(ONLINE_CONFIG);
  for (size_t row = 0; row < chests.Size(); ++row) {
    online_info_.draw_data.push_back({.index = static_cast<int>(row) + 1,
                                      .interval = chests.At(row)["interval"].AsInt(),
                                      .rewards = chests.At(row)["awards"]});
  }
  // Until the first online message, online_time is 0 and the shown seconds count from this moment.
  online_info_.get_info_time = NOW_TIME;
  const Json levels = ServerConfig(LEVEL_CONFIG);
  for (size_t row = 0; row < levels.Size(); ++row)
    level_index_info_[levels.At(row)["needLevel"].AsInt()] = static_cast<int>(row) + 1;
}

void WelfareData::SetOnlineRewardInfo(const SCOnlineRewardInfo& message, double now) {
  OnlineRewardInfo& info = online_info_;
  info.online_time = message.online_time;
  // The chest lists are overwritten entry by entry: a message naming fewer chests than an earlier one
  // leaves the chests beyond it as that one gave them.
  const size_t chests = message.item_list.size();
  if (info.taken.size() < chests) info.taken.resize(chests);
  if (info.wait.size() < chests) info.wait.resize(chests);
  for (size_t chest = 0; chest < chests; ++chest) {
    info.taken[chest] = message.item_list[chest].is_taken;
    info.wait[chest] = message.item_list[chest].wait_time;
  }
  info.last_gold_count = static_cast<int>(message.last_week_by);
  info.now_gold_count = static_cast<int>(message.this_week_by);
  info.isGetLastGold = message.get_flag;
  // Set before the flush, so that no time has passed yet and the waits apply as the message gave
  // them.
  info.get_info_time = now;
  FlushOnlineTime(now);
}

OnlineTime WelfareData::FlushOnlineTime() {
  return FlushOnlineTime(NOW_TIME);
}

// Time passed is cut to whole seconds and never negative. With online_time 600 and a wait of 90
// told at clock 100.0, a flush at 130.6 has 30 seconds past: it shows 630 and leaves the chest
// waiting 60 more. From 190.0 on the chest is claimable and counted.
OnlineTime WelfareData::FlushOnlineTime(double now) {
  OnlineRewardInfo& info = online_info_;
  const auto past = static_cast<int64_t>(std::max(0.0, now - info.get_info_time));
  OnlineTime result{.seconds = info.online_time + past};
  int count = 0;
  // Stops at the shorter list: a chest the server has not told of keeps its state and stays out of
  // `updated`. The chests visited are listed there whether or not they changed.
  for (size_t chest = 0; chest < info.taken.size() && chest < info.draw_data.size(); ++chest) {
    OnlineDraw& draw = info.draw_data[chest];
    if (info.taken[chest] == 1) {
      draw.status = 2;
      draw.levelTime = 0;
    } else if (const int64_t left = At(info.wait, chest) - past; left > 0) {
      draw.status = 0;
      draw.levelTime = static_cast<int>(left);
    } else {
      draw.status = 1;
      draw.levelTime = 0;
      ++count;
    }
    result.updated.push_back(draw.index);
  }
  // Last week's ingots add one to the count, whatever their amount.
  if (info.last_gold_count > 0 && info.isGetLastGold == 1) ++count;
  SetRemindData("OnlineReward", count);
  return result;
}

std::vector<LevelRewardRow> WelfareData::sortLevelInfo() const {
  const Json levels = ServerConfig(LEVEL_CONFIG);
  const int level = RoleLevel();
  std::vector<LevelRewardRow> rows;
  for (size_t row = 0; row < levels.Size(); ++row) {
    LevelRewardRow entry{.needLevel = levels.At(row)["needLevel"].AsInt(),
                         .awards = levels.At(row)["awards"]};
    const auto found = level_index_info_.find(entry.needLevel);
    entry.index = found != level_index_info_.end() ? found->second : static_cast<int>(row) + 1;
    const auto flag = level_flat_.find(entry.index);
    entry.status = flag != level_flat_.end() ? flag->second : 0;
    entry.receive_level = entry.needLevel <= level ? 0 : 1;
    rows.push_back(std::move(entry));
  }
  // With level 10 claimed and levels 20 and 30 not, the order is 20, 30, 10. Rows the role has not
  // reached sort among the unclaimed ones; the index settles equal levels.
  std::sort(rows.begin(), rows.end(), [](const LevelRewardRow& a, const LevelRewardRow& b) {
    if (a.status != b.status) return a.status < b.status;
    return a.needLevel != b.needLevel ? a.needLevel < b.needLevel : a.index < b.index;
  });
  return rows;
}

// Worked out from the current level and flags on each call, so there is no stored count to update
// when the role levels up.
int WelfareData::ClaimableLevelRows() const {
  int claimable = 0;
  for (const LevelRewardRow& row : sortLevelInfo())
    if (row.receive_level == 0 && row.status == 0) ++claimable;
  return claimable;
}

void WelfareData::SetLevelGiftFlag(const SCLevelGiftFlag& message) {
  // Emptied first, so that rows beyond a shorter list read as unclaimed instead of keeping an old
  // flag.
  level_flat_.clear();
  for (size_t row = 0; row < message.FetchFlagList.size(); ++row)
    level_flat_[static_cast<int>(row) + 1] = message.FetchFlagList[row];
}

void WelfareData::SetInvestmentInfo(const SCGetInvestment& message) {
  const int type = static_cast<int>(message.type);
  InvestmentState& state = investment_info_[type];
  state.flat = message.Flat;
  state.jijinFlagList.assign(message.jijinFlagList.begin(), message.jijinFlagList.end());
  // Called for the reminder count it sets; the returned rows are not needed here.
  SortInvestmentInfo(type);
}

int64_t WelfareData::GetInvestmentPrice(int type) {
  return std::max<int64_t>(ServerConfig(INVESTMENT_CONFIG)[std::to_string(type)]["price"].AsInt64(), 0);
}

// Despite its name it keeps the rows in table order. The caller gets a copy, so changing it does
// not touch the cached list.
std::vector<JijinRow> WelfareData::SortInvestmentInfo(int type) {
  const Json fund = ServerConfig(INVESTMENT_CONFIG)[std::to_string(type)];
  const Json giveback = fund["giveback"];
  // Leaving here also leaves the fund's reminder count as it was.
  if (giveback.Size() == 0) return {};
  auto [list, is_new] = investment_list_.try_emplace(type);
  // Index, awards and limits are read from the table once per fund; the loop further down rewrites
  // the rest on each call.
  if (is_new) {
    for (const Json& row : giveback.Items()) {
      list->second.push_back({.index = row["index"].AsInt(),
                              .awards = row["awards"],
                              .InvestmentLimit = row["InvestmentLimit"]});
    }
  }
  const auto state = investment_info_.find(type);
  const bool bought = state != investment_info_.end() && state->second.flat == 1;
  int count = 0;
  for (JijinRow& row : list->second) {
    row.demandType = fund["demandType"].AsInt();
    // Row indexes count from 1 and the flags from 0, so row 1 reads flag 0. A fund the server has
    // not told of has status 0 throughout.
    row.status = state != investment_info_.end() && row.index >= 1
                     ? At(state->second.jijinFlagList, static_cast<size_t>(row.index) - 1)
                     : 0;
    row.investmentType = type;
    row.hasBuyInvestment = bought ? 1 : 0;
    // A claimable flag on a fund that is not bought does not light the red dot.
    if (row.status == 1 && bought) ++count;
  }
  SetRemindData(type == 1 ? "Jijin" : "Jijin2", count);
  return list->second;
}

}  // namespace ostrel
