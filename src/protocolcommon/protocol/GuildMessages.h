#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 10: the player's guild record, the guild list and membership. A position is a SOCIAL_MASK_DEF value;
// a mini time counts seconds from MINI_TIME_BASE.
namespace ostrel {

// What a listed guild is to the player's guild.
enum class GUILD_RELATIONSHIP : uint8_t { NONE, UNION, ENEMY };

// Asks for the player's guild record.
struct CSGetGuildDetailedInfoReq : ClientMessage<CSGetGuildDetailedInfoReq, 10, 1> {};

// The player's guild and the player's place in it.
struct GuildDetails {
  uint32_t guild_rank = 0;
  uint8_t self_position = 0;
  int32_t leader_role_id = 0;
  std::string guild_name;
  std::string leader_name;
  std::string founder_name;
  std::string private_affiche;  // The notice that members see.
  std::string public_affiche;
  uint8_t guild_max_level = 0;
  int32_t max_member_num = 0;
  int32_t cur_member_num = 0;
  int32_t today_donate_val = 0;  // The player's own donation today.
  int32_t guild_bankroll = 0;    // The guild's funds.
  std::string guild_group_id;
  uint8_t voice_channel_type = 0;
  std::string voice_channel_id;
  std::string voice_channel_declaration;
  uint8_t guild_join_handle = 0;
  uint8_t guild_title_id = 0;
  std::string guild_affiche;
  int32_t contribution = 0;
  uint32_t guild_exp = 0;  // The guild's experience toward its next level.
  uint16_t cur_guild_level = 0;

  template <class IO>
  void Fields(IO& io) {
    io(guild_rank, self_position, leader_role_id, guild_name, leader_name, founder_name, private_affiche,
       public_affiche, guild_max_level, max_member_num, cur_member_num, today_donate_val, guild_bankroll,
       guild_group_id, voice_channel_type, voice_channel_id);
    Skip<std::string>(io);
    io(voice_channel_declaration);
    Skip<int32_t, int32_t>(io);
    io(guild_join_handle, guild_title_id, guild_affiche, contribution, guild_exp, cur_guild_level);
  }
};

// The player's guild record.
struct SCGuildDetailedInfo : ServerMessage<SCGuildDetailedInfo, 10, 1> {
  uint8_t is_join_guild = 0;
  std::optional<GuildDetails> info;  // Only when is_join_guild is 1.

  template <class IO>
  void Fields(IO& io) {
    io(is_join_guild);
    io.Optional(info, is_join_guild == 1);
  }
};

// Asks for the member list.
struct CSGetGuildMemberList : ClientMessage<CSGetGuildMemberList, 10, 2> {};

// One member. Level and profession are as wide as the notice of a new member carries them.
struct GuildMember {
  uint8_t is_online = 0;
  uint32_t role_id = 0;
  int64_t obj_id = 0;
  uint8_t sex = 0;
  int32_t level = 0;
  uint16_t prof = 0;
  uint8_t position = 0;
  uint32_t login_time = 0;  // The last login, a mini time.
  std::string name;
  int32_t avatar_id = 0;
  int32_t capacity = 0;  // Combat power.
  uint8_t guild_title_id = 0;
  int32_t donate_degree = 0;  // The contribution shown for the member.
  int32_t donate_total_val = 0;
  uint32_t contribution = 0;  // Not in the list: SCGuildMemberInfoChange brings it.

  template <class IO>
  void Fields(IO& io) {
    io(is_online, role_id, obj_id, sex);
    As<uint8_t>(io, level);
    As<uint8_t>(io, prof);
    io(position, login_time, name, avatar_id, capacity, guild_title_id, donate_degree, donate_total_val);
  }
};

// Every member of the guild.
struct SCGuildMemberList : ServerMessage<SCGuildMemberList, 10, 2> {
  std::vector<GuildMember> list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, list);
  }
};

// Asks for the server's guilds.
struct CSGetGuildList : ClientMessage<CSGetGuildList, 10, 3> {};

