#include "protocolcommon/protocol/OldMailMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable OLD_MAIL_ROWS = {
    Golden<CSReadMailReq>("01000000"),
    Golden<SCOldMailInfo>("01000000 05 02 03 04 06000000 't' 07000000 08000000 'x' 'd'",
                          [](const SCOldMailInfo& m) {
                            ExpectValues("x  d", m.mail_content_index, m.mail_content_spare, m.content_desc);
                            ExpectValues("2 3 7", m.reward_type, m.is_read, m.reward_item);
                          }),
    Golden<CSMailDelReq>("02 03000000 04000000"),
    Golden<SCMailDelAck>("01000000"),
    Golden<CSMailGetRewardReq>("01000000"),
    Golden<SCMailReadAck>("01000000"),
    Golden<CSAllMailAddReq>(""),
    Golden<SCMailGetRewardAck>("01000000"),
    Golden<CSAllMailAcceptReq>(""),
    Golden<SCMailLoading>(
        "01000000 01000000 04 02 03 04 06000000 't' 07000000 08000000 'x' 'd'",
        [](const SCMailLoading& m) { EXPECT_EQ(m.mail_tab.at(0).mail_content_spare, "x"); }),
    Golden<SCGetALLMailReward>(
        "0100 02000000 03 04",
        [](const SCGetALLMailReward& m) { EXPECT_EQ(m.mail_item_list.at(0).is_read, 3); }),
};

}  // namespace
}  // namespace ostrel::test
