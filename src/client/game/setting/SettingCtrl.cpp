/*
 * Moves the game options between the server and SettingData. Incoming values are merged slot by
 * slot, while a change is stored locally first and then sent with the whole list, without waiting
 * for an answer. Skill-bar slots arrive counted from 1 and are stored from 0, and the auto-cast
 * flags share one option slot as bits.
 */
#include "client/game/setting/SettingCtrl.h"

#include "client/config/ConfigManager.h"
#include "client/events/SettingEventType.h"
#include "client/game/setting/SettingNewView.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel {
namespace {

constexpr int AUTO_SKILL_BITS = 32;

// Without a config manager the options start from empty defaults, so the controller can still be
// built.
Config::SettingDefaults LoadDefaults() {
  if (ConfigManager::Instance == nullptr) return {};
  return Config::Setting();
}

}  // namespace

SettingCtrl::SettingCtrl(std::optional<Config::SettingDefaults> defaults)
    : Singleton(this, "SettingCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      data_(std::make_unique<SettingData>(defaults ? std::move(*defaults) : LoadDefaults())),
      view_(NewView<SettingNewView>()) {
  RegisterProtocol<SCGameSetData>(&SettingCtrl::OnGameSetData);
}

SettingCtrl::~SettingCtrl() {
  // The window goes first, so the options outlive it.
  view_.reset();
  data_.reset();
}

void SettingCtrl::OnGameSetData(const SCGameSetData& message) {
  SettingData::Slots& slots = data_->GetSettingData();
  // Slots the message does not name keep their present values.
  for (const auto& [slot, option] : message.save_list) {
    if (slot > MAX_HOT_KEY_COUNT) continue;
    slots[slot] = option.value;
  }
  // Storing the sound value over itself is not idle: the loop wrote straight into the map, and
  // SetDataByIndex is what passes the volumes to the audio manager.
  data_->SetDataByIndex(HOT_KEY::SOUND, data_->GetDataByIndex(HOT_KEY::SOUND));
  // Has to follow the merge, because the check boxes are unpacked from the slot just received.
  data_->CalcCheckBoxState();
  Fire(SettingEventType::SKILL_BAR_CHANGE);
}

void SettingCtrl::SendGameOptionsSaveReq(const SettingData::Slots* slots) const {
  const SettingData::Slots& list = slots != nullptr ? *slots : data_->GetSettingData();
  CSGameOptionsSaveReq request;
  for (const auto& [slot, value] : list)
    if (slot >= 0 && slot < GAME_OPTION_SLOTS)
      request.save_list[static_cast<uint8_t>(slot)] = {.index = static_cast<uint8_t>(slot), .value = value};
  request.EncodeAndSend();
}

void SettingCtrl::SendChangeHotkeyReq(std::optional<int> slot, std::optional<int32_t> value) {
  if (!slot || !value) return;
  data_->SetDataByIndex(*slot, *value);
  SendGameOptionsSaveReq();
}

void SettingCtrl::ChangeSoundSetting(int music_percent, int effects_percent) {
  data_->SetSoundData(music_percent, effects_percent);
  SendGameOptionsSaveReq();
}

bool SettingCtrl::GetCheckBoxState(int check_box_type) const {
  return data_->GetCheckBoxState(check_box_type);
}

// Changes the state in memory and sends nothing. The packed option slot also stays as it was until
// SaveCheckBoxStateList runs.
void SettingCtrl::ChangeCheckBoxState(int check_box_type, bool state) {
  data_->ChangeCheckBoxState(check_box_type, state);
}

std::optional<SkillBarEntry> SettingCtrl::GetOneShowSkill(int bar_slot) const {
  if (bar_slot < 1 || bar_slot > HOT_KEY::SKILL_BAR_8 + 1) return std::nullopt;
  return data_->GetOneShowSkill(bar_slot - 1);
}

void SettingCtrl::SetOneShowSkill(std::optional<SkillBarEntry> entry, int bar_slot, bool is_own) {
  if (bar_slot < 1 || bar_slot > HOT_KEY::SKILL_BAR_8 + 1) return;
  const int target = bar_slot - 1;
  if (!entry) {
    // Zero is the stored value of an empty bar slot.
    SendChangeHotkeyReq(target, 0);
    Fire(SettingEventType::SKILL_BAR_CHANGE);
    return;
  }
  // An entry without a type counts as a skill, so that it compares equal to the stored form, which
  // carries its kind.
  const int kind = entry->type != 0 ? entry->type : static_cast<int>(SKILL_BAR_TYPE::SKILL);
  const SkillBarEntry wanted{kind, entry->id};
  bool refused = false;
  // Keeps an entry from sitting on the bar twice. For target 4, a copy in slot 2 refuses the
  // placement unless is_own is set, while a copy in slot 6 is cleared and the entry moves. The
  // scan ascends, so a refusal comes before anything has been cleared.
  for (int slot = HOT_KEY::SKILL_BAR_1; slot <= HOT_KEY::SKILL_BAR_8 && !refused; ++slot) {
    if (data_->GetOneShowSkill(slot) != wanted) continue;
    if (slot < target && !is_own) {
      refused = true;
    } else {
      SendChangeHotkeyReq(slot, 0);
    }
  }
  if (!refused) SendChangeHotkeyReq(target, kind * SKILL_BAR_KIND_FACTOR + entry->id);
  // Fired after a refusal too, so listeners can redraw from what is stored.
  Fire(SettingEventType::SKILL_BAR_CHANGE);
}

bool SettingCtrl::GetAutoSkillSetting(int client_index) const {
  if (client_index < 1 || client_index > AUTO_SKILL_BITS) return false;
  const auto bits = static_cast<uint32_t>(data_->GetDataByIndex(HOT_KEY::AUTO_USE_SKILL));
  // Index 1 is the lowest bit: a stored 5 means that indexes 1 and 3 are on.
  return (bits >> (client_index - 1) & 1U) != 0;
}

bool SettingCtrl::ShowSkillAutoSetting(int skill_id) const {
  return SettingData::ShowSkillAutoSetting(skill_id);
}

void SettingCtrl::ChangeAutoSkillSetting(const std::map<int, bool>& flags) {
  // Starts from the stored bits, so indexes not named in the flags keep their state. From 5,
  // turning 1 off and 2 on gives 6.
  auto bits = static_cast<uint32_t>(data_->GetDataByIndex(HOT_KEY::AUTO_USE_SKILL));
  for (const auto& [index, on] : flags) {
    if (index < 1 || index > AUTO_SKILL_BITS) continue;
    const uint32_t bit = 1U << (index - 1);
    bits = on ? bits | bit : bits & ~bit;
  }
  // Stored before the events fire, so a listener that asks GetAutoSkillSetting sees the new state.
  // The batch costs one request.
  SendChangeHotkeyReq(HOT_KEY::AUTO_USE_SKILL, static_cast<int32_t>(bits));
  for (const auto& [index, on] : flags) Fire(SettingEventType::AUTO_SKILL_CHANGE, index, on);
}

}  // namespace ostrel
