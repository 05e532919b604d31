#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/ports/Port.h"

namespace ostrel {

// The player's guild. A position is a SOCIAL_MASK_DEF value.
class GuildPort : public Port<GuildPort> {
 public:
  // Nothing outside a guild.
  virtual std::optional<int> GetSelfGuildPosition() const { return std::nullopt; }
  // The guild record's name ("" outside a guild or before the record arrives) and the name of the player's
  // position, which outside a guild is the position that the record holds by default.
  virtual std::string GetGuildName() const { return {}; }
  virtual std::string GetMyGuildPos() const { return {}; }

  virtual void InviteJoinGuildReq(const std::string& /*role_name*/) {}
  virtual void GuildExpelMember(int32_t /*role_id*/) {}
  virtual void GuildLeaderYield(int32_t /*role_id*/) {}
  virtual void GuildPositionChange(int32_t /*role_id*/, int /*position*/) {}

  // Starts or ends the toast that goes with gathering in the guild station.
  virtual void ShowToastEffect(bool /*is_shown*/) {}
};

}  // namespace ostrel
