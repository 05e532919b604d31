#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/KeyedList.h"
#include "protocolcommon/NumberedList.h"

// System 145: the worship of the castellan, the open-server events, and the rewards for recharging, logging
// in and downloading the resource pack.
namespace ostrel {

// The operations of the worship. Renovate raises the star level of the vote; DrawAward is the castellan's.
enum class WorshipOperatorType : uint32_t { Vote = 1, Renovate, DrawAward };

// How the player votes; NoAvail goes with the other operations.
enum class WorshipVoteType : uint32_t { NoAvail, Support, Oppose };

// The open-server events, which are also the tabs of their window. Those from LevelActivity to
// CapacityActivity are ranking competitions.
namespace OpenServerActivityType {
inline constexpr int OpenServerGift = 1;
inline constexpr int HuntBoss = 2;
inline constexpr int LevelActivity = 3;
inline constexpr int WingActivity = 4;
inline constexpr int SpiritualRuneActivity = 5;
inline constexpr int SpiritualPearlActivity = 6;
inline constexpr int StrongActivity = 7;
inline constexpr int CapacityActivity = 8;
inline constexpr int ActorConsumeRanking = 9;
inline constexpr int HuangChengActivity = 10;
inline constexpr int ActivityTotalCount = 10;
}  // namespace OpenServerActivityType

// The state of one reward grade of a competition; AlreadyNotAward means that no place is left.
enum class OpenServerActivityDrawType : uint16_t { NotDraw, CanDraw, AlreadyDraw, AlreadyNotAward };

// Asks for the state of the worship.
struct CSWorshipMonarchVoteInfoReq : ClientMessage<CSWorshipMonarchVoteInfoReq, 145, 3> {};

// The state of the worship.
struct WorshipState {
  uint32_t star_num = 1;            // The star level of the vote.
  uint32_t vote_count = 0;          // The votes the player has cast.
  uint32_t monarch_draw_count = 0;  // The rewards that wait for the castellan.
  uint32_t support_vote_num = 0;
  uint32_t oppose_vote_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(star_num, vote_count, monarch_draw_count, support_vote_num, oppose_vote_num);
  }
};

// The whole state of the worship.
struct SCWorshipMonarchAllInfo : ServerMessage<SCWorshipMonarchAllInfo, 145, 3>, WorshipState {
  using WorshipState::Fields;
};

// An operation of the worship.
struct CSWorshipMonarchOperator : ClientMessage<CSWorshipMonarchOperator, 145, 4> {
  WorshipOperatorType oper_type{};
  WorshipVoteType vote_type{};

  template <class IO>
  void Fields(IO& io) {
    io(oper_type, vote_type);
  }
};

// The result of an operation: only what it changed travels, and the rest keeps its earlier values.
struct SCWorshipMonarchOperatorData : ServerMessage<SCWorshipMonarchOperatorData, 145, 4>, WorshipState {
  WorshipOperatorType oper_type{};

  template <class IO>
  void Fields(IO& io) {
    io(oper_type);
    if (oper_type == WorshipOperatorType::Vote) WorshipState::Fields(io);
    if (oper_type == WorshipOperatorType::Renovate) io(star_num);
    if (oper_type == WorshipOperatorType::DrawAward) io(monarch_draw_count);
  }
};

// Asks for the state of one open-server event.
struct CSGetOpenServerActivityData : ClientMessage<CSGetOpenServerActivityData, 145, 5> {
  uint16_t activity_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(activity_type);
  }
};

// One group of the boss hunt.
struct HuntBossGroup {
  std::vector<uint8_t> kill_boss_flag_list;  // Per boss: 0 while it lives.
  uint16_t draw_boss_award_flag = 0;         // 1 when the group's reward was drawn.

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, kill_boss_flag_list);
    io(draw_boss_award_flag);
  }
};

// One reward grade of a competition.
struct CompetitionGrade {
  OpenServerActivityDrawType compet_rank_draw_flag{};
  uint16_t compet_rank_surplus_quota = 0;  // The figure of the grade's limited places.

  template <class IO>
  void Fields(IO& io) {
    io(compet_rank_draw_flag, compet_rank_surplus_quota);
  }
};

