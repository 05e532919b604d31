#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ActivityBlocks.h"

// System 139: the two operating activities, the open-server discount and the limited-time shop. End times
// count seconds from MINI_TIME_BASE.
namespace ostrel {

// The sub-activities of the first operating activity; its table must number them the same.
namespace CommonActType {
inline constexpr int LeijiReCharge = 1;
inline constexpr int LimintTimeShop = 2;
inline constexpr int OnlineAward = 3;
inline constexpr int OnTzcfFreshMon = 4;
}  // namespace CommonActType

// The sub-activities of the second; likewise.
namespace OperateActType {
inline constexpr int LoginGiftType = 1;
inline constexpr int DailyRechargeType = 2;
inline constexpr int ConRechargeType = 3;
inline constexpr int ConsumeRankType = 4;
inline constexpr int FashionShopType = 5;
inline constexpr int GiftShopType = 6;
inline constexpr int BossJiziType = 7;
inline constexpr int XunbaoType = 8;
inline constexpr int FlushMonsterType = 9;
}  // namespace OperateActType

// The state of a reward of the second operating activity.
enum class OperateTwoFlag : uint8_t { NoCanDrawFlag, CanDrawFlag, ArleadyDrawFlag };

// The operations of the open-server discount.
enum class CSReqInfoType : uint8_t { GetInfo = 1, BuyItem };

// Asks for one sub-activity of the first operating activity, or for all.
struct CSReqCommonAct : ClientMessage<CSReqCommonAct, 139, 79> {
  uint8_t actType = 0;

  template <class IO>
  void Fields(IO& io) {
    io(actType);
  }
};

// Takes a reward or buys in a sub-activity.
struct CSReqCommonActOption : ClientMessage<CSReqCommonActOption, 139, 80> {
  uint8_t actType = 0;
  uint8_t index = 0;    // The reward's row, or the offer's shopIndex.
  uint8_t isFlush = 0;  // 1, with index 0, refreshes the shop.

  template <class IO>
  void Fields(IO& io) {
    io(actType, index, isFlush);
  }
};

// The rewards for recharging during the activity.
struct CumulativeRecharge {
  uint32_t recharge_count = 0;
  std::vector<uint8_t> flag_list;  // Per reward: 0 until taken.

  template <class IO>
  void Fields(IO& io) {
    io(recharge_count);
    List<uint8_t>(io, flag_list);
  }
};

// The sub-activities of the first operating activity. The server leaves closed ones out without saying so.
struct SCCommonActInfo : ServerMessage<SCCommonActInfo, 139, 80> {
  uint8_t actType = 0;
  std::optional<CumulativeRecharge> recharge;
  std::optional<LimitShopList> shop;
  std::optional<OnlineRewardList> online;
  // Not on the wire: the handler of SCCommonActStateInfo copies its list into the pooled object of this
  // class. While it is empty, no block is read.
  std::vector<uint8_t> OpenList;

  bool Carries(int sub_type) const { return Covers(actType, sub_type) && IsFlaggedOpen(OpenList, sub_type); }

  template <class IO>
  void Fields(IO& io) {
    io(actType);
    io.Optional(recharge, Carries(CommonActType::LeijiReCharge));
    io.Optional(shop, Carries(CommonActType::LimintTimeShop));
    io.Optional(online, Carries(CommonActType::OnlineAward));
    // Bytes beyond the blocks of the open types mean that the two sides disagree on the flags.
    if (io.IsReading() && io.BytesLeft() > 0) io.Fail();
  }
};

// An operation of the open-server discount.
struct CSReqOpenServiceDisCountInfo : ClientMessage<CSReqOpenServiceDisCountInfo, 139, 81> {
  CSReqInfoType opType{};
  uint8_t showIndex = 0;  // The offer to buy.

  template <class IO>
  void Fields(IO& io) {
    io(opType, showIndex);
  }
};

// Whether the first operating activity is on.
struct SCCommonActStateInfo : ServerMessage<SCCommonActStateInfo, 139, 81> {
  uint32_t EndTime = 0;           // 0 when there is no activity.
  std::vector<uint8_t> OpenList;  // Per sub-activity, from type 1 on: 1 when open.

  template <class IO>
  void Fields(IO& io) {
    io(EndTime);
    List<uint8_t>(io, OpenList);
  }
};

// The offer of the open-server discount.
struct SCOpenServiceDisCountInfo : ServerMessage<SCOpenServiceDisCountInfo, 139, 82> {
  CSReqInfoType opType{};
  uint8_t showIndex = 0;    // Among the day's offers.
  uint32_t remainTime = 0;  // Despite its name, the end time.

