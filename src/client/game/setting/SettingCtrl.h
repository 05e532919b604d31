#pragma once

// The controller of the game options: merges the list the server sends, saves the whole list back, and
// carries the changes other features save at once (skill-bar placements, auto-cast flags). It owns the
// options and the settings window, and serves SettingPort, whose bar slots run from 1 to 8 (option slots 0 to
// 7).
//
//   Handlers   26/31 the stored options
//   Senders    26/30 save the options

#include <map>
#include <memory>
#include <optional>

#include "client/game/common/BaseController.h"
#include "client/game/setting/SettingData.h"
#include "client/ports/SettingPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCGameSetData;
class SettingNewView;

class SettingCtrl : public Singleton<SettingCtrl>, public BaseController, public SettingPort {
 public:
  // Reads the defaults from the table `Setting` unless given them.
  explicit SettingCtrl(std::optional<Config::SettingDefaults> defaults = std::nullopt);
  ~SettingCtrl() override;

  SettingData& Data() { return *data_; }
  SettingNewView* GetView() const { return view_.get(); }

  // The own list when none is given.
  void SendGameOptionsSaveReq(const SettingData::Slots* slots = nullptr) const;
  // Stores the value and sends the whole list; nothing without a slot or a value.
  void SendChangeHotkeyReq(std::optional<int> slot, std::optional<int32_t> value);
  void ChangeSoundSetting(int music_percent, int effects_percent);

  // SettingPort.
  bool GetCheckBoxState(int check_box_type) const override;
  void ChangeCheckBoxState(int check_box_type, bool state) override;
  std::optional<SkillBarEntry> GetOneShowSkill(int bar_slot) const override;
  void SetOneShowSkill(std::optional<SkillBarEntry> entry, int bar_slot, bool is_own) override;
  bool GetAutoSkillSetting(int client_index) const override;
  bool ShowSkillAutoSetting(int skill_id) const override;
  void ChangeAutoSkillSetting(const std::map<int, bool>& flags) override;

 private:
  void OnGameSetData(const SCGameSetData& message);

  std::unique_ptr<SettingData> data_;
  std::unique_ptr<SettingNewView> view_;
  SettingPort::Binding binding_{*this};
};

}  // namespace ostrel
