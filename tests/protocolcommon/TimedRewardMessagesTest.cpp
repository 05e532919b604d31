/*
 * Decodes payloads of the timed reward messages and compares chosen fields, mainly for messages
 * whose leading type number decides what follows. The table does its work while it is constructed,
 * since no TEST refers to it. WrittenAs gives the bytes expected from encoding where they differ
 * from the bytes read. The TEST at the end decodes into an object that already holds values, which
 * a row does not show.
 */
#include "protocolcommon/protocol/TimedRewardMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// SCWorshipMonarchOperatorData has a row for types 1 to 4: type 3 sends only the draw count of 7,
// yet star_num must be 1. In the seven-days message the pairs 05 01 and 02 00 are written back in
// key order, 02 before 05, and a count of ff is taken as an empty table and written as 00.
const GoldenTable TIMED_REWARD_ROWS = {
    Golden<CSWorshipMonarchVoteInfoReq>(""),
    Golden<SCWorshipMonarchAllInfo>("01000000 02000000 03000000 04000000 05000000",
                                    [](const SCWorshipMonarchAllInfo& m) {
                                      // Five four-byte numbers without a type in front; the
                                      // operator rows below do start with one.
                                      ExpectValues("1 2 3 4 5", m.star_num, m.vote_count,
                                                   m.monarch_draw_count, m.support_vote_num,
                                                   m.oppose_vote_num);
                                    }),
    Golden<CSWorshipMonarchOperator>(
        "01000000 02000000",
        [](const CSWorshipMonarchOperator& m) { EXPECT_EQ(m.vote_type, WorshipVoteType::Oppose); }),
    Golden<SCWorshipMonarchOperatorData>("01000000 02000000 03000000 04000000 05000000 06000000"),
    Golden<SCWorshipMonarchOperatorData>(
        "02000000 07000000", [](const SCWorshipMonarchOperatorData& m) { EXPECT_EQ(m.star_num, 7u); }),
    Golden<SCWorshipMonarchOperatorData>(
        "03000000 07000000",
        [](const SCWorshipMonarchOperatorData& m) { ExpectValues("1 7", m.star_num, m.monarch_draw_count); }),
    Golden<SCWorshipMonarchOperatorData>("04000000"),
    Golden<CSGetOpenServerActivityData>("0100"),
    Golden<SCOpenServerAcitivitData>("0100 02000000 0300 0400 0200 05 06",
                                     [](const SCOpenServerAcitivitData& m) {
                                       // Events share a head of type, a four-byte number,
                                       // open_ser_day 3 and myself_rank 4. Type 1 adds a two-byte
                                       // count and one byte per flag, so flag 1 is 6.
                                       ExpectValues("3 4 6", m.open_ser_day, m.myself_rank,
                                                    m.gift_bug_flag_list.at(1));
                                     }),
    Golden<SCOpenServerAcitivitData>("0200 02000000 0300 0400 0200 0200 01 00 0100 0000 0700",
                                     [](const SCOpenServerAcitivitData& m) {
                                       // Type 2 nests a list in a list. Group 0 is 0200 01 00
                                       // 0100, two flags and an award flag of 1; group 1 is 0000
                                       // 0700, no flags and an award flag of 7. The 7 is found
                                       // only if the empty inner list consumes just its count.
                                       EXPECT_EQ(m.boss_group_list.at(1).draw_boss_award_flag, 7);
                                     }),
    Golden<SCOpenServerAcitivitData>("0300 02000000 0300 0400 0100 0200 0900",
                                     [](const SCOpenServerAcitivitData& m) {
                                       // A grade entry is two two-byte numbers, and the quota of 9
                                       // is the second.
                                       EXPECT_EQ(m.grade_list.at(0).compet_rank_surplus_quota, 9);
                                     }),
    Golden<SCOpenServerAcitivitData>("0800 02000000 0300 0400 0100 0200 0900"),
    Golden<SCOpenServerAcitivitData>(
        "0900 02000000 0300 0400 01 05000000 02 'a' 06000000 07000000 'b' 08000000 09000000",
        [](const SCOpenServerAcitivitData& m) {
          // The second entry is 'b' 08000000 09000000, so gear is 9. The rank of 2 is not among
          // its bytes: it follows from the position in the list, counted from 1.
          ExpectValues("9 2", m.consume_draw_flag.rankList.at(1).gear, m.consume_draw_flag.rankList[1].rank);
        }),
    Golden<SCOpenServerAcitivitData>("0a00 02000000 0300 0400"),
    Golden<CSOpenServerActivityOperator>(
        "0100 0200",
        [](const CSOpenServerActivityOperator& m) { ExpectValues("1 2", m.activity_type, m.index); }),
    Golden<SCOpenServerActivityInfo>("01000000 02 03 04"),
    Golden<SCOpenServerConsumeRedPointState>(
        "ff", [](const SCOpenServerConsumeRedPointState& m) { EXPECT_EQ(m.state, -1); }),
    Golden<CSEveryDayChargeDataReq>(""),
    Golden<SCEveryDayChargeDataRet>("0100 0200 0300 04000000 0200 0500 0600",
                                    [](const SCEveryDayChargeDataRet& m) {
                                      ExpectValues("1 2 3", m.every_day_cur_grade, m.every_day_type,
                                                   m.every_day_index);
                                    }),
    Golden<CSEveryDayChargeDrawAwardReq>("01000000"),
    Golden<CSGetSevenDaysLoginRewardInfo>(""),
    Golden<SCSevenDaysLoadingGetInformation>(
        "0300 02 05 01 02 00",
        [](const SCSevenDaysLoadingGetInformation& m) { EXPECT_EQ(m.kind_number_rewards.at(5), 1); })
        .WrittenAs("0300 02 02 00 05 01"),
    Golden<SCSevenDaysLoadingGetInformation>("0300 ff").WrittenAs("0300 00"),
    Golden<CSGetSevenDaysLoadingRewardsReq>("01"),
    Golden<CSWorshipChatelainReq>(""),
    Golden<SCWorshipRefreAward>("01"),
    Golden<CSCompPackGetAward>(""),
    Golden<SCCompPackGetAwardRet>("01"),
    Golden<SCFirstChargeInformation>("01"),
    Golden<CSGetFirstChargeGiftReq>(""),
    Golden<CSGetOpenServerActivityRankData>("01"),
    Golden<SCSuperMemberInfo>(
        "01000000 02000000",
        [](const SCSuperMemberInfo& m) { ExpectValues("1 2", m.superMember, m.chargeMoney); }),
    Golden<SCOpenServerRankData>("01 02000000 01 'n' 03 04000000"),
};

// An event clears the parts that belong to other event types, so the object can be decoded into
// repeatedly.
TEST(TimedRewardMessagesTest, AnEventHoldsNothingOfThePreviousOne) {
  // Fills one field of type 1 and one of type 9; type 10, decoded next, carries neither.
  SCOpenServerAcitivitData m{.gift_bug_flag_list = {1}, .consume_draw_flag = {.isConsumeAward = 1}};
  // Stops the test on failure, because the checks below say nothing about an object that was not
  // decoded.
  ASSERT_TRUE(m.Decode(Bytes("0a00 02000000 0300 0400")));
  EXPECT_TRUE(m.gift_bug_flag_list.empty());
  EXPECT_EQ(m.consume_draw_flag.isConsumeAward, 0);
}

}  // namespace
}  // namespace ostrel::test
