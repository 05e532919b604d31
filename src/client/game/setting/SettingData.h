#pragma once

// The client's copy of the game options: numbered slots of one 32-bit value each, as the server keeps them,
// with what every slot means. Changes here stay in memory; SettingCtrl sends them.
//
//   Slots 0-7 skill bar, 8 auto-cast bits, 9 check-box bits, 10 volumes, 11-13 recovery rows, 14 pick-up
//   level

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "client/config/Config.h"
#include "client/game/skill/SkillTables.h"
#include "client/ports/SettingPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

namespace HOT_KEY {
inline constexpr int SKILL_BAR_1 = 0;
inline constexpr int SKILL_BAR_8 = 7;
inline constexpr int AUTO_USE_SKILL = 8;
inline constexpr int CHECK_BOX_STATE = 9;
inline constexpr int SOUND = 10;
inline constexpr int ASSIS_REC_HP_1 = 11;
inline constexpr int ASSIS_REC_HP_2 = 12;
inline constexpr int ASSIS_REC_HP_3 = 13;
inline constexpr int PICK_UP_EQUIP_LV = 14;
inline constexpr int AUTO_SHOP_DRUGS_IDX = 15;
}  // namespace HOT_KEY

// The check boxes that the options' own features read, beside those of SettingPort.h.
namespace CHECK_BOX_TYPE {
inline constexpr int WORLD_PLAY_SOUND = 9;
inline constexpr int GUILD_PLAY_SOUND = 10;
inline constexpr int REC_HP_1 = 15;  // Recovery rows 1-3 are in use: 15-17.
inline constexpr int PICK_UP_DRUGS = 18;
inline constexpr int PICK_UP_COIN = 19;
inline constexpr int PICK_UP_ITEM = 20;
inline constexpr int PICK_UP_OTHER = 21;
inline constexpr int PICK_UP_EQUIP = 22;
inline constexpr int AUTO_SHOP_DRUGS = 25;
}  // namespace CHECK_BOX_TYPE

inline constexpr int MAX_HOT_KEY_COUNT = 16;  // The highest slot kept.
inline constexpr int CHECK_BOX_MAX_TYPE = 26;
inline constexpr int CHECK_BOX_BITS = 32;

inline constexpr int SKILL_BAR_KIND_FACTOR = 1000000;

// One recovery row as stored: the chosen entry of its item list (from 1) and the HP percent.
struct RecHpBoxData {
  int chosen_entry = 0;
  int percent = 0;
  bool operator==(const RecHpBoxData&) const = default;
};

class SettingData : public Singleton<SettingData> {
 public:
  using Slots = std::map<int, int32_t>;

  // Fills the first-run list from the defaults and applies its volumes.
  explicit SettingData(Config::SettingDefaults defaults);
  ~SettingData();

  const Config::SettingDefaults& Defaults() const { return defaults_; }

  void SetSettingData(Slots slots) { slots_ = std::move(slots); }
  Slots& GetSettingData() { return slots_; }
  const Slots& GetSettingData() const { return slots_; }

  // Slot 10 also applies the volumes.
  void SetDataByIndex(int slot, int32_t value);
  int32_t GetDataByIndex(int slot) const;

  // Bar slots 0-7; nothing for 0 or an empty slot.
  std::optional<SkillBarEntry> GetOneShowSkill(int slot) const;

  void SetSoundData(int music_percent, int effects_percent);
  std::pair<int, int> GetSoundData() const;

  // In memory only: slot 9 follows at SaveCheckBoxStateList.
  void ChangeCheckBoxState(int check_box, bool on);
  bool GetCheckBoxState(int check_box) const;
  void SaveCheckBoxStateList();
  // Rebuilds the state table from slot 9 and lets the scene re-read its hiding switches.
  void CalcCheckBoxState();

  std::array<RecHpBoxData, 3> GetRecHpDownBoxData() const;
  // Slot 14 takes the entry alone; slots 11-13 take percent × 256 + entry.
  void SetDownBoxData(int slot, int chosen_entry, int percent);
  int GetEquipDownBoxIndex() const;
  int GetEquipPickUpLv() const;

  void AssistReturnDefault();
  void BaseReturnDefault();

  static bool ShowSkillAutoSetting(int skill_id);
  // The older numbering of options is held by no slot.
  static bool GetOneGuajiSetting(int /*option*/) { return false; }

 private:
  void ApplySound() const;
  void SetBoxesFromDefaults(int first, int last);

  Config::SettingDefaults defaults_;
  Slots slots_;
  std::array<int, CHECK_BOX_BITS + 1> check_box_state_{};  // By check box 1-32; 1 on, 0 off.
};

}  // namespace ostrel
