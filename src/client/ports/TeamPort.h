#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ports/Port.h"
#include "protocolcommon/records/TeamRecords.h"

namespace ostrel {

// The player's team.
class TeamPort : public Port<TeamPort> {
 public:
  static constexpr int MAX_MEMBER_COUNT = 20;

  // The members in team order; empty without a team.
  virtual std::vector<TeamMemberInfo> GetMemberList() const { return {}; }
  virtual uint32_t GetLeaderId() const { return 0; }
  virtual bool HasTeam() const { return false; }
  virtual bool IsLeader() const { return false; }  // Whether the player leads a team.
  virtual bool IsTeamMember(uint32_t /*role_id*/) const { return false; }

  virtual void SendCreateTeamReq() {}
  virtual void SendInviteJoinTeam(const std::string& /*role_name*/) {}
  virtual void SendApplyJoinTeam(const std::string& /*role_name*/) {}
  virtual void SendRemoveTeammate(int32_t /*role_id*/) {}
  virtual void SendSetTeamLeader(int32_t /*role_id*/) {}
};

}  // namespace ostrel