// One guild of the server.
struct GuildListEntry {
  uint32_t guild_id = 0;
  uint32_t guild_rank = 0;
  int32_t guild_member_num = 0;
  int32_t guild_total_num = 0;  // The most members it may have.
  GUILD_RELATIONSHIP relationship{};
  uint8_t war_state = 0;      // 1 at war with the player's guild.
  int32_t war_left_time = 0;  // Seconds.
  std::string guild_name;
  std::string leader_name;
  uint16_t guild_level = 0;
  int32_t today_war_count = 0;  // The wars it declared today.

  template <class IO>
  void Fields(IO& io) {
    io(guild_id, guild_rank, guild_member_num, guild_total_num, relationship, war_state, war_left_time,
       guild_name, leader_name, guild_level, today_war_count);
  }
};

// The server's guilds.
struct SCCurServerGuildList : ServerMessage<SCCurServerGuildList, 10, 3> {
  uint32_t apply_cd = 0;  // The Unix time until which the player may not apply; 0 for no wait.
  std::vector<GuildListEntry> list;

  template <class IO>
  void Fields(IO& io) {
    io(apply_cd);
    List<uint16_t>(io, list);
  }
};

// Asks for a guild's card.
struct CSGuildBusinessCard : ClientMessage<CSGuildBusinessCard, 10, 4> {
  int32_t guild_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(guild_id);
  }
};

// What anyone may know of a guild.
struct GuildCard {
  int32_t sent_guild_id = 0;
  std::string public_affiche;
  std::string self_guild_name;
  std::string self_leader_name;
  int32_t guild_member_num = 0;
  int32_t guild_total_num = 0;
  uint8_t war_state = 0;
  int32_t war_left_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(sent_guild_id, public_affiche, self_guild_name, self_leader_name, guild_member_num, guild_total_num,
       war_state, war_left_time);
  }
};

// A guild's card.
struct SCGuildCard : ServerMessage<SCGuildCard, 10, 4> {
  uint8_t is_guild_exist = 0;
  std::optional<GuildCard> info;  // Only when is_guild_exist is 1.

  template <class IO>
  void Fields(IO& io) {
    io(is_guild_exist);
    io.Optional(info, is_guild_exist == 1);
  }
};

// Founds a guild.
struct CSCreateGuildReq : ClientMessage<CSCreateGuildReq, 10, 5> {
  std::string guild_name;

  template <class IO>
  void Fields(IO& io) {
    io(guild_name);
  }
};

// Why a founding was refused (`error` of SCCreateGuildResult; 0 is a founding).
namespace GUILD_CREATE_ERROR {
inline constexpr uint8_t HAS_GUILD = 1;
inline constexpr uint8_t BAD_NAME = 2;
inline constexpr uint8_t NAME_TAKEN = 3;
inline constexpr uint8_t VIP_TOO_LOW = 4;
inline constexpr uint8_t TOO_FEW_INGOTS = 5;
}  // namespace GUILD_CREATE_ERROR

// The result of founding a guild.
struct SCCreateGuildResult : ServerMessage<SCCreateGuildResult, 10, 5> {
  uint8_t error = 0;  // A GUILD_CREATE_ERROR.
  int32_t guild_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(error, guild_id);
  }
};

// Dissolves the guild; for its leader.
struct CSDeleteGuildReq : ClientMessage<CSDeleteGuildReq, 10, 6> {};

// The guild was dissolved.
struct SCDelGuildResult : ServerMessage<SCDelGuildResult, 10, 6> {};

// Invites a player by name.
struct CSInviteJoinGuildReq : ClientMessage<CSInviteJoinGuildReq, 10, 7> {
  int64_t obj_id = 0;  // Always 0.
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, role_name);
  }
};

// An invitation; the object id and the role name are the inviter's.
struct SCJoinGuildInvite : ServerMessage<SCJoinGuildInvite, 10, 7> {
  int32_t guild_id = 0;
  int64_t obj_id = 0;
  std::string guild_name;
  std::string role_name;
  int32_t cur_member_num = 0;
  int32_t guild_total_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(guild_id, obj_id, guild_name, role_name, cur_member_num, guild_total_num);
  }
};

// Answers an invitation with the ids it carried.
struct CSGuildInviteAnswer : ClientMessage<CSGuildInviteAnswer, 10, 9> {
  uint8_t answer = 0;  // 1 accepts, 0 refuses.
  int32_t guild_id = 0;
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(answer, guild_id, obj_id);
  }
};

