#include "protocolcommon/protocol/GrowthMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable GROWTH_ROWS = {
    Golden<SCGetRefiningExpMsg>("01 02 'c' 04000000 fbffffff faffffff f9ffffff",
                                [](const SCGetRefiningExpMsg& m) {
                                  ExpectValues("1 2 4 -5 -6 -7", m.times, m.opType, m.exps, m.reachLevel,
                                               m.yb, m.openTime);
                                }),
    Golden<CSRefiningExpReq>("01"),
    Golden<SCSoulExchangeCount>("01"),
    Golden<CSGetExSoulCount>(""),
    Golden<CSCircleReq>("01"),
    Golden<CSForgingEquipReq>("01"),
    Golden<CSSpecialRingUpLevel>("01"),
    Golden<CSMindUpgradeReq>("01"),
    Golden<CSOPMindTask>("01"),
    Golden<CSGetMindTaskInfo>("01"),
    Golden<SCExpJadeDayCount>("02 03 04"),
    Golden<CSGetMindWear>("01 02", [](const CSGetMindWear& m) { ExpectValues("1 2", m.idx, m.flat); }),
    Golden<SCMindTaskInfo>("02 01 00"),
    Golden<SCMindWearInfo>("00 01"),
    Golden<CSGetOfficeUpgrade>("01"),
    Golden<SCTimesLeft>("01"),
    Golden<CSUseItemGift>("0100 02"),
    Golden<SCReincarnationScuccess>("01"),
    Golden<SCEuipmentUpgradeResult>(
        "01 02",
        [](const SCEuipmentUpgradeResult& m) { ExpectValues("1 2", m.equipment_type, m.upgrade_grade); }),
    Golden<SCWardrobe>("01 02",
                       [](const SCWardrobe& m) { ExpectValues("1 2", m.information_id, m.bool_success); }),
    Golden<CSWardrobeReq>(
        "01 02 03 04",
        [](const CSWardrobeReq& m) { ExpectValues("2 3 4", m.trench_id, m.equip_number, m.sex); }),
    Golden<CSWardrobeReq>("02 07", [](const CSWardrobeReq& m) { EXPECT_EQ(m.trench_id, 7); }),
    Golden<CSWardrobeReq>("03"),
    Golden<CSWardrobeReq>("05 01", [](const CSWardrobeReq& m) { EXPECT_EQ(m.boolshow, 1); }),
    Golden<SCTitle>("01000000 feffffff 03000000 04000000 05000000 06000000",
                    [](const SCTitle& m) {
                      ExpectValues("1 -2 3 4 5 6", m.title_sign, m.loading_days, m.xunbao_add_consume_gold,
                                   m.get_gold_50000, m.faction_battle_kill_people, m.consume_gold_count);
                    }),
    Golden<CSExchangeCultivationRemainingTimeReq>(""),
    Golden<CSGovernmentPostReq>("01"),
    Golden<CSTitleReq>("01"),
    Golden<CSTitleReq>("02 03 04", [](const CSTitleReq& m) { EXPECT_EQ(m.title1, 3); }),
    Golden<CSUseSpecialItemReq>("01"),
    Golden<CSUseSpecialItemReq>("02 03 0400000000000000"),
};

}  // namespace
}  // namespace ostrel::test
