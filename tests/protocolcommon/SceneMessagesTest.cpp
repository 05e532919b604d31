/*
 * Checks the wire bytes of messages about objects entering, moving, acting and dropping items in a
 * scene. The entering-object rows are assembled from shared hex pieces, since several entity types
 * send the same blocks in a different mix. The tables mostly use a different number for each
 * field, so two swapped fields change the expected string. The tests at the end cover what one row
 * cannot show: decoding twice into one object, values derived from fields, and two classes that
 * share a message type.
 */
#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/catalogue/Catalogue.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"

namespace ostrel::test {
namespace {

using namespace OBJ_ATTR;

// The pieces of an entering object, after its entity type.
const std::string ENTER_HEAD = " 0900000000000000 'ann' 0a00 0b00 0c000000 0d ";
// Level 20, then HP, MP and their maxima (21 to 24), move and attack speed as int16 (25, 26),
// state, colour and camp (27 to 29), nDigDropHp 30, name_color 31 and atk_type 32. The MONSTER row
// checks the whole run.
const std::string CREATURE =
    " 14 15000000 16000000 17000000 18000000 1900 1a00 1b000000 1c000000 1d000000"
    " 1e000000 1f000000 20 ";
// One buff without its count, so a row that uses it puts the count byte 01 in front. The name sits
// in the middle, which shifts all later fields by its length.
const std::string BUFF = " 0200 06 04 05000000 'cat' f9ffffff 0800 0900 0a 0b 0c000000 0d000000 0e000000 0f ";
// Unlike BUFF this includes its count: one effect of type 5 with id 50 (3200) and remain_time 51.
const std::string EFFECTS = " 01 05 3200 33000000 ";
// Type 05 sends both lists, then the owner id 40, the hide-name byte and monster id 300 (2c01).
const std::string PET = "05" + ENTER_HEAD + CREATURE + "01" + BUFF + EFFECTS + "2800000000000000 01 2c01";
// Type 02 has no buff list, so the effects come straight after the creature block. The name,
// monster type and owner id 41 follow the monster id.
const std::string MONSTER = "02" + ENTER_HEAD + CREATURE + EFFECTS + "2c01 'bob' 02 2900000000000000";

// In the rows of SCVisibleObjEnter the leading byte is the entity type, and it decides which
// blocks follow the head. Type 0a stops after the head, 03 adds three NPC bytes, and 02, 05, 06
// and 07 add the creature block and a tail of their own.
const GoldenTable SCENE_ENTITY = {
    Golden<SCVisibleObjEnter>("03" + ENTER_HEAD + "fe 03 04",
                              [](auto& m) {
                                // The head supplies 9 to 13: an 8-byte id, a name, int16 x and y,
                                // an int32 model id and a one-byte direction. The byte fe then
                                // shows that npc_type is signed.
                                ExpectValues("9 ann 10 11 12 13 -2 3 4", m.obj_id, m.all_name,
                                             Slots(m.attr, {ENTITY_X, ENTITY_Y, ENTITY_MODEL_ID, ENTITY_DIR}),
                                             m.npc_type, m.task_state, m.npc_id);
                              }),
    Golden<SCVisibleObjEnter>("0a" + ENTER_HEAD),
    Golden<SCVisibleObjEnter>("07" + ENTER_HEAD + CREATURE + "01" + BUFF + EFFECTS + "2c01",
                              [](auto& m) {
                                // Type 07 ends with the monster id straight after the effects,
                                // with no owner or hide-name byte as in PET.
                                const auto& e = m.buff_list.at(0);
                                // The wire order puts buff_type 6 before buff_group 4, and
                                // f9ffffff is read as -7.
                                ExpectValues("2 6 4 5 cat -7 8 9 10 11 12 13 14 15 300", e.effect_id,
                                             e.buff_type, e.buff_group, e.buff_time.seconds, e.buff_name,
                                             e.buff_value, e.buff_cycle, e.buff_interval, e.buff_icon,
                                             e.display, e.param1, e.param2, e.param3, e.debuff, m.monster_id);
                              }),
    Golden<SCVisibleObjEnter>(PET,
                              [](auto& m) {
                                const auto& e = m.effect_list.at(0);
                                // The tail comes first in this string and the effect second,
                                // although the effect is earlier on the wire.
                                ExpectValues("40 1 300 5 50 51", m.owner_obj_id, m.is_hide_name, m.monster_id,
                                             e.effect_type, e.effect_id, e.remain_time);
                              }),
    Golden<SCVisibleObjEnter>(
        MONSTER,
        [](auto& m) {
          // MONSTER ends with the owner id, so LiveUnixTime() must give 0 here. A later row
          // appends 64000000, which is 100, and expects 1262275300, the same base of 1262275200
          // that the title times use.
          ExpectValues("20 21 22 23 24 25 26 27 28 29 30 31 32 bob 2 41 0",
                       Slots(m.attr, {CREATURE_LEVEL, CREATURE_HP, CREATURE_MP, CREATURE_MAX_HP,
                                      CREATURE_MAX_MP, CREATURE_MOVE_SPEED, CREATURE_ATTACK_SPEED,
                                      CREATURE_STATE, CREATURE_COLOR, ACTOR_CAMP}),
                       m.nDigDropHp, m.name_color, m.atk_type, m.vest_name, m.monster_type, m.owner_obj_id,
                       m.LiveUnixTime());
        }),
    Golden<SCVisibleObjEnter>(
        "06" + ENTER_HEAD + CREATURE + "feff fdff 00 2c01 'bob' 02 2900000000000000",
        [](auto& m) {
          // Type 06 puts two int16 appearances, feff and fdff, between the creature block and the
          // effect count, so -2 and -3 must keep their sign when stored as attributes.
          ExpectValues("-2 -3", Slots(m.attr, {ACTOR_WEAPON_APPEARANCE, ACTOR_WING_APPEARANCE}));
        }),
    Golden<SCVisibleObjEnter>("02" + ENTER_HEAD + CREATURE + "00 b501 '' 02 0000000000000000 64000000",
                              [](auto& m) { ExpectValues("1262275300", m.LiveUnixTime()); })
        .OpenEnded(),
    Golden<CSSelectObjReq>("0200000000000000"),
    Golden<CSClickScenePosReq>("0200 0300", [](auto& m) { ExpectValues("2 3", m.click_x, m.click_y); }),
    Golden<SCVisibleObjEnterRole>(
        "0200000000000000 'ann' 03 0400 0500 faffffff 07000000 08000000 09000000 0a000000 0b00 0c"
        " 0d 0e 0f000000 f0ffffff efffffff eeffffff edffffff ecffffff 1500 1600 17 18000000 00"
        " 19000000 e6ffffff 1b 1c000000 e3ffffff e2ffffff 1f000000 20000000 dfffffff 00000000"
        " deffffff 23000000 24000000 25000000 26000000 01 05 3200 33000000 27000000 2800 29000000"
        " 2a000000 0200008001000000 2b000000 d4ffffff",
        [](auto& m) {
          // The numbers rise in wire order, with minus signs on fields that must stay signed. The
          // name colour 31 and effect id 50 are listed early because they are not attribute slots,
          // which is why the run jumps from -30 to 32. Two wire values are not compared: the 00
          // after state 24 and the 00000000 after mount type -33. The 8-byte flag 0200008001000000
          // is split in two, giving 1 for the high half and 0x80000002, or 2147483650, for the low
          // half.
          ExpectValues(
              "2 ann 3 31 50 4 5 -6 7 8 9 10 11 12 13 14 15 -16 -17 -18 -19 -20 21 22 23 24 25 -26 27 28 -29 "
              "-30 32 -33 -34 35 36 37 38 39 40 41 42 1 2147483650 43 -44",
              m.obj_id, m.all_name, m.is_transport, m.name_color, m.effect_list.at(0).effect_id,
              Slots(m.attr, {ENTITY_X,
                             ENTITY_Y,
                             ENTITY_MODEL_ID,
                             CREATURE_HP,
                             CREATURE_MP,
                             CREATURE_MAX_HP,
                             CREATURE_MAX_MP,
                             CREATURE_MOVE_SPEED,
                             ACTOR_SEX,
                             ACTOR_PROF,
                             CREATURE_LEVEL,
                             ACTOR_CIRCLE,
                             ACTOR_WEAPON_APPEARANCE,
                             ACTOR_MOUNT_APPEARANCE,
                             ACTOR_WING_APPEARANCE,
                             ACTOR_FOOT_APPEARANCE,
                             ACTOR_SOCIAL_MASK,
                             ENTITY_AVATAR_ID,
                             CREATURE_ATTACK_SPEED,
                             ENTITY_DIR,
                             CREATURE_STATE,
                             ACTOR_VIP_FLAG,
                             ACTOR_TEAM_ID,
                             ACTOR_CAMP,
                             ACTOR_CURNEWTITLE_VALUE,
                             ACTOR_RIDE_LEVEL,
                             ACTOR_RIDEONID,
                             CREATURE_COLOR,
                             ACTOR_MOUNT_TYPE,
                             ACTOR_INNER_STRENGTH_LV,
                             ACTOR_INNER_VALUE,
                             ACTOR_VIP_GRADE,
                             ACTOR_RAW_SOUL_LEVEL,
                             ACTOR_CJG_BOX_OPEN_TICK,
                             ACTOR_SOLDIERSOULAPPEARANCE,
                             ACTOR_WEAPON_ID,
                             ACTOR_GUILD_ID,
                             ACTOR_MONSTER_MODELID,
                             ACTOR_BOSSKILL_FLAG_H,
                             ACTOR_BOSSKILL_FLAG_L,
                             PROP_ACTOR_EXPLOIT_LEVEL,
                             ACTOR_GOD_EQUIP_EFFECT_ID}));
        }),
    Golden<SCVisibleObjLeave>("0200000000000000"),
    Golden<SCEntityAttrChange>(
        "0200000000000000 01 07 f4010000",
        [](auto& m) { ExpectValues("2 7 500", m.obj_id, m.attr_list.at(0).index, m.attr_list.at(0).value); }),
    Golden<SCChangeScene>("'ann' 'bob' 0200 0300 0400 05000000 06000000 f9ffffff",
                          [](auto& m) {
                            // The scene id and position are int16, while the three teleport values
                            // are int32, the last one signed.
                            ExpectValues("ann bob 2 3 4 5 6 -7", m.scene_name, m.map_name, m.scene_id,
                                         m.pos_x, m.pos_y, m.tele_port, m.tele_value, m.tele_param);
                          }),
    Golden<SCNpcTaskState>("0200000000000000 03",
                           [](auto& m) { ExpectValues("2 3", m.obj_id, m.task_state); }),
    Golden<SCChangeRoleNameColor>("0200000000000000 03000000",
                                  [](auto& m) { ExpectValues("2 3", m.obj_id, m.name_color); }),
    Golden<SCChangeName>("0200000000000000 'ann'", [](auto& m) { ExpectValues("2 ann", m.obj_id, m.name); }),
    Golden<SCAreaAttr>("'ann' 02 feffffff fdffffff",
                       [](auto& m) { ExpectValues("ann -2 -3", m.area_name, m.flags.at(0), m.flags.at(1)); }),
    Golden<SCXiaShuAttrChange>("0200000000000000 01 07 f4010000"),
    Golden<SCSpecialEntity>(
        "0200000000000000 0300 0400 0500 'ann'",
        [](auto& m) { ExpectValues("2 3 4 5 ann", m.obj_id, m.model_id, m.pos_x, m.pos_y, m.name); }),
    Golden<SCChangeRoleTitle>("0200000000000000 'ann'",
                              [](auto& m) { ExpectValues("2 ann", m.obj_id, m.title_name); }),
};

// Object ids take 8 bytes, positions and speeds 2, and directions 1. Rows without a check repeat
// the bytes of a checked message with the same layout: SCObjRun matches SCObjMove, and SCHitFly
// matches SCChongFeng.
const GoldenTable SCENE_MOVE = {
    Golden<SCRestPos>("0200 0300", [](auto& m) { ExpectValues("2 3", m.pos_x, m.pos_y); }),
    Golden<SCObjMove>("0200000000000000 0300 0400 0500",
                      [](auto& m) { ExpectValues("2 3 4 5", m.obj_id, m.pos_x, m.pos_y, m.move_speed); }),
    Golden<SCTransmitRole>("0200000000000000 0300 0400 05",
                           [](auto& m) { ExpectValues("2 3 4 5", m.obj_id, m.pos_x, m.pos_y, m.dir); }),
    Golden<SCObjRun>("0200000000000000 0300 0400 0500"),
    Golden<SCMomentMove>("0200000000000000 0300 0400 05"),
    Golden<SCChongFeng>("0200000000000000 0300 0400 0500 0600 07",
                        [](auto& m) {
                          // SCChongFeng2 takes the same bytes plus a signed int32 interval, so its
                          // row checks just the direction and that addition.
                          ExpectValues("2 3 4 5 6 7", m.obj_id, m.pos_x, m.pos_y, m.target_pos_x,
                                       m.target_pos_y, m.dir);
                        }),
    Golden<SCRoleGatherMonster>("0200000000000000 0300 0400 05"),
    Golden<SCXiaShuPosChange>(
        "0200000000000000 0300 0400 fbffffff",
        [](auto& m) { ExpectValues("2 3 4 -5", m.obj_id, m.pos_x, m.pos_y, m.scene_id); }),
    Golden<SCHitFly>("0200000000000000 0300 0400 0500 0600 07"),
    Golden<SCObjMoveForward>(
        "0200000000000000 0300 0400 0500 06",
        [](auto& m) { ExpectValues("2 3 4 5 6", m.obj_id, m.pos_x, m.pos_y, m.move_speed, m.frame); }),
    Golden<SCObjMoveBack>("0200000000000000 0300 0400 0500 06"),
    Golden<SCChongFeng2>("0200000000000000 0300 0400 0500 0600 07 f8ffffff",
                         [](auto& m) { ExpectValues("7 -8", m.dir, m.interval); }),
};

// Several messages here carry two 8-byte object ids, and their order differs: SCAddEffect names
// the deliverer before the affected object, while SCEntityBeHit names the object hit before its
// attacker.
const GoldenTable SCENE_ACTION = {
    Golden<SCPerformSkill>(
        "0200000000000000 0300 04 05 0600",
        [](auto& m) { ExpectValues("2 3 4 5 6", m.obj_id, m.skill_id, m.skill_level, m.dir, m.move_speed); }),
    Golden<SCAddEffect>("0200000000000000 0300000000000000 04 0500 06000000 07 08 09",
                        [](auto& m) {
                          // The effect id is an int16 and remain_time an int32, but the three
                          // parameters are single bytes.
                          ExpectValues("2 3 4 5 6 7 8 9", m.deliverer_obj_id, m.obj_id, m.effect_type,
                                       m.effect_id, m.remain_time, m.effect_param1, m.effect_param2,
                                       m.effect_param3);
                        }),
    Golden<SCEntityBeHit>(
        "0200000000000000 0300000000000000 04 fbffffff",
        [](auto& m) { ExpectValues("2 3 4 -5", m.obj_id, m.atker_obj_id, m.atk_type, m.hurt_value); }),
    Golden<SCCommonOperateAck>("ff 03 fc 02 fbffffff",
                               [](auto& m) {
                                 // The first four fields are signed or small single bytes, so ff
                                 // and fc read as -1 and -4. Here skill_id follows them directly;
                                 // in the next row, which begins 01 03 04 01, twelve more bytes
                                 // (00*12) come before it.
                                 ExpectValues("-1 3 -4 2 -5", m.is_succ, m.move_step, m.is_force,
                                              m.is_stat_delay, m.skill_id);
                               }),
    Golden<SCCommonOperateAck>("01 03 04 01 00*12 05000000", [](auto& m) { ExpectValues("5", m.skill_id); }),
    Golden<SCChangeDir>("0200000000000000 03", [](auto& m) { ExpectValues("2 3", m.obj_id, m.dir); }),
    Golden<SCNearAtk>(
        "0200000000000000 03 04 0500 0600",
        [](auto& m) { ExpectValues("2 3 4 5 6", m.obj_id, m.skill_level, m.dir, m.atk_effect, m.sound_id); }),
    Golden<SCEntityShangBi>("0200000000000000"),
    Golden<SCAddSceneEffect>("0200000000000000 03 0400 0500 0600 07000000 08 0900 f6ffffff",
                             [](auto& m) {
                               // The sound id comes after the one-byte language flag, not beside
                               // the effect id, and the closing param is a signed int32.
                               ExpectValues("2 3 4 5 6 7 8 9 -10", m.obj_id, m.effect_type, m.effect_id,
                                            m.pos_x, m.pos_y, m.remain_time, m.is_multi_language, m.sound_id,
                                            m.param);
                             }),
    Golden<SCLoseTarget>("0200000000000000"),
    Golden<SCEntityDie>("0200000000000000 0300000000000000 0400",
                        [](auto& m) { ExpectValues("2 3 4", m.obj_id, m.killer_obj_id, m.sound_id); }),
    Golden<SCChangeDoubleHitCD>("feffffff", [](auto& m) { ExpectValues("-2", m.cd_time); }),
    Golden<SCRemoveEffect>("0200000000000000 03 0400",
                           [](auto& m) { ExpectValues("2 3 4", m.obj_id, m.effect_type, m.effect_id); }),
    Golden<SCPetChangeAtkType>("0200000000000000 03",
                               [](auto& m) { ExpectValues("2 3", m.obj_id, m.atk_type); }),
    Golden<SCFindTargetSound>("0200000000000000 0300",
                              [](auto& m) { ExpectValues("2 3", m.obj_id, m.sound_id); }),
    Golden<SCDogDie>(""),
    Golden<SCHeadCD>("0200000000000000 fdffffff", [](auto& m) { ExpectValues("2 -3", m.obj_id, m.cd_time); }),
    Golden<SCSuckBloodAtk>("0200000000000000 03000000", [](auto& m) { ExpectValues("2 3", m.obj_id, m.hp); }),
    Golden<SCTombstoneDieEffDieEff>("0200000000000000"),
};

const GoldenTable FALL_ITEM = {
    Golden<CSPickUpItemReq>("0200000000000000"),
    Golden<SCVisibleObjEnterFallItem>(
        "0200000000000000 'ann' 0300 0400 05 0600 0700 0800 0900 0a000000 0b f4ffffff",
        [](auto& m) {
          // Item id, count, level, position and icon are int16, type and reminder single bytes,
          // and colour and dir int32. The dir here is thus wider than the one-byte direction of
          // the other scene messages.
          ExpectValues("2 ann 3 4 5 6 7 8 9 10 11 -12", m.obj_id, m.item_name, m.item_id, m.item_num,
                       m.item_type, m.level, m.pos_x, m.pos_y, m.icon_id, m.color, m.is_remind, m.dir);
        }),
    Golden<SCFallItemReviseTime>("0200000000000000"),
};

TEST(SceneEntityMessagesTest, NothingOfAnEarlierObjectCarriesOver) {
  // PET fills owner 40, the hide-name byte, monster id 300, one buff, one effect and the creature
  // attributes. The NPC message sends none of these, so Decode has to reset them itself.
  const auto npc = DecodeInTurn<SCVisibleObjEnter>(PET, "03" + ENTER_HEAD + "01 02 03");
  ExpectValues("0 0 0 0 0 false", npc.owner_obj_id, npc.is_hide_name, npc.monster_id, npc.buff_list.size(),
               npc.effect_list.size(), npc.attr.Has(CREATURE_HP));

  // A default role is encoded first to get valid bytes with no boss-kill flag set.
  SCVisibleObjEnterRole role;
  std::string without_flags;
  ASSERT_TRUE(role.Encode(without_flags));
  // Setting the low half by hand plays the part of an earlier decode whose flag was not zero.
  role.attr.Set(ACTOR_BOSSKILL_FLAG_L, 2);
  ASSERT_TRUE(role.Decode(without_flags));
  // Has() must be false for both halves: a leftover 2 and a stored 0 would each fail here.
  ExpectValues("false false", role.attr.Has(ACTOR_BOSSKILL_FLAG_H), role.attr.Has(ACTOR_BOSSKILL_FLAG_L));
}

TEST(SceneEntityMessagesTest, AreaAttributesCountFromOne) {
  // Bit b of flags[i] stands for attribute 32 * i + b + 1. The value -2147483647 is 0x80000001,
  // with bits 0 and 31 set, giving 1 and 32; bit 0 of the second flag gives 33.
  EXPECT_EQ((SCAreaAttr{.flags = {-2147483647, 1}}.Attributes()), (std::set{1, 32, 33}));
}

TEST(SceneEntityMessagesTest, ASpecialEntityCarriesItsTypeInItsId) {
  // The type lies above the low 32 bits of the id: 0xA'0000'0007 splits into type 0xA and number
  // 7.
  EXPECT_EQ(SCSpecialEntity{.obj_id = 0xA'0000'0007}.GetEntityType(), EntityType::Transfer);
}

TEST(SceneEntityMessagesTest, ACreatureMayHaveNoOwner) {
  EXPECT_EQ(CreatureNames::Parse("dog\\ann\\x").owner_name, "ann");
  // With no backslash the whole text is the name and the owner stays empty.
  const auto [name, owner_name] = CreatureNames::Parse("wolf");
  EXPECT_EQ(name, "wolf");
  EXPECT_EQ(owner_name, "");
}

TEST(SceneActionMessagesTest, TheVipReminderCannotTakeThePetsType) {
  // This class shares its type number with SCPetChangeAtkType, so it is decoded here by class and
  // not through a lookup by type.
  const auto remind = DecodeInTurn<SCVipRemind>("feffffff 03 04000000");
  ExpectValues("-2 3 4", remind.vip_type, remind.is_show_btn, remind.remain_time);
  std::string written;
  ASSERT_TRUE(remind.Encode(written));
  // ToHex prints no spaces, so the nine bytes read above come back as one run.
  EXPECT_EQ(ToHex(written), "feffffff0304000000");
  // Looking up the shared number among client-bound messages must give the pet message, or
  // incoming pet bytes would be read with the wrong layout.
  EXPECT_EQ(FindMessage(MessageDirection::TO_CLIENT, SCVipRemind::MSG_TYPE)->Name(), "SCPetChangeAtkType");
}

}  // namespace
}  // namespace ostrel::test