// One row of the consumption ranking.
struct OpenServerConsumer {
  std::string name;
  int32_t consumeCount = 0;
  int32_t gear = 0;
  int rank = 0;  // Not on the wire: the row's place, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(name, consumeCount, gear);
  }
};

// The consumption ranking.
struct OpenServerConsumption {
  int8_t isConsumeAward = 0;    // 1 when the player's reward can be claimed.
  int32_t curConSumeCount = 0;  // The player's own consumption.
  std::vector<OpenServerConsumer> rankList;

  template <class IO>
  void Fields(IO& io) {
    io(isConsumeAward, curConSumeCount);
    NumberedList<int8_t>(io, rankList, &OpenServerConsumer::rank);
  }
};

// The state of one open-server event. Only the part that belongs to its type is filled.
struct SCOpenServerAcitivitData : ServerMessage<SCOpenServerAcitivitData, 145, 5> {
  uint16_t activity_type = 0;
  uint32_t activity_remain_time = 0;  // Seconds until it closes.
  uint16_t open_ser_day = 0;
  uint16_t myself_rank = 0;
  std::vector<uint8_t> gift_bug_flag_list;  // Per gift pack: the stages bought.
  std::vector<HuntBossGroup> boss_group_list;
  std::vector<CompetitionGrade> grade_list;
  OpenServerConsumption consume_draw_flag;

  template <class IO>
  void Fields(IO& io) {
    using namespace OpenServerActivityType;
    io.Reset(*this);
    io(activity_type, activity_remain_time, open_ser_day, myself_rank);
    if (activity_type == OpenServerGift) List<uint16_t>(io, gift_bug_flag_list);
    if (activity_type == HuntBoss) List<uint16_t>(io, boss_group_list);
    if (activity_type >= LevelActivity && activity_type <= CapacityActivity) List<uint16_t>(io, grade_list);
    if (activity_type == ActorConsumeRanking) io(consume_draw_flag);
  }
};

// Buys or claims in an open-server event.
struct CSOpenServerActivityOperator : ClientMessage<CSOpenServerActivityOperator, 145, 6> {
  uint16_t activity_type = 0;
  uint16_t index = 0;  // The gift pack, boss group or grade; 2 for the consumption reward.

  template <class IO>
  void Fields(IO& io) {
    io(activity_type, index);
  }
};

// Which open-server events are running.
struct SCOpenServerActivityInfo : ServerMessage<SCOpenServerActivityInfo, 145, 6> {
  uint32_t openTime = 0;  // Seconds from MINI_TIME_BASE.
  std::vector<uint8_t> activity_open_type_list;

  template <class IO>
  void Fields(IO& io) {
    io(openTime);
    List<uint8_t>(io, activity_open_type_list);
  }
};

// The red-dot count of the consumption ranking, 0 or 1.
struct SCOpenServerConsumeRedPointState : ServerMessage<SCOpenServerConsumeRedPointState, 145, 7> {
  int8_t state = 0;

  template <class IO>
  void Fields(IO& io) {
    io(state);
  }
};

// Asks for the state of the daily recharge reward.
struct CSEveryDayChargeDataReq : ClientMessage<CSEveryDayChargeDataReq, 145, 9> {};

// The state of the daily recharge reward.
struct SCEveryDayChargeDataRet : ServerMessage<SCEveryDayChargeDataRet, 145, 9> {
  uint16_t every_day_cur_grade = 1;
  uint16_t every_day_type = 0;  // With the index, picks the reward list of the table.
  uint16_t every_day_index = 0;
  int32_t every_day_charge_count = 0;          // Ingots recharged today.
  std::vector<uint16_t> every_day_grade_list;  // Per grade: 0 until drawn.

  template <class IO>
  void Fields(IO& io) {
    io(every_day_cur_grade, every_day_type, every_day_index, every_day_charge_count);
    List<uint16_t>(io, every_day_grade_list);
  }
};

// Draws the daily recharge reward of a grade.
struct CSEveryDayChargeDrawAwardReq : ClientMessage<CSEveryDayChargeDrawAwardReq, 145, 10> {
  uint32_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

// Asks for the state of the seven-day login reward.
struct CSGetSevenDaysLoginRewardInfo : ClientMessage<CSGetSevenDaysLoginRewardInfo, 145, 16> {};

// The state of the seven-day login reward.
struct SCSevenDaysLoadingGetInformation : ServerMessage<SCSevenDaysLoadingGetInformation, 145, 16> {
  int16_t add_up_days = 0;                        // The days logged in so far.
  std::map<int8_t, uint8_t> kind_number_rewards;  // By day: 1 when claimed.

