/*
 * Pins the byte form of the movement, buff, skill, GUAJI and PK messages, with one table for each
 * group. Two tests then cover helpers that the rows don't reach: turning the client's clock into a
 * sent value, and reading a buff's time and value according to its type.
 */
#include "protocolcommon/FieldValues.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/GuajiMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"

namespace ostrel::test {
namespace {

// Both moves share one layout of three two-byte values and a four-byte client time, so the fields
// are checked on the first row only.
const GoldenTable MOVE = {
    Golden<CSMoveReq>("0200 0300 0400 05000000",
                      [](auto& m) { ExpectValues("2 3 4 5", m.pos_x, m.pos_y, m.dir, m.client_time); }),
    Golden<CSRunReq>("0200 0300 0400 05000000"),
};

const GoldenTable BUFF = {
    Golden<SCAddBuff>("0200000000000000 0300 04 05 faffffff 'ann' 00 f9ffffff 0800 09 0a f5ffffff f4ffffff"
                      " f3ffffff 0e",
                      [](auto& m) {
                        // The fields follow the wire order, numbered 2 to 14 with the name in
                        // between; the four-byte times, values and parameters are negative to show
                        // their sign. The 00 between the name and f9ffffff has no counterpart in
                        // this list, yet it must be read, or buff_value would start a byte early
                        // and not give -7.
                        ExpectValues("2 3 4 5 -6 ann -7 8 9 10 -11 -12 -13 14", m.obj_id, m.buff_id,
                                     m.buff_type, m.buff_group, m.buff_time.seconds, m.buff_name,
                                     m.buff_value, m.buff_cycle, m.buff_icon, m.buff_display, m.buff_param1,
                                     m.buff_param2, m.buff_param3, m.buff_debuff);
                      }),
    Golden<SCDelBuff>("0200000000000000 03 04",
                      [](auto& m) { ExpectValues("2 3 4", m.obj_id, m.buff_type, m.buff_group); }),
    Golden<SCDelBuffByType>("0200000000000000 03",
                            [](auto& m) { ExpectValues("2 3", m.obj_id, m.buff_type); }),
    Golden<SCUpdateBuffValue>("0200000000000000 0300 04000000",
                              [](auto& m) { ExpectValues("2 3 4", m.obj_id, m.buff_id, m.buff_value); }),
};

// Skill ids take two bytes and object ids eight, which is why 0200 and 0200000000000000 both stand
// for 2 here. Cooldowns are kept in a type that names its unit, so a row checks the raw
// milliseconds, such as fdffffff = -3, with no conversion to seconds.
const GoldenTable SKILL = {
    Golden<CSSkillInfoReq>(""),
    Golden<SCSkillListInfoAck>("01 0200 03 0400 fbffffff faffffff 07000000 08",
                               [](auto& m) {
                                 const auto& e = m.skill_list.at(0);
                                 // After the one-byte count, the entry reads as id 2, level 3,
                                 // book 4, cooldown -5, experience -6, limit time 7 and flag 8.
                                 // The cooldown and experience are signed four-byte values.
                                 ExpectValues("2 3 4 -5 -6 7 8", e.skill_id, e.skill_level, e.book_stuff_id,
                                              e.skill_cd.milliseconds, e.skill_exp, e.book_limit_time,
                                              e.is_disable);
                               }),
    Golden<CSUseSkillReq>(
        "0200 0300000000000000 0400 0500 06",
        [](auto& m) { ExpectValues("2 3 4 5 6", m.skill_id, m.obj_id, m.pos_x, m.pos_y, m.dir); }),
    Golden<SCUpSkillResult>("0200 03", [](auto& m) { ExpectValues("2 3", m.skill_id, m.skill_level); }),
    Golden<CSUpSkillReq>("0200"),
    Golden<SCLearnSkillResult>("0200 0300 04000000",
                               [](auto& m) { ExpectValues("2 3 4", m.skill_id, m.book_id, m.end_time); }),
    Golden<CSSynSkillCDReq>("0200"),
    Golden<SCSkillExpChange>("0200 03000000", [](auto& m) { ExpectValues("2 3", m.skill_id, m.skill_exp); }),
    Golden<SCTemporaryDelSkillCD>("0200 fdffffff",
                                  [](auto& m) { ExpectValues("2 -3", m.skill_id, m.skill_cd.milliseconds); }),
    Golden<CSNearAttackReq>("0200000000000000"),
    Golden<SCBeAttacked>("0200000000000000"),
    Golden<CSSkillReadingReq>(
        "0200 0300000000000000 0400 0500 06",
        [](auto& m) { ExpectValues("2 3 4 5 6", m.skill_id, m.target_id, m.pos_x, m.pos_y, m.dir); }),
    Golden<SCAttackOutput>(
        "0200000000000000 0300000000000000 04 fbffffff",
        [](auto& m) { ExpectValues("2 3 4 -5", m.obj_id, m.atker_obj_id, m.atk_type, m.hurt_value); }),
    Golden<CSCollectingReq>("0200000000000000 0300 0400 05",
                            [](auto& m) { ExpectValues("2 3 4 5", m.target_id, m.pos_x, m.pos_y, m.dir); }),
    Golden<CSDelSkillBookReq>("0200"),
    Golden<SCSkillSwitch>("0200 03", [](auto& m) { ExpectValues("2 3", m.skill_id, m.switch_off); }),
    Golden<SCDelSkillBook>("0200"),
    Golden<CSLearnSkillBookReq>("0200 0300", [](auto& m) { ExpectValues("2 3", m.skill_id, m.book_id); }),
    Golden<SCForgetSkill>("0200"),
    Golden<SCSetSkillCD>(
        "0200 03 fcffffff",
        [](auto& m) { ExpectValues("2 3 -4", m.skill_id, m.skill_level, m.skill_cd.milliseconds); }),
    Golden<SCCollectingPer>("02 fdffffff", [](auto& m) { ExpectValues("2 -3", m.dir, m.time); }),
    Golden<SCOpenSkillReadingEff>("02000000 03000000", [](auto& m) { ExpectValues("2 3", m.id, m.value); }),
};

const GoldenTable GUAJI = {
    Golden<CSGuajiReq>("02"),
    Golden<SCGuajiChange>("02000000"),
};

// SCPKInfo has two forms: after the state byte 01 a four-byte over_time follows, after 02 the body
// ends. Reading the time in both cases would run past the end of the second.
const GoldenTable PK = {
    Golden<CSInvitePK>("'ann'"),
    Golden<SCPKInvite>("'ann'"),
    Golden<CSInvitePKReply>("02 'ann'", [](auto& m) { ExpectValues("2 ann", m.result, m.role_name); }),
    Golden<SCPKInfo>("0200000000000000 01 fdffffff",
                     [](auto& m) { ExpectValues("2 -3", m.obj_id, m.over_time); }),
    Golden<SCPKInfo>("0200000000000000 02"),
    Golden<CSSetPKMode>("02"),
    Golden<SCPKModeChange>("02"),
};

TEST(MoveMessagesTest, TheFrameClockTravelsInWholeSeconds) {
  CSMoveReq step;
  // The fraction is cut off, not rounded: 12.9 becomes 12, where rounding would give 13.
  step.SetClientTime(12.9);
  EXPECT_EQ(step.client_time, 12u);
}

TEST(BuffMessagesTest, TheTypeDecidesWhatTimeAndValueMean) {
  // Only the three members that the two helpers depend on are set; the rest keep their defaults.
  SCAddBuff buff{.buff_type = GAME_ATTRIBUTE_TYPE::MAX_HP_POWER, .buff_time = {3600}, .buff_value = 2500};
  // For this type the time counts from the moment passed in, 200 + 3600 = 3800, and the value is
  // in ten-thousandths, 2500 / 10000 = 0.25.
  ExpectValues("3800 0.25", buff.BuffTime(200), buff.BuffValue());
  // Only the type changes, so any difference in the next results is due to it alone.
  buff.buff_type = 139;
  // With this type the same numbers come back as sent: the 200 is not added to the time and the
  // value is not divided.
  ExpectValues("3600 2500", buff.BuffTime(200), buff.BuffValue());
}

}  // namespace
}  // namespace ostrel::test
