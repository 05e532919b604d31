/*
 * Puts the stored options into the controls of the settings window and writes each edit straight
 * back to SettingData. LoadCallBack builds the controls of whichever page the layout now has, and
 * the Create functions skip what they have already built, so repeated loads add only what is new.
 * The Flush functions carry values from the data to the controls; the handlers of the controls
 * carry them the other way and set is_changed_. SaveIfChanged ends that path by sending the
 * options and clearing the mark. ReleaseCallBack drops the built controls so that the next load
 * starts over.
 */
#include "client/game/setting/SettingNewView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/ReStart.h"
#include "client/agent/AgentAdapter.h"
#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/UserVo.h"
#include "client/game/setting/SettingCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XSlider.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int FIRST_BASE_BOX = 1;
// CHECK_BOX_MAX_TYPE is exclusive here: with 26, the last row looked for is 25.
constexpr int LAST_BOX = CHECK_BOX_MAX_TYPE - 1;
// Rows 15-22 and, on the base page, 1-7 are redrawn after a return to the defaults. A box that is
// reset but lies outside these ranges would keep its old hook on screen until something else
// redraws it.
constexpr int FIRST_RESTORED_ASSIST_BOX = 15;
constexpr int LAST_RESTORED_ASSIST_BOX = 22;
constexpr int LAST_RESTORED_BASE_BOX = 7;
constexpr int DOWN_BOX_ZORDER = 50;
constexpr int SLIDER_ZORDER = 10;

constexpr std::string_view BASE_PAGE = "layout_base_setting";
constexpr std::string_view ASSIST_PAGE = "layout_assist_setting";

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

SettingData* Data() {
  return SettingData::Instance;
}

std::string RowName(std::string_view prefix, int k) {
  return std::string(prefix) + std::to_string(k);
}

// Whole percent within 0-99, rounded down: 73.8 gives 73, and 100 gives 99.
int Percent(double slider_percent) {
  return std::clamp(static_cast<int>(std::floor(slider_percent)), 0, SettingNewView::SLIDER_MAX);
}

// The slot that a drop-down writes: the pick-up level or a recovery row.
int SlotOf(int row) {
  // Row 0 gives slot 14; row 2 gives 11 + 2 - 1 = 12.
  return row == SettingNewView::PICK_UP_BOX ? HOT_KEY::PICK_UP_EQUIP_LV : HOT_KEY::ASSIS_REC_HP_1 + row - 1;
}

}  // namespace

SettingNewView::SettingNewView() : XuiBaseView(ViewName::Setting) {
  texture_path_list = {"res/xui/settingnew.png", "res/xui/welfare.png"};
  config_tab = {{"settingnew_ui_cfg", "layout_setting_frame", {0}},
                {"settingnew_ui_cfg", "layout_base_setting", {TabIndex::setting_base}},
                {"settingnew_ui_cfg", "layout_assist_setting", {TabIndex::setting_assist}}};
  def_index = TabIndex::setting_base;
  is_any_click_close = true;
  // The names are there before the first page shows, which may come before the first layout load.
  tabbar_two_.Init(Language::List("Setting", "TabGroup"), {}, true);
  tabbar = &tabbar_two_;
  tabbar_two_.SetSelectCallback([this](int index) { SelectTabCallback(index); });
}

SettingNewView::~SettingNewView() = default;

// Rows count from 1 and the array from 0. The result is null for a row out of range and also for a
// slider that is not built.
XSlider* SettingNewView::RecHpSlider(int row) const {
  return row >= 1 && row <= REC_HP_ROWS ? rec_hp_sliders_[row - 1].get() : nullptr;
}

// The pointer leads into the optional held by down_boxes_, so it must not be kept past
// ReleaseCallBack, which empties that optional.
DownBox* SettingNewView::GetDownBox(int row) {
  if (row < PICK_UP_BOX || row > REC_HP_ROWS || !down_boxes_[row]) return nullptr;
  return &*down_boxes_[row];
}

