#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/KeyedList.h"
#include "protocolcommon/records/ActivityBlocks.h"

// System 139: month cards, recharge rebates, continuous recharge, the level gift, prayer and daily vitality.
namespace ostrel {

// Pray for bound ingots or bound coins, or ask for the state.
enum class PrayViewTyoe : uint8_t { PRAY_YB, PRAY_COIN, DATA_ASK };

// Buys or renews a month card.
struct CSMonthCardOp : ClientMessage<CSMonthCardOp, 139, 21> {
  uint8_t monthType = 0;  // The card, 1 to 3, or 0 for all.
  uint8_t opType = 0;     // 1 buys, 2 renews, 4 buys all three (with the card 0).

  template <class IO>
  void Fields(IO& io) {
    io(monthType, opType);
  }
};

// An operation of prayer.
struct CSDailyPrayerReq : ClientMessage<CSDailyPrayerReq, 139, 64> {
  PrayViewTyoe type{};

  template <class IO>
  void Fields(IO& io) {
    io(type);
  }
};

// The three month cards; when they expire is among the role's attributes.
struct SCMonthCardState : ServerMessage<SCMonthCardState, 139, 64> {
  std::array<uint8_t, 3> cardState{};  // 1 when bought.

  template <class IO>
  void Fields(IO& io) {
    io(cardState);
  }
};

// The state of prayer.
struct SCDailyPrayInfo : ServerMessage<SCDailyPrayInfo, 139, 65> {
  uint32_t total_yb_num = 0;
  uint32_t total_coin_num = 0;
  uint32_t pray_yb_count = 0;  // The prayers for ingots today.
  uint32_t pray_coin_count = 0;
  uint8_t is_crit = 2;  // The last prayer: 1 critical, 0 normal, 2 nothing to show.

  template <class IO>
  void Fields(IO& io) {
    io(total_yb_num, total_coin_num, pray_yb_count, pray_coin_count, is_crit);
  }
};

// Takes the level gift.
struct CSLevelGiftAward : ClientMessage<CSLevelGiftAward, 139, 69> {};

// Asks for the rebate state of the recharge grades.
struct CSGetChargeInfo : ClientMessage<CSGetChargeInfo, 139, 73> {};

// Which level gifts were taken.
struct SCFetchLevelGiftSucc : ServerMessage<SCFetchLevelGiftSucc, 139, 73> {
  std::vector<uint8_t> award_flag;  // Per row of the gift table: 0 until taken.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, award_flag);
  }
};

// The first-recharge rebates.
struct SCChargeInfo : ServerMessage<SCChargeInfo, 139, 76> {
  std::map<int32_t, int32_t> chargeList;  // By a grade's pay index: 0 open, 1 used.

  template <class IO>
  void Fields(IO& io) {
    KeyedList<int32_t>(io, chargeList);
  }
};

// Asks for the state of continuous recharge.
struct CSReqContinuRechargeInfo : ClientMessage<CSReqContinuRechargeInfo, 139, 77> {};

// Claims one day of one grade of continuous recharge.
struct CSReqContinuRechargeDraw : ClientMessage<CSReqContinuRechargeDraw, 139, 78> {
  uint8_t grade_index = 0;
  uint8_t day_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(grade_index, day_index);
  }
};

// The state of continuous recharge.
struct SCContinuReChargeInfo : ServerMessage<SCContinuReChargeInfo, 139, 79> {
  int32_t remain_time = 0;  // Seconds until it closes.
  int32_t today_charge_count = 0;
  std::vector<RechargeDays> draw_flag;  // Per grade.

  template <class IO>
  void Fields(IO& io) {
    io(remain_time, today_charge_count);
    List<uint8_t>(io, draw_flag);
  }
};

// Daily vitality. Its kind decides which fields travel; the others keep their earlier values.
struct SCVitalityAcitivityInfromation : ServerMessage<SCVitalityAcitivityInfromation, 139, 154> {
  uint8_t information_id = 0;
  uint32_t state_get = 0;                   // One bit per claimed chest, the lowest first.
  uint32_t vitality = 0;                    // Today's points.
  std::vector<uint8_t> finish_target_time;  // The completions of each task, from task 1 on.
  uint8_t vitality_activity_icon_state = 0;
  uint8_t guild_donate_times = 0;

  // A shorter list than the last one replaces only the tasks it reaches.
  void TaskFields(MsgAdapter& io) {
    if (!io.IsReading()) return List<uint8_t>(io, finish_target_time);
    std::vector<uint8_t> received;
    List<uint8_t>(io, received);
    finish_target_time.resize(std::max(finish_target_time.size(), received.size()));
    std::ranges::copy(received, finish_target_time.begin());
  }

  template <class IO>
  void Fields(IO& io) {
    io(information_id);
    if (information_id == 1) {
      io(state_get, vitality);
      TaskFields(io);
    }
    if (information_id == 2) io(state_get, vitality_activity_icon_state);
    if (information_id == 3) io(vitality_activity_icon_state);
    if (information_id == 4) io(guild_donate_times);
  }
};

// How often each kind of task was completed yesterday.
struct SCYestodayUnfinishedTaskInformation : ServerMessage<SCYestodayUnfinishedTaskInformation, 139, 155> {
  uint8_t information_id = 0;
  std::vector<uint8_t> finish_task_time;

  template <class IO>
  void Fields(IO& io) {
    io(information_id);
    List<uint8_t>(io, finish_task_time);
  }
};

// An operation of daily vitality.
struct CSActivenessActivityReq : ClientMessage<CSActivenessActivityReq, 139, 162> {
  uint8_t activeness_type = 0;   // 1 asks for the state, 2 claims a chest, 3 asks for the icon's state.
  uint8_t activeness_grade = 0;  // The chest, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(activeness_type);
    if (activeness_type == 2) io(activeness_grade);
  }
};

// An operation on yesterday's unfinished tasks.
struct CSYesterdayUnfinishedTaskReq : ClientMessage<CSYesterdayUnfinishedTaskReq, 139, 163> {
  uint8_t information_id = 0;  // The other fields travel only with 2.
  uint8_t configurationtable_index = 0;
  uint8_t money_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(information_id);
    if (information_id == 2) io(configurationtable_index, money_type);
  }
};

using RechargeMessages =
    MessageList<CSMonthCardOp, CSDailyPrayerReq, SCMonthCardState, SCDailyPrayInfo, CSLevelGiftAward,
                CSGetChargeInfo, SCFetchLevelGiftSucc, SCChargeInfo, CSReqContinuRechargeInfo,
                CSReqContinuRechargeDraw, SCContinuReChargeInfo, SCVitalityAcitivityInfromation,
                SCYestodayUnfinishedTaskInformation, CSActivenessActivityReq, CSYesterdayUnfinishedTaskReq>;

}  // namespace ostrel
