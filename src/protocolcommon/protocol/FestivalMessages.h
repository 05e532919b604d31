#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ActivityBlocks.h"

// System 139: the merged-server carnival, the New Year event and the celebration. End times count seconds
// from MINI_TIME_BASE; each event's table must number its sub-activities as they are numbered here.
namespace ostrel {

// The sub-activities of the merged-server carnival.
namespace CombineActType {
inline constexpr int LoginGift = 1;
inline constexpr int DailyRecharge = 2;
inline constexpr int GiftShop = 3;
inline constexpr int LimitShop = 5;
inline constexpr int RechargeRank = 6;
}  // namespace CombineActType

// Those of the New Year event.
namespace NewYearActType {
inline constexpr int LoginGiftType = 1;
inline constexpr int RechargeGiftType = 2;
inline constexpr int ConsumeGiftType = 3;
inline constexpr int ConsumeRankType = 4;
inline constexpr int HitEggsType = 5;
inline constexpr int FlushMonsterType = 6;
}  // namespace NewYearActType

// Those of the celebration.
namespace QingdianActType {
inline constexpr int TurnTableType = 1;
inline constexpr int ConsumeTowerType = 2;
inline constexpr int ConsumeRankType = 3;
inline constexpr int LimitShopType = 4;
inline constexpr int OnlineAwardType = 5;
inline constexpr int FlushMonsterType = 6;
}  // namespace QingdianActType

// The state of a reward of the carnival.
enum class MergeDrawFlag : uint8_t { CanDrawFlag, ArleadyDrawFlag, NoCanDrawFlag };

// Where the rewards of SCHitEggsAwardList were won.
enum class AwardTips : uint8_t { HitEggs = 1, TurnTable, ConsumeTower };

// Asks for one sub-activity of the carnival, or for all.
struct CSCombineActInfo : ClientMessage<CSCombineActInfo, 139, 74> {
  uint8_t actType = 0;

  template <class IO>
  void Fields(IO& io) {
    io(actType);
  }
};

// Takes a reward or buys in the carnival.
struct CSReqCombineAct : ClientMessage<CSReqCombineAct, 139, 75> {
  uint8_t actType = 0;
  uint8_t index = 0;    // The offer's shopIndex.
  uint8_t isFlush = 0;  // 1, with index 0, refreshes the shop.

  template <class IO>
  void Fields(IO& io) {
    io(actType, index, isFlush);
  }
};

// The carnival's reward for recharging today.
struct CombineDailyRecharge {
  uint32_t today_charge_count = 0;
  MergeDrawFlag isFetch{};

  template <class IO>
  void Fields(IO& io) {
    io(today_charge_count, isFetch);
  }
};

// One row of the carnival's recharge ranking.
struct CombineRecharger {
  uint32_t yb = 0;  // Ingots.
  std::string name;

  template <class IO>
  void Fields(IO& io) {
    io(yb, name);
  }
};

// The carnival's recharge ranking.
struct CombineRanking {
  std::vector<CombineRecharger> rank_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, rank_list);
  }
};

// The sub-activities of the carnival.
struct SCCombineActInfo : ServerMessage<SCCombineActInfo, 139, 77> {
  uint8_t actType = 0;
  std::optional<MergeDrawFlag> login_gift;
  std::optional<CombineDailyRecharge> daily_recharge;
  std::optional<LimitShopList> shop;
  std::optional<CombineRanking> ranking;

  template <class IO>
  void Fields(IO& io) {
    io(actType);
    io.Optional(login_gift, Covers(actType, CombineActType::LoginGift));
    io.Optional(daily_recharge, Covers(actType, CombineActType::DailyRecharge));
    io.Optional(shop, Covers(actType, CombineActType::LimitShop));
    io.Optional(ranking, Covers(actType, CombineActType::RechargeRank));
  }
};

// Asks for one sub-activity of the New Year event, or for all.
struct CSNewYearActInfo : ClientMessage<CSNewYearActInfo, 139, 82> {
  uint8_t actType = 0;

  template <class IO>
  void Fields(IO& io) {
    io(actType);
  }
};

// Takes a reward or smashes eggs.
struct CSReqNewYearAct : ClientMessage<CSReqNewYearAct, 139, 83> {
  uint8_t actType = 0;
  uint8_t index = 0;  // The reward's row; for the eggs, 1 smashes one and 2 ten.

  template <class IO>
  void Fields(IO& io) {
    io(actType, index);
  }
};

// The gifts for recharging during the event.
struct NewYearRechargeGift {
  uint32_t rechargeYb = 0;
  std::vector<uint8_t> list;  // The state of each gift.

  template <class IO>
  void Fields(IO& io) {
    io(rechargeYb);
    List<uint8_t>(io, list);
  }
};

// A ranking by what was spent during an event.
template <class Row>
struct ConsumeRanking {
  uint8_t myIndex = 0;  // The player's rank.
  uint32_t myPoint = 0;
  std::vector<uint8_t> flag_list;  // The state of each ranking reward.
  std::vector<Row> rank_list;

  template <class IO>
  void Fields(IO& io) {
    io(myIndex, myPoint);
    List<uint8_t>(io, flag_list);
    List<uint8_t>(io, rank_list);
  }
};

