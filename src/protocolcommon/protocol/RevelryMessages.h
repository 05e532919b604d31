#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ActivityBlocks.h"

// System 139: the server revelry, the group buy and the spending race.
namespace ostrel {

// The sub-activities of the revelry; its table must number them the same.
namespace ServerRevelryActType {
inline constexpr int BossJiziType = 1;
inline constexpr int OnlineAwardType = 2;
inline constexpr int SingleRechargeType = 3;
inline constexpr int LeijiRechargeType = 4;
inline constexpr int DiscountGiftType = 5;
inline constexpr int FlushMonsterType = 6;
}  // namespace ServerRevelryActType

// The state of a reward of the revelry.
enum class ServerRevelryFlag : uint8_t { NoCanDrawFlag, CanDrawFlag, ArleadyDrawFlag };

// The group buy and the spending race.
enum class HappyActDataType : uint8_t { HappyGroupBuy = 1, MaterialsAthleticsBuy };

// Asks for a sub-activity of the revelry.
struct CSReqServerRevelryInfo : ClientMessage<CSReqServerRevelryInfo, 139, 90> {
  uint8_t actType = 0;

  template <class IO>
  void Fields(IO& io) {
    io(actType);
  }
};

// Exchanges, takes a reward or buys the day's discount gift.
struct CSReqServerRevelryOperator : ClientMessage<CSReqServerRevelryOperator, 139, 91> {
  uint8_t actType = 0;
  uint8_t index = 0;  // The row; the discount gift has none.

  template <class IO>
  void Fields(IO& io) {
    using namespace ServerRevelryActType;
    io(actType);
    if (actType >= BossJiziType && actType <= LeijiRechargeType) io(index);
  }
};

// Buys the current gift of the group buy.
struct CSReqHappyActOperator : ClientMessage<CSReqHappyActOperator, 139, 92> {};

// The rewards for single recharges.
struct RevelrySingleRecharge {
  std::vector<ServerRevelryFlag> data;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, data);
  }
};

// The rewards for recharging during the revelry.
struct RevelryCumulativeRecharge {
  int32_t total_charge_num = 0;
  std::vector<ServerRevelryFlag> data;

  template <class IO>
  void Fields(IO& io) {
    io(total_charge_num);
    List<uint8_t>(io, data);
  }
};

// The discount gift on offer.
struct RevelryDiscount {
  uint8_t index = 0;  // Its stage; past the last one it is sold out.
  uint8_t day = 0;    // The row of the discount table.

  template <class IO>
  void Fields(IO& io) {
    io(index, day);
  }
};

// The sub-activities of the revelry.
struct SCServerRevelryData : ServerMessage<SCServerRevelryData, 139, 92> {
  int16_t actType = -1;
  std::optional<OnlineRewardList> online;
  std::optional<RevelrySingleRecharge> single_recharge;
  std::optional<RevelryCumulativeRecharge> cumulative_recharge;
  std::optional<RevelryDiscount> discount;

  template <class IO>
  void Fields(IO& io) {
    using namespace ServerRevelryActType;
    As<uint8_t>(io, actType);
    io.Optional(online, Covers(actType, OnlineAwardType));
    io.Optional(single_recharge, Covers(actType, SingleRechargeType));
    io.Optional(cumulative_recharge, Covers(actType, LeijiRechargeType));
    io.Optional(discount, Covers(actType, DiscountGiftType));
  }
};

// Asks for the group buy or the spending race.
struct CSReqHappyActInfo : ClientMessage<CSReqHappyActInfo, 139, 93> {
  HappyActDataType actType{};

  template <class IO>
  void Fields(IO& io) {
    io(actType);
  }
};

// Whether the revelry is on.
struct SCServerRevelryState : ServerMessage<SCServerRevelryState, 139, 93>, ActivityState {
  using ActivityState::Fields;
};

// Whether the group buy and the spending race are on.
struct SCHappyActState : ServerMessage<SCHappyActState, 139, 95> {
  int32_t endTime = 0;  // Seconds from MINI_TIME_BASE.
  uint8_t state = 0;    // 0 closed; otherwise the running kind, which picks the event's tables.

  template <class IO>
  void Fields(IO& io) {
    io(endTime, state);
  }
};

// One row of the spending race.
struct HappyActSpender {
  std::string name;
  uint32_t count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(name, count);
  }
};

// The group buy or the spending race; the fields of the other keep their earlier values.
struct SCHappyActData : ServerMessage<SCHappyActData, 139, 96> {
  HappyActDataType actType{};
  uint8_t giftIndex = 0;      // The current gift's row.
  int32_t giftShowCount = 0;  // The count shown with its discount.
  uint32_t consumeCount = 0;  // The player's own spending.
  std::vector<HappyActSpender> rankData;

  template <class IO>
  void Fields(IO& io) {
    io(actType);
    if (actType == HappyActDataType::HappyGroupBuy) io(giftIndex, giftShowCount);
    if (actType != HappyActDataType::MaterialsAthleticsBuy) return;
    io(consumeCount);
    List<uint8_t>(io, rankData);
  }
};

using RevelryMessages = MessageList<CSReqServerRevelryInfo, CSReqServerRevelryOperator, CSReqHappyActOperator,
                                    SCServerRevelryData, CSReqHappyActInfo, SCServerRevelryState,
                                    SCHappyActState, SCHappyActData>;

}  // namespace ostrel
