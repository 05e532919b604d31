#include "protocolcommon/protocol/GiftMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable GIFT_ROWS = {
    Golden<SCOfflineExpInfo>(
        "01000000 02000000",
        [](const SCOfflineExpInfo& m) { ExpectValues("1 2", m.every_hour_exp, m.add_offline_time); }),
    Golden<SCGetOfflineExpResult>("01"),
    Golden<CSGetOfflineExp>("01"),
    Golden<SCZoneAck>("01 02 01 03 01 04 01 05 06 07 08000000",
                      [](const SCZoneAck& m) {
                        ExpectValues("2 3 4 6", m.rewards_count.at(0), m.rewards_count_charge.at(0),
                                     m.rewards_count_wangcheng.at(0), m.zone_first_chrage);
                      }),
    Golden<CSGetGiftReq>("01"),
    Golden<CSGetSerialNumberRewardsReq>("'a'"),
    Golden<SCTodayChargeGoldCount>("ffffffff"),
    Golden<CSGetOpenServerAcitivityRewardReq>(
        "01 02",
        [](const CSGetOpenServerAcitivityRewardReq& m) { ExpectValues("1 2", m.act_type, m.reward_index); }),
    Golden<SCGetWeixinGift>(""),
    Golden<SCGetOpenServerAcitivityReward>("01 02 03 fcffffff 05000000 06000000",
                                           [](const SCGetOpenServerAcitivityReward& m) {
                                             ExpectValues("1 2 3 -4 5 6", m.act_type, m.reward_index,
                                                          m.result, m.surplus_places, m.receive_sign_1,
                                                          m.receive_sign_2);
                                           }),
    Golden<SCGetOpenServerAcitivityRewardMsg>("0100*39 0200 03000000 04000000",
                                              [](const SCGetOpenServerAcitivityRewardMsg& m) {
                                                ExpectValues("2 3", m.surplus_places_list.back(),
                                                             m.receive_sign_1);
                                              }),
    Golden<SCEveryDayChrgeGiftData>("02 03 04"),
    Golden<CSGetEverydayChargeGiftReq>("01"),
    Golden<SCAddSignAwardMark>("01000000"),
    Golden<SCAgainSignOneTimemark>("01"),
    Golden<SCFinancing>(
        "ffffffff feffffff fdffffff",
        [](const SCFinancing& m) { ExpectValues("-1 -2 -3", m.msg_id, m.financing_flag, m.buy_num); }),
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
