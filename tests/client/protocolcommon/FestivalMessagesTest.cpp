/*
 * Pins down the wire form of the festival messages and the way their optional sections are chosen.
 * The rows pair a message type with its bytes in hex, and some add a check on the decoded fields.
 * In the info messages the first byte selects the section that follows, and 00 asks for the
 * combined form. For SCQingdianActInfo that form also depends on a state that is not in the bytes,
 * which is why it has a test of its own below.
 */
#include "client/protocolcommon/protocol/FestivalMessages.h"

#include "client/protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// Integers are little-endian, so 02000000 is 2 in four bytes and 0400 is 4 in two. Quoted text
// stands for a string.
const GoldenTable FESTIVAL_ROWS = {
    Golden<CSCombineActInfo>("01"),
    Golden<CSReqCombineAct>("01 02 03",
                            [](const CSReqCombineAct& m) {
                              EXPECT_EQ(Numbers({m.actType, m.index, m.isFlush}), Numbers({1, 2, 3}));
                            }),
    Golden<SCCombineActInfo>("00 01 02000000 02 03000000 01 0400 0500 01 06000000 'n'",
                             [](const SCCombineActInfo& m) {
                               // After the selector 00 come the byte 01, then 02000000 02 with the
                               // recharge count 2, then the shop with fresh_time 3 and one item,
                               // and last one ranking entry with yb 6.
                               EXPECT_EQ(Numbers({m.daily_recharge->today_charge_count, m.shop->fresh_time,
                                                  m.ranking->rank_list.at(0).yb}),
                                         Numbers({2, 3, 6}));
                             }),
    Golden<SCCombineActInfo>("01 02"),
    Golden<SCCombineActInfo>("02 02000000 01"),
    Golden<SCCombineActInfo>("03"),
    Golden<SCCombineActInfo>("05 03000000 01 0400 0500"),
    Golden<SCCombineActInfo>("06 01 06000000 'n'"),
    Golden<CSNewYearActInfo>("01"),
    Golden<CSReqNewYearAct>("01 02",
                            [](const CSReqNewYearAct& m) {
                              EXPECT_EQ(Numbers({m.actType, m.index}), Numbers({1, 2}));
                            }),
    Golden<SCNewYearActInfo>(
        "00 01 02000000 01 03 01 04 05 06000000 01 07 01 'n' 08 09 0a000000 0b",
        [](const SCNewYearActInfo& m) {
          // The lists carry a one-byte count: 01 03 is one flag of the recharge gift and 01 04 one
          // of the consume gift. The ranking starts at 05, its entry 'n' has job 9, and the
          // closing 0b is 11 eggs.
          EXPECT_EQ(Numbers({*m.login_gift, m.recharge_gift->rechargeYb, m.consume_gift->flag_list.at(0),
                             m.ranking->myIndex, m.ranking->rank_list.at(0).job, *m.eggs_smashed}),
                    Numbers({1, 2, 4, 5, 9, 11}));
        }),
    Golden<SCNewYearActInfo>("01 01", [](const SCNewYearActInfo& m) { EXPECT_TRUE(m.login_gift); }),
    Golden<SCNewYearActInfo>("02 02000000 00"),
    Golden<SCNewYearActInfo>("03 01 04"),
    Golden<SCNewYearActInfo>("04 05 06000000 00 00"),
    Golden<SCNewYearActInfo>("05 03", [](const SCNewYearActInfo& m) { EXPECT_TRUE(m.eggs_smashed); }),
    Golden<SCNewYearActInfo>("06"),
    Golden<CSQingdianActInfo>("01"),
    Golden<SCHitEggsAwardList>("03 02 04 05"),
    Golden<CSReqQingdianAct>("01 02 03",
                             [](const CSReqQingdianAct& m) {
                               EXPECT_EQ(Numbers({m.actType, m.index, m.isflush}), Numbers({1, 2, 3}));
                             }),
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
                                 // Sub-activities are numbered from 1 while the list starts at 0:
                                 // the entries 00 01 close number 1 and open number 2.
                                 EXPECT_TRUE(m.IsOpen(2));
                                 EXPECT_FALSE(m.IsOpen(1));
                                 // A number past the end of the list counts as closed. The next
                                 // row shows that an endTime of 0 closes even a sub-activity whose
                                 // entry is 1.
                                 EXPECT_FALSE(m.IsOpen(3));
                               }),
    Golden<SCQingdianActState>("00000000 01 01",
                               [](const SCQingdianActState& m) { EXPECT_FALSE(m.IsOpen(1)); }),
};

TEST(FestivalMessagesTest, AllOfTheCelebrationMeansItsOpenSubActivities) {
  // The state has to be set before Decode, which uses it to tell which sections the bytes contain.
  // Here the first and the fifth are open.
  SCQingdianActInfo m{.state = {.endTime = 1, .state_list = {1, 0, 0, 0, 1}}};
  // With three sections closed, 07000000 is spins_left and the next bytes, 09000000 01 01, already
  // belong to online.
  ASSERT_TRUE(m.Decode(Bytes("00  07000000  09000000 01 01")));
  EXPECT_EQ(Numbers({m.spins_left.value(), m.online.value().onlineTime}), Numbers({7, 9}));
  EXPECT_FALSE(m.pagoda_floor || m.ranking || m.shop);

  m.state.state_list = {1, 1, 1, 1, 1};
  // Now the five sections follow one another: spins 1, floor 2, ranking from 03, shop from
  // 05000000 and online from 06000000.
  ASSERT_TRUE(m.Decode(Bytes("00  01000000  02  03 04000000 00 00  05000000 00  06000000 00")));
  EXPECT_EQ(Numbers({m.pagoda_floor.value(), m.ranking.value().myIndex, m.shop.value().fresh_time,
                     m.online.value().onlineTime}),
            Numbers({2, 3, 5, 6}));
}

}  // namespace
}  // namespace ostrel::test
