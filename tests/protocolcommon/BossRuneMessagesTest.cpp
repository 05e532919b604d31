/*
 * Pins the byte form of the boss and rune messages, and the way boss information builds up over
 * several decodes. The table rows cover single bodies, among them a map sent with the same key
 * twice. The test at the end feeds one message object three bodies in a row, since its state per
 * kind of boss outlives a decode.
 */
#include "protocolcommon/protocol/BossRuneMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable BOSS_RUNE_ROWS = {
    Golden<SCBossInfoNew>("02 01 fdff 01 0400 05000000 02 0600 01 0700 08000000 09",
                          [](const SCBossInfoNew& m) {
                            // Kind 1 has scene fdff = -3 and a boss with id 4 and refresh time 5.
                            // Kind 2 has a boss with one more byte, remain_count 9. No byte of the
                            // boss itself holds boss_type; the 2 comes from the kind that heads
                            // its group.
                            ExpectValues("-3 5 2 9", m.curScene.at(1), m.boss_list.at(1).at(0).refresh_time,
                                         m.boss_list.at(2).at(0).boss_type,
                                         m.boss_list.at(2)[0].remain_count);
                          }),
    Golden<CSFlyBossScene>("01 0200"),
    Golden<CSBossInfoReq>("01"),
    Golden<CSRuneWear>("0100000000000000"),
    Golden<SCPsBossRemind>("02 0300 01 0400 00"),
    Golden<CSRuneUpgrade>("01 02", [](const CSRuneUpgrade& m) { ExpectValues("1 2", m.opType, m.index); }),
    Golden<SCRuneWear>(
        "0100000000000000 02 02 00 0300 07 0400 05 06000000",
        [](const SCRuneWear& m) { ExpectValues("2 4 5", m.index, m.runeVessel.at(7), m.runeVesselLevel); }),
    Golden<SCRuneWear>("0100000000000000 02 02 07 0300 07 0400 05 06000000")
        .WrittenAs("0100000000000000 02 01 07 0400 05 06000000"),
    Golden<CSRuneChangePithy>("0100000000000000"),
    Golden<SCUpGradeRuneVessel>("ff fe fdffffff fcffffff",
                                [](const SCUpGradeRuneVessel& m) {
                                  ExpectValues("-1 -2 -3 -4", m.runeVesselIndex, m.runeVesselLevel,
                                               m.runePithyCount, m.rolePithy);
                                }),
    Golden<CSRuneInfo>(""),
    Golden<SCChangePithyResponse>("0100000000000000 feffffff"),
    Golden<SCGetRuneInfo>("02 00 01 02 0300 04 05000000 01 00 06 07000000",
                          [](const SCGetRuneInfo& m) {
                            // Vessel 0 has one hole, number 2, holding 3; vessel 1 has no holes,
                            // so its level 6 follows the zero count directly.
                            ExpectValues("3 6", m.runeInfo.at(0).holeList.at(2),
                                         m.runeInfo.at(1).vesselLevel);
                          }),
    Golden<SCShowrRuneEffect>("01"),
};

TEST(BossRuneMessagesTest, KindsThatAMessageLeavesOutOrCutsShortStayAsTheyWere) {
  SCBossInfoNew m;
  ASSERT_TRUE(m.Decode(Bytes("02  01 0300 01 0400 05000000  02 0600 01 0700 08000000 09")));
  // Names kind 2 alone, with scene 0a00 = 10 and no bosses: its list must become empty while kind
  // 1 stays untouched.
  ASSERT_TRUE(m.Decode(Bytes("01  02 0a00 00")));
  // Ends after boss id 0c00, before the refresh time, so decoding fails. Scene 11 and boss 12 must
  // not reach the message.
  ASSERT_FALSE(m.Decode(Bytes("01  01 0b00 01 0c00")));
  // Kind 1 still shows scene 3 and boss 4 from the first body, kind 2 the scene 10 from the
  // second.
  ExpectValues("3 4 10", m.curScene.at(1), m.boss_list.at(1).at(0).bossId, m.curScene.at(2));
  EXPECT_TRUE(m.boss_list.at(2).empty());
}

}  // namespace
}  // namespace ostrel::test
