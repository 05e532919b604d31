#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/RoleViewMessages.h"

namespace ostrel::test {
namespace {

using namespace OBJ_ATTR;

const GoldenTable EQUIP = {
    Golden<CSFitOutEquip>("0200000000000000 03", [](auto& m) { ExpectValues("2 3", m.series, m.seat); }),
    Golden<SCOneEquip>(ITEM_BYTES),
    Golden<CSTakeOffEquip>("0200000000000000"),
    Golden<SCTakeOffOneEquip>("0200000000000000"),
    Golden<CSTakeOffEquipBySeat>("02"),
    Golden<SCEquipList>(
        "01" + ITEM_BYTES,
        [](auto& m) { ExpectValues("1001 true", m.equip_list.at(0).item_id, m.equip_list.at(0).frombody); }),
    Golden<CSGetOwnEquipInfo>(""),
    Golden<SCEquipDurabilityChange>(
        "0200000000000000 03000000 04000000",
        [](auto& m) { ExpectValues("2 3 4", m.series, m.durability, m.durability_max); }),
    Golden<CSSetShowFashionReq>("02 03", [](auto& m) { ExpectValues("2 3", m.show_wuqi, m.show_cloth); }),
    Golden<SCDelOneEquip>("0200000000000000"),
    Golden<CSEquipInsure>("0200000000000000 03",
                          [](auto& m) { ExpectValues("2 3", m.series, m.insure_count); }),
    Golden<SCEquipInsureTips>(ITEM_BYTES + "0200",
                              [](auto& m) { ExpectValues("1001 2", m.equip.item_id, m.insure_value); }),
    Golden<SCEquipFrozenTimeChange>("0200000000000000 0300",
                                    [](auto& m) { ExpectValues("2 3", m.gildid, m.frozen_times); }),
    Golden<SCEquipReliveRingCd>("0200"),
};

const GoldenTable ROLE_VIEW = {
    Golden<CSGetOtherOneEquipInfo>("'ann'"),
    Golden<SCOtherRoleEquipList>(
        "'ann' 02 03 04 05 'bob' 06 07000000 08000000 09000000 0a000000 0b000000 01" + ITEM_BYTES +
            "02 01 33 05 32 0c000000 0d 0e f1ffffff f0ffffff efffffff eeffffff edffffff ecffffff"
            " ebffffff eaffffff e9ffffff e8ffffff 19000000 1a000000 1b000000 1c000000 1d000000"
            " 1e000000 1f000000 20000000 00000000 21000000 00000000 22000000 ddffffff dcffffff"
            " dbffffff daffffff d9ffffff 0000 28000000 2900 d6ffffff 'cat'",
        [](auto& m) {
          ExpectValues(
              "ann bob 1 50 cat 2 3 4 5 6 7 8 9 10 11 12 13 14 -15 -16 -17 -18 -19 -20 -21 -22 -23 -24 25 26 "
              "27 28 29 30 31 32 33 34 -35 -36 -37 -38 -39 40 41 -42",
              m.name, m.guild_name, m.equip_list.at(0).index, m.equip_slots.at(5), m.partner_name,
              Slots(m.attr, {ACTOR_PROF,
                             ACTOR_CIRCLE,
                             CREATURE_LEVEL,
                             ACTOR_SEX,
                             ACTOR_CURNEWTITLE_VALUE,
                             ACTOR_BATTLE_POWER,
                             ENTITY_MODEL_ID,
                             ACTOR_WEAPON_APPEARANCE,
                             ACTOR_MOUNT_APPEARANCE,
                             ACTOR_WING_APPEARANCE,
                             ACTOR_SOCIAL_MASK,
                             ACTOR_VIP_FLAG,
                             ACTOR_VIP_GRADE,
                             CREATURE_PHYSICAL_ATTACK_MIN,
                             CREATURE_PHYSICAL_ATTACK_MAX,
                             CREATURE_MAGIC_ATTACK_MIN,
                             CREATURE_MAGIC_ATTACK_MAX,
                             CREATURE_WIZARD_ATTACK_MIN,
                             CREATURE_WIZARD_ATTACK_MAX,
                             CREATURE_PHYSICAL_DEFENCE_MIN,
                             CREATURE_PHYSICAL_DEFENCE_MAX,
                             CREATURE_MAGIC_DEFENCE_MIN,
                             CREATURE_MAGIC_DEFENCE_MAX,
                             CREATURE_HP,
                             CREATURE_MAX_HP,
                             CREATURE_MP,
                             CREATURE_MAX_MP,
                             CREATURE_HIT_RATE,
                             CREATURE_DOGE_RATE,
                             CREATURE_LUCK,
                             CREATURE_CURSE,
                             ACTOR_PK_VALUE,
                             ACTOR_CIRCLE_SOUL,
                             ACTOR_RIDEONID,
                             ACTOR_RIDE_LEVEL,
                             ACTOR_RIDE_STATE,
                             ACTOR_RIDE_BATTLE_VALUE,
                             ACTOR_MOUNT_EXP,
                             ACTOR_SOLDIERSOULAPPEARANCE,
                             ACTOR_WEAPON_ID,
                             ACTOR_GOD_EQUIP_EFFECT_ID}));
        }),
    Golden<CSGetOutLinePlayerInfo>(
        "'ann' 02000000 03", [](auto& m) { ExpectValues("ann 2 3", m.role_name, m.role_id, m.show_type); }),
    Golden<SCOutlineRoleEquipList>(
        "'ann' 02 03 04 05 'bob' 06 07000000 08000000 09000000 0a000000 01" + ITEM_BYTES + "0b 01*29 32",
        [](auto& m) {
          ExpectValues("ann bob 0 11 50 2 3 4 5 6 7 8 9 10", m.name, m.guild_name, m.equip_list.at(0).index,
                       m.show_type, m.equip_slot_msg[29],
                       Slots(m.attr, {ACTOR_PROF, ACTOR_CIRCLE, CREATURE_LEVEL, ACTOR_SEX,
                                      ACTOR_CURRENT_HEAD_TITLE, ACTOR_BATTLE_POWER, ENTITY_MODEL_ID,
                                      ACTOR_WEAPON_APPEARANCE, ACTOR_WING_APPEARANCE}));
        }),
    Golden<CSGetOutLineZhanjiangInfo>("02000000 03",
                                      [](auto& m) { ExpectValues("2 3", m.role_id, m.zhanjiang_id); }),
};

const GoldenTable EQUIP_FORGE = {
    Golden<CSEquipStrengthenInfoReq>(""),
    Golden<CSEquipRecycle>("02 0200000000000000 0300000000000000",
                           [](auto& m) { ExpectValues("2 3", m.equip_t.at(0), m.equip_t.at(1)); }),
    Golden<CSEQCompose>("02 03 04",
                        [](auto& m) { ExpectValues("2 3 4", m.composeType, m.composeSuit, m.composeIndex); }),
    Golden<SCEquipstrengthenInfo>("01 02 0300",
                                  [](auto& m) {
                                    ExpectValues("2 3", m.strengthen_list.at(0).slot,
                                                 m.strengthen_list.at(0).strengthen_level);
                                  }),
    Golden<CSEquipStrengthen>("02 03 04",
                              [](auto& m) { ExpectValues("2 3 4", m.type, m.slot, m.is_use_gold); }),
    Golden<SCEquipstrengthenResult>(
        "01 01 02 0300",
        [](auto& m) { ExpectValues("2 3", m.data_list.at(0).slot, m.data_list.at(0).strengthen_level); }),
    Golden<SCEquipstrengthenResult>("02"),
    Golden<SCComposeResult>(""),
    Golden<CSMaterialyCompose>("02 03 fcffffff",
                               [](auto& m) { ExpectValues("2 3 -4", m.suitIndex, m.index, m.count); }),
    Golden<SCEquipRecycleResult>(""),
    Golden<CSGodEquipStrengthen>("02 03", [](auto& m) { ExpectValues("2 3", m.type, m.index); }),
    Golden<SCGodEquipstrengthenInfo>(
        "01 02 03 0400", [](auto& m) { ExpectValues("2 3", m.is_strengther, m.strengthen_list.at(0).slot); }),
    Golden<CSGodEquipAdvanced>("02 03", [](auto& m) { ExpectValues("2 3", m.type, m.index); }),
    Golden<SCGodEquipsAdvancedInfo>(
        "01 02 03 04 05 06 07 08 09",
        [](auto& m) { ExpectValues("1 2 9", m.is_advanced, m.advanced_list[0], m.advanced_list[7]); }),
    Golden<CSEquipAppraisal>(
        "02 03 04 0500000000000000",
        [](auto& m) { ExpectValues("2 3 4 5", m.item_index, m.appr_index, m.is_use_gold, m.equip_series); }),
    Golden<SCEquipAppraisalInfo>("0200000000000000 03 02 fcffffff fbffffff",
                                 [](auto& m) {
                                   ExpectValues("2 3 -4 -5", m.series, m.operatorType, m.attr_value.at(0),
                                                m.attr_value.at(1));
                                 }),
    Golden<CSEquipAppraisalAttrReplace>("0200000000000000 03",
                                        [](auto& m) { ExpectValues("2 3", m.equip_series, m.opType); }),
    Golden<SCEquipAppraisalShiftInfo>("0200000000000000"),
    Golden<CSEquipAppraisalAttrShift>(
        "0200000000000000 0300000000000000 04",
        [](auto& m) { ExpectValues("2 3 4", m.target_series, m.original_series, m.is_use_gold); }),
    Golden<SCReincarnationEquipComposeInfo>(""),
    Golden<CSReincarnEquipCompose>(
        "0200000000000000 03 04",
        [](auto& m) { ExpectValues("2 3 4", m.equip_series, m.suit_index, m.pos_index); }),
    Golden<CSReincarnEquipAdvanced>("02 03", [](auto& m) { ExpectValues("2 3", m.suit_index, m.pos_index); }),
};

TEST(EquipForgeMessagesTest, AFailedStrengtheningChangesNoLevel) {
  EXPECT_TRUE(DecodeInTurn<SCEquipstrengthenResult>("01 01 02 0300", "00").data_list.empty());
}

TEST(EquipForgeMessagesTest, UnpacksAWashedAttribute) {
  const std::optional<WashAttr> attr = WashAttr::Unpack(0x012C'0189);
  ASSERT_TRUE(attr);
  ExpectValues("137 1 300", attr->type, attr->sign, attr->value);
  EXPECT_FALSE(WashAttr::Unpack(0));  // No attribute.
}

}  // namespace
}  // namespace ostrel::test
