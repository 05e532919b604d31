/*
 * Checks the wire bytes of recharge, prayer, month card and activity messages. The table pairs a
 * message class with little-endian hex bytes and, on some rows, a check of the decoded fields
 * against a string of expected values. The two tests after it decode into objects that already
 * hold data, to show what Decode replaces, keeps or drops.
 */
#include "protocolcommon/protocol/RechargeMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// WrittenAs gives the bytes to write where they differ from those read. chargeList is a map, so
// pairs read as 5 then 2 are written as 2 then 5. A count of ffffffff reads as an empty list and
// is written back as 0.
const GoldenTable RECHARGE_ROWS = {
    Golden<CSMonthCardOp>("01 02",
                          [](const CSMonthCardOp& m) { ExpectValues("1 2", m.monthType, m.opType); }),
    Golden<CSDailyPrayerReq>("01"),
    Golden<SCMonthCardState>("01 00 02"),
    Golden<SCDailyPrayInfo>("01000000 02000000 03000000 04000000 05",
                            [](const SCDailyPrayInfo& m) {
                              ExpectValues("1 2 3 4 5", m.total_yb_num, m.total_coin_num, m.pray_yb_count,
                                           m.pray_coin_count, m.is_crit);
                            }),
    Golden<CSLevelGiftAward>(""),
    Golden<CSGetChargeInfo>(""),
    Golden<SCFetchLevelGiftSucc>("02 01 00"),
    Golden<SCChargeInfo>("02000000 05000000 01000000 02000000 00000000",
                         [](const SCChargeInfo& m) { EXPECT_EQ(m.chargeList.at(5), 1); })
        .WrittenAs("02000000 02000000 00000000 05000000 01000000"),
    Golden<SCChargeInfo>("ffffffff").WrittenAs("00000000"),
    Golden<CSReqContinuRechargeInfo>(""),
    Golden<CSReqContinuRechargeDraw>(
        "01 02", [](const CSReqContinuRechargeDraw& m) { ExpectValues("1 2", m.grade_index, m.day_index); }),
    Golden<SCContinuReChargeInfo>("01000000 02000000 02 00 02 02 01",
                                  [](const SCContinuReChargeInfo& m) {
                                    // After the two int32 values, 02 counts the lists. The first
                                    // is 00, so empty; the second has two days, 02 and 01, so
                                    // days.at(1) is the final byte.
                                    EXPECT_EQ(m.remain_time, 1);
                                    EXPECT_EQ(m.draw_flag.at(1).days.at(1),
                                              ContinueRechargeDrawType::CanDraw);
                                  }),
    Golden<SCVitalityAcitivityInfromation>("01 02000000 03000000 02 04 05",
                                           [](const SCVitalityAcitivityInfromation& m) {
                                             // The first byte selects the fields that follow. Kind
                                             // 01 has state_get, vitality and a counted byte list,
                                             // here 4 and 5, while kinds 02 to 04 carry other
                                             // fields and no list.
                                             ExpectValues("2 3 5", m.state_get, m.vitality,
                                                          m.finish_target_time.at(1));
                                           }),
    Golden<SCVitalityAcitivityInfromation>("02 06000000 07",
                                           [](const SCVitalityAcitivityInfromation& m) {
                                             ExpectValues("6 7", m.state_get, m.vitality_activity_icon_state);
                                           }),
    Golden<SCVitalityAcitivityInfromation>(
        "03 07",
        [](const SCVitalityAcitivityInfromation& m) { EXPECT_EQ(m.vitality_activity_icon_state, 7); }),
    Golden<SCVitalityAcitivityInfromation>(
        "04 08", [](const SCVitalityAcitivityInfromation& m) { EXPECT_EQ(m.guild_donate_times, 8); }),
    Golden<SCYestodayUnfinishedTaskInformation>("01 02 03 04"),
    Golden<CSActivenessActivityReq>("01"),
    Golden<CSActivenessActivityReq>("02 03"),
    Golden<CSYesterdayUnfinishedTaskReq>("01"),
    Golden<CSYesterdayUnfinishedTaskReq>(
        "02 03 04", [](const CSYesterdayUnfinishedTaskReq& m) { EXPECT_EQ(m.money_type, 4); }),
};

TEST(RechargeMessagesTest, VitalityKeepsWhatAMessageDoesNotCarry) {
  SCVitalityAcitivityInfromation m{.finish_target_time = {1, 2, 3}};
  ASSERT_TRUE(m.Decode(Bytes("01 04000000 05000000 01 09")));
  // Kind 03 carries the icon state alone, so the 4 and 5 read just before must survive it.
  ASSERT_TRUE(m.Decode(Bytes("03 01")));
  ExpectValues("4 5", m.state_get, m.vitality);
  // The list of one entry overwrites index 0 and does not shrink the vector: {1, 2, 3} becomes {9,
  // 2, 3}.
  EXPECT_EQ(m.finish_target_time, (std::vector<uint8_t>{9, 2, 3}));
}

TEST(RechargeMessagesTest, AKeyedListIsRebuiltAndItsCountIsNotTrusted) {
  SCChargeInfo m{.chargeList = {{7, 1}}};
  ASSERT_TRUE(m.Decode(Bytes("01000000 05000000 01000000")));
  // Unlike the vitality list, this one is cleared first, so key 7 is gone.
  EXPECT_EQ(m.chargeList, (std::map<int32_t, int32_t>{{5, 1}}));
  // The count says 2147483647 pairs but one follows, so Decode must fail when the bytes run out.
  EXPECT_FALSE(m.Decode(Bytes("ffffff7f 05000000 01000000")));
}

}  // namespace
}  // namespace ostrel::test
