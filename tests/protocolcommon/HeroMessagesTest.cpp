#include "protocolcommon/protocol/HeroMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable HERO_ROWS = {
    Golden<CSGetHeroesListReq>(""),
    Golden<SCHeroAttrChange>(
        "01 02 'n' 03000000 04000000 05000000 06000000 07 08000000 09000000 0a000000 0b000000 0c000000 "
        "0d000000 0e000000 0f000000 10000000 11000000 12000000 13000000 14000000 15000000 16000000",
        [](const SCHeroAttrChange& m) {
          ExpectValues("2 5 7 9 11 14 19 21", m.hero_type, m.wing_id, m.hero_level, m.max_mp, m.max_phy_atk,
                       m.min_daoshu_atk, m.max_magic_def, m.critical_chance);
        }),
    Golden<CSSetHeroStateReq>("01"),
    Golden<CSHeroPutOnEquipReq>("0100000000000000 02"),
    Golden<CSHeroPutOffEquipReq>("0100000000000000"),
    Golden<SCHeroPutOnEquip>("01 02" + ITEM_BYTES,
                             [](const SCHeroPutOnEquip& m) { EXPECT_EQ(m.equip_pos, 2); }),
    Golden<CSHeroUpgradeReq>(""),
    Golden<SCHeroPutOffEquip>("01 0200000000000000"),
    Golden<CSHeroActivateReq>(""),
    Golden<SCIssueOwnedEquipList>("01" + ITEM_BYTES),
    Golden<CSGetHeroExpReq>(""),
    Golden<SCInformPlayerActivateHero>(""),
    Golden<CSGetOtherPlayerHeroInfoReq>("'a' 02000000"),
    Golden<SCHeroHPChanged>("01000000"),
    Golden<CSUpgradeExerciseEnergyReq>(""),
    Golden<SCOtherPlayerHeroInfo>("01 'n' 02000000 03000000 04000000 05 01" + ITEM_BYTES,
                                  [](const SCOtherPlayerHeroInfo& m) {
                                    ExpectValues("1 3 5", m.hero_level, m.wing_appearance_id, m.hero_id);
                                  }),
    Golden<SCIssueActivateHeroMsg>("01"),
    Golden<SCIssueHeroData>("01 02 03000000 04000000 05000000 06000000",
                            [](const SCIssueHeroData& m) {
                              ExpectValues("1 2 3 4 5 6", m.hero_level, m.exercise_energy_lv,
                                           m.cur_spirit_value, m.need_spirit, m.need_bindGold,
                                           m.cur_bindGold);
                            }),
    Golden<SCIssueHeroState>("feffffff", [](const SCIssueHeroState& m) { EXPECT_EQ(m.hero_state, -2); }),
    Golden<SCUpgardeHeroPostback>("01"),
    Golden<SCHeroNextLevAttr>("0100 0200 03000000",
                              [](const SCHeroNextLevAttr& m) { EXPECT_EQ(m.attr_info_list.at(0).type, 2); }),
    Golden<SCIssueUpgradeLiantiResult>("01"),
    Golden<SCIssueHeroNextLiantiAttr>("0100 0200 03000000"),
};

}  // namespace
}  // namespace ostrel::test
