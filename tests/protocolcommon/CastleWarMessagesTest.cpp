/*
 * Pins the byte form of the castle war messages, one sample body to a row. Several of them nest
 * lists or drop their tail depending on a leading byte, so the samples include empty and shortened
 * forms besides full ones.
 */
#include "protocolcommon/protocol/CastleWarMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// SCSBKSignUpList holds two entries, each with its own two-byte name count: 03 with a and b, then
// 04 with 0000 and no names. In SCGongChengWarInfo a count of ff is read as no names at all, not
// as 255, and goes out again as 00.
const GoldenTable CASTLE_WAR_ROWS = {
    Golden<CSApplyGongCheng>(""),
    Golden<CSGetGongChengGuildList>("01"),
    Golden<SCGongChengGuildList>("01 02 'g' 02000000 'a' 'b'"),
    Golden<SCGongChengGuildList>("00 01"),
    Golden<CSGetSbkState>(""),
    Golden<SCSbkWarState>("01"),
    Golden<SCSbkBaseMsg>("'g' 01000000 'a' 02000000 'b' 03000000 'c' 04000000 'd' 05000000 'e' 06000000 'f'",
                         [](const SCSbkBaseMsg& m) {
                           // The six officers arrive as id and name pairs without a position, so
                           // order alone decides who holds which post: the first pair goes to the
                           // leader, the third to GUILD_TANGZHU_FIR and the sixth to
                           // GUILD_TANGZHU_FOU. Reordering the reads would silently swap posts.
                           ExpectValues("1 3 6", m.officers.at(SOCIAL_MASK_DEF::GUILD_LEADER).role_id,
                                        m.officers.at(SOCIAL_MASK_DEF::GUILD_TANGZHU_FIR).role_id,
                                        m.officers.at(SOCIAL_MASK_DEF::GUILD_TANGZHU_FOU).role_id);
                         }),
    Golden<CSSetSbkPosition>("01 'b' 03",
                             [](const CSSetSbkPosition& m) { ExpectValues("1 3", m.position, m.opt_type); }),
    Golden<CSReceiveSbkWelfare>(""),
    Golden<CSSbkGuildReq>(""),
    Golden<SCSbkWatchInfo>("01 'b' 'c' 04",
                           [](const SCSbkWatchInfo& m) {
                             ExpectValues("1 4", m.have_success_guild, m.watch_times);
                             ExpectValues("b c", m.guild_name, m.leader_name);
                           }),
    Golden<SCSBKManagerName>("01 'g' 01 09 'n' 02",
                             [](const SCSBKManagerName& m) { EXPECT_EQ(m.manager_list.at(0).pos, 9); }),
    Golden<SCSBKManagerName>("00"),
    Golden<SCSBKSignUpList>("02 03 0200 'a' 'b' 04 0000"),
    Golden<CSSbkAdminName>(""),
    Golden<CSGetGongChengGuildReward>("01"),
    Golden<CSGetGongChengGuildRewardMsg>(""),
    Golden<SCSBKRewardMsg>("01"),
    Golden<CSGetGcWinInfo>(""),
    Golden<SCGongChengWarInfo>("'o' 02 'a' 'b'"),
    Golden<SCGongChengWarInfo>("'o' ff").WrittenAs("'o' 00"),
    Golden<SCGongChengWarWinInfo>("'g' 01 02000000 'n' 09 01 03 04000000 05000000",
                                  [](const SCGongChengWarWinInfo& m) {
                                    // The entry starts with the name n, then pos 9, a byte 01, job
                                    // 3 and two four-byte values, of which wuqi is the second, 5.
                                    ExpectValues("9 3 5", m.win_guild_list.at(0).pos, m.win_guild_list[0].job,
                                                 m.win_guild_list[0].wuqi);
                                  }),
    Golden<SCGongChengWarState>("01"),
};

}  // namespace
}  // namespace ostrel::test