  template <class IO>
  void Fields(IO& io) {
    io(add_up_days);
    KeyedList<int8_t>(io, kind_number_rewards);
  }
};

// Claims the login reward of a day.
struct CSGetSevenDaysLoadingRewardsReq : ClientMessage<CSGetSevenDaysLoadingRewardsReq, 145, 17> {
  uint8_t days_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(days_id);
  }
};

// Worships the castellan.
struct CSWorshipChatelainReq : ClientMessage<CSWorshipChatelainReq, 145, 25> {};

// The worship's reward after a refresh.
struct SCWorshipRefreAward : ServerMessage<SCWorshipRefreAward, 145, 28> {
  uint8_t award_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(award_index);
  }
};

// Claims the reward for downloading the full resource pack.
struct CSCompPackGetAward : ClientMessage<CSCompPackGetAward, 145, 40> {};

// The answer to CSCompPackGetAward.
struct SCCompPackGetAwardRet : ServerMessage<SCCompPackGetAwardRet, 145, 41> {
  uint8_t RetStat = 0;  // 1 when the reward was granted.

  template <class IO>
  void Fields(IO& io) {
    io(RetStat);
  }
};

// The state of the first-recharge reward.
struct SCFirstChargeInformation : ServerMessage<SCFirstChargeInformation, 145, 50> {
  uint8_t first_charge_rewards = 0;  // 1 can be claimed, 2 claimed, otherwise not recharged yet.

  template <class IO>
  void Fields(IO& io) {
    io(first_charge_rewards);
  }
};

// Claims the first-recharge reward.
struct CSGetFirstChargeGiftReq : ClientMessage<CSGetFirstChargeGiftReq, 145, 51> {};

// Asks for a competition's ranking.
struct CSGetOpenServerActivityRankData : ClientMessage<CSGetOpenServerActivityRankData, 145, 58> {
  uint8_t activity_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(activity_type);
  }
};

// What the service-contact panel needs.
struct SCSuperMemberInfo : ServerMessage<SCSuperMemberInfo, 145, 59> {
  uint32_t superMember = 0;
  uint32_t chargeMoney = 0;  // The player's recharge in all.

  template <class IO>
  void Fields(IO& io) {
    io(superMember, chargeMoney);
  }
};

// One row of a competition's ranking.
struct CompetitionRankRow {
  std::string name;
  uint8_t job = 0;          // The profession.
  uint32_t otherLevel = 0;  // The value that is ranked.

  template <class IO>
  void Fields(IO& io) {
    io(name, job, otherLevel);
  }
};

// A competition's ranking.
struct SCOpenServerRankData : ServerMessage<SCOpenServerRankData, 145, 60> {
  uint8_t myself_rank = 0;
  uint32_t myLevel = 0;  // The player's own value.
  std::vector<CompetitionRankRow> rank_data_list;

  template <class IO>
  void Fields(IO& io) {
    io(myself_rank, myLevel);
    List<uint8_t>(io, rank_data_list);
  }
};

using TimedRewardMessages =
    MessageList<CSWorshipMonarchVoteInfoReq, SCWorshipMonarchAllInfo, CSWorshipMonarchOperator,
                SCWorshipMonarchOperatorData, CSGetOpenServerActivityData, SCOpenServerAcitivitData,
                CSOpenServerActivityOperator, SCOpenServerActivityInfo, SCOpenServerConsumeRedPointState,
                CSEveryDayChargeDataReq, SCEveryDayChargeDataRet, CSEveryDayChargeDrawAwardReq,
                CSGetSevenDaysLoginRewardInfo, SCSevenDaysLoadingGetInformation,
                CSGetSevenDaysLoadingRewardsReq, CSWorshipChatelainReq, SCWorshipRefreAward,
                CSCompPackGetAward, SCCompPackGetAwardRet, SCFirstChargeInformation, CSGetFirstChargeGiftReq,
                CSGetOpenServerActivityRankData, SCSuperMemberInfo, SCOpenServerRankData>;

}  // namespace ostrel
