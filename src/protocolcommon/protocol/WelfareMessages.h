#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 137, inner strength, and system 138: online rewards, the sign-in, level rewards, investment funds
// and gift packs.
namespace ostrel {

// The two investment funds.
enum class InvestmentType : uint8_t { YbInvestment = 1, AdvanceInvestment };

// Raises the inner-strength level; the answer comes as attribute changes.
struct CSInnerUpgradeReq : ClientMessage<CSInnerUpgradeReq, 137, 1> {};

// Claims an online reward.
struct CSStartOnlineReward : ClientMessage<CSStartOnlineReward, 138, 1> {
  uint8_t op_type = 0;  // 0 the chest `index`; 1 last week's ingots, with index 0.
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(op_type, index);
  }
};

// One chest, in the order of the online-reward table.
struct OnlineChest {
  int8_t is_taken = 0;
  int16_t wait_time = 0;  // Seconds; the chest can be taken at 0 or less.

  template <class IO>
  void Fields(IO& io) {
    io(is_taken, wait_time);
  }
};

// The state of the online rewards.
struct SCOnlineRewardInfo : ServerMessage<SCOnlineRewardInfo, 138, 1> {
  uint32_t online_time = 0;  // Seconds.
  std::vector<OnlineChest> item_list;
  uint32_t last_week_by = 0;  // The ingots gathered last week.
  uint32_t this_week_by = 0;
  uint8_t get_flag = 0;  // 1 when last week's ingots can be collected.

  template <class IO>
  void Fields(IO& io) {
    io(online_time);
    List<int8_t>(io, item_list);
    io(last_week_by, this_week_by, get_flag);
  }
};

// Sent on entering the game and whenever the welfare window opens.
struct CSGetOnlineReward : ClientMessage<CSGetOnlineReward, 138, 2> {};

// Signs in for today, or makes up a missed day.
struct CSOnSign : ClientMessage<CSOnSign, 138, 3> {
  uint8_t sign_day = 0;  // The day of the month, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(sign_day);
  }
};

// Asks for the state of the online rewards.
struct CSOnlineRewardInfo : ClientMessage<CSOnlineRewardInfo, 138, 4> {};

// Claims a chest for the month's sign-ins.
struct CSGetSignAwards : ClientMessage<CSGetSignAwards, 138, 10> {
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

// Which level rewards were taken.
struct SCLevelGiftFlag : ServerMessage<SCLevelGiftFlag, 138, 11> {
  std::vector<uint8_t> FetchFlagList;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, FetchFlagList);
  }
};

// Claims the level reward of a row.
struct CSGetLevelGift : ClientMessage<CSGetLevelGift, 138, 12> {
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

// Whether the gift for joining a guild was taken.
struct SCEnterGuildGift : ServerMessage<SCEnterGuildGift, 138, 12> {
  uint8_t isReceiveGift = 0;

  template <class IO>
  void Fields(IO& io) {
    io(isReceiveGift);
  }
};

// Asks for the gift for joining a guild.
struct CSEnterGuildGift : ClientMessage<CSEnterGuildGift, 138, 13> {};

// The state of one fund.
struct SCGetInvestment : ServerMessage<SCGetInvestment, 138, 13> {
  InvestmentType type{};
  uint8_t Flat = 0;  // 1 when bought.
  uint16_t BuyDays = 0;
  std::vector<uint8_t> jijinFlagList;  // Per return: 0 not due, 1 can be claimed, 2 claimed.

  template <class IO>
  void Fields(IO& io) {
    io(type, Flat, BuyDays);
    List<uint8_t>(io, jijinFlagList);
  }
};

// Buys a fund.
struct CSBuyJijinType : ClientMessage<CSBuyJijinType, 138, 14> {
  InvestmentType buyType{};

  template <class IO>
  void Fields(IO& io) {
    io(buyType);
  }
};

// Claims one return of a fund.
struct CSGetJijinDataReward : ClientMessage<CSGetJijinDataReward, 138, 15> {
  InvestmentType buyType{};
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(buyType, index);
  }
};

// Asks for the state of a fund.
struct CSGetJijinData : ClientMessage<CSGetJijinData, 138, 16> {
  InvestmentType buyType{};

  template <class IO>
  void Fields(IO& io) {
    io(buyType);
  }
};

// Claims a gift pack.
struct CSGetGodPacketReward : ClientMessage<CSGetGodPacketReward, 138, 17> {
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

// The state of the gift packs.
struct SCGodPacketInfo : ServerMessage<SCGodPacketInfo, 138, 17> {
  std::vector<uint8_t> info;  // Per pack: 1 when claimed.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, info);
  }
};

using WelfareMessages =
    MessageList<CSInnerUpgradeReq, CSStartOnlineReward, SCOnlineRewardInfo, CSGetOnlineReward, CSOnSign,
                CSOnlineRewardInfo, CSGetSignAwards, SCLevelGiftFlag, CSGetLevelGift, SCEnterGuildGift,
                CSEnterGuildGift, SCGetInvestment, CSBuyJijinType, CSGetJijinDataReward, CSGetJijinData,
                CSGetGodPacketReward, SCGodPacketInfo>;

}  // namespace ostrel
