/*
 * Pins down the wire form of the gift, sign-in and financing messages. A row gives the bytes in
 * hex, little-endian, and where fields could be swapped or misread a check names the values they
 * must decode to. An empty string means a message without a body, and *n repeats the value before
 * it n times.
 */
#include "client/protocolcommon/protocol/GiftMessages.h"

#include "client/protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable GIFT_ROWS = {
    Golden<SCOfflineExpInfo>("01000000 02000000",
                             [](const SCOfflineExpInfo& m) {
                               EXPECT_EQ(Numbers({m.every_hour_exp, m.add_offline_time}), Numbers({1, 2}));
                             }),
    Golden<SCGetOfflineExpResult>("01"),
    Golden<CSGetOfflineExp>("01"),
    Golden<SCZoneAck>("01 02 01 03 01 04 01 05 06 07 08000000",
                      [](const SCZoneAck& m) {
                        // Four lists come first, each with a count of 01 and one entry: 2, 3, 4
                        // and 5. The byte after them, 06, is zone_first_chrage.
                        EXPECT_EQ(Numbers({m.rewards_count.at(0), m.rewards_count_charge.at(0),
                                           m.rewards_count_wangcheng.at(0), m.zone_first_chrage}),
                                  Numbers({2, 3, 4, 6}));
                      }),
    Golden<CSGetGiftReq>("01"),
    Golden<CSGetSerialNumberRewardsReq>("'a'"),
    Golden<SCTodayChargeGoldCount>("ffffffff"),
    Golden<CSGetOpenServerAcitivityRewardReq>(
        "01 02",
        [](const CSGetOpenServerAcitivityRewardReq& m) {
          EXPECT_EQ(Numbers({m.act_type, m.reward_index}), Numbers({1, 2}));
        }),
    Golden<SCGetWeixinGift>(""),
    Golden<SCGetOpenServerAcitivityReward>(
        "01 02 03 fcffffff 05000000 06000000",
        [](const SCGetOpenServerAcitivityReward& m) {
          // The first three fields take one byte, the rest four. surplus_places is signed:
          // fcffffff is -4.
          EXPECT_EQ(Numbers({m.act_type, m.reward_index, m.result, m.surplus_places, m.receive_sign_1,
                             m.receive_sign_2}),
                    Numbers({1, 2, 3, -4, 5, 6}));
        }),
    Golden<SCGetOpenServerAcitivityRewardMsg>(
        "0100*39 0200 03000000 04000000",
        [](const SCGetOpenServerAcitivityRewardMsg& m) {
          // The list has a fixed length and no count: 39 times 1 and then 2 make 40 two-byte
          // entries, so back() is 2 only if the whole run was read.
          EXPECT_EQ(Numbers({m.surplus_places_list.back(), m.receive_sign_1}), Numbers({2, 3}));
        }),
    Golden<SCEveryDayChrgeGiftData>("02 03 04"),
    Golden<CSGetEverydayChargeGiftReq>("01"),
    Golden<SCAddSignAwardMark>("01000000"),
    Golden<SCAgainSignOneTimemark>("01"),
    Golden<SCFinancing>("ffffffff feffffff fdffffff",
                        [](const SCFinancing& m) {
                          // All three are signed. In the CSFinancingReq rows further down, the
                          // form that starts with 02 has one more byte than those with 01 and 03.
                          EXPECT_EQ(Numbers({m.msg_id, m.financing_flag, m.buy_num}), Numbers({-1, -2, -3}));
                        }),
    Golden<SCGetOpenServerGift>("01*7 02"),
    Golden<CSGetAddDaysRewardsReq>("01"),
    Golden<CSFinancingReq>("01"),
    Golden<CSFinancingReq>("02 04"),
    Golden<CSFinancingReq>("03"),
    Golden<CSGetOpenServerGiftReq>(""),
    Golden<CSBuyOpenServerGiftReq>("01"),
};

}  // namespace
}  // namespace ostrel::test
