#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/protocol/TeamMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The item assignment modes of a team; nothing branches on them.
namespace TeamItemAssignMethod {
inline constexpr int TeamItemStyleTeam = 1;
inline constexpr int TeamIteamStyleRotate = 2;
inline constexpr int TeamIteamStyleFree = 3;
inline constexpr int TeamItemStyleCaptin = 4;
}  // namespace TeamItemAssignMethod

// The player's team record. The player is in a team exactly when `member_list` is not empty; the server lists
// the player among the members.
struct TeamRecord {
  uint32_t leader_id = 0;
  std::vector<TeamMemberInfo> member_list;  // Leader first, then the player, then the others.
  int mode = 0;
  int item_lv_limit = 0;
  int team_id = 0;
  int fb_id = 0;
  int team_state = 0;
};

// How incoming applications and invitations are answered.
enum class TeamOrganizeType {
  AUTO_ACCEPT = 0,  // Yes where a yes can apply; the rest is kept.
  AUTO_REFUSE = 1,  // No to everything.
  KEEP = 2,         // Everything waits for the player.
};

// The mirror of the player's team: the team record, the pending applications to it and invitations to
// other teams (at most one per role id), the teams nearby and the pick-up values.
class TeamData : public Singleton<TeamData> {
 public:
  static constexpr int MaxMemberCount = 20;

  TeamData();

  const TeamRecord& GetTeamInfo() const { return team_info_; }
  const std::vector<TeamMemberInfo>& GetMemberList() const { return team_info_.member_list; }
  uint32_t GetLeaderId() const { return team_info_.leader_id; }
  bool IsLeader() const;  // Of the player.
  bool IsLeader(uint32_t role_id) const { return team_info_.leader_id == role_id; }
  bool HasTeam() const { return !team_info_.member_list.empty(); }
  bool IsTeamMember(uint32_t role_id) const;
  const std::vector<TeamInviteInfo>& GetTeamInivteList() const { return team_invite_list_; }
  const std::vector<TeamApplyInfo>& GetTeamApplyList() const { return team_apply_list_; }
  const std::vector<TeamInfo>& GetNearTeamList() const { return near_team_list_; }
  int GetPickUpMode() const { return pick_up_mode_; }
  int GetPickUpItemLv() const { return item_pickup_lv_; }
  // Null for a role that is no member or of whom no position has come.
  const TeamPosInfo* GetTeammatePosInfo(uint32_t role_id) const;

  // From the game options: refuse wins over waiting; both off accepts.
  static TeamOrganizeType GetOrganizeType();
  // A tick (`select`) or untick of option box 0 (accept) or 1 (refuse) of the team window.
  static void SetOrganizeType(int type, bool select);

  void SetTeamInfo(const SCTeamInfo& message);
  void AddTeammate(const TeamMemberInfo& member);
  void RemoveTeammate(uint32_t role_id);
  void SetLeaderId(uint32_t leader_id);
  void SetPickUpMode(int mode) { pick_up_mode_ = mode; }
  void SetPickUpItemLv(int item_lv) { item_pickup_lv_ = item_lv; }
  void SetTeammateOutLine(uint32_t role_id);
  void SetTeammateDie(uint32_t role_id, uint8_t die_or_relive);
  void SetTeammatePosInfo(const SCTeammatePos& message);
  void SetNearTeamList(std::vector<TeamInfo> teams) { near_team_list_ = std::move(teams); }
  // False when an invitation of that role id is kept already.
  bool AddTeamInvite(const TeamInviteInfo& invite);
  void DeleteOneInvite(const std::string& inviter_name);  // "all" clears the list.
  void ClearInvites() { team_invite_list_.clear(); }
  bool AddTeamApply(const TeamApplyInfo& apply);
  void DeleteOneApply(uint32_t role_id);
  void ClearApplies() { team_apply_list_.clear(); }
  void SortTeamMember();

 private:
  TeamMemberInfo* FindMember(uint32_t role_id);
  static uint32_t OwnId();

  TeamRecord team_info_;
  std::vector<TeamInviteInfo> team_invite_list_;
  std::vector<TeamApplyInfo> team_apply_list_;
  std::vector<TeamInfo> near_team_list_;
  int pick_up_mode_ = 0;
  int item_pickup_lv_ = 0;
};

}  // namespace ostrel
