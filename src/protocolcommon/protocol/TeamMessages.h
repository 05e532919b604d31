#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/TeamRecords.h"

// System 16: teams. A `result` is 1 to accept and 0 to refuse. Requests 6, 7 and 8 have two layouts each; the
// three about picking up items are not sent.
namespace ostrel {

// A role that applies to the team.
struct TeamApplyInfo {
  uint32_t role_id = 0;
  uint8_t level = 0;
  uint8_t prof = 0;
  std::string name;
  uint8_t is_online = 1;  // Not on the wire.

  template <class IO>
  void Fields(IO& io) {
    io(role_id, level, prof, name);
  }
};

// A role that invites the player.
struct TeamInviteInfo {
  std::string name;
  uint8_t level = 0;
  uint32_t role_id = 0;
  uint8_t is_online = 1;  // Not on the wire.

  template <class IO>
  void Fields(IO& io) {
    io(name, level, role_id);
  }
};

// The next four notices have no message numbers yet, so they can be neither listed nor registered.

// The team's new pick-up mode.
struct SCSetPickUpMode {
  uint8_t mode = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mode);
  }
};

// The team's new item level for picking up.
struct SCSetPickUpItemLv {
  uint8_t item_pickup_lv = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_pickup_lv);
  }
};

// A teammate went offline.
struct SCTeammateOutline {
  uint32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

// A teammate died or was revived.
struct SCTeammateDieOrRelive {
  int32_t role_id = 0;
  uint8_t die_or_relive = 0;  // 0 for dead.

  template <class IO>
  void Fields(IO& io) {
    io(role_id, die_or_relive);
  }
};

// Invites a role into the team.
struct CSInviteJoinTeam : ClientMessage<CSInviteJoinTeam, 16, 1> {
  uint8_t inviteType = 1;
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(inviteType, role_name);
  }
};

// The player's team.
struct SCTeamInfo : ServerMessage<SCTeamInfo, 16, 1> {
  std::vector<TeamMemberInfo> member_list;  // Empty when the player has no team.
  uint32_t leader_id = 0;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, member_list, [&](TeamMemberInfo& member) {
      io(member);
      if (io.IsReading()) member.is_teammate = true;
    });
    io(leader_id);
  }
};

// Leaves the team.
struct CSQuitTeamReq : ClientMessage<CSQuitTeamReq, 16, 2> {};

// A member joined.
struct SCAddTeammate : ServerMessage<SCAddTeammate, 16, 2> {
  TeamMemberInfo member_info;

  template <class IO>
  void Fields(IO& io) {
    io(member_info);
    if (io.IsReading()) member_info.is_teammate = true;
  }
};

// Applies to the team of a role.
struct CSApplyJoinTeam : ClientMessage<CSApplyJoinTeam, 16, 3> {
  uint8_t inviteType = 1;
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(inviteType, role_name);
  }
};

// A member left; the player's own id ends the player's membership.
struct SCRemoveTeammate : ServerMessage<SCRemoveTeammate, 16, 3> {
  uint32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

// Makes a member the leader.
struct CSSetTeamLeader : ClientMessage<CSSetTeamLeader, 16, 4> {
  uint32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

// The team has a new leader.
struct SCSetTeamLeader : ServerMessage<SCSetTeamLeader, 16, 4> {
  uint32_t leader_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(leader_id);
  }
};

// Removes a member, who may be the player.
struct CSRemoveTeammate : ClientMessage<CSRemoveTeammate, 16, 5> {
  uint32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

// Dismisses the team.
struct CSDismissTeam : ClientMessage<CSDismissTeam, 16, 6> {};

// Sets the team's pick-up mode.
struct CSSetTeamPickupMode : ClientMessage<CSSetTeamPickupMode, 16, 6> {
  uint8_t mode = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mode);
  }
};

// A role applies to the team.
struct SCOneTeamApply : ServerMessage<SCOneTeamApply, 16, 6> {
  TeamApplyInfo apply_info;

  template <class IO>
  void Fields(IO& io) {
    io(apply_info);
  }
};

// Answers an applicant.
struct CSJoinTeamApplyReply : ClientMessage<CSJoinTeamApplyReply, 16, 7> {
  uint32_t role_id = 0;
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, result);
  }
};

// Sets the item level for picking up.
struct CSSetTeamPickupItemLv : ClientMessage<CSSetTeamPickupItemLv, 16, 7> {
  uint8_t item_lv = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_lv);
  }
};

// A role invites the player.
struct SCOneTeamInvite : ServerMessage<SCOneTeamInvite, 16, 7> {
  TeamInviteInfo invite_info;

  template <class IO>
  void Fields(IO& io) {
    io(invite_info);
  }
};

// Answers an inviter.
struct CSJoinTeamInviteReply : ClientMessage<CSJoinTeamInviteReply, 16, 8> {
  std::string role_name;
  uint8_t result = 0;
  uint8_t is_auto = 0;  // 1 when the player's team setting gave the answer.

  template <class IO>
  void Fields(IO& io) {
    io(role_name, result, is_auto);
  }
};

// The leader gives an item to a member.
struct CSSetTeamLeaderChooseBelong : ClientMessage<CSSetTeamLeaderChooseBelong, 16, 8> {
  Identity series;
  uint32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(series, role_id);
  }
};

// The teams nearby.
struct SCNearbyTeam : ServerMessage<SCNearbyTeam, 16, 8> {
  std::vector<TeamInfo> team_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, team_list);
  }
};

// Asks for the teams nearby.
struct CSGetNearTeamReq : ClientMessage<CSGetNearTeamReq, 16, 9> {};

// Founds a team.
struct CSCreateTeamReq : ClientMessage<CSCreateTeamReq, 16, 10> {};

// The scene and tile of a teammate.
struct SCTeammatePos : ServerMessage<SCTeammatePos, 16, 11> {
  int32_t role_id = 0;
  int32_t scene_id = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  uint8_t is_out_exp_range = 0;  // 1 when too far away to share experience.

  template <class IO>
  void Fields(IO& io) {
    io(role_id, scene_id, x, y, is_out_exp_range);
  }
};

// Calls a teammate.
struct CSCallTeammate : ClientMessage<CSCallTeammate, 16, 12> {
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(role_name);
  }
};

using TeamMessages =
    MessageList<CSInviteJoinTeam, SCTeamInfo, CSQuitTeamReq, SCAddTeammate, CSApplyJoinTeam, SCRemoveTeammate,
                CSSetTeamLeader, SCSetTeamLeader, CSRemoveTeammate, CSDismissTeam, CSSetTeamPickupMode,
                SCOneTeamApply, CSJoinTeamApplyReply, CSSetTeamPickupItemLv, SCOneTeamInvite,
                CSJoinTeamInviteReply, CSSetTeamLeaderChooseBelong, SCNearbyTeam, CSGetNearTeamReq,
                CSCreateTeamReq, SCTeammatePos, CSCallTeammate>;

}  // namespace ostrel
