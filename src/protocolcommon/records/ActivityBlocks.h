#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/MsgAdapter.h"
#include "protocolcommon/NumberedList.h"

// The blocks that recur in the messages of the timed events. An event's info message names one of its sub-
// activities, or all of them, and carries a block for each; the blocks it does not carry are empty.
namespace ostrel {

// The `actType` that stands for every sub-activity.
inline constexpr int ALL_SUB_ACTIVITIES = 0;

constexpr bool Covers(int act_type, int sub_type) {
  return act_type == ALL_SUB_ACTIVITIES || act_type == sub_type;
}

// Whether a state message's flags, one per sub-activity from type 1 on, mark `sub_type` as open.
inline bool IsFlaggedOpen(const std::vector<uint8_t>& flags, int sub_type) {
  return sub_type >= 1 && sub_type <= std::ssize(flags) && flags[static_cast<size_t>(sub_type - 1)] == 1;
}

// Whether an event is on.
struct ActivityState {
  uint32_t endTime = 0;  // Seconds from MINI_TIME_BASE.
  uint8_t state = 0;     // 1 open, 0 closed.

  template <class IO>
  void Fields(IO& io) {
    io(endTime, state);
  }
};

// One state per row of a table.
struct FlagList {
  std::vector<uint8_t> flag_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, flag_list);
  }
};

// One offer of a limited shop.
struct LimitShopRow {
  uint16_t index = 0;     // Its row in the shop's table.
  uint16_t count = 0;     // How many were bought.
  uint8_t shopIndex = 0;  // Not on the wire: its place, from 1, by which a purchase names it.

  template <class IO>
  void Fields(IO& io) {
    io(index, count);
  }
};

// A shop whose offers are refreshed from time to time.
struct LimitShopList {
  uint32_t fresh_time = 0;  // The next refresh, in seconds from MINI_TIME_BASE.
  std::vector<LimitShopRow> data_list;

  template <class IO>
  void Fields(IO& io) {
    io(fresh_time);
    NumberedList<uint8_t>(io, data_list, &LimitShopRow::shopIndex);
  }
};

// Rewards for time spent online.
struct OnlineRewardList {
  // Seconds today at the message's arrival, which the handler notes on the device clock.
  uint32_t onlineTime = 0;
  std::vector<uint8_t> flag_list;  // Per reward: 0 until taken.

  template <class IO>
  void Fields(IO& io) {
    io(onlineTime);
    List<uint8_t>(io, flag_list);
  }
};

// The state of one day's reward for recharging day after day.
enum class ContinueRechargeDrawType : uint8_t { NotDraw, CanDraw, AlreadyDraw };

// One grade of those rewards.
struct RechargeDays {
  std::vector<ContinueRechargeDrawType> days;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, days);
  }
};

}  // namespace ostrel
