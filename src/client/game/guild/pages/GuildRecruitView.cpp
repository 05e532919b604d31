/*
 * Edits the recruitment settings locally until they are saved. Loading or opening copies the
 * stored settings into the controls; the tick lives in the visibility of an image and the power in
 * temp_need_, and onSave sends both and closes the view. Opening it again drops unsaved changes.
 */
#include "client/game/guild/pages/GuildRecruitView.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/gameui/popups/NumKeypad.h"
#include "engine/widgets/XText.h"

namespace ostrel {

GuildRecruitView::GuildRecruitView() {
  texture_path_list = {"res/xui/guild.png"};
  config_tab = {{"guild_ui_cfg", "layout_guild_recruit", {0}}};
}

// Defined here, where NumKeypad is a complete type, as the unique_ptr member requires.
GuildRecruitView::~GuildRecruitView() = default;

void GuildRecruitView::LoadCallBack(int, int) {
  num_keypad_ = NewView<NumKeypad>();
  num_keypad_->SetOkCallBack([this](int64_t number) { OnNumCallBack(number); });
  // Must be found before update() runs, which returns early without it.
  img_set_ = ui.Find("img_recruit_set");
  ui.OnClick("layout_recruit_power", [this] { OpenKeypadByNum(); });
  ui.OnClick("btn_recruit_save", [this] { onSave(); });
  ui.OnClick("layout_recruit_check", [this] { onClickCheck(); });
  update();
}

void GuildRecruitView::ReleaseCallBack() {
  num_keypad_.reset();
  // The node is not owned here; with the pointer cleared, update() and IsTicked() no longer touch
  // it.
  img_set_ = nullptr;
}

void GuildRecruitView::update() {
  if (img_set_ == nullptr || GuildData::Instance == nullptr) return;
  const GuildRecruit& recruit = GuildData::Instance->recruit;
  img_set_->setVisible(recruit.result == 1);
  // Takes the keypad's path, so the label and temp_need_ change together.
  OnNumCallBack(recruit.need_power);
}

bool GuildRecruitView::IsTicked() const {
  return img_set_ != nullptr && img_set_->isVisible();
}

void GuildRecruitView::OpenKeypadByNum() {
  if (!num_keypad_) return;
  num_keypad_->Open();
  num_keypad_->SetMaxValue(MAX_NEED_POWER);
}

void GuildRecruitView::onClickCheck() {
  if (img_set_ != nullptr) img_set_->setVisible(!img_set_->isVisible());
}

// A power of 0 shows the prompt text in place of a number.
void GuildRecruitView::OnNumCallBack(int64_t num) {
  ui.Text("lbl_recruit_power")
      .setString(num == 0 ? Language::Text("Guild", "needPowerAlert") : std::to_string(num));
  temp_need_ = num;
}

void GuildRecruitView::onSave() {
  GuildCtrl::GuildSetRecruit(IsTicked() ? 1 : 0, static_cast<uint32_t>(temp_need_));
  Close();
}

}  // namespace ostrel
