#include "protocolcommon/protocol/MailMessages.h"

#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable MAIL_ROWS = {
    Golden<CSMailOpt>("01 0200000000000000"),
    Golden<SCMailInfo>(
        "01 0100 0200000000000000 03000000 't' 'c' 04000000 01 01 05 0600 07000000 08 09 01 0a000000*5",
        [](const SCMailInfo& m) {
          EXPECT_TRUE(m.mail_list.at(0).is_has_gift);
          EXPECT_EQ(m.mail_list[0].reward_list.at(0).star, 9);
        }),
    Golden<CSDeleteMail>("0200 0100000000000000 0200000000000000"),
    Golden<SCAddOneMail>("0200000000000000 03000000 't' 'c' 04000000 00 00",
                         [](const SCAddOneMail& m) {
                           EXPECT_FALSE(m.mail_item.is_has_gift);
                           EXPECT_EQ(m.mail_item.title, "t");
                         }),
    Golden<CSGetMail>("0100 010000000000f07f"),
    Golden<SCDeleteMail>("0200 0100000000000000 0200000000000000"),
    Golden<CSDeleteAllMail>(""),
    Golden<SCGetMainItem>("0200 0100000000000000 0200000000000000"),
    Golden<CSGetAllMail>(""),
};

}  // namespace
}  // namespace ostrel::test
