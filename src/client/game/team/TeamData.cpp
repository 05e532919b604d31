/*
 * Holds the client's copy of the player's team, with the waiting applications and invitations, and
 * reads and writes the setting that decides how those are answered. Changes to membership or
 * leadership end in SortTeamMember where they can upset the order, so readers get the leader first
 * and the player next. Nothing here notifies anyone: the Add methods return whether the list
 * changed, and the caller does the refreshing.
 */
#include "client/game/team/TeamData.h"

#include <algorithm>

#include "client/ports/RolePort.h"
#include "client/ports/SettingPort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/utils/RankSort.h"

namespace ostrel {
namespace {

// Removes the last record that matches, if any.
template <class T, class Match>
void EraseLast(std::vector<T>& list, Match match) {
  // The search runs from the back, so of several matches the newest entry is found.
  const auto last = std::find_if(list.rbegin(), list.rend(), match);
  // A reverse iterator's base() points one element further on, hence the step with next. For a
  // match at index 1 of three, last.base() is index 2 and next(last).base() is index 1.
  if (last != list.rend()) list.erase(std::next(last).base());
}

}  // namespace

TeamData::TeamData()
    : Singleton(this, "TeamData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!") {}

uint32_t TeamData::OwnId() {
  // Read from the role on every call and not cached, so it follows the role's attribute.
  return static_cast<uint32_t>(RolePort::Get().GetAttr(OBJ_ATTR::ENTITY_ID));
}

bool TeamData::IsLeader() const {
  return IsLeader(OwnId());
}

bool TeamData::IsTeamMember(uint32_t role_id) const {
  return std::ranges::any_of(team_info_.member_list,
                             [&](const auto& member) { return member.role_id == role_id; });
}

TeamMemberInfo* TeamData::FindMember(uint32_t role_id) {
  const auto found = std::ranges::find_if(team_info_.member_list,
                                          [&](const auto& member) { return member.role_id == role_id; });
  // The pointer goes straight into the member list and must not be used after an insertion,
  // removal or sort.
  return found != team_info_.member_list.end() ? &*found : nullptr;
}

const TeamPosInfo* TeamData::GetTeammatePosInfo(uint32_t role_id) const {
  for (const TeamMemberInfo& member : team_info_.member_list) {
    // Null has two meanings: the role is not a member, or no position is known for it yet.
    if (member.role_id == role_id) return member.pos_info ? &*member.pos_info : nullptr;
  }
  return nullptr;
}

TeamOrganizeType TeamData::GetOrganizeType() {
  const SettingPort& settings = SettingPort::Get();
  // Refusal is tested first and wins when both boxes are on.
  if (settings.GetCheckBoxState(CHECK_BOX_TYPE::REFUSE_JOIN_TEAM)) return TeamOrganizeType::AUTO_REFUSE;
  // This box acts in reverse: on, it keeps requests for the player to answer; with both boxes off
  // they are accepted automatically.
  if (settings.GetCheckBoxState(CHECK_BOX_TYPE::AUTO_JOIN_TEAM)) return TeamOrganizeType::KEEP;
  return TeamOrganizeType::AUTO_ACCEPT;
}

void TeamData::SetOrganizeType(int type, bool select) {
  SettingPort& settings = SettingPort::Get();
  // Type 0 switches automatic acceptance and type 1 automatic refusal; other types are ignored.
  // Selecting 0 turns both boxes off, which GetOrganizeType reads as AUTO_ACCEPT.
  if (type == 0) {
    if (select) {
      settings.ChangeCheckBoxState(CHECK_BOX_TYPE::AUTO_JOIN_TEAM, false);
      settings.ChangeCheckBoxState(CHECK_BOX_TYPE::REFUSE_JOIN_TEAM, false);
    } else {
      settings.ChangeCheckBoxState(CHECK_BOX_TYPE::AUTO_JOIN_TEAM, true);
    }
  } else if (type == 1) {
    if (select) {
      // Turned on along with the refusal so that deselecting type 1 later leaves this box on,
      // which reads as KEEP and not as AUTO_ACCEPT.
      settings.ChangeCheckBoxState(CHECK_BOX_TYPE::AUTO_JOIN_TEAM, true);
      settings.ChangeCheckBoxState(CHECK_BOX_TYPE::REFUSE_JOIN_TEAM, true);
    } else {
      settings.ChangeCheckBoxState(CHECK_BOX_TYPE::REFUSE_JOIN_TEAM, false);
    }
  }
}

void TeamData::SetTeamInfo(const SCTeamInfo& message) {
  // The whole record is replaced, so positions stored in the old member list go with it.
  team_info_ = TeamRecord{.leader_id = message.leader_id, .member_list = message.member_list};
  // In a team the waiting invitations no longer matter; without one there is nothing to apply to.
  if (HasTeam()) {
    team_invite_list_.clear();
  } else {
    team_apply_list_.clear();
  }
  SortTeamMember();
}

void TeamData::AddTeammate(const TeamMemberInfo& member) {
  // A member already known is overwritten in place, so a repeated message makes no second entry.
  if (TeamMemberInfo* kept = FindMember(member.role_id)) {
    *kept = member;
  } else {
    team_info_.member_list.push_back(member);
  }
  SortTeamMember();
}

void TeamData::RemoveTeammate(uint32_t role_id) {
  // The player's own removal means leaving the team: members, leader and applications all go,
  // while invitations stay.
  if (role_id == OwnId()) {
    team_info_ = TeamRecord{};
    team_apply_list_.clear();
    return;
  }
  // Erasing keeps the order of the rest, so no new sort is needed.
  std::erase_if(team_info_.member_list, [&](const auto& member) { return member.role_id == role_id; });
}

void TeamData::SetLeaderId(uint32_t leader_id) {
  team_info_.leader_id = leader_id;
  SortTeamMember();
}

void TeamData::SetTeammateOutLine(uint32_t role_id) {
  if (TeamMemberInfo* member = FindMember(role_id)) member->is_online = 0;
  SortTeamMember();
}

void TeamData::SetTeammateDie(uint32_t role_id, uint8_t die_or_relive) {
  if (TeamMemberInfo* member = FindMember(role_id)) member->is_alive = die_or_relive;
}

void TeamData::SetTeammatePosInfo(const SCTeammatePos& message) {
  TeamMemberInfo* member = FindMember(static_cast<uint32_t>(message.role_id));
  // A position for a role that is not in the team is dropped.
  if (member == nullptr) return;
  member->pos_info = TeamPosInfo{.role_id = message.role_id,
                                 .scene_id = message.scene_id,
                                 .x = message.x,
                                 .y = message.y,
                                 .is_out_exp_range = message.is_out_exp_range};
}

bool TeamData::AddTeamInvite(const TeamInviteInfo& invite) {
  // Duplicates are recognised by role id, whereas DeleteOneInvite looks for the name.
  if (std::ranges::any_of(team_invite_list_,
                          [&](const auto& kept) { return kept.role_id == invite.role_id; })) {
    return false;
  }
  team_invite_list_.push_back(invite);
  return true;
}

void TeamData::DeleteOneInvite(const std::string& inviter_name) {
  // The word "all" empties the list instead of being matched as a name.
  if (inviter_name == "all") {
    team_invite_list_.clear();
    return;
  }
  EraseLast(team_invite_list_, [&](const auto& kept) { return kept.name == inviter_name; });
}

bool TeamData::AddTeamApply(const TeamApplyInfo& apply) {
  if (std::ranges::any_of(team_apply_list_,
                          [&](const auto& kept) { return kept.role_id == apply.role_id; })) {
    return false;
  }
  team_apply_list_.push_back(apply);
  return true;
}

void TeamData::DeleteOneApply(uint32_t role_id) {
  EraseLast(team_apply_list_, [&](const auto& kept) { return kept.role_id == role_id; });
}

void TeamData::SortTeamMember() {
  const uint32_t own_id = OwnId();
  const auto rank = [&](const TeamMemberInfo& member) {
    // Gives 11000 to the leader, 10100 to the player, 11100 to a player who leads and 10000 to the
    // others. The leader's bonus is the larger, so the leader always precedes the player.
    return 10000 + (member.role_id == team_info_.leader_id ? 1000 : 0) + (member.role_id == own_id ? 100 : 0);
  };
  SortByRankDescending(team_info_.member_list, rank);
}

}  // namespace ostrel