  template <class IO>
  void Fields(IO& io) {
    io(opType);
    if (opType == CSReqInfoType::GetInfo) io(showIndex, remainTime);
    if (opType == CSReqInfoType::BuyItem) io(showIndex);
  }
};

// An operation of the limited-time shop.
struct CSLimitShopRep : ClientMessage<CSLimitShopRep, 139, 87> {
  uint8_t type = 0;   // 1 asks for the shop, 2 buys, 3 refreshes it.
  uint8_t index = 0;  // The offer's shopIndex.

  template <class IO>
  void Fields(IO& io) {
    io(type, index);
  }
};

// Asks for a sub-activity of the second operating activity.
struct CSOperateTwoAct : ClientMessage<CSOperateTwoAct, 139, 88> {
  uint8_t actType = 0;

  template <class IO>
  void Fields(IO& io) {
    io(actType);
  }
};

// The offers of the limited-time shop.
struct SCLimitShopInfo : ServerMessage<SCLimitShopInfo, 139, 88>, LimitShopList {
  using LimitShopList::Fields;
};

// Takes a reward, buys or exchanges in a sub-activity.
struct CSReqOperateTwo : ClientMessage<CSReqOperateTwo, 139, 89> {
  uint8_t actType = 0;
  uint8_t index = 0;
  uint8_t day_index = 0;  // For continuous recharge, where `index` is the grade.

  template <class IO>
  void Fields(IO& io) {
    io(actType, index, day_index);
  }
};

// Whether the limited-time shop is open.
struct SCLimitShopState : ServerMessage<SCLimitShopState, 139, 89> {
  uint32_t end_time = 0;  // 0 closes its window.
  uint8_t state = 0;

  template <class IO>
  void Fields(IO& io) {
    io(end_time, state);
  }
};

// The fashion shop.
struct FashionShop {
  std::vector<int8_t> fashionList;  // The purchases left of each item; -1 for no limit.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, fashionList);
  }
};

// One row of the consumption ranking.
struct OperateTwoSpender {
  std::string name;
  int32_t totalCount = 0;

  template <class IO>
  void Fields(IO& io) {
    io(name, totalCount);
  }
};

// The consumption ranking.
struct OperateTwoRanking {
  uint8_t canGet = 0;    // 1 when a reward can be taken.
  int32_t countNum = 0;  // The player's own spending.
  std::vector<OperateTwoSpender> flat_list;

  template <class IO>
  void Fields(IO& io) {
    io(canGet, countNum);
    List<uint8_t>(io, flat_list);
  }
};

// The rewards for recharging day after day.
struct ContinuousRecharge {
  std::vector<RechargeDays> grades;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, grades);
  }
};

// The sub-activities of the second operating activity. The first numbers keep their earlier values.
struct SCOperateTwoInfo : ServerMessage<SCOperateTwoInfo, 139, 90> {
  uint8_t actType = 0;
  OperateTwoFlag lgType{};  // The login gift.
  OperateTwoFlag drType{};  // The daily recharge reward.
  uint32_t today_charge_count = 0;
  int32_t charge_count = 0;  // What counts towards continuous recharge.
  std::optional<ContinuousRecharge> continuous;
  std::optional<FashionShop> fashion_shop;
  std::optional<FlagList> gift_shop;  // The stage on offer of each gift, from 1.
  std::optional<OperateTwoRanking> ranking;

  template <class IO>
  void Fields(IO& io) {
    using namespace OperateActType;
    io(actType);
    if (Covers(actType, LoginGiftType)) io(lgType);
    if (Covers(actType, DailyRechargeType)) io(drType, today_charge_count);
    if (Covers(actType, ConRechargeType)) io(charge_count);
    io.Optional(continuous, Covers(actType, ConRechargeType));
    io.Optional(fashion_shop, Covers(actType, FashionShopType));
    io.Optional(gift_shop, Covers(actType, GiftShopType));
    io.Optional(ranking, Covers(actType, ConsumeRankType));
  }
};

// Whether the second operating activity is on.
struct SCOPerateTwoState : ServerMessage<SCOPerateTwoState, 139, 91>, ActivityState {
  using ActivityState::Fields;
};

using OperateActivityMessages =
    MessageList<CSReqCommonAct, CSReqCommonActOption, SCCommonActInfo, CSReqOpenServiceDisCountInfo,
                SCCommonActStateInfo, SCOpenServiceDisCountInfo, CSLimitShopRep, CSOperateTwoAct,
                SCLimitShopInfo, CSReqOperateTwo, SCLimitShopState, SCOperateTwoInfo, SCOPerateTwoState>;

}  // namespace ostrel
