/*
 * Lists golden bodies for the sign-in, online reward, gift and investment messages, with lambdas
 * that check chosen fields after decoding. One row is read from one body and written as another,
 * through WrittenAs.
 */
#include "protocolcommon/protocol/WelfareMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// SCOnlineRewardInfo has two rows: one with a single item, and one whose count byte ff is -1,
// which reads as an empty list and so is written back as 00.
const GoldenTable WELFARE_ROWS = {
    Golden<CSInnerUpgradeReq>(""),
    Golden<CSStartOnlineReward>(
        "01 02", [](const CSStartOnlineReward& m) { ExpectValues("1 2", m.op_type, m.index); }),
    Golden<SCOnlineRewardInfo>("09000000 01 01 feff 03000000 04000000 05",
                               [](const SCOnlineRewardInfo& m) {
                                 // After the Int 9 and the count 01, the item is 01 and feff, a
                                 // two-byte -2.
                                 ExpectValues("-2 3 4", m.item_list.at(0).wait_time, m.last_week_by,
                                              m.this_week_by);
                               }),
    Golden<SCOnlineRewardInfo>("09000000 ff 03000000 04000000 05")
        .WrittenAs("09000000 00 03000000 04000000 05"),
    Golden<CSGetOnlineReward>(""),
    Golden<CSOnSign>("01"),
    Golden<CSOnlineRewardInfo>(""),
    Golden<CSGetSignAwards>("01"),
    Golden<SCLevelGiftFlag>("02 01 03"),
    Golden<CSGetLevelGift>("01"),
    Golden<SCEnterGuildGift>("01"),
    Golden<CSEnterGuildGift>(""),
    Golden<SCGetInvestment>("02 01 0300 02 02 01", [](const SCGetInvestment& m) { EXPECT_EQ(m.Flat, 1); }),
    Golden<CSBuyJijinType>("01"),
    Golden<CSGetJijinDataReward>("01 02", [](const CSGetJijinDataReward& m) { EXPECT_EQ(m.index, 2); }),
    Golden<CSGetJijinData>("01"),
    Golden<CSGetGodPacketReward>("01"),
    Golden<SCGodPacketInfo>("02 01 03"),
};

}  // namespace
}  // namespace ostrel::test
