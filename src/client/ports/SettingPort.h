#pragma once

#include <map>
#include <optional>

#include "client/ports/Port.h"

namespace ostrel {

// The check boxes of the game options that the scene reads.
namespace CHECK_BOX_TYPE {
inline constexpr int SHIELD_PRI_CHAT = 1;      // Drop incoming private chat.
inline constexpr int REFUSE_GUILD_INVITE = 2;  // Guild invitations are dropped unanswered.
inline constexpr int SHIELD_GUILD_MER = 3;     // Hide the players of the main role's guild.
inline constexpr int SHIELD_MON_MODEL = 4;     // Hide monsters.
inline constexpr int SHIELD_EFFECT = 5;        // Hide skill effects.
inline constexpr int SHIELD_ALL_ROLE = 6;      // Hide every other player.
inline constexpr int SHIELD_TITLE = 8;         // Hide titles and simplify names.
inline constexpr int AUTO_JOIN_TEAM = 23;      // Team applications and invitations wait for the player.
inline constexpr int REFUSE_JOIN_TEAM = 24;    // Team applications and invitations are refused at once.
}  // namespace CHECK_BOX_TYPE

// What a skill-bar slot holds: a kind (1 an item, 2 a skill) and an item or skill id.
struct SkillBarEntry {
  int type = 0;
  int id = 0;
  bool operator==(const SkillBarEntry&) const = default;
};

// The game options kept on the server: the check boxes, the eight skill-bar slots (1 to 8 here, option slots
// 0 to 7) and the auto-cast flags by client index.
class SettingPort : public Port<SettingPort> {
 public:
  virtual bool GetCheckBoxState(int /*check_box_type*/) const { return false; }
  // Changes a check box in memory and tells whoever watches the options; saving them is the options' own.
  virtual void ChangeCheckBoxState(int /*check_box_type*/, bool /*state*/) {}
  // Nothing for an empty slot.
  virtual std::optional<SkillBarEntry> GetOneShowSkill(int /*bar_slot*/) const { return std::nullopt; }
  // Places an entry, or empties the slot with none; `is_own` is false for an automatic placement, which
  // leaves a skill where it is when it already sits in a lower slot. Saved at once.
  virtual void SetOneShowSkill(std::optional<SkillBarEntry> /*entry*/, int /*bar_slot*/, bool /*is_own*/) {}
  // Before the server's options arrive every flag is on.
  virtual bool GetAutoSkillSetting(int client_index) const { return client_index >= 1 && client_index <= 30; }
  // Whether the skill has an auto-cast switch.
  virtual bool ShowSkillAutoSetting(int /*skill_id*/) const { return true; }
  virtual void ChangeAutoSkillSetting(const std::map<int, bool>& /*flags*/) {}
};

}  // namespace ostrel
