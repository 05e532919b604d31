/*
 * Stand in for the settings and casting ports: tests set the public fields that the getters answer
 * from, and read back what the setters and orders left there. Each fake holds a Binding to itself
 * as its last member, so its data exists before the binding is made and until after it is gone.
 * Neither fake reports a change to anyone, so a test has to call the matching handler itself.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/ports/SettingPort.h"
#include "client/ports/SkillCastPort.h"

namespace ostrel::test {

// The eight skill-bar slots and the auto-cast flags, with the placement rule of automatic placements.
class FakeSettings : public SettingPort {
 public:
  std::optional<SkillBarEntry> GetOneShowSkill(int bar_slot) const override {
    if (bar_slot < 1 || bar_slot > 8) return std::nullopt;
    return bar[bar_slot - 1];
  }
  // Keeps an entry in one slot at most. With skill 2 in slot 3, an automatic placement (is_own
  // false) into slot 5 changes nothing, as the earlier slot wins; into slot 1 it empties slot 3
  // first. A placement of the player's own moves the entry either way. An empty entry just clears
  // the slot. bar_slot must be 1 to 8.
  void SetOneShowSkill(std::optional<SkillBarEntry> entry, int bar_slot, bool is_own) override {
    if (entry) {
      for (int slot = 1; slot <= 8; ++slot) {
        if (bar[slot - 1] != entry) continue;
        if (!is_own && slot < bar_slot) return;
        bar[slot - 1].reset();
      }
    }
    bar[bar_slot - 1] = entry;
  }
  // A flag is on when its key is present; switching off erases the key, so the stored value is
  // never read.
  bool GetAutoSkillSetting(int client_index) const override { return auto_flags.contains(client_index); }
  void ChangeAutoSkillSetting(const std::map<int, bool>& flags) override {
    for (const auto& [index, on] : flags) {
      if (on)
        auto_flags[index] = true;
      else
        auto_flags.erase(index);
      // Noted for each index passed in, on or off, even when the flag already had that value.
      auto_changes.push_back(index);
    }
  }

  std::array<std::optional<SkillBarEntry>, 8> bar;
  std::map<int, bool> auto_flags;
  std::vector<int> auto_changes;

 private:
  Binding binding_{*this};
};

// The main role, auto-battle, combat and the main screen as casting sees them; records what it is asked.
class FakeCast : public SkillCastPort {
 public:
  std::pair<int, int> GetFightPos() const override { return pos; }
  int GetMainRoleDir() const override { return dir; }
  // Presence of the key alone counts: a group stored with false is still reported as active.
  bool HasBuffByGroup(int group) const override { return buff_groups.contains(group); }
  bool IsMainRoleMoving() const override { return is_moving; }
  int GetAreaSkillId() const override { return area_skill_id; }
  void SetAreaSkillId(int skill_id) override { area_skill_id = skill_id; }
  void SetAreaSkillRange(int range) override { area_skill_range = range; }
  GuajiType GetGuajiType() const override { return guaji_type; }
  void SetGuajiType(GuajiType mode) override { guaji_type = mode; }
  // Writes through is_player even when there is no target, so the pointer must not be null.
  std::optional<int64_t> GetGuajiTarget(bool* is_player) const override {
    *is_player = guaji_target_is_player;
    return guaji_target;
  }
  // The same enemy is returned for either value of the argument, and nullopt means that there is
  // no target.
  std::optional<int64_t> SelectAtkTarget(bool) override { return enemy; }
  int64_t MainRoleObjId() const override { return 1; }
  void DoAtkOperate(const AttackOrder& order) override { attacks.push_back(order); }
  std::optional<std::pair<int, int>> GetObjFightPos(int64_t) const override { return target_pos; }
  int GetMainRoleDirTo(int, int) const override { return dir_to_target; }
  AttackOrder GetGuaJiSkillByTarget(int64_t) override { return pick; }
  bool InRun() const override { return in_run; }
  // Set through in_range alone; moving pos or target_pos does not change the answer.
  bool CheckRange(int, int, int, int) const override { return in_range; }
  void SetStartAtkTarget() override { ++start_atk_target; }
  bool IsFightMovePending() const override { return fight_move_pending; }
  void SelectObj(int64_t obj_id) override { selected.push_back(obj_id); }
  // Stores a copy, since the view may point at text that is gone once the call returns.
  void FloatingTopRightText(std::string_view text) override { texts.emplace_back(text); }

  std::pair<int, int> pos{10, 20};
  int dir = 3;
  std::map<int, bool> buff_groups;
  bool is_moving = false;
  int area_skill_id = 0;
  int area_skill_range = 0;
  GuajiType guaji_type = GuajiType::None;
  std::optional<int64_t> guaji_target;
  bool guaji_target_is_player = false;
  std::optional<int64_t> enemy;
  std::vector<AttackOrder> attacks;
  std::vector<std::string> texts;
  std::pair<int, int> target_pos{12, 20};
  int dir_to_target = 2;
  AttackOrder pick{.skill_id = 2, .range = 2, .range_type = 2};  // What auto-battle picks for a target.
  bool in_run = false;
  bool in_range = false;
  int start_atk_target = 0;
  bool fight_move_pending = false;
  std::vector<int64_t> selected;

 private:
  Binding binding_{*this};
};

}  // namespace ostrel::test