// Reads the hook image and not the data, so it tells what the player sees. A row without the image
// counts as off.
bool SettingNewView::IsCheckBoxRowOn(int k) const {
  if (!HasCheckBoxRow(k)) return false;
  const XImage* hook = ui[RowName("layout_qh_other_", k)].Find<XImage>("img_hook");
  return hook != nullptr && hook->isVisible();
}

// Hooks.

void SettingNewView::LoadCallBack(int index, int loaded_times) {
  // The tab bar, its registration and the three buttons are set up at the first load only; the
  // building below runs at every load, since a later one may bring the other page.
  if (loaded_times == 1) {
    if (GetRootNode() != nullptr) tabbar_two_.ChangeToIndex(index, GetRootNode());
    if (ViewManager::Instance != nullptr)
      ViewManager::Instance->RegsiterTabFunUi(ViewName::Setting, &tabbar_two_);
    ui.OnClick("btn_return_role", [this] { OnClickSelectRole(); });
    ui.OnClick("btn_return_login", [this] { OnClickToLogin(); });
    ui.OnClick("btn_default", [this] { OnClickToDefault(); });
  }
  if (ui.Has(BASE_PAGE)) CreateSoundSliders();
  if (ui.Has(ASSIST_PAGE)) {
    CreateRecHpSliders();
    CreateDownBoxes();
  }
  CreateCheckBoxRows();
}

void SettingNewView::OpenCallBack() {
  PlayOpenCloseSound();
  if (GetRootNode() != nullptr && GetShowIndex() != NO_INDEX)
    tabbar_two_.ChangeToIndex(GetShowIndex(), GetRootNode());
}

// CreateDownBoxes ends by flushing even when all boxes exist, so each showing of the assist page
// also sets the drop-downs to the stored entries again.
void SettingNewView::ShowIndexCallBack(int index) {
  if (GetRootNode() != nullptr) tabbar_two_.ChangeToIndex(index, GetRootNode());
  if (index == TabIndex::setting_assist && ui.Has(ASSIST_PAGE)) CreateDownBoxes();
}

// A touched tab only asks the window to change its index. ShowIndexCallBack then sets the bar to
// the index shown, so the bar follows the window.
void SettingNewView::SelectTabCallback(int index) {
  ChangeToIndex(index);
}

void SettingNewView::CloseCallBack() {
  PlayOpenCloseSound();
  for (auto& box : down_boxes_)
    if (box) box->SetListPopState(false);
  SaveIfChanged();
}

// The check boxes must be written into slot 9 before the request, because until then their edits
// are only in the state table and the sent slots would carry the old bits. Clearing the mark keeps
// a second call without a new edit from sending again.
void SettingNewView::SaveIfChanged() {
  if (!is_changed_ || Data() == nullptr) return;
  Data()->SaveCheckBoxStateList();
  if (SettingCtrl::Instance != nullptr) SettingCtrl::Instance->SendGameOptionsSaveReq();
  is_changed_ = false;
}

// The emptied members are what the Create functions test before building. If check_rows_ or a
// slider were kept, the next load would skip it and leave the new layout without that control or
// its listener.
void SettingNewView::ReleaseCallBack() {
  tabbar_two_.Release();
  check_rows_.clear();
  music_slider_.reset();
  effect_slider_.reset();
  for (auto& slider : rec_hp_sliders_) slider.reset();
  for (auto& box : down_boxes_) box.reset();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Setting);
}

// Building.

