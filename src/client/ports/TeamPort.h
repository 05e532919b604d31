#pragma once

#include <cstdint>
#include <vector>

#include "client/ports/Port.h"
#include "client/protocolcommon/records/TeamRecords.h"

namespace ostrel {

// The player's team.
class TeamPort : public Port<TeamPort> {
 public:
  static constexpr int MAX_MEMBER_COUNT = 20;

  // The members in team order; empty without a team.
  virtual std::vector<TeamMemberInfo> GetMemberList() const { return {}; }
  virtual uint32_t GetLeaderId() const { return 0; }
  virtual void SendCreateTeamReq() {}
};

}  // namespace ostrel
