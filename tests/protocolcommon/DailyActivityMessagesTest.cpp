/*
 * Pins the byte form of the activity, escort and hang-up messages. Much of it concerns bodies
 * whose leading type decides what follows: SCRefreActivityData and the left panel each have
 * several rows, one or more for a layout. The checks look mainly at fields whose place or meaning
 * shifts between those layouts.
 */
#include "protocolcommon/protocol/DailyActivityMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// SCParticipateActivity has a second value after type 2 but ends after type 4. In
// SCRefreActivityData the first four bytes are the type; the samples for types 9 and 10 go on with
// a one-byte count, 03 or 02, and that many four-byte values. A reward count of ff in
// SCShowRewadHangUp is read as an empty list and written back as 00, so that row needs WrittenAs.
const GoldenTable DAILY_ACTIVITY_ROWS = {
    Golden<CSQuitEscortReq>(""),
    Golden<CSExitActivity>("01000000"),
    Golden<SCParticipateActivity>("02000000 3c000000"),
    Golden<SCParticipateActivity>("04000000"),
    Golden<SCRefreActivityData>(
        "03000000 ffffffff",
        [](const SCRefreActivityData& m) { EXPECT_EQ(m.act_data_t.act_left_time, UINT32_MAX); }),
    Golden<SCRefreActivityData>("02000000 05000000 06000000 07000000",
                                [](const SCRefreActivityData& m) {
                                  // In this layout the remaining time comes first, 5, ahead of
                                  // total_exp 6 and material 7. The layouts of types 4 and 1 have
                                  // it last, so the reads can't be shared by position.
                                  ExpectValues("5 6 7", m.act_data_t.act_left_time, m.act_data_t.total_exp,
                                               m.act_data_t.material);
                                }),
    Golden<SCRefreActivityData>("04000000 'c' 01 02000000 03 05000000 06000000 07000000 f8ffffff",
                                [](const SCRefreActivityData& m) {
                                  // After the name and the byte 01 come esc_left_time 2, is_double
                                  // 3, a four-byte 5, bind_gold 6, a four-byte 7 and
                                  // act_left_time. Its f8ffffff must come out as -8, so the field
                                  // has to be able to hold negative numbers.
                                  ExpectValues("2 3 6 -8", m.act_data_t.esc_left_time, m.act_data_t.is_double,
                                               m.act_data_t.bind_gold, m.act_data_t.act_left_time);
                                }),
    Golden<SCRefreActivityData>("01000000 02000000 03 04 05000000 06000000 07000000",
                                [](const SCRefreActivityData& m) {
                                  // The body opens with a four-byte 2 and cur_times 3; the byte 04
                                  // after them is skipped by this check. Then follow worship_exp
                                  // 5, total_exp 6 and, at the end, act_left_time 7.
                                  ExpectValues("3 5 6 7", m.act_data_t.cur_times, m.act_data_t.worship_exp,
                                               m.act_data_t.total_exp, m.act_data_t.act_left_time);
                                }),
    Golden<SCRefreActivityData>("06000000 01 01000000"),
    Golden<SCRefreActivityData>("08000000 00"),
    Golden<SCRefreActivityData>("09000000 03 01000000 02000000 03000000"),
    Golden<SCRefreActivityData>("0a000000 02 01000000 02000000"),
    Golden<SCRefreActivityData>("07000000 03 01000000 3c000000 84030000"),
    Golden<CSContinueEscortReq>(""),
    Golden<SCExitActivity>("01000000"),
    Golden<SCRefreshQualityResultPost>(
        "01 02", [](const SCRefreshQualityResultPost& m) { ExpectValues("1 2", m.quality, m.refr_time); }),
    Golden<SCQuitEscortResultPost>("01"),
    Golden<SCMoveToEsCarNear>(
        "ffffffff 'b' 0300 0400",
        [](const SCMoveToEsCarNear& m) { ExpectValues("-1 3 4", m.scene_id, m.pos_x, m.pos_y); }),
    Golden<CSStartHangUp>("ffff", [](const CSStartHangUp& m) { EXPECT_EQ(m.act_id, -1); }),
    Golden<SCStartHangUp>("ffff", [](const SCStartHangUp& m) { EXPECT_EQ(m.hangUpAreaId, -1); }),
    Golden<CSStopHangUp>(""),
    Golden<SCStopHangUp>(""),
    Golden<CSShowRewadHangUp>(""),
    Golden<SCShowRewadHangUp>("01 02 0300 04000000 ff",
                              [](const SCShowRewadHangUp& m) { EXPECT_EQ(m.baseReward.at(0).bind, -1); }),
    Golden<SCShowRewadHangUp>("ff").WrittenAs("00"),
    Golden<CSGetRewadHangUp>(""),
    Golden<SCGetRewadHangUp>(""),
    Golden<CSComLeftViewOnClkBtn>(
        "01 02", [](const CSComLeftViewOnClkBtn& m) { ExpectValues("1 2", m.viewType, m.btnIndex); }),
    Golden<SCGetLoginHangUp>(""),
    Golden<SCCommonLeftViewInfo>("01 ff 02 03 04000000 05000000 06000000 07000000",
                                 [](const SCCommonLeftViewInfo& m) {
                                   // View type 1 has numbers in all three parameters, so the last
                                   // one is read through number and gives 7. In type 2, the next
                                   // row, the third parameter is a string and must be read through
                                   // text. The state byte ff is signed and gives -1, and the byte
                                   // 03 before the remaining time is not among the checked values.
                                   ExpectValues("-1 2 4 7", m.info.openState, m.info.awardIndex,
                                                m.info.remainTime, m.info.params.at(2).number);
                                 }),
    Golden<SCCommonLeftViewInfo>(
        "02 01 02 03 04000000 05000000 'boss' 'pass'",
        [](const SCCommonLeftViewInfo& m) { EXPECT_EQ(m.info.params.at(2).text, "pass"); }),
    Golden<SCCommonLeftViewInfo>("00 01",
                                 [](const SCCommonLeftViewInfo& m) { EXPECT_FALSE(m.info.IsValid()); }),
    Golden<SCCommonLeftViewInfo>("15 01",
                                 [](const SCCommonLeftViewInfo& m) { EXPECT_FALSE(m.info.IsValid()); }),
};

}  // namespace
}  // namespace ostrel::test
