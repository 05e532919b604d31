#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The check boxes of the game options that the scene reads.
namespace CHECK_BOX_TYPE {
inline constexpr int SHIELD_GUILD_MER = 3;  // Hide the players of the main role's guild.
inline constexpr int SHIELD_MON_MODEL = 4;  // Hide monsters.
inline constexpr int SHIELD_EFFECT = 5;     // Hide skill effects.
inline constexpr int SHIELD_ALL_ROLE = 6;   // Hide every other player.
inline constexpr int SHIELD_TITLE = 8;      // Hide titles and simplify names.
}  // namespace CHECK_BOX_TYPE

// The game options that live on the server.
class SettingPort : public Port<SettingPort> {
 public:
  virtual bool GetCheckBoxState(int /*check_box_type*/) const { return false; }
};

}  // namespace ostrel
