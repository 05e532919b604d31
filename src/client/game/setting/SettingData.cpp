/*
 * Holds the options as a map from slot to a 32-bit value and packs several small values into some
 * slots: two volumes, a percent with a list entry, or one bit for each check box. The check boxes
 * also live unpacked in an array; CalcCheckBoxState fills it from the slot and
 * SaveCheckBoxStateList writes it back, which must happen before a save if box changes are to be
 * included. Sound reaches the audio manager through SetDataByIndex, not through direct writes to
 * the map.
 */
#include "client/game/setting/SettingData.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/events/SettingEventType.h"
#include "client/game/scene/Scene.h"
#include "client/systool/EventSystem.h"

namespace ostrel {
namespace {

constexpr int PERCENT_SHIFT = 8;
constexpr int32_t LOW_BYTE = 0xFF;

// Puts high above the lowest byte: 80 and 50 give 80 * 256 + 50 = 20530. Low is cut to one byte so
// that it cannot spill into high.
int32_t Packed(int high, int low) {
  return static_cast<int32_t>((static_cast<uint32_t>(high) << PERCENT_SHIFT) |
                              (static_cast<uint32_t>(low) & 0xFFU));
}

}  // namespace

SettingData::SettingData(Config::SettingDefaults defaults)
    : Singleton(this, "SettingData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      defaults_(std::move(defaults)) {
  slots_[HOT_KEY::AUTO_USE_SKILL] = static_cast<int32_t>(defaults_.DefineSkillUserState);
  slots_[HOT_KEY::CHECK_BOX_STATE] = static_cast<int32_t>(defaults_.CheckBoxValue);
  // Boxes count from 1 and bits from 0, so a value of 5 turns on boxes 1 and 3.
  for (int k = 1; k <= CHECK_BOX_BITS; ++k)
    check_box_state_[k] = (defaults_.CheckBoxValue >> (k - 1) & 1U) != 0;
  // The first-run list takes the first volume of the table as the music.
  slots_[HOT_KEY::SOUND] = Packed(defaults_.effect_percent, defaults_.music_percent);
  // There are three recovery slots, so further table lines are ignored. With fewer lines the
  // remaining slots stay unset and read as 0.
  for (size_t row = 0; row < defaults_.recovery_lines.size() && row < 3; ++row) {
    const Config::RecoveryLine& line = defaults_.recovery_lines[row];
    slots_[HOT_KEY::ASSIS_REC_HP_1 + static_cast<int>(row)] = Packed(line.hp_percent, line.item_index);
  }
  slots_[HOT_KEY::PICK_UP_EQUIP_LV] = defaults_.PickUpEqLvIndex;
  // The slots above were written directly, so the volumes still have to be applied.
  ApplySound();
}

SettingData::~SettingData() = default;

void SettingData::SetDataByIndex(int slot, int32_t value) {
  slots_[slot] = value;
  if (slot == HOT_KEY::SOUND) ApplySound();
}

int32_t SettingData::GetDataByIndex(int slot) const {
  // Looks the slot up without inserting it, so reading an unset slot does not add it to the list
  // that gets saved.
  const auto found = slots_.find(slot);
  return found != slots_.end() ? found->second : 0;
}

std::optional<SkillBarEntry> SettingData::GetOneShowSkill(int slot) const {
  if (slot < HOT_KEY::SKILL_BAR_1 || slot > HOT_KEY::SKILL_BAR_8) return std::nullopt;
  const int32_t value = GetDataByIndex(slot);
  if (value == 0) return std::nullopt;
  // Undoes the packing in SettingCtrl::SetOneShowSkill: the quotient is the kind and the remainder
  // the id, so an id has to stay below the factor.
  return SkillBarEntry{value / SKILL_BAR_KIND_FACTOR, value % SKILL_BAR_KIND_FACTOR};
}

void SettingData::SetSoundData(int music_percent, int effects_percent) {
  SetDataByIndex(HOT_KEY::SOUND, Packed(music_percent, effects_percent));
}

std::pair<int, int> SettingData::GetSoundData() const {
  const int32_t value = GetDataByIndex(HOT_KEY::SOUND);
  // Reverses Packed: 20530 gives 80 for the music and 50 for the effects. The shift is done
  // unsigned so that a negative value does not drag its sign bit down.
  return {static_cast<int>((static_cast<uint32_t>(value) >> PERCENT_SHIFT) & 0xFFFFFFU), value & LOW_BYTE};
}

void SettingData::ApplySound() const {
  if (AudioManager::Instance == nullptr) return;
  const auto [music, effects] = GetSoundData();
  // Percents become fractions, so 80 is passed on as 0.8.
  AudioManager::Instance->SetMusicVolume(music / 100.0);
  AudioManager::Instance->SetEffectsVolume(effects / 100.0);
}

void SettingData::ChangeCheckBoxState(int check_box, bool on) {
  if (check_box < 1 || check_box > CHECK_BOX_BITS) return;
  // Set before the event fires, so a listener that reads the box back gets the new state.
  check_box_state_[check_box] = on ? 1 : 0;
  if (GlobalEventSystem != nullptr)
    GlobalEventSystem->Fire(SettingEventType::SYSTEM_SETTING_CHANGE, check_box, on ? 1 : 0);
}

bool SettingData::GetCheckBoxState(int check_box) const {
  return check_box >= 1 && check_box <= CHECK_BOX_BITS && check_box_state_[check_box] == 1;
}

// Packs the array back into its slot: boxes 1 and 3 alone give 5. It stores the value but does not
// send it.
void SettingData::SaveCheckBoxStateList() {
  uint32_t bits = 0;
  for (int k = 1; k <= CHECK_BOX_BITS; ++k)
    if (check_box_state_[k] == 1) bits |= 1U << (k - 1);
  slots_[HOT_KEY::CHECK_BOX_STATE] = static_cast<int32_t>(bits);
}

void SettingData::CalcCheckBoxState() {
  const auto bits = static_cast<uint32_t>(GetDataByIndex(HOT_KEY::CHECK_BOX_STATE));
  for (int k = 1; k <= CHECK_BOX_BITS; ++k) check_box_state_[k] = (bits >> (k - 1) & 1U) != 0;
  // The scene is told once, after the last box is unpacked, instead of one event for each box.
  if (Scene::Instance != nullptr) Scene::Instance->OnCalcSettingCheckBoxdData();
}

std::array<RecHpBoxData, 3> SettingData::GetRecHpDownBoxData() const {
  std::array<RecHpBoxData, 3> rows{};
  for (int row = 0; row < 3; ++row) {
    const int32_t value = GetDataByIndex(HOT_KEY::ASSIS_REC_HP_1 + row);
    // The entry comes first and the percent second, the reverse of their order in Packed: 12802
    // gives entry 2 and 50 percent.
    rows[row] = {value & LOW_BYTE, static_cast<int>(static_cast<uint32_t>(value) >> PERCENT_SHIFT)};
  }
  return rows;
}

// The equipment level takes the entry alone and ignores the percent; a recovery slot packs both.
// Other slots are left untouched.
void SettingData::SetDownBoxData(int slot, int chosen_entry, int percent) {
  if (slot == HOT_KEY::PICK_UP_EQUIP_LV) {
    SetDataByIndex(slot, chosen_entry);
  } else if (slot >= HOT_KEY::ASSIS_REC_HP_1 && slot <= HOT_KEY::ASSIS_REC_HP_3) {
    SetDataByIndex(slot, Packed(percent, chosen_entry));
  }
}

int SettingData::GetEquipDownBoxIndex() const {
  // Tells an unset slot, which means entry 1, from a stored 0, which is returned as it is.
  return slots_.contains(HOT_KEY::PICK_UP_EQUIP_LV) ? GetDataByIndex(HOT_KEY::PICK_UP_EQUIP_LV) : 1;
}

int SettingData::GetEquipPickUpLv() const {
  const int entry = GetEquipDownBoxIndex();
  // Entries count from 1, so entry 3 reads position 2. A stored 0 or an entry past the list falls
  // back to level 1.
  if (entry < 1 || std::cmp_greater(entry, defaults_.EquipLvList.size())) return 1;
  return defaults_.EquipLvList[entry - 1].id;
}

void SettingData::SetBoxesFromDefaults(int first, int last) {
  // Touches the array alone: no event fires and the packed slot keeps its old value until
  // SaveCheckBoxStateList.
  for (int k = first; k <= last; ++k) check_box_state_[k] = (defaults_.CheckBoxValue >> (k - 1) & 1U) != 0;
}

// Restores the recovery lines, the pick-up level and boxes 15 to 22 in memory. Sending them is
// left to the caller.
void SettingData::AssistReturnDefault() {
  for (size_t row = 0; row < defaults_.recovery_lines.size() && row < 3; ++row) {
    const Config::RecoveryLine& line = defaults_.recovery_lines[row];
    SetDownBoxData(HOT_KEY::ASSIS_REC_HP_1 + static_cast<int>(row), line.item_index, line.hp_percent);
  }
  SetDownBoxData(HOT_KEY::PICK_UP_EQUIP_LV, defaults_.PickUpEqLvIndex, 0);
  SetBoxesFromDefaults(15, 22);
}

void SettingData::BaseReturnDefault() {
  // Restoring takes the table's volumes in the other order than the first-run list.
  SetSoundData(defaults_.music_percent, defaults_.effect_percent);
  SetBoxesFromDefaults(1, 7);
}

bool SettingData::ShowSkillAutoSetting(int skill_id) {
  static constexpr std::array NO_TOGGLE{5, 6, 10, 8, 16};
  // True for an id that is not in the list above, unknown ids included.
  return std::ranges::find(NO_TOGGLE, skill_id) == NO_TOGGLE.end();
}

}  // namespace ostrel
