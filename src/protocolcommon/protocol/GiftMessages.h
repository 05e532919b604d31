#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 139: offline experience, gift codes, sign-in marks, financing and other gifts that the server knows
// but no window offers.
namespace ostrel {

// The operations of financing.
enum class FINANCING_TYPE_DEF : uint8_t { BUY = 1, RECEIVE, INFO };

// The experience gathered while offline.
struct SCOfflineExpInfo : ServerMessage<SCOfflineExpInfo, 139, 5> {
  uint32_t every_hour_exp = 0;
  uint32_t add_offline_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(every_hour_exp, add_offline_time);
  }
};

// The result of taking it.
struct SCGetOfflineExpResult : ServerMessage<SCGetOfflineExpResult, 139, 6> {
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// Takes the offline experience by one of its options.
struct CSGetOfflineExp : ClientMessage<CSGetOfflineExp, 139, 9> {
  uint8_t index = 1;

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

// The zone's rewards.
struct SCZoneAck : ServerMessage<SCZoneAck, 139, 75> {
  std::vector<uint8_t> rewards_count;  // For logging in.
  std::vector<uint8_t> rewards_count_charge;
  std::vector<uint8_t> rewards_count_wangcheng;  // For the castle war.
  std::vector<uint8_t> rewards_count_gift;
  uint8_t zone_first_chrage = 0;
  uint8_t add_up_loading_days = 0;  // The days logged in.
  int32_t add_charge = 0;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, rewards_count);
    List<uint8_t>(io, rewards_count_charge);
    List<uint8_t>(io, rewards_count_wangcheng);
    List<uint8_t>(io, rewards_count_gift);
    io(zone_first_chrage, add_up_loading_days, add_charge);
  }
};

// Takes a gift.
struct CSGetGiftReq : ClientMessage<CSGetGiftReq, 139, 101> {
  uint8_t gift_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(gift_type);
  }
};

// Redeems a gift code.
struct CSGetSerialNumberRewardsReq : ClientMessage<CSGetSerialNumberRewardsReq, 139, 102> {
  std::string cd_key;

  template <class IO>
  void Fields(IO& io) {
    io(cd_key);
  }
};

// The ingots recharged today.
struct SCTodayChargeGoldCount : ServerMessage<SCTodayChargeGoldCount, 139, 123> {
  int32_t today_charge_gold_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(today_charge_gold_count);
  }
};

// Claims a reward of an open-server activity.
struct CSGetOpenServerAcitivityRewardReq : ClientMessage<CSGetOpenServerAcitivityRewardReq, 139, 127> {
  uint8_t act_type = 0;
  uint8_t reward_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(act_type, reward_index);
  }
};

// The notice of a gift.
struct SCGetWeixinGift : ServerMessage<SCGetWeixinGift, 139, 131> {};

// The result of that claim, with the places left and the flags of claimed rewards.
struct SCGetOpenServerAcitivityReward : ServerMessage<SCGetOpenServerAcitivityReward, 139, 136> {
  uint8_t act_type = 0;
  uint8_t reward_index = 0;
  uint8_t result = 0;
  int32_t surplus_places = 0;
  uint32_t receive_sign_1 = 0;
  uint32_t receive_sign_2 = 0;

  template <class IO>
  void Fields(IO& io) {
    io(act_type, reward_index, result, surplus_places, receive_sign_1, receive_sign_2);
  }
};

// The places left of every open-server reward, and the flags of the claimed ones.
struct SCGetOpenServerAcitivityRewardMsg : ServerMessage<SCGetOpenServerAcitivityRewardMsg, 139, 137> {
  std::array<uint16_t, 40> surplus_places_list{};
  uint32_t receive_sign_1 = 0;
  uint32_t receive_sign_2 = 0;

  template <class IO>
  void Fields(IO& io) {
    io(surplus_places_list, receive_sign_1, receive_sign_2);
  }
};

// The state of each daily recharge gift.
struct SCEveryDayChrgeGiftData : ServerMessage<SCEveryDayChrgeGiftData, 139, 142> {
  std::vector<uint8_t> state_get;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, state_get);
  }
};

// Takes a daily recharge gift.
struct CSGetEverydayChargeGiftReq : ClientMessage<CSGetEverydayChargeGiftReq, 139, 145> {
  uint8_t gift_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(gift_type);
  }
};

// The flags of the rewards for accumulated sign-ins.
struct SCAddSignAwardMark : ServerMessage<SCAddSignAwardMark, 139, 168> {
  uint32_t add_sign_award_mark = 0;

  template <class IO>
  void Fields(IO& io) {
    io(add_sign_award_mark);
  }
};

// The flag of the make-up sign-in.
struct SCAgainSignOneTimemark : ServerMessage<SCAgainSignOneTimemark, 139, 169> {
  uint8_t again_sign = 0;

  template <class IO>
  void Fields(IO& io) {
    io(again_sign);
  }
};

// The state of financing.
struct SCFinancing : ServerMessage<SCFinancing, 139, 172> {
  int32_t msg_id = 0;
  int32_t financing_flag = 0;
  int32_t buy_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(msg_id, financing_flag, buy_num);
  }
};

// The level bought of each open-server gift.
struct SCGetOpenServerGift : ServerMessage<SCGetOpenServerGift, 139, 174> {
  std::array<uint8_t, 8> buy_level_list{};

  template <class IO>
  void Fields(IO& io) {
    io(buy_level_list);
  }
};

// Takes a reward for accumulated sign-ins.
struct CSGetAddDaysRewardsReq : ClientMessage<CSGetAddDaysRewardsReq, 139, 176> {
  uint8_t reward_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(reward_index);
  }
};

// An operation of financing.
struct CSFinancingReq : ClientMessage<CSFinancingReq, 139, 179> {
  FINANCING_TYPE_DEF req_type{};
  uint8_t receive_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(req_type);
    if (req_type == FINANCING_TYPE_DEF::RECEIVE) io(receive_index);
  }
};

// Asks for the state of the open-server gifts.
struct CSGetOpenServerGiftReq : ClientMessage<CSGetOpenServerGiftReq, 139, 182> {};

// Buys an open-server gift.
struct CSBuyOpenServerGiftReq : ClientMessage<CSBuyOpenServerGiftReq, 139, 183> {
  uint8_t gift_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(gift_id);
  }
};

using GiftMessages =
    MessageList<SCOfflineExpInfo, SCGetOfflineExpResult, CSGetOfflineExp, SCZoneAck, CSGetGiftReq,
                CSGetSerialNumberRewardsReq, SCTodayChargeGoldCount, CSGetOpenServerAcitivityRewardReq,
                SCGetWeixinGift, SCGetOpenServerAcitivityReward, SCGetOpenServerAcitivityRewardMsg,
                SCEveryDayChrgeGiftData, CSGetEverydayChargeGiftReq, SCAddSignAwardMark,
                SCAgainSignOneTimemark, SCFinancing, SCGetOpenServerGift, CSGetAddDaysRewardsReq,
                CSFinancingReq, CSGetOpenServerGiftReq, CSBuyOpenServerGiftReq>;

}  // namespace ostrel
