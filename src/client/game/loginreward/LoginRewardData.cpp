/*
 * Holds the reward table, the login days and the claim flags, and answers what can be claimed and
 * which day to show. The gifts are read once at construction; flags and days arrive later from the
 * controller, which then calls CheckLoginReward to bring the all-claimed state up to date. A
 * change of that state redraws the main screen's icons.
 */
#include "client/game/loginreward/LoginRewardData.h"

#include "client/config/ConfigManager.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {
namespace {

constexpr int CLAIMED = 1;
constexpr int CLAIMABLE = 0;
constexpr int SHOWN_DAYS = 7;

}  // namespace

LoginRewardData::LoginRewardData(std::vector<DayGifts> gifts)
    : Singleton(this, "LoginRewardData"), gifts_(std::move(gifts)) {}

std::vector<LoginRewardData::DayGifts> LoginRewardData::ReadGifts(const Json& table) {
  std::vector<DayGifts> days;
  for (const Json& row : table.Items()) {
    DayGifts gifts;
    for (const Json& gift : row["gifts"].Items()) {
      gifts.push_back(CellItem{.item_id = gift["id"].AsInt(),
                               .num = gift["count"].AsInt64(),
                               .is_bind = TableFlag(gift["bind"]),
                               .effect = gift["effect"].AsInt(),
                               .superscript = gift["superscript"].AsString()});
    }
    // A row without gifts still adds an empty entry, because the position in the list is the day:
    // dropping row 3 would turn day 4 into day 3.
    days.push_back(std::move(gifts));
  }
  return days;
}

std::vector<LoginRewardData::DayGifts> LoginRewardData::LoadGifts() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json table = ConfigManager::Instance->GetServerConfig("welfare/SevenGoodGiftCfg");
  if (!table.IsArray()) {
    ErrorLog("[LoginRewardData] the table welfare/SevenGoodGiftCfg cannot be loaded");
    return {};
  }
  return ReadGifts(table);
}

void LoginRewardData::MergeFlags(const std::map<int, int>& flags) {
  for (const auto& [day, flag] : flags) login_reward_flag[day] = flag;
}

int LoginRewardData::GetLoginRewardFlag(int day) const {
  const auto found = login_reward_flag.find(day);
  // A day the server has not listed reads as claimable, so callers must also compare it with the
  // login days.
  return found != login_reward_flag.end() ? found->second : CLAIMABLE;
}

const LoginRewardData::DayGifts* LoginRewardData::GetLoginRewardData(int day) const {
  if (day < 1 || day > DayCount()) return nullptr;
  const DayGifts& gifts = gifts_[static_cast<size_t>(day) - 1];
  return gifts.empty() ? nullptr : &gifts;
}

int LoginRewardData::CheckLoginReward() {
  int count = 0;
  bool all_claimed = !login_reward_flag.empty();
  // With 3 login days and the flags 1:1, 2:0, 3:2, 4:0 the count is 1, for day 2: day 1 is
  // claimed, day 3 has another flag and day 4 is not reached. Days 2, 3 and 4 each rule out all
  // claimed.
  for (const auto& [day, flag] : login_reward_flag) {
    if (day > add_login_times) {
      all_claimed = false;
      continue;
    }
    if (flag != CLAIMED) all_claimed = false;
    if (flag == CLAIMABLE) ++count;
  }
  SetIsReceiveAll(all_claimed);
  return count;
}

void LoginRewardData::SetIsReceiveAll(bool value) {
  // The check runs at every message, so an unchanged value must not redraw the icons again.
  if (is_receive_all == value) return;
  is_receive_all = value;
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

int LoginRewardData::GetShowIndexFirst() const {
  const int reached = add_login_times;
  for (int day = 1; day <= SHOWN_DAYS; ++day) {
    // With 3 login days and days 1 to 3 claimed this gives day 4, tomorrow's reward; if day 2 were
    // still open it would give 2. With all seven claimed the loop finds nothing and the login days
    // are returned, which may lie outside the table.
    if (day <= reached + 1 && GetLoginRewardFlag(day) != CLAIMED) return day;
  }
  return reached;
}

}  // namespace ostrel
