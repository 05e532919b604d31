/*
 * Checks the wire bytes of the revelry and happy activity messages, whose first byte often decides
 * what follows it. The table gives such a message one row per layout, so a change to one branch
 * shows up in its own row.
 */
#include "protocolcommon/protocol/RevelryMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable REVELRY_ROWS = {
    Golden<CSReqServerRevelryInfo>("01"),
    Golden<CSReqServerRevelryOperator>("00"),
    Golden<CSReqServerRevelryOperator>("01 07"),
    Golden<CSReqServerRevelryOperator>("04 07"),
    Golden<CSReqServerRevelryOperator>("05"),
    Golden<CSReqHappyActOperator>(""),
    Golden<SCServerRevelryData>("00 01000000 01 00 01 02 03000000 01 01 04 05",
                                [](const SCServerRevelryData& m) {
                                  // Kind 00 joins the parts that kinds 02 to 05 send singly:
                                  // online is 01000000 01 00, then come 01 02, the recharge part
                                  // 03000000 01 01 and the discount 04 05. The byte after each
                                  // int32 counts the entries, here one apiece.
                                  ExpectValues("1 3 4 5", m.online->onlineTime,
                                               m.cumulative_recharge->total_charge_num, m.discount->index,
                                               m.discount->day);
                                }),
    Golden<SCServerRevelryData>("01"),
    Golden<SCServerRevelryData>("02 01000000 00",
                                [](const SCServerRevelryData& m) { EXPECT_TRUE(m.online); }),
    Golden<SCServerRevelryData>("03 01 02"),
    Golden<SCServerRevelryData>("04 03000000 00",
                                [](const SCServerRevelryData& m) { EXPECT_TRUE(m.cumulative_recharge); }),
    Golden<SCServerRevelryData>("05 04 05"),
    Golden<CSReqHappyActInfo>("01"),
    Golden<SCServerRevelryState>("01000000 02"),
    Golden<SCHappyActState>("ffffffff 02"),
    Golden<SCHappyActData>("01 02 03000000"),
    Golden<SCHappyActData>("02 04000000 01 'n' 05000000"),
    Golden<SCHappyActData>("03"),
};

}  // namespace
}  // namespace ostrel::test
