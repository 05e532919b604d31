/*
 * Pins down the wire form of the wing, soul, title and VIP messages, as hex bytes with a check
 * where a value's sign or position matters. Requests with an empty string have no body.
 */
#include "client/protocolcommon/protocol/RoleHonourMessages.h"

#include "client/protocolcommon/FieldValues.h"
#include "client/protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable ROLE_HONOUR_ROWS = {
    Golden<CSWingActReq>(""),
    Golden<SCWingInfo>("01000000 02"),
    Golden<CSWingUpGradeReq>("01"),
    Golden<CSAddWingHunshiReq>("ffffffff"),
    Golden<CSActSoulReq>(""),
    Golden<SCActSoulResult>("01"),
    Golden<CSExchangeSoulEnergy>(""),
    Golden<CSSoulInfoReq>(""),
    Golden<SCSoulInfo>("01"),
    Golden<CSGetTitleInfo>(""),
    Golden<SCAllTitleInfo>("02000000 0300 00000000 04000000 0500 ffffffff 64000000",
                           [](const SCAllTitleInfo& m) {
                             // Titles are looked up by id, here 5, not by position. Its ffffffff
                             // reads as unsigned, while remain_time in SCAddTitleID is signed and
                             // gives -2. In the row after this one a count of ffffffff yields no
                             // titles, so it is written back as a count of zero.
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
