#include "protocolcommon/protocol/OperateActivityMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable OPERATE_ACTIVITY_ROWS = {
    Golden<CSReqCommonAct>("01"),
    Golden<CSReqCommonActOption>(
        "01 02 03",
        [](const CSReqCommonActOption& m) { ExpectValues("1 2 3", m.actType, m.index, m.isFlush); }),
    Golden<SCCommonActInfo>("00"),
    Golden<CSReqOpenServiceDisCountInfo>(
        "01 02", [](const CSReqOpenServiceDisCountInfo& m) { EXPECT_EQ(m.showIndex, 2); }),
    Golden<SCCommonActStateInfo>("09000000 03 01 00 01"),
    Golden<SCOpenServiceDisCountInfo>("01 02 03000000"),
    Golden<SCOpenServiceDisCountInfo>("02 04"),
    Golden<SCOpenServiceDisCountInfo>("03"),
    Golden<CSLimitShopRep>("01 02", [](const CSLimitShopRep& m) { ExpectValues("1 2", m.type, m.index); }),
    Golden<CSOperateTwoAct>("01"),
    Golden<SCLimitShopInfo>("01000000 02 0700 0300 0900 0400",
                            [](const SCLimitShopInfo& m) {
                              ExpectValues("9 4 2", m.data_list.at(1).index, m.data_list[1].count,
                                           m.data_list[1].shopIndex);
                            }),
    Golden<CSReqOperateTwo>(
        "01 02 03", [](const CSReqOperateTwo& m) { ExpectValues("1 2 3", m.actType, m.index, m.day_index); }),
    Golden<SCLimitShopState>("01000000 02"),
    Golden<SCOperateTwoInfo>("00 01 02 03000000 04000000 01 02 01 02 01 ff 01 05 01 06000000 01 'n' 07000000",
                             [](const SCOperateTwoInfo& m) {
                               ExpectValues("3 4 -1 5 6", m.today_charge_count, m.charge_count,
                                            m.fashion_shop->fashionList.at(0), m.gift_shop->flag_list.at(0),
                                            m.ranking->countNum);
                             }),
    Golden<SCOperateTwoInfo>(
        "01 02", [](const SCOperateTwoInfo& m) { EXPECT_EQ(m.lgType, OperateTwoFlag::ArleadyDrawFlag); }),
    Golden<SCOperateTwoInfo>("02 01 03000000"),
    Golden<SCOperateTwoInfo>("03 04000000 01 01 02"),
    Golden<SCOperateTwoInfo>("04 01 06000000 00"),
    Golden<SCOperateTwoInfo>("05 01 03",
                             [](const SCOperateTwoInfo& m) {
                               EXPECT_TRUE(m.fashion_shop);
                               EXPECT_FALSE(m.gift_shop);
                             }),
    Golden<SCOperateTwoInfo>("06 01 03", [](const SCOperateTwoInfo& m) { EXPECT_TRUE(m.gift_shop); }),
    Golden<SCOperateTwoInfo>("07"),
    Golden<SCOPerateTwoState>("01000000 02"),
};

TEST(OperateActivityMessagesTest, OnlyOpenSubActivitiesTravel) {
  const std::string all = Bytes("00  07000000 01 01  09000000 02 01 00");
  SCCommonActInfo m{.OpenList = {1, 0, 1}};
  ASSERT_TRUE(m.Decode(all));
  ExpectValues("7 9", m.recharge.value().recharge_count, m.online.value().onlineTime);
  EXPECT_FALSE(m.shop);
  std::string written;
  ASSERT_TRUE(m.Encode(written));
  EXPECT_EQ(written, all);

  ASSERT_TRUE(m.Decode(Bytes("02")));
  EXPECT_FALSE(m.recharge || m.shop || m.online);

  m.OpenList = {1, 1, 1};
  ASSERT_TRUE(m.Decode(Bytes("02  05000000 01 0600 0700")));
  EXPECT_EQ(m.shop.value().data_list.at(0).count, 7);
}

}  // namespace
}  // namespace ostrel::test