// Applies to join a guild.
struct CSSubmitJoinGuildReq : ClientMessage<CSSubmitJoinGuildReq, 10, 10> {
  int32_t guild_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(guild_id);
  }
};

// Asks for the pending applications.
struct CSJoinGuildReqInfo : ClientMessage<CSJoinGuildReqInfo, 10, 11> {};

// A player who asks to join.
struct GuildApplication {
  int32_t role_id = 0;
  int64_t obj_id = 0;
  uint8_t sex = 0;
  int32_t level = 0;
  uint8_t prof = 0;
  uint32_t power = 0;  // Combat power.
  uint32_t time = 0;   // When the player applied, a mini time.
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, obj_id, sex, level, prof, power, time, role_name);
  }
};

// The pending applications.
struct SCJoinGuildReqList : ServerMessage<SCJoinGuildReqList, 10, 11> {
  std::vector<GuildApplication> join_req_list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, join_req_list);
  }
};

// Decides one application.
struct CSGuildAuditingResult : ClientMessage<CSGuildAuditingResult, 10, 12> {
  int64_t obj_id = 0;
  uint8_t result = 0;  // 1 accepts, 0 refuses.
  int32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, result, role_id);
  }
};

// Expels a member.
struct CSGuildExpelMember : ClientMessage<CSGuildExpelMember, 10, 13> {
  int32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

// A member was expelled.
struct SCFireSomeMemberResult : ServerMessage<SCFireSomeMemberResult, 10, 13> {
  int32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

// Appoints a member to a position.
struct CSGuildPositionChange : ClientMessage<CSGuildPositionChange, 10, 14> {
  int32_t role_id = 0;
  uint8_t position = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, position);
  }
};

// A member's new position.
struct SCGuildPositionChange : ServerMessage<SCGuildPositionChange, 10, 14> {
  int32_t role_id = 0;
  uint8_t position = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, position);
  }
};

// Hands the leadership to a member.
struct CSGuildLeaderYield : ClientMessage<CSGuildLeaderYield, 10, 15> {
  int32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

// Leaves the guild.
struct CSLeaveGuild : ClientMessage<CSLeaveGuild, 10, 16> {};

// Raises the guild's level.
struct CSUpgradeGuild : ClientMessage<CSUpgradeGuild, 10, 19> {};

// The guild rose a level.
struct SCGuildUpgrade : ServerMessage<SCGuildUpgrade, 10, 19> {
  int32_t member_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(member_num);
  }
};

// The guild record changed and should be asked for again.
struct SCUpdateGuildInfo : ServerMessage<SCUpdateGuildInfo, 10, 26> {};

// Bids for the guild ranking.
struct CSGuildBidRank : ClientMessage<CSGuildBidRank, 10, 36> {};

// A recommended guild.
struct SCGuildRecommendInfo : ServerMessage<SCGuildRecommendInfo, 10, 36> {
  int32_t guild_id = 0;
  std::string guild_name;

  template <class IO>
  void Fields(IO& io) {
    io(guild_id, guild_name);
  }
};

// Sets how the guild recruits.
struct CSSetJoinHandle : ClientMessage<CSSetJoinHandle, 10, 39> {
  uint8_t result = 0;       // 1 lets applicants in without review.
  uint32_t need_power = 0;  // The least combat power that may apply; 0 for any.

  template <class IO>
  void Fields(IO& io) {
    io(result, need_power);
  }
};

// The recruitment settings in force, as in CSSetJoinHandle.
struct SCJoinHandleResult : ServerMessage<SCJoinHandleResult, 10, 39> {
  uint8_t result = 0;
  uint32_t need_power = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result, need_power);
  }
};

// One title and who bears it.
struct GuildTitleEntry {
  uint8_t title_index = 0;
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(title_index, role_name);
  }
};

// Sends the guild's titles.
struct CSEditGuildTitle : ClientMessage<CSEditGuildTitle, 10, 41> {
  std::vector<GuildTitleEntry> title_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, title_list);
  }
};

// The names of the guild's titles.
struct SCGuildTitleList : ServerMessage<SCGuildTitleList, 10, 41> {
  std::vector<std::string> title_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, title_list);
  }
};

// Gives a member a title.
struct CSSetGuildTitle : ClientMessage<CSSetGuildTitle, 10, 42> {
  int32_t role_id = 0;
  uint8_t title_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, title_index);
  }
};

