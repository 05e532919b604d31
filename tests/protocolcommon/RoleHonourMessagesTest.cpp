/*
 * Checks the wire bytes of the wing, soul, title and VIP messages in one table. Rows with a check
 * also compare decoded fields, and two of the title rows cover lists keyed by id and times worked
 * out from a given clock value.
 */
#include "protocolcommon/protocol/RoleHonourMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable ROLE_HONOUR_ROWS = {
    Golden<CSWingActReq>(""),
    Golden<SCWingInfo>("01000000 02"),
    Golden<CSWingUpGradeReq>("01"),
    Golden<CSAddWingHunshiReq>("ffffffff"),
    Golden<SCSwingInfo>(
        "05000000 0b000000 28000000 05000000 ffffffff 0100 791e0000 02000000 03000000 01000000 "
        "14000000",
        [](const SCSwingInfo& m) {
          // Values follow wire order: 28000000 is 40, ffffffff is -1, and the int16 0100 counts
          // one list entry, whose id 791e0000 is 0x1e79, or 7801. The last three numbers are read
          // after the list.
          ExpectValues("5 11 40 5 -1 7801 2 3 1 20", m.select_jinhua_img, m.jinhua, m.jinhua_bless,
                       m.special_img_flag, m.select_special_img, m.shuxingdan_list.at(0).id,
                       m.shuxingdan_list.at(0).count, m.grade, m.use_grade, m.grade_bless_val);
        }),
    Golden<SCWingGrowExpType>(
        "14000000 01",
        [](const SCWingGrowExpType& m) { ExpectValues("20 1", m.increase_point, m.grow_type); }),
    Golden<CSWingUseImage>("02000000 01"),
    Golden<SCUppEvolOptResult>("01"),
    Golden<CSWingPromoteJinghua>(
        "01 0500", [](const CSWingPromoteJinghua& m) { ExpectValues("1 5", m.is_auto_buy, m.repeat_times); }),
    Golden<SCUppFaZhenOptResult>("00"),
    Golden<CSWingFaZhenUpgrade>("01 0300"),
    Golden<CSWingUseGrade>("06000000"),
    Golden<CSSwingInfoReq>(""),
    Golden<CSActSoulReq>(""),
    Golden<SCActSoulResult>("01"),
    Golden<CSExchangeSoulEnergy>(""),
    Golden<CSSoulInfoReq>(""),
    Golden<SCSoulInfo>("01"),
    Golden<CSGetTitleInfo>(""),
    Golden<SCAllTitleInfo>("02000000 0300 00000000 04000000 0500 ffffffff 64000000",
                           [](const SCAllTitleInfo& m) {
                             // The list is looked up by title id, so at(5) finds the second of two
                             // entries. Its remain_time of ffffffff reads as unsigned. Its last
                             // int32 is 100, counted from 1262275200, so at 1262275230 there are
                             // 70 seconds left.
                             ExpectValues("4294967295 70", m.title_data_list.at(5).remain_time,
                                          m.title_data_list.at(5).TimeInterval(1262275230));
                           }),
    Golden<SCAllTitleInfo>("ffffffff").WrittenAs("00000000"),
    Golden<CSGetTitleWear>("0100"),
    Golden<SCAddTitleID>("0100 feffffff 03000000",
                         [](const SCAddTitleID& m) { EXPECT_EQ(m.cur_title_vo.term.remain_time, -2); }),
    Golden<SCDeleteTitleID>("0100"),
    Golden<SCAddTimeTitle>("0100 02000000 03000000"),
    Golden<CSGetVIPInfoReq>(""),
    Golden<SCIssueVIPInfo>("02 01 03"),
    Golden<CSGetVIPRewardsReq>("01"),
    Golden<SCGetVIPRewardResult>("01"),
    Golden<CSGetVIPLevRewardsFlagReq>(""),
    Golden<CSEnterVIPSceneEarnTreasuerReq>("01"),
    Golden<CSGetVIPBuffReq>(""),
};

}  // namespace
}  // namespace ostrel::test
