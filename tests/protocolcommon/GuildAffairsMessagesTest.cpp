#include "protocolcommon/protocol/GuildAffairsMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable GUILD_AFFAIRS_ROWS = {
    Golden<CSSetGuildAffiche>("01 'b'"),
    Golden<CSSetGuildGroup>("'a'"),
    Golden<SCCallGuildMember>("ffffffffffffffff 'b'"),
    Golden<CSGuildCallAnswer>(
        "ffffffff 0200 0300",
        [](const CSGuildCallAnswer& m) { ExpectValues("-1 2 3", m.scene_id, m.x, m.y); }),
    Golden<CSGuildDeclarationWar>("ffffffff"),
    Golden<CSGuildWarInfo>(""),
    Golden<SCOnWarGuildList>("0100 'g' 02 03000000"),
    Golden<SCGuildWarRecord>("01 'd' 'g' 02000000 03000000",
                             [](const SCGuildWarRecord& m) {
                               EXPECT_EQ(m.record_list.at(0).own_kill_num, 3);
                               EXPECT_EQ(m.record_list[0].date, "d");
                             }),
    Golden<CSSetGuildRelationship>("01 feffffff"),
    Golden<SCGuildLeagueReq>("ffffffff feffffff 'c' 'd' fbffffff faffffff",
                             [](const SCGuildLeagueReq& m) {
                               ExpectValues("-1 -2 -5 -6", m.guild_id, m.role_id, m.cur_member_num,
                                            m.max_member_num);
                               ExpectValues("c d", m.guild_name, m.role_name);
                             }),
    Golden<CSDonateGuildBankroll>("00"),
    Golden<CSDonateGuildBankroll>("01 10270000"),
    Golden<CSDonateGuildBankroll>("02 05000000"),
    Golden<CSDonateGuildBankroll>("03"),
    Golden<SCTodayMyDonateCount>("ffffffff"),
    Golden<CSGuildLeaguesAnswer>("01 feffffff fdffffff",
                                 [](const CSGuildLeaguesAnswer& m) {
                                   ExpectValues("1 -2 -3", m.answer, m.guild_id, m.leader_role_id);
                                 }),
    Golden<SCGuildListUpdate>(""),
    Golden<CSMoveToGuildStorageFromBag>("0100000000000000"),
    Golden<SCMoveToGuildStorageFromBag>(""),
    Golden<CSMoveToBagFromGuildStorage>("0100000000000000 02"),
    Golden<CSGetGuildStorageList>(""),
    Golden<SCGuildStorageItem>("01000000" + ITEM_BYTES),
    Golden<CSGetGuildStorageRecord>(""),
    Golden<SCGuildStorageOptRecord>("01000000 02000000 'o'"),
    Golden<CSSentHelpReq>(""),
    Golden<SCPlayerHelpReqInfo>(
        "'a' feffffff 0300 0400",
        [](const SCPlayerHelpReqInfo& m) { ExpectValues("-2 3 4", m.scene_id, m.x, m.y); }),
    Golden<SCGuildEventList>(
        "02000000 09000000 01000000 05000080 'c'",
        [](const SCGuildEventList& m) { ExpectValues("2 5", m.page_index, m.record_list.at(0).time); })
        .WrittenAs("02000000 09000000 01000000 05000000 'c'"),
    Golden<CSGetGuildEvents>(
        "ffffffff feffffff",
        [](const CSGetGuildEvents& m) { ExpectValues("-1 -2", m.page_index, m.page_item_count); }),
    Golden<SCOpenCallGuildMember>("01 'b' fdffffff 'd' 0500 0600",
                                  [](const SCOpenCallGuildMember& m) {
                                    ExpectValues("1 -3 5 6", m.call_type, m.scene_id, m.x, m.y);
                                    ExpectValues("b d", m.role_name, m.scene_name);
                                  }),
    Golden<CSGuildContributionRank>(""),
    Golden<SCGuildDonateList>("01000000 02000000 03000000 'n' 04 05000000",
                              [](const SCGuildDonateList& m) { EXPECT_EQ(m.list.at(0).rank, 3); }),
    Golden<SCGuildDonateVal>("ffffffff"),
    Golden<CSGuildExchangeItem>(
        "ffffffff feffffff", [](const CSGuildExchangeItem& m) { ExpectValues("-1 -2", m.item_id, m.num); }),
    Golden<CSUnlockGuildLevelBuff>("01"),
    Golden<SCSentRedEnvelopeResult>("0100"),
    Golden<SCRobGuildEnvelopeResult>("01"),
    Golden<CSDelGuildStorageItem>("0100000000000000"),
    Golden<CSCallGuildMember>("01 02000000 'n'"),
    Golden<CSCallGuildMember>("02"),
    Golden<CSSentRedEnvelope>("0100 02000000"),
    Golden<CSRobRedEnvelope>("01000000"),
    Golden<SCGuildRedEnvelopeInfo>(
        "01000000 02000000 0300 04000000 'n'",
        [](const SCGuildRedEnvelopeInfo& m) { ExpectValues("2 4", m.id, m.over_time); }),
    Golden<SCGuildRedEnvelopeInfo>("00000000"),
    Golden<SCGuildRedEnvelopeInfo>("ffffffff"),
    Golden<CSGetGuildRedEnvelopeInfo>(""),
    Golden<SCSentRedSingleLog>(
        "01 02000000 03000000 'd'",
        [](const SCSentRedSingleLog& m) { ExpectValues("1 2 3", m.log_type, m.money, m.time); }),
    Golden<SCSentRedAllLog>("01 02 03000000 04000000 'n'"),
    Golden<CSGuildBossOperate>("01 'b'"),
    Golden<SCGuildBossTeamInfo>(
        "02000000 ffffffff 01 'c' 03",
        [](const SCGuildBossTeamInfo& m) { ExpectValues("2 -1", m.boss_fuben_count, m.is_succ); }),
    Golden<SCGuildBossCount>("01"),
};

TEST(GuildAffairsMessagesTest, NoEnvelopeForgetsTheLastOne) {
  SCGuildRedEnvelopeInfo m{.index = 1, .id = 2, .left_num = 3, .over_time = 4, .sender_name = "ann"};
  ASSERT_TRUE(m.Decode(Bytes("00000000")));
  ExpectValues("0 0 0", m.id, m.left_num, m.over_time);
  EXPECT_EQ(m.sender_name, "");
}

}  // namespace
}  // namespace ostrel::test