// A member's title.
struct SCGuildTitleResult : ServerMessage<SCGuildTitleResult, 10, 42> {
  int32_t role_id = 0;
  uint8_t title_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, title_id);
  }
};

// A member joined or left.
struct SCEditGuildMemberInfo : ServerMessage<SCEditGuildMemberInfo, 10, 44> {
  uint8_t opt_type = 0;  // 1 joined, 2 left.
  GuildMember data;      // Marked as online; what the message does not carry is 0.

  template <class IO>
  void Fields(IO& io) {
    if (io.IsReading()) data = {.is_online = 1};
    io(opt_type);
    As<int32_t>(io, data.role_id);
    io(data.obj_id, data.name, data.sex, data.level, data.prof, data.capacity);
  }
};

// The cost and the capacity of the next guild level.
struct SCGuildUpgradeNeed : ServerMessage<SCGuildUpgradeNeed, 10, 45> {
  int32_t gold_need = 0;
  int32_t max_member_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(gold_need, max_member_num);
  }
};

// Searches for a guild.
struct CSSearchGuildByName : ClientMessage<CSSearchGuildByName, 10, 49> {
  std::string guild_name;

  template <class IO>
  void Fields(IO& io) {
    io(guild_name);
  }
};

// Someone applied; the applications should be asked for again.
struct SCFeedbackSomebodyReqJoinGuild : ServerMessage<SCFeedbackSomebodyReqJoinGuild, 10, 56> {};

// A player who could be invited.
struct InvitablePlayer {
  std::string role_name;
  int32_t role_id = 0;
  uint8_t prof = 0;
  int32_t level = 0;
  uint32_t capacity = 0;  // Combat power.

  template <class IO>
  void Fields(IO& io) {
    io(role_name, role_id, prof, level, capacity);
  }
};

// The answer to CSSearchGuildQualifiedPlayer.
struct SCQualifiedInvitePlayer : ServerMessage<SCQualifiedInvitePlayer, 10, 88> {
  std::vector<InvitablePlayer> player_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, player_list);
  }
};

// One member's state changed.
struct SCGuildMemberInfoChange : ServerMessage<SCGuildMemberInfoChange, 10, 90> {
  uint8_t is_online = 0;
  int32_t role_id = 0;
  uint16_t level = 0;
  uint32_t contribution = 0;
  uint8_t position = 0;

  template <class IO>
  void Fields(IO& io) {
    io(is_online, role_id, level, contribution, position);
  }
};

// Searches for players to invite.
struct CSSearchGuildQualifiedPlayer : ClientMessage<CSSearchGuildQualifiedPlayer, 10, 97> {
  std::string player_name;

  template <class IO>
  void Fields(IO& io) {
    io(player_name);
  }
};

using GuildMessages = MessageList<
    CSGetGuildDetailedInfoReq, SCGuildDetailedInfo, CSGetGuildMemberList, SCGuildMemberList, CSGetGuildList,
    SCCurServerGuildList, CSGuildBusinessCard, SCGuildCard, CSCreateGuildReq, SCCreateGuildResult,
    CSDeleteGuildReq, SCDelGuildResult, CSInviteJoinGuildReq, SCJoinGuildInvite, CSGuildInviteAnswer,
    CSSubmitJoinGuildReq, CSJoinGuildReqInfo, SCJoinGuildReqList, CSGuildAuditingResult, CSGuildExpelMember,
    SCFireSomeMemberResult, CSGuildPositionChange, SCGuildPositionChange, CSGuildLeaderYield, CSLeaveGuild,
    CSUpgradeGuild, SCGuildUpgrade, SCUpdateGuildInfo, CSGuildBidRank, SCGuildRecommendInfo, CSSetJoinHandle,
    SCJoinHandleResult, CSEditGuildTitle, SCGuildTitleList, CSSetGuildTitle, SCGuildTitleResult,
    SCEditGuildMemberInfo, SCGuildUpgradeNeed, CSSearchGuildByName, SCFeedbackSomebodyReqJoinGuild,
    SCQualifiedInvitePlayer, SCGuildMemberInfoChange, CSSearchGuildQualifiedPlayer>;

}  // namespace ostrel
