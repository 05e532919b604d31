#pragma once

// The settings window: the base page (display, chat and voice switches, music and effect volumes) and the
// assist page (the three recovery rows with their HP sliders and item drop-downs, the pick-up level and the
// related switches). Every edit changes the options in memory at once and sets the changed mark; closing with
// the mark set, or leaving for the roles or the login, writes the check boxes into their slot and sends the
// whole list once.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/DownBox.h"
#include "client/gameui/widgets/TabbarTwo.h"

namespace ostrel {

class XSlider;
class XText;

class SettingNewView : public XuiBaseView {
 public:
  static constexpr int REC_HP_ROWS = 3;
  static constexpr int PICK_UP_BOX = 0;  // The drop-down of the pick-up level, beside rows 1-3.
  static constexpr int SLIDER_MAX = 99;

  SettingNewView();
  ~SettingNewView() override;

  bool IsChanged() const { return is_changed_; }
  Alert& GetAlert() { return alert_; }
  TabbarTwo& Tabs() { return tabbar_two_; }
  XSlider* MusicSlider() const { return music_slider_.get(); }
  XSlider* EffectSlider() const { return effect_slider_.get(); }
  XSlider* RecHpSlider(int row) const;
  DownBox* GetDownBox(int row);  // Rows 1-3, or PICK_UP_BOX.
  // Whether check box k has a row on a built page, and whether that row shows it on.
  bool HasCheckBoxRow(int k) const { return check_rows_.contains(k); }
  bool IsCheckBoxRowOn(int k) const;

  // What the controls do.
  void OnClickCheckBox(int k);
  void OnMusicSliderEvent(double percent);
  void OnVoiceSliderEvent(double percent);
  void OnRecHpSliderEvent(int row, double percent);
  void OnClickDownBoxBtn(int row);
  void OnSelectDownBoxList(int row);
  void OnClickToDefault();
  void OnClickToLogin();
  void OnClickSelectRole();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void SelectTabCallback(int index);
  void CreateCheckBoxRows();
  void CreateSoundSliders();
  void CreateRecHpSliders();
  void CreateDownBoxes();
  std::shared_ptr<XSlider> CreateSlider(std::string_view place, std::string_view item, std::string_view page);
  void FlushCheckBoxRow(int k);
  void FlushSoundSliders();
  void FlushRecHpRow(int row);
  void FlushDownBoxes();
  // The restart of the two return buttons destroys the window without closing it, so they save first too.
  void SaveIfChanged();
  void AskThen(std::string_view question, std::function<void()> action);

  TabbarTwo tabbar_two_;
  OwnedView<Alert> alert_;
  bool is_changed_ = false;
  bool is_flushing_ = false;  // The drop-downs are being set to the stored entries.
  std::set<int> check_rows_;  // The check boxes that have a row on a built page.
  std::shared_ptr<XSlider> music_slider_;
  std::shared_ptr<XSlider> effect_slider_;
  std::array<std::shared_ptr<XSlider>, REC_HP_ROWS> rec_hp_sliders_;
  std::array<std::optional<DownBox>, REC_HP_ROWS + 1> down_boxes_;  // Index 0 the pick-up level.
};

}  // namespace ostrel