void SettingNewView::CreateCheckBoxRows() {
  // Numbers without a layout node are passed over, and they are tried again at the next load
  // because only found rows enter check_rows_.
  for (int k = FIRST_BASE_BOX; k <= LAST_BOX; ++k) {
    const std::string name = RowName("layout_qh_other_", k);
    if (check_rows_.contains(k) || !ui.Has(name)) continue;
    // The row has to be recorded before FlushCheckBoxRow, which ignores a row that is not in
    // check_rows_.
    check_rows_.insert(k);
    if (auto* button = ui[name].Find<XButton>("btn_nohint_checkbox"))
      XUI::AddClickEventListener(*button, ui.GetLifetime().Guard([this, k] { OnClickCheckBox(k); }));
    FlushCheckBoxRow(k);
  }
}

// Takes the position from one placeholder and the three images from another, so several sliders
// can share one look. The result is null when either placeholder is absent or the slider cannot be
// made; callers have to test for it.
std::shared_ptr<XSlider> SettingNewView::CreateSlider(std::string_view place, std::string_view item,
                                                      std::string_view page) {
  const UiConfig where = ui.FindPh(place);
  const UiConfig look = ui.FindPh(item);
  if (!where || !look) return nullptr;
  auto slider = XUI::CreateSlider(where->x, where->y, look->fields["ball"].AsString(),
                                  look->fields["progress"].AsString(), look->fields["bar"].AsString());
  if (!slider) return nullptr;
  // With the maximum at 99, the slider's scale matches the range that Percent allows.
  slider->setMaxPercent(SLIDER_MAX);
  ui.Layout(page).addChild(slider, SLIDER_ZORDER);
  return slider;
}

// The two sliders are built as a pair: once either exists, nothing is built again.
void SettingNewView::CreateSoundSliders() {
  if (music_slider_ || effect_slider_) return;
  music_slider_ = CreateSlider("ph_hp_Slider_bmusic", "ph_sound_slider_item", BASE_PAGE);
  effect_slider_ = CreateSlider("ph_hp_Slider_effect_sound", "ph_sound_slider_item", BASE_PAGE);
  const auto& guard = ui.GetLifetime();
  if (music_slider_)
    music_slider_->addSliderEventListener(guard.Guard([this](XSlider&, double p) { OnMusicSliderEvent(p); }));
  if (effect_slider_)
    effect_slider_->addSliderEventListener(
        guard.Guard([this](XSlider&, double p) { OnVoiceSliderEvent(p); }));
  FlushSoundSliders();
}

void SettingNewView::CreateRecHpSliders() {
  for (int row = 1; row <= REC_HP_ROWS; ++row) {
    auto& slider = rec_hp_sliders_[row - 1];
    if (slider) continue;
    slider = CreateSlider(RowName("ph_hp_Slider_", row), "ph_hp_slider_item", ASSIST_PAGE);
    if (slider)
      slider->addSliderEventListener(
          ui.GetLifetime().Guard([this, row](XSlider&, double p) { OnRecHpSliderEvent(row, p); }));
    // Runs without a slider too, so the row's label still gets its percent.
    FlushRecHpRow(row);
  }
}

// Builds the missing drop-downs from one shared look. Without that look or the data nothing is
// built, and a later call tries again. Rows 0 to 3 get z-orders 53 down to 50.
void SettingNewView::CreateDownBoxes() {
  const UiConfig look = ui.FindPh("ph_down_box_view");
  if (!look || Data() == nullptr) return;
  const Config::SettingDefaults& defaults = Data()->Defaults();
  for (int row = PICK_UP_BOX; row <= REC_HP_ROWS; ++row) {
    if (down_boxes_[row]) continue;
    const UiConfig where = ui.FindPh(RowName("ph_down_box_", row));
    if (!where) continue;
    // Each row moves its own copy of the look; changing the shared node would shift the position
    // for whoever reads it next.
    auto placed = std::make_shared<LayoutNode>(*look);
    placed->x = where->x;
    placed->y = where->y;
    DownBox& box = down_boxes_[row].emplace();
    const auto& view = box.Create(placed);
    if (row == PICK_UP_BOX) {
      // The pick-up box lists equipment levels, the others the items of their recovery line. Line
      // lists start at 0, so row 1 reads recovery_lines[0]; a row beyond the last line gets no
      // list.
      box.SetDataList(defaults.EquipLvList);
    } else if (std::cmp_less_equal(row, defaults.recovery_lines.size())) {
      box.SetDataList(defaults.recovery_lines[row - 1].items);
    }
    box.SetViewId(row);
    box.SetClickBtnCallBack(ui.GetLifetime().Guard([this, row] { OnClickDownBoxBtn(row); }));
    box.SetSelectListCallBack(ui.GetLifetime().Guard([this, row] { OnSelectDownBoxList(row); }));
    // An upper row's list opens over the rows below it.
    if (view) ui.Layout(ASSIST_PAGE).addChild(view, DOWN_BOX_ZORDER + REC_HP_ROWS - row);
  }
  FlushDownBoxes();
}

