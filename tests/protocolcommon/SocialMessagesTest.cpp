/*
 * Checks team, camp, relationship and chat messages against hand-written payloads: a row decodes
 * its bytes into the named message and, where it has a lambda, compares fields with one line of
 * expected text. The four tables have internal linkage and no TEST refers to them, so a row takes
 * effect while its table is being constructed. The TESTs below them cover what a single row
 * cannot: several messages read from one buffer, a mask mapped to lists, and values left over when
 * messages are decoded in turn. In the payloads, hex digits are little-endian wire bytes, a quoted
 * word is a string and 00*35 repeats a byte.
 */
#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/CampMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"

namespace ostrel::test {
namespace {

// One team member on the wire, shared by SCTeamInfo and SCAddTeammate, so a layout change here
// affects both rows. The id 46000000 is 0x46, the 70 those rows expect. Both strings have to stay
// above TEAM: its initialiser reads them, and objects in one source file are initialised in order
// of definition.
const std::string MEMBER_BYTES = " 01 46000000 'ann' 'guild' 02 03 04 05 06000000 00 ";
// The leading 50000000 is 0x50, the role_id of 80 that the SCNearbyTeam row looks for after its
// one-byte count.
const std::string TEAM_BYTES = " 50000000 'ann' 02 03 04 'guild' 05 ";

// Puts the fields of a relation entry into one fixed order, whatever order the message used on the
// wire. Three messages fill the same entry type with different layouts, and this lets their rows
// expect nearly the same text. A field that a message does not carry shows up as its default, such
// as the 0 for time in the SCAddOrDelNeedInfo row.
std::string Describe(const RelationEntry& e) {
  return JoinValues(e.role_id, e.name, e.prof, e.level, e.avatar_id, e.feel, e.sex, e.is_online, e.intimacy,
                    e.time, e.guild_name);
}

// A row with an empty string stands for a message without a body. Digit groups show the width of a
// field: 02 is one byte, 0400 two, 02000000 four and 0200000000000000 eight. Values with a leading
// fe or fd, as in SCTeammatePos, prove that a field is signed, because feffffff must come out as
// -2 and not as 4294967294. The second SCTeamInfo row shows that an empty member list is still
// followed by the leader id.
const GoldenTable TEAM = {
    Golden<CSInviteJoinTeam>("02 'ann'", [](auto& m) { ExpectValues("2 ann", m.inviteType, m.role_name); }),
    Golden<SCTeamInfo>("02" + MEMBER_BYTES + MEMBER_BYTES + "03000000",
                       [](auto& m) {
                         // Looks at the second member and at the leader id behind the list. Both
                         // come out right only if the first member consumed exactly its own bytes;
                         // one byte too many or too few would shift everything after it.
                         ExpectValues("70 true 3", m.member_list.at(1).role_id,
                                      m.member_list.at(1).is_teammate, m.leader_id);
                       }),
    Golden<SCTeamInfo>("00 00000000"),
    Golden<CSQuitTeamReq>(""),
    Golden<SCAddTeammate>(
        MEMBER_BYTES,
        [](auto& m) { ExpectValues("70 true", m.member_info.role_id, m.member_info.is_teammate); }),
    Golden<CSApplyJoinTeam>("02 'ann'", [](auto& m) { ExpectValues("2 ann", m.inviteType, m.role_name); }),
    Golden<SCRemoveTeammate>("02000000"),
    Golden<CSSetTeamLeader>("02000000"),
    Golden<SCSetTeamLeader>("02000000"),
    Golden<CSRemoveTeammate>("02000000"),
    Golden<CSDismissTeam>(""),
    Golden<CSSetTeamPickupMode>("02"),
    Golden<SCOneTeamApply>("02000000 03 04 'ann'",
                           [](auto& m) {
                             // The wire has level before prof, so 03 is the level and 04 the prof.
                             // Swapping the two reads would still consume the right number of
                             // bytes, and only this text would show it.
                             const auto& e = m.apply_info;
                             ExpectValues("2 3 4 ann", e.role_id, e.level, e.prof, e.name);
                           }),
    Golden<CSJoinTeamApplyReply>("02000000 03", [](auto& m) { ExpectValues("2 3", m.role_id, m.result); }),
    Golden<CSSetTeamPickupItemLv>("02"),
    Golden<SCOneTeamInvite>("'ann' 02 03000000",
                            [](auto& m) {
                              // Unlike the application above, an invitation starts with the name
                              // and ends with the id.
                              const auto& e = m.invite_info;
                              ExpectValues("ann 2 3", e.name, e.level, e.role_id);
                            }),
    Golden<CSJoinTeamInviteReply>("'ann' 02 03",
                                  [](auto& m) { ExpectValues("ann 2 3", m.role_name, m.result, m.is_auto); }),
    Golden<CSSetTeamLeaderChooseBelong>("0200000000000000 03000000",
                                        [](auto& m) { ExpectValues("2 3", m.series, m.role_id); }),
    Golden<SCNearbyTeam>("01" + TEAM_BYTES, [](auto& m) { ExpectValues("80", m.team_list.at(0).role_id); }),
    Golden<CSGetNearTeamReq>(""),
    Golden<CSCreateTeamReq>(""),
    Golden<SCTeammatePos>(
        "feffffff fdffffff 0400 0500 06",
        [](auto& m) { ExpectValues("-2 -3 4 5 6", m.role_id, m.scene_id, m.x, m.y, m.is_out_exp_range); }),
    Golden<CSCallTeammate>("'ann'"),
};

// List counts differ in width between messages of this table: SCCampRankInfo starts with a
// four-byte count, SCCampBuffInfo with a single byte. A count read at the wrong width would take
// bytes from the first entry or leave some of its own behind.
const GoldenTable CAMP = {
    Golden<CSCampNoticeInfo>(""),
    Golden<SCInitCampInfo>("feffffff fdffffff fcffffff fbffffff 06000000 'ann' 'bob' 07",
                           [](auto& m) {
                             // Four signed numbers come first, then alliance_next_time as 6, the
                             // two strings and a one-byte buff_count of 7. Exchanging leader_name
                             // and camp_notice would give "bob ann", which is why the strings
                             // differ.
                             ExpectValues("-2 -3 -4 -5 6 ann bob 7", m.camp_id, m.camp_status, m.camp_score,
                                          m.alliance_camp_id, m.alliance_next_time, m.leader_name,
                                          m.camp_notice, m.buff_count);
                           }),
    Golden<CSCampPositionInfo>(""),
    Golden<SCCampNoticeChange>("'ann'"),
    Golden<CSCampPositionInvite>("feffffff 'ann'",
                                 [](auto& m) { ExpectValues("-2 ann", m.position_id, m.player_name); }),
    Golden<CSCampPositionInviteReply>(
        "0200000000000000 fdffffff fcffffff",
        [](auto& m) { ExpectValues("2 -3 -4", m.obj_id, m.position_id, m.result); }),
    Golden<SCCampStatusChange>(
        "feffffff fdffffff fcffffff",
        [](auto& m) { ExpectValues("-2 -3 -4", m.camp_id, m.pass_status, m.status_id); }),
    Golden<CSSetCampPosition>("feffffff", [](auto& m) { ExpectValues("-2", m.position_id); }),
    Golden<CSSetCampNotice>("'ann'"),
    Golden<SCInviteCampPosition>(
        "0200000000000000 fdffffff 'ann'",
        [](auto& m) { ExpectValues("2 -3 ann", m.leader_id, m.position_id, m.leader_name); }),
    Golden<CSApplyAlliance>("feffffff", [](auto& m) { ExpectValues("-2", m.target_camp_id); }),
    Golden<SCCampPositionChange>("feffffff fdffffff 'ann' 'bob'",
                                 [](auto& m) {
                                   // Both positions precede both names: -2 is pass_position and -3
                                   // is cur_position, then the sponsor and the target.
                                   ExpectValues("-2 -3 ann bob", m.pass_position, m.cur_position,
                                                m.sponsor_name, m.target_name);
                                 }),
    Golden<CSApplyAllianceReply>("02 'ann'", [](auto& m) { ExpectValues("2 ann", m.result, m.player_name); }),
    Golden<CSCampBuffInfo>(""),
    Golden<SCCampLeaderSettingSuc>("feffffff 'ann'",
                                   [](auto& m) { ExpectValues("-2 ann", m.position_id, m.role_name); }),
    Golden<CSCampScoreInfo>(""),
    Golden<CSUpCampStatus>(""),
    Golden<SCAddCampBuff>("02 03", [](auto& m) { ExpectValues("2 3", m.buff_type, m.buff_gound); }),
    Golden<CSRelieveCamp>(""),
    Golden<SCDelAllTypeCampBuff>("02"),
    Golden<SCCampRankInfo>(
        "01000000 feffffff fdffffff",
        [](auto& m) { ExpectValues("-2 -3", m.camp_rank.at(0).camp_id, m.camp_rank.at(0).camp_score); }),
    Golden<SCCampMateChange>("feffffff fdffffff",
                             [](auto& m) { ExpectValues("-2 -3", m.old_camp_id, m.new_camp_id); }),
    Golden<SCApplyCampAlliance>("feffffff 0300000000000000 'ann'",
                                [](auto& m) { ExpectValues("-2 3 ann", m.camp_id, m.obj_id, m.obj_name); }),
    Golden<SCCampBuffInfo>("01 02 03 0400000000000000 'ann' fbffffff faffffff f9ffffff",
                           [](auto& m) {
                             // One entry mixes three widths: one byte each for type and
                             // buff_gound, eight bytes for buff_time, and four signed bytes for
                             // each of the three numbers after the name. The -5, -6 and -7 at the
                             // end depend on buff_time having taken all eight.
                             const auto& e = m.buff_t.at(0);
                             ExpectValues("2 3 4 ann -5 -6 -7", e.buff_type, e.buff_gound, e.buff_time,
                                          e.buff_name, e.buff_attr, e.buff_cycle_time, e.buff_add_time);
                           }),
};

// Some messages here change their layout with the first byte. SCAddOrDelNeedInfo carries a full
// record after 00 but only an id after 01, and SCHandleEnemyResult has a kill_time after 02 and
// nothing after 01. These have a row for each form.
const GoldenTable SOCIETY = {
    Golden<CSAddOrDelSomeOne>("02 03 fcffffff 'ann' 05",
                              [](auto& m) {
                                // role_id is the only four-byte number here; the two values before
                                // it and the notice flag at the end take one byte each.
                                ExpectValues("2 3 -4 ann 5", m.opt_type, m.relate_column, m.role_id,
                                             m.role_name, m.is_notice);
                              }),
    Golden<SCAddSomeOneWaitAgree>("02 fdffffff 'ann' fcffffff 05 06 07 'bob'",
                                  [](auto& m) {
                                    // The numbers are split by the name: self_id is -3 before it
                                    // and power is -4 after it, followed by three single bytes and
                                    // the guild.
                                    ExpectValues("2 -3 ann -4 5 6 7 bob", m.answer, m.self_id, m.self_name,
                                                 m.power, m.level, m.prof, m.sex, m.guild_name);
                                  }),
    Golden<CSIsAgreeAdd>(
        "02 03 fcffffff",
        [](auto& m) { ExpectValues("2 3 -4", m.answer_result, m.relate_column, m.opposite_id); }),
    Golden<SCAddOrDelNeedInfo>(
        "00 02 fdffffff 01 'ann' 05000000 04000000 06000000 'bob' 07000000 'cat' 08000000",
        [](auto& m) {
          // This layout sends level before prof, so 05000000 04000000 becomes "4 5" in the order
          // of Describe. The online flag 01 stands ahead of the name, and the guild 'cat' ahead of
          // the intimacy of 8. No time is sent, hence the 0 before cat.
          ExpectValues("2 -3 ann 4 5 6 bob 7 1 8 0 cat", m.opposite_info.type.value(),
                       Describe(m.opposite_info));
        }),
    Golden<SCAddOrDelNeedInfo>("01 02 03000000 01",
                               [](auto& m) { ExpectValues("3 0", m.role_id, m.opposite_info.role_id); }),
    Golden<CSGetRelationshipList>(""),
    Golden<SCGetRelationshipList>(
        "01000000 01 fdffffff 'ann' 04000000 05000000 06000000 'bob' 07000000 01 08000000"
        " 09000000 'cat'",
        [](auto& m) { ExpectValues("-3 ann 4 5 6 bob 7 1 8 9 cat", Describe(m.relation_info_list.at(0))); }),
    Golden<CSGetFriendRecommend>("feffffff fdffffff fcffffff",
                                 [](auto& m) { ExpectValues("-2 -3 -4", m.nMaxCount, m.nMinLv, m.nMaxLv); }),
    Golden<SCIssueRecommendFriendList>("01000000 02000000 'ann' fdffffff fcffffff fbffffff faffffff",
                                       [](auto& m) {
                                         // The wire order is id, name, sex, level, prof, power.
                                         // The four negative values count down from -3, so
                                         // exchanging two of them changes the text.
                                         const auto& e = m.recommend_friends_info.at(0);
                                         ExpectValues("2 ann -3 -4 -5 -6", e.id, e.name, e.sex, e.level,
                                                      e.prof, e.power);
                                       }),
    Golden<CSTracePlayer>("'ann'"),
    Golden<SCGetTraceInfo>("feffffff 'ann' fdffffff 'bob' fcffffff fbffffff",
                           [](auto& m) {
                             // Each id is followed by its own name, the role first and the scene
                             // second, and the coordinates close the message.
                             ExpectValues("-2 ann -3 bob -4 -5", m.role_id, m.name, m.scene_id, m.scene_name,
                                          m.pos_x, m.pos_y);
                           }),
    Golden<CSGetTraceInfo>(""),
    Golden<SCSendAlertInfo>("'ann' feffffff fdffffff fcffffff",
                            [](auto& m) {
                              // Here the name comes first and no role id is sent; the three signed
                              // numbers are the scene and then x and y.
                              ExpectValues("ann -2 -3 -4", m.tracer_name, m.scene_id, m.tracer_pos_x,
                                           m.tracer_pos_y);
                            }),
    Golden<CSExpressMood>("'ann'"),
    Golden<SCCurrentMood>("'ann'"),
    Golden<SCIssueUpdateRelationList>(
        "01000000 06 fdffffff 'ann' 04000000 05000000 06000000 'bob' 07000000 'cat' 01 08000000"
        " 09000000",
        [](auto& m) {
          // The id bytes fdffffff are read as unsigned here, giving 2^32 - 3 = 4294967293, while
          // the SCGetRelationshipList row reads the same bytes as -3. Both values have to fit in
          // role_id, so a 32-bit field would not do. This layout also puts the guild before the
          // online flag.
          ExpectValues("4294967293 ann 4 5 6 bob 7 1 8 9 cat", Describe(m.relation_info_list.at(0)));
        }),
    Golden<CSChatWithFriend>("feffffff 'ann' 'bob' 03 04000000",
                             [](auto& m) {
                               // content_type is a single byte but check_code takes four, so the
                               // tail 03 04000000 reads as 3 and 4.
                               ExpectValues("-2 ann bob 3 4", m.role_id, m.chat_content, m.freind_name,
                                            m.content_type, m.check_code);
                             }),
    Golden<SCChatInfo>("01000000 feffffff 'ann' fdffffff fcffffff fbffffff faffffff 'bob' f9ffffff",
                       [](auto& m) {
                         // is_gm_authority arrives as a four-byte signed number, not as a flag
                         // byte, and keeps its value: f9ffffff stays -7.
                         const auto& e = m.chat_record_list.at(0);
                         ExpectValues("-2 ann -3 -4 -5 -6 bob -7", e.self_role_id, e.self_name, e.short_time,
                                      e.self_level, e.self_sex, e.self_avatar_id, e.chat_content,
                                      e.is_gm_authority);
                       }),
    Golden<CSSendCoordAndDeductGold>(""),
    Golden<CSReplyMarry>("02 fdffffff", [](auto& m) { ExpectValues("2 -3", m.reply_result, m.role_id); }),
    Golden<SCRequestMarry>("feffffff 'ann'", [](auto& m) { ExpectValues("-2 ann", m.role_id, m.role_name); }),
    Golden<CSGetEnemyList>(""),
    Golden<SCSendEnemyList>("01 'ann' 02 03 04 05 06",
                            [](auto& m) {
                              // In this list kill_time is one byte, the closing 06.
                              // CSRequestHandleEnemy and SCHandleEnemyResult send a field of the
                              // same name in four bytes, so the reads cannot be shared.
                              const auto& e = m.enemy_list.at(0);
                              ExpectValues("ann 2 3 4 5 6", e.enemy_name, e.enemy_avatar_id, e.enemy_level,
                                           e.enemy_sex, e.enemy_prof, e.kill_time);
                            }),
    Golden<CSRequestHandleEnemy>("02 fdffffff",
                                 [](auto& m) { ExpectValues("2 -3", m.op_type, m.kill_time); }),
    Golden<SCHandleEnemyResult>("01"),
    Golden<SCHandleEnemyResult>("02 03000000", [](auto& m) { ExpectValues("3", m.kill_time); }),
    Golden<CSAddExp2FriendTreasureBowl>("02000000"),
    Golden<SCGetSearchResult>("01 'ann' feffffff fdffffff fcffffff 'bob'",
                              [](auto& m) {
                                // A one-byte count precedes the entries, and an entry has its name
                                // ahead of its id, the reverse of the recommended friends above.
                                const auto& e = m.search_result_list.at(0);
                                ExpectValues("ann -2 -3 -4 bob", e.name, e.role_id, e.prof, e.level,
                                             e.guild_name);
                              }),
    Golden<CSSearchSomeOne>("'ann'"),
    Golden<CSGetDeadRecordList>(""),
    Golden<SCGetDeadRecordList>("01 02000000 'ann' fdffffff 04000000 00000000 00000000",
                                [](auto& m) {
                                  // scene_id is signed and gives -3, and dead_time is 4. The zero
                                  // bytes after it belong to the payload although the expected
                                  // text has no separate value for them.
                                  const auto& e = m.record_list.at(0);
                                  ExpectValues("2 ann -3 4", e.role_id, e.name, e.scene_id, e.dead_time);
                                }),
};

// The first byte of SCChannelChatAck selects the layout of the rest. Its three rows use the same
// name, text and six single bytes, so the differences in what they expect come from the channel
// byte alone.
const GoldenTable CHAT = {
    Golden<CSChatReq>("02 'ann' 03 04000000",
                      [](auto& m) {
                        // Channel and content type are single bytes on either side of the text;
                        // the code at the end takes four.
                        ExpectValues("2 ann 3 4", m.channel_type, m.content, m.content_type,
                                     m.identifying_code);
                      }),
    Golden<SCChannelChatAck>("0a 'ann' 'hi' 02 03 04 05 06 01",
                             [](auto& m) {
                               // Channel 0a reads the third and fourth single bytes as vip_grade 4
                               // and zhuansheng 5, and the message ends with content_type, without
                               // an identifying code.
                               ExpectValues("ann hi 2 3 4 5 6 1", m.name, m.content, m.sex, m.flag,
                                            m.vip_grade, m.zhuansheng, m.sbk_occupation, m.content_type);
                             }),
    Golden<SCChannelChatAck>("09 'ann' 'hi' 02 03 04 05 06 01 07000000",
                             [](auto& m) {
                               // Channel 09 has no vip_grade: the same third and fourth bytes
                               // become zhuansheng 4 and fengshen_lv 5. A four-byte identifying
                               // code follows content_type.
                               ExpectValues("4 5 6 1 7", m.zhuansheng, m.fengshen_lv, m.sbk_occupation,
                                            m.content_type, m.identifying_code);
                             }),
    Golden<SCChannelChatAck>("0b 'ann' 'hi' 02 03 04 05 06 01 07000000",
                             [](auto& m) {
                               // Channel 0b has the length of channel 09, but its third and fourth
                               // bytes are the camp id and the camp occupation.
                               ExpectValues("4 5 6 1 7", m.camp_id, m.camp_occupation, m.sbk_occupation,
                                            m.content_type, m.identifying_code);
                             }),
    Golden<CSPrivateChatReq>("'ann' 'bob' 02 03000000",
                             [](auto& m) {
                               // The target name comes before the text; mixing them up would yield
                               // "bob ann".
                               ExpectValues("ann bob 2 3", m.target_name, m.content, m.content_type,
                                            m.identifying_code);
                             }),
    Golden<SCSystemTipsMsg>("0200 'ann'", [](auto& m) { ExpectValues("2 ann", m.tips_type, m.content); }),
    Golden<CSGMNoticeReq>("'ann' feffffff", [](auto& m) { ExpectValues("ann -2", m.content, m.size); }),
    Golden<SCPrivateChat>("'ann' 'bob' 02 03 04 05 06 07",
                          [](auto& m) {
                            // This has no channel byte and one fixed layout, with is_mingrentang
                            // in the place where the channel messages have sbk_occupation.
                            ExpectValues("ann bob 2 3 4 5 6 7", m.name, m.content, m.sex, m.flag, m.vip_grade,
                                         m.zhuansheng, m.is_mingrentang, m.content_type);
                          }),
    Golden<CSVipFaceReq>("02 03", [](auto& m) { ExpectValues("2 3", m.vip_face_groud, m.vip_face_id); }),
    Golden<SCMonsterNearBroadcast>(
        "0200000000000000 'ann' 03",
        [](auto& m) { ExpectValues("2 ann 3", m.obj_id, m.content, m.show_type); }),
    Golden<CSGameProposalReq>(
        "02 'ann' 'bob'", [](auto& m) { ExpectValues("2 ann bob", m.proposal_type, m.title, m.content); }),
    Golden<CSSpeakerChatReq>(
        "01 'ann' 03", [](auto& m) { ExpectValues("1 ann 3", m.speaker_type, m.content, m.content_type); }),
    Golden<SCVipFaceBroadcast>(
        "0200000000000000 03 04 'ann'",
        [](auto& m) { ExpectValues("2 3 4 ann", m.obj_id, m.face_groud, m.face_id, m.name); }),
    Golden<SCGameProposalResult>("02"),
    Golden<SCSurplusHornCount>("02000000"),
};

// Reads four messages from one reader in argument order, each starting where the previous one
// stopped. 02 goes to mode, 03 to level, 04000000 to offline, and fbffffff 06 to life as -5 and 6.
// A wrong width in one of them spoils the values behind it.
TEST(TeamMessagesTest, TheNoticesWithoutNumbersCanBeRead) {
  const std::string bytes = Bytes("02 03 04000000 fbffffff 06");
  MsgAdapter reader = MsgAdapter::Reader(bytes);
  SCSetPickUpMode mode;
  SCSetPickUpItemLv level;
  SCTeammateOutline offline;
  SCTeammateDieOrRelive life;
  reader(mode, level, offline, life);
  ExpectValues("2 3 4 -5 6", mode.mode, level.item_pickup_lv, offline.role_id, life.role_id,
               life.die_or_relive);
}

// The mask has one bit per list: 01 for friend, 02 for enemy and 04 for blacklist. type takes the
// highest bit set and type2 the next one.
TEST(SocietyMessagesTest, TheMaskGivesItsTwoHighestLists) {
  using enum SOCIETY_RELATION_TYPE;
  // With 07 all three lists are set and FRIEND is dropped, since there are only two places. 08
  // sets a bit that belongs to no list, so both stay empty and the entry is still decoded.
  const struct {
    std::string mask;
    std::optional<SOCIETY_RELATION_TYPE> type, type2;
  } cases[] = {{"01", FRIEND, {}},
               {"03", ENEMY, FRIEND},
               {"05", BLACKLIST, FRIEND},
               {"07", BLACKLIST, ENEMY},
               {"08", {}, {}}};
  for (const auto& [mask, type, type2] : cases) {
    // The 35 zero bytes are the remainder of one entry: seven four-byte numbers (28), the online
    // flag (1) and three empty strings of two bytes each (6). A field added to the entry changes
    // this count.
    const auto entry =
        DecodeInTurn<SCGetRelationshipList>("01000000" + mask + " 00*35").relation_info_list.at(0);
    // The mask is printed on failure because the cases share this line and could not be told apart
    // otherwise.
    EXPECT_EQ(entry.type, type) << mask;
    EXPECT_EQ(entry.type2, type2) << mask;
  }
}

// A removal sends only an id, so a record left by the addition before it must be cleared. The 24
// zero bytes complete that first record after the name: five numbers and two empty strings.
TEST(SocietyMessagesTest, ARemovalCarriesNoRecord) {
  const auto removal = DecodeInTurn<SCAddOrDelNeedInfo>("00 02 03000000 01 'ann' 00*24", "01 02 03000000 01");
  EXPECT_EQ(removal.opposite_info.name, "");
}

TEST(ChatMessagesTest, ASystemLineDoesNotInheritAVipGrade) {
  // The first line fills its six single bytes with 1, including vip_grade. The second uses channel
  // 09, which does not send that field, so a 1 here would be left over from the first. Its ten
  // bytes are six single ones and the four-byte code.
  const auto line = DecodeInTurn<SCChannelChatAck>("0a 'ann' 'hi' 01*6", "09 '' 'news' 01*10");
  EXPECT_EQ(line.vip_grade, 0);
}

}  // namespace
}  // namespace ostrel::test
