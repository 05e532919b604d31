#include "protocolcommon/protocol/LoginMessages.h"

#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/MainRoleMessages.h"

namespace ostrel::test {
namespace {

const GoldenTable LOGIN = {
    Golden<CSLoginReq>("'ann' 'pw' 02000000 03000000 'sign' 'id'",
                       [](const CSLoginReq& m) {
                         EXPECT_EQ(m.MSG_TYPE, 511);
                         EXPECT_EQ(m.server_span_id, 2u);
                         EXPECT_EQ(m.sign, "sign");
                       }),
    Golden<SCLoginFailAck>("11",
                           [](const auto& m) { EXPECT_EQ(m.error_code, TAG_LOGIN_OP_ERROR::ACCOUNT_SEAL); }),
    Golden<CSCreateAccountReq>("'ann' 'pw' 'id'"),
    Golden<SCRoleListAck>("09000000 01 07000000 '剑客' 02 01 5000 03 04 05 06 01 02 0300 04 05",
                          [](const SCRoleListAck& m) {
                            ASSERT_EQ(m.role_list.size(), 1u);
                            EXPECT_EQ(m.role_list[0].role_name, "剑客");
                            EXPECT_EQ(m.role_list[0].level, 80);
                            EXPECT_EQ(m.role_list[0].prof, 3);
                            EXPECT_EQ(m.param3, 5);
                          }),
    Golden<SCRoleListAck>("09000000 80 01 02 0300 04 05").WrittenAs("09000000 00 01 02 0300 04 05"),
    Golden<CSRoleListReq>(""),
    Golden<SCCreateRoleAck>("07000000 04",
                            [](const auto& m) { EXPECT_EQ(m.result, TAG_NAME_SERVER_OP_ERROR::NAMEINUSE); }),
    Golden<CSCreateRoleReq>("'ann' 01 02 00 00", [](const auto& m) { EXPECT_EQ(m.prof, 2); }),
    Golden<SCDelRoleAck>("07000000 70", [](const auto& m) { EXPECT_EQ(m.result, ERROR_DEFINITION::GUILD); }),
    Golden<CSDelRoleReq>("07000000"),
};

const std::string SLOTS_AND_NAMES = " 07000000 ffffffff 00000000*140 'ann' 02000000";

const GoldenTable MAIN_ROLE = {
    Golden<CSLoginRoleReq>("09000000 07000000 00000000 'device'",
                           [](const auto& m) { EXPECT_EQ(m.role_id, 7u); }),
    Golden<SCLoginRoleAck>("01"),
    Golden<CSHeartBeatReq>(""),
    Golden<SCCreateMainRole>("0100000002000000 0000" + SLOTS_AND_NAMES,
                             [](const SCCreateMainRole& m) {
                               EXPECT_EQ(m.attr.Get(OBJ_ATTR::ENTITY_ID), 7);
                               EXPECT_EQ(m.attr.Get(OBJ_ATTR::ENTITY_X), -1);
                               EXPECT_EQ(m.attr.Get(OBJ_ATTR::ACTOR_DIERRFRESHCD), 1451577600);
                               EXPECT_EQ(m.nCreateServerId, 2);
                             })
        .WrittenAs("0100000002000000 8e00" + SLOTS_AND_NAMES),
    Golden<CSTestHeartBeatReq>("0102030405060708"),
    Golden<SCMainRoleAttrChange>("03 07 ffffffff 86 0000003f fe 05000000",
                                 [](const SCMainRoleAttrChange& m) {
                                   ASSERT_EQ(m.attr_list.size(), 3u);
                                   EXPECT_EQ(m.attr_list[0].value, 4294967295);
                                   EXPECT_EQ(m.attr_list[1].value, 0.5);
                                   EXPECT_EQ(m.attr_list[2].index, 254);
                                 }),
    // Not a number: it must not reach code that makes an integer of it.
    Golden<SCMainRoleAttrChange>("01 86 0000c07f").WrittenAs("01 86 00000000"),
    Golden<SCHeartBeatAck>("8813000000000000", [](const auto& m) { EXPECT_EQ(m.server_time, 5000); }),
    Golden<SCTransmitBegin>("02000000 '10.0.0.1' 591b0000"),
    Golden<SCCrossServerState>("01"),
    Golden<SCSendNotEnough>("03 64000000"),
    Golden<SCDisconnectServerNotice>("01",
                                     [](const auto& m) { EXPECT_EQ(m.reason, CloseType::CT_OTHERLOGIN); }),
    Golden<SCMainRoleLevelUp>("2c01"),
    Golden<SCTestAccountsFlag>("01"),
    Golden<SCReturnLoginTips>("01"),
};

TEST(RoleNamesTest, TakesItsPositionsAndLeavesMissingOnesEmpty) {
  const RoleNames all = RoleNames::Parse(R"(ann\x\guild\\\bob\y)");
  EXPECT_EQ(all.name + all.guild_name + all.partner_name, "annguildbob");
  const RoleNames alone = RoleNames::Parse("ann");
  EXPECT_EQ(alone.name + alone.guild_name + alone.partner_name, "ann");
}

}  // namespace
}  // namespace ostrel::test