// Showing the options.

void SettingNewView::FlushCheckBoxRow(int k) {
  if (Data() == nullptr || !HasCheckBoxRow(k)) return;
  if (auto* hook = ui[RowName("layout_qh_other_", k)].Find<XImage>("img_hook"))
    hook->setVisible(Data()->GetCheckBoxState(k));
}

void SettingNewView::FlushSoundSliders() {
  if (Data() == nullptr) return;
  const auto [music, effects] = Data()->GetSoundData();
  if (music_slider_) music_slider_->setPercent(music);
  if (effect_slider_) effect_slider_->setPercent(effects);
}

// The row must be 1-3, since it indexes the stored rows here without a check.
void SettingNewView::FlushRecHpRow(int row) {
  if (Data() == nullptr) return;
  const int percent = Data()->GetRecHpDownBoxData()[row - 1].percent;
  if (auto* slider = RecHpSlider(row)) slider->setPercent(percent);
  if (auto* label = ui.Find<XText>(RowName("txt_hp_", row))) label->setString(std::to_string(percent) + "%");
}

void SettingNewView::FlushDownBoxes() {
  if (Data() == nullptr) return;
  // Showing the stored entries selects them as a touch would; that is no edit.
  const bool was_flushing = std::exchange(is_flushing_, true);
  const auto rows = Data()->GetRecHpDownBoxData();
  for (int row = PICK_UP_BOX; row <= REC_HP_ROWS; ++row) {
    if (!down_boxes_[row]) continue;
    const int entry = row == PICK_UP_BOX ? Data()->GetEquipDownBoxIndex() : rows[row - 1].chosen_entry;
    down_boxes_[row]->SetListSelectItem(entry);
  }
  // Puts back the earlier value instead of false, so a flush nested in another would not end the
  // outer one's protection.
  is_flushing_ = was_flushing;
}

// What the controls do.

void SettingNewView::OnClickCheckBox(int k) {
  // The new state is the opposite of the stored one, not of the hook on screen; the redraw then
  // brings the hook in line with the data.
  if (Data() == nullptr) return;
  const bool on = !Data()->GetCheckBoxState(k);
  Data()->ChangeCheckBoxState(k, on);
  FlushCheckBoxRow(k);
  is_changed_ = true;
}

// SetSoundData takes both volumes, so the effects volume is read back and passed along. With
// effects at 60, moving the music to 40.7 stores 40 and 60.
void SettingNewView::OnMusicSliderEvent(double percent) {
  if (Data() == nullptr) return;
  Data()->SetSoundData(Percent(percent), Data()->GetSoundData().second);
  is_changed_ = true;
}

void SettingNewView::OnVoiceSliderEvent(double percent) {
  if (Data() == nullptr) return;
  Data()->SetSoundData(Data()->GetSoundData().first, Percent(percent));
  is_changed_ = true;
}

