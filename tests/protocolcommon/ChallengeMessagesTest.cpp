/*
 * Pins the byte form of the boss, tower, faction battle and checkpoint messages. The rows check
 * single bodies, including values that are worked out while decoding and not sent. The closing
 * test decodes two kinds of SCBraveCheckpoints into the same object, because a result must leave
 * the earlier state in place.
 */
#include "protocolcommon/protocol/ChallengeMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// The first byte of SCBraveCheckpoints selects the layout: 01 brings the checkpoint state, 02 a
// single result byte and 03 nothing more. CSBraveMakingBreakthroughReq likewise ends after 02 but
// carries another byte after 04.
const GoldenTable CHALLENGE_ROWS = {
    Golden<SCExpFbSummonCount>("01"),
    Golden<CSExpFbReq>("01 02", [](const CSExpFbReq& m) { EXPECT_EQ(m.index, 2); }),
    Golden<SCWorldBossHurtInfo>("01 02000000 03000000 02 04000000 'a' 05000000 'b'",
                                [](const SCWorldBossHurtInfo& m) {
                                  // An entry on the wire is only a four-byte number and a name.
                                  // The index is given by position, counted from one, so the
                                  // second entry, 5 and b, gets index 2.
                                  ExpectValues("2 3 2", m.myHurt, m.remainTime, m.hurt_info.at(1).index);
                                }),
    Golden<CSGetTowerInfo>(""),
    Golden<CSGetTowerOption>("01"),
    Golden<SCTowerInfo>("ffffffff feffffff fdffffff fcffffff",
                        [](const SCTowerInfo& m) {
                          ExpectValues("-1 -2 -3 -4", m.leaveTimes, m.currTowerFloor, m.maxTowerFloor,
                                       m.leaveRefreshTimes);
                        }),
    Golden<SCTowerFightWin>(
        "01 02 fdffffff",
        [](const SCTowerFightWin& m) { ExpectValues("1 2 -3", m.currTowerFloor, m.isWin, m.isFirstWin); }),
    Golden<CSFactionBattleList>(""),
    Golden<SCFactionBattleList>("0100 02000000 0100 0300 fcffffff 05 'n'",
                                [](const SCFactionBattleList& m) {
                                  // Columns puts the values in display order, not wire order: 0300
                                  // gives 3, the name n moves up to second place, the caller's own
                                  // text comes third and fcffffff gives -4 last. The byte 05
                                  // doesn't appear.
                                  EXPECT_EQ(m.faction_battle_list.at(0).Columns("red"),
                                            (std::array<std::string, 4>{"3", "n", "red", "-4"}));
                                }),
    Golden<CSGetInBossSceneReq>("01 0200"),
    Golden<SCFubenMonsterNum>(
        "01 02", [](const SCFubenMonsterNum& m) { ExpectValues("1 2", m.fuben_id, m.cur_monster_num); }),
    Golden<SCTodayRemainZetaTauriTimes>("01"),
    Golden<SCFinishFuBen>("01"),
    Golden<SCRecFuBenRewardRes>(
        "01 02", [](const SCRecFuBenRewardRes& m) { ExpectValues("1 2", m.fuben_id, m.result); }),
    Golden<CSRecFubenReward>("01"),
    Golden<CSOutFubenReq>("01"),
    Golden<SCRoyalTombsMiasma>("01"),
    Golden<SCRoyalTombsData>("01"),
    Golden<SCBraveCheckpoints>(
        "01 02 0300000000000000 04",
        [](const SCBraveCheckpoints& m) { ExpectValues("2 4", m.checkpoint_count, m.remain_times_sweep); }),
    Golden<SCBraveCheckpoints>(
        "02 03", [](const SCBraveCheckpoints& m) { EXPECT_EQ(m.result, STRENFTH_FB_STATE::ALL_SUCCESS); }),
    Golden<SCBraveCheckpoints>("03"),
    Golden<SCGetBossMsg>(
        "01000000 02000000",
        [](const SCGetBossMsg& m) { ExpectValues("1 2", m.kill_boss_mark, m.get_reward_mark); }),
    Golden<CSBraveMakingBreakthroughReq>("02"),
    Golden<CSBraveMakingBreakthroughReq>("04 01"),
    Golden<CSGetBossMsgReq>(""),
    Golden<CSGetBossRewardReq>("01"),
};

TEST(ChallengeMessagesTest, AResultKeepsTheCheckpointState) {
  SCBraveCheckpoints m;
  ASSERT_TRUE(m.Decode(Bytes("01 02 0300000000000000 04")));
  // This body has only the result, so the three state fields have no bytes of their own here and
  // must not be reset.
  ASSERT_TRUE(m.Decode(Bytes("02 03")));
  // The values 2, 3 and 4 all come from the first body: a one-byte count, eight bytes of rewards
  // and a one-byte number of sweeps.
  ExpectValues("2 3 4", m.checkpoint_count, m.main_checkpoint_rewards, m.remain_times_sweep);
}

}  // namespace
}  // namespace ostrel::test
