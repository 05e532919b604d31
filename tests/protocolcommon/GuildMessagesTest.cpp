#include "protocolcommon/protocol/GuildMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable GUILD_ROWS = {
    Golden<CSGetGuildDetailedInfoReq>(""),
    Golden<SCGuildDetailedInfo>("00", [](const SCGuildDetailedInfo& m) { EXPECT_FALSE(m.info); }),
    Golden<SCGuildDetailedInfo>("02"),
    Golden<SCGuildDetailedInfo>(
        "01 02000000 03 04000000 'g' 'l' 'f' 'pri' 'pub' 05 06000000 07000000 08000000 09000000 'grp' 0a "
        "'vid' '' 'dec' 00000000 00000000 0b 0c 'aff' 0d000000 00000000 0e00",
        [](const SCGuildDetailedInfo& m) {
          ExpectValues("6 7 8 9 11 13 14", m.info->max_member_num, m.info->cur_member_num,
                       m.info->today_donate_val, m.info->guild_bankroll, m.info->guild_join_handle,
                       m.info->contribution, m.info->cur_guild_level);
          ExpectValues("g l pri dec", m.info->guild_name, m.info->leader_name, m.info->private_affiche,
                       m.info->voice_channel_declaration);
        }),
    Golden<CSGetGuildMemberList>(""),
    Golden<SCGuildMemberList>("01000000 01 02000000 0300000000000000 04 c8 06 07 08000000 'n' 09000000 "
                              "0a000000 0b 0c000000 0d000000",
                              [](const SCGuildMemberList& m) {
                                ExpectValues("200 6 7 10 12", m.list.at(0).level, m.list[0].prof,
                                             m.list[0].position, m.list[0].capacity, m.list[0].donate_degree);
                              }),
    Golden<SCGuildMemberList>("ffffffff").WrittenAs("00000000"),
    Golden<CSGetGuildList>(""),
    Golden<SCCurServerGuildList>(
        "09000000 0100 01000000 02000000 03000000 04000000 02 01 05000000 'g' 'l' 0600 07000000",
        [](const SCCurServerGuildList& m) {
          ExpectValues("1 3 1 5", m.list.at(0).guild_id, m.list[0].guild_member_num, m.list[0].war_state,
                       m.list[0].war_left_time);
          EXPECT_EQ(m.list[0].leader_name, "l");
        }),
    Golden<CSGuildBusinessCard>("ffffffff"),
    Golden<SCGuildCard>("02", [](const SCGuildCard& m) { EXPECT_FALSE(m.info); }),
    Golden<SCGuildCard>("01 02000000 'a' 'g' 'l' 03000000 04000000 05 06000000",
                        [](const SCGuildCard& m) {
                          EXPECT_EQ(m.info->guild_total_num, 4);
                          EXPECT_EQ(m.info->self_guild_name, "g");
                        }),
    Golden<CSCreateGuildReq>("'a'"),
    Golden<SCCreateGuildResult>("01 feffffff"),
    Golden<CSDeleteGuildReq>(""),
    Golden<SCDelGuildResult>(""),
    Golden<CSInviteJoinGuildReq>("ffffffffffffffff 'b'"),
    Golden<SCJoinGuildInvite>("ffffffff feffffffffffffff 'c' 'd' fbffffff faffffff",
                              [](const SCJoinGuildInvite& m) {
                                ExpectValues("-1 -2 -5 -6", m.guild_id, m.obj_id, m.cur_member_num,
                                             m.guild_total_num);
                                ExpectValues("c d", m.guild_name, m.role_name);
                              }),
    Golden<CSGuildInviteAnswer>("01 feffffff fdffffffffffffff"),
    Golden<CSSubmitJoinGuildReq>("ffffffff"),
    Golden<CSJoinGuildReqInfo>(""),
    Golden<SCJoinGuildReqList>("01000000 02000000 0300000000000000 04 05000000 06 07000000 08000000 'n'",
                               [](const SCJoinGuildReqList& m) {
                                 ExpectValues("5 7 8", m.join_req_list.at(0).level, m.join_req_list[0].power,
                                              m.join_req_list[0].time);
                               }),
    Golden<CSGuildAuditingResult>("ffffffffffffffff 02 fdffffff"),
    Golden<CSGuildExpelMember>("ffffffff"),
    Golden<SCFireSomeMemberResult>("ffffffff"),
    Golden<CSGuildPositionChange>("ffffffff 02"),
    Golden<SCGuildPositionChange>("ffffffff 02"),
    Golden<CSGuildLeaderYield>("ffffffff"),
    Golden<CSLeaveGuild>(""),
    Golden<CSUpgradeGuild>(""),
    Golden<SCGuildUpgrade>("ffffffff"),
    Golden<SCUpdateGuildInfo>(""),
    Golden<CSGuildBidRank>(""),
    Golden<SCGuildRecommendInfo>("ffffffff 'b'"),
    Golden<CSSetJoinHandle>("01 02000000"),
    Golden<SCJoinHandleResult>("01 02000000"),
    Golden<CSEditGuildTitle>("02 05 'a' 06 'b'"),
    Golden<SCGuildTitleList>("02 'a' 'b'"),
    Golden<CSSetGuildTitle>("ffffffff 02"),
    Golden<SCGuildTitleResult>("ffffffff 02"),
    Golden<SCEditGuildMemberInfo>("02 03000000 0400000000000000 'n' 05 2c010000 0301 07000000",
                                  [](const SCEditGuildMemberInfo& m) {
                                    ExpectValues("1 3 300 259 7 0", m.data.is_online, m.data.role_id,
                                                 m.data.level, m.data.prof, m.data.capacity, m.data.position);
                                  }),
    Golden<SCGuildUpgradeNeed>(
        "ffffffff feffffff",
        [](const SCGuildUpgradeNeed& m) { ExpectValues("-1 -2", m.gold_need, m.max_member_num); }),
    Golden<CSSearchGuildByName>("'a'"),
    Golden<SCFeedbackSomebodyReqJoinGuild>(""),
    Golden<SCQualifiedInvitePlayer>(
        "01 'n' 02000000 03 04000000 05000000",
        [](const SCQualifiedInvitePlayer& m) { EXPECT_EQ(m.player_list.at(0).level, 4); }),
    Golden<SCGuildMemberInfoChange>("01 feffffff 0300 04000000 05",
                                    [](const SCGuildMemberInfoChange& m) {
                                      ExpectValues("1 -2 3 4 5", m.is_online, m.role_id, m.level,
                                                   m.contribution, m.position);
                                    }),
    Golden<CSSearchGuildQualifiedPlayer>("'a'"),
};

}  // namespace
}  // namespace ostrel::test