// The row's slot holds percent and entry together, so the chosen entry is read first and written
// back. Row 2 with entry 3, moved to 35.9, puts 35 × 256 + 3 = 8963 into slot 12, and the label
// shows 35%.
void SettingNewView::OnRecHpSliderEvent(int row, double percent) {
  if (Data() == nullptr || row < 1 || row > REC_HP_ROWS) return;
  const int entry = Data()->GetRecHpDownBoxData()[row - 1].chosen_entry;
  Data()->SetDownBoxData(SlotOf(row), entry, Percent(percent));
  if (auto* label = ui.Find<XText>(RowName("txt_hp_", row)))
    label->setString(std::to_string(Percent(percent)) + "%");
  is_changed_ = true;
}

// Opening one recovery row's list closes the lists of the other two. The pick-up box takes no
// part: row 0 returns at once, and the loop starts at 1.
void SettingNewView::OnClickDownBoxBtn(int row) {
  if (row < 1 || row > REC_HP_ROWS) return;
  for (int other = 1; other <= REC_HP_ROWS; ++other)
    if (other != row && down_boxes_[other]) down_boxes_[other]->SetListPopState(false);
}

// Selections made by FlushDownBoxes stop at is_flushing_; otherwise merely showing the page would
// set the changed mark. Entries count from 1, so anything lower is no choice. A recovery row keeps
// its percent, while the pick-up level has none and passes 0.
void SettingNewView::OnSelectDownBoxList(int row) {
  DownBox* box = GetDownBox(row);
  if (box == nullptr || Data() == nullptr || is_flushing_) return;
  const int entry = box->GetListSelectIndex();
  if (entry < 1) return;
  const int percent = row == PICK_UP_BOX ? 0 : Data()->GetRecHpDownBoxData()[row - 1].percent;
  Data()->SetDownBoxData(SlotOf(row), entry, percent);
  is_changed_ = true;
}

// The question is a key of the "Common" texts. One alert serves all three questions: each call
// replaces its texts and its confirm action before opening it.
void SettingNewView::AskThen(std::string_view question, std::function<void()> action) {
  alert_.SetOkString(Language::Text("Common", "Confirm"));
  alert_.SetCancelString(Language::Text("Common", "Cancel"));
  alert_.SetLableString(Language::Text("Common", question));
  alert_.SetOkFunc([action = std::move(action)](bool, const AnyValue&) { action(); });
  alert_.Open();
}

// The page is looked up when the player confirms, not when the button is pressed. The defaults go
// into the data first and the controls are redrawn from it. Marking the change leaves the sending
// to SaveIfChanged.
void SettingNewView::OnClickToDefault() {
  AskThen("BackToDefault", ui.GetLifetime().Guard([this] {
    if (Data() == nullptr) return;
    if (GetShowIndex() == TabIndex::setting_assist) {
      Data()->AssistReturnDefault();
      FlushDownBoxes();
      for (int row = 1; row <= REC_HP_ROWS; ++row) FlushRecHpRow(row);
      for (int k = FIRST_RESTORED_ASSIST_BOX; k <= LAST_RESTORED_ASSIST_BOX; ++k) FlushCheckBoxRow(k);
    } else {
      Data()->BaseReturnDefault();
      for (int k = FIRST_BASE_BOX; k <= LAST_RESTORED_BASE_BOX; ++k) FlushCheckBoxRow(k);
      FlushSoundSliders();
    }
    is_changed_ = true;
  }));
}

void SettingNewView::OnClickToLogin() {
  AskThen("BackToLogin", ui.GetLifetime().Guard([this] {
    SaveIfChanged();
    AgentAdapter::Get().OnClickRestartGame();
  }));
}

// The order counts: edits are sent and the role reselection is marked in the login cache before
// ReStart. Without a UserVo only the mark is left out.
void SettingNewView::OnClickSelectRole() {
  AskThen("BackToSelectRole", ui.GetLifetime().Guard([this] {
    SaveIfChanged();
    if (UserVo::Instance != nullptr) LoginCache::MarkRoleReselection(*UserVo::Instance);
    ReStart();
  }));
}

}  // namespace ostrel