// One row of the New Year ranking.
struct NewYearSpender {
  std::string name;
  uint8_t sex = 0;
  uint8_t job = 0;
  uint32_t point = 0;

  template <class IO>
  void Fields(IO& io) {
    io(name, sex, job, point);
  }
};

// The sub-activities of the New Year event.
struct SCNewYearActInfo : ServerMessage<SCNewYearActInfo, 139, 83> {
  uint8_t actType = 0;
  std::optional<uint8_t> login_gift;  // Whether it was taken.
  std::optional<NewYearRechargeGift> recharge_gift;
  std::optional<FlagList> consume_gift;
  std::optional<ConsumeRanking<NewYearSpender>> ranking;
  std::optional<uint8_t> eggs_smashed;  // Today.

  template <class IO>
  void Fields(IO& io) {
    io(actType);
    io.Optional(login_gift, Covers(actType, NewYearActType::LoginGiftType));
    io.Optional(recharge_gift, Covers(actType, NewYearActType::RechargeGiftType));
    io.Optional(consume_gift, Covers(actType, NewYearActType::ConsumeGiftType));
    io.Optional(ranking, Covers(actType, NewYearActType::ConsumeRankType));
    io.Optional(eggs_smashed, Covers(actType, NewYearActType::HitEggsType));
  }
};

// Asks for one sub-activity of the celebration, or for all.
struct CSQingdianActInfo : ClientMessage<CSQingdianActInfo, 139, 84> {
  uint8_t actType = 0;

  template <class IO>
  void Fields(IO& io) {
    io(actType);
  }
};

// The rewards just won.
struct SCHitEggsAwardList : ServerMessage<SCHitEggsAwardList, 139, 84> {
  AwardTips openType{};
  std::vector<uint8_t> awards_list;  // Places in the list of all its rewards, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(openType);
    List<uint8_t>(io, awards_list);
  }
};

// Spins, draws, buys or takes a reward in the celebration.
struct CSReqQingdianAct : ClientMessage<CSReqQingdianAct, 139, 85> {
  uint8_t actType = 0;
  // The reward's row or the offer's shopIndex; for the wheel and the pagoda, 1 once and 2 ten times.
  uint8_t index = 0;
  uint8_t isflush = 0;  // 1 asks for the wheel's animation, or with index 0 refreshes the shop.

  template <class IO>
  void Fields(IO& io) {
    io(actType, index, isflush);
  }
};

// Whether the celebration and each of its sub-activities are on.
struct QingdianState {
  uint32_t endTime = 0;             // 0 when it is over.
  std::vector<uint8_t> state_list;  // Per sub-activity, from type 1 on: 1 when open.

  bool IsOpen(int sub_type) const { return endTime > 0 && IsFlaggedOpen(state_list, sub_type); }

  template <class IO>
  void Fields(IO& io) {
    io(endTime);
    List<uint8_t>(io, state_list);
  }
};

// One row of the celebration's ranking.
struct QingdianSpender {
  std::string name;
  uint32_t point = 0;

  template <class IO>
  void Fields(IO& io) {
    io(name, point);
  }
};

// The sub-activities of the celebration. Of all types, the server leaves the closed ones out without saying
// so; a type that is named always travels.
struct SCQingdianActInfo : ServerMessage<SCQingdianActInfo, 139, 85> {
  uint8_t actType = 0;
  std::optional<uint32_t> spins_left;
  std::optional<uint8_t> pagoda_floor;
  std::optional<ConsumeRanking<QingdianSpender>> ranking;
  std::optional<LimitShopList> shop;
  std::optional<OnlineRewardList> online;
  // Not on the wire: the handler of SCQingdianActState copies it into the pooled object of this class.
  QingdianState state;

  bool Carries(int sub_type) const {
    return actType == sub_type || (actType == ALL_SUB_ACTIVITIES && state.IsOpen(sub_type));
  }

  template <class IO>
  void Fields(IO& io) {
    io(actType);
    io.Optional(spins_left, Carries(QingdianActType::TurnTableType));
    io.Optional(pagoda_floor, Carries(QingdianActType::ConsumeTowerType));
    io.Optional(ranking, Carries(QingdianActType::ConsumeRankType));
    io.Optional(shop, Carries(QingdianActType::LimitShopType));
    io.Optional(online, Carries(QingdianActType::OnlineAwardType));
  }
};

// Where the wheel stops.
struct SCTurnTableAct : ServerMessage<SCTurnTableAct, 139, 86> {
  int32_t index = 0;
  uint8_t isDelay = 0;  // 1 plays the spin first.

  template <class IO>
  void Fields(IO& io) {
    io(index, isDelay);
  }
};

// Whether the celebration is on.
struct SCQingdianActState : ServerMessage<SCQingdianActState, 139, 87>, QingdianState {
  using QingdianState::Fields;
};

using FestivalMessages = MessageList<CSCombineActInfo, CSReqCombineAct, SCCombineActInfo, CSNewYearActInfo,
                                     CSReqNewYearAct, SCNewYearActInfo, CSQingdianActInfo, SCHitEggsAwardList,
                                     CSReqQingdianAct, SCQingdianActInfo, SCTurnTableAct, SCQingdianActState>;

}  // namespace ostrel
