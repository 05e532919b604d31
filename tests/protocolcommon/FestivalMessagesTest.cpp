#include "protocolcommon/protocol/FestivalMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable FESTIVAL_ROWS = {
    Golden<CSCombineActInfo>("01"),
    Golden<CSReqCombineAct>(
        "01 02 03", [](const CSReqCombineAct& m) { ExpectValues("1 2 3", m.actType, m.index, m.isFlush); }),
    Golden<SCCombineActInfo>("00 01 02000000 02 03000000 01 0400 0500 01 06000000 'n'",
                             [](const SCCombineActInfo& m) {
                               ExpectValues("2 3 6", m.daily_recharge->today_charge_count, m.shop->fresh_time,
                                            m.ranking->rank_list.at(0).yb);
                             }),
    Golden<SCCombineActInfo>("01 02"),
    Golden<SCCombineActInfo>("02 02000000 01"),
    Golden<SCCombineActInfo>("03"),
    Golden<SCCombineActInfo>("05 03000000 01 0400 0500"),
    Golden<SCCombineActInfo>("06 01 06000000 'n'"),
    Golden<CSNewYearActInfo>("01"),
    Golden<CSReqNewYearAct>("01 02",
                            [](const CSReqNewYearAct& m) { ExpectValues("1 2", m.actType, m.index); }),
    Golden<SCNewYearActInfo>("00 01 02000000 01 03 01 04 05 06000000 01 07 01 'n' 08 09 0a000000 0b",
                             [](const SCNewYearActInfo& m) {
                               ExpectValues("1 2 4 5 9 11", *m.login_gift, m.recharge_gift->rechargeYb,
                                            m.consume_gift->flag_list.at(0), m.ranking->myIndex,
                                            m.ranking->rank_list.at(0).job, *m.eggs_smashed);
                             }),
    Golden<SCNewYearActInfo>("01 01", [](const SCNewYearActInfo& m) { EXPECT_TRUE(m.login_gift); }),
    Golden<SCNewYearActInfo>("02 02000000 00"),
    Golden<SCNewYearActInfo>("03 01 04"),
    Golden<SCNewYearActInfo>("04 05 06000000 00 00"),
    Golden<SCNewYearActInfo>("05 03", [](const SCNewYearActInfo& m) { EXPECT_TRUE(m.eggs_smashed); }),
    Golden<SCNewYearActInfo>("06"),
    Golden<CSQingdianActInfo>("01"),
    Golden<SCHitEggsAwardList>("03 02 04 05"),
    Golden<CSReqQingdianAct>(
        "01 02 03", [](const CSReqQingdianAct& m) { ExpectValues("1 2 3", m.actType, m.index, m.isflush); }),
    Golden<SCQingdianActInfo>("00"),
    Golden<SCQingdianActInfo>("01 02000000"),
    Golden<SCQingdianActInfo>("02 03"),
    Golden<SCQingdianActInfo>(
        "03 04 05000000 01 06 01 'n' 07000000",
        [](const SCQingdianActInfo& m) { EXPECT_EQ(m.ranking->rank_list.at(0).point, 7u); }),
    Golden<SCQingdianActInfo>("04 02000000 01 0300 0400"),
    Golden<SCQingdianActInfo>("05 02000000 02 01 00"),
    Golden<SCQingdianActInfo>("06"),
    Golden<SCTurnTableAct>("ffffffff 02"),
    Golden<SCQingdianActState>("09000000 02 00 01",
                               [](const SCQingdianActState& m) {
                                 EXPECT_TRUE(m.IsOpen(2));
                                 EXPECT_FALSE(m.IsOpen(1));
                                 EXPECT_FALSE(m.IsOpen(3));
                               }),
    Golden<SCQingdianActState>("00000000 01 01",
                               [](const SCQingdianActState& m) { EXPECT_FALSE(m.IsOpen(1)); }),
};

TEST(FestivalMessagesTest, AllOfTheCelebrationMeansItsOpenSubActivities) {
  SCQingdianActInfo m{.state = {.endTime = 1, .state_list = {1, 0, 0, 0, 1}}};
  ASSERT_TRUE(m.Decode(Bytes("00  07000000  09000000 01 01")));
  ExpectValues("7 9", m.spins_left.value(), m.online.value().onlineTime);
  EXPECT_FALSE(m.pagoda_floor || m.ranking || m.shop);

  m.state.state_list = {1, 1, 1, 1, 1};
  ASSERT_TRUE(m.Decode(Bytes("00  01000000  02  03 04000000 00 00  05000000 00  06000000 00")));
  ExpectValues("2 3 5 6", m.pagoda_floor.value(), m.ranking.value().myIndex, m.shop.value().fresh_time,
               m.online.value().onlineTime);
}

}  // namespace
}  // namespace ostrel::test
