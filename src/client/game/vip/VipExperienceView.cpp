/*
 * Fills the trial popup with the picture and text lines for a start or an end, chosen by isEnd.
 * Loading and opening both lead to the same fill step, so the flag must be set before the popup
 * opens. The look button, or a call from outside, opens the welfare page and closes the popup.
 */
#include "client/game/vip/VipExperienceView.h"

#include <string>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr int LOOK_EFFECT = 21;
constexpr double LOOK_EFFECT_SCALE = 0.85;
constexpr double LINE_FONT = 16;
constexpr Color3B LINE_COLOR{255, 247, 216};

}  // namespace

VipExperienceView::VipExperienceView() : XuiBaseView(ViewName::VipExperience) {
  texture_path_list = {"res/xui/VipExperience.png", "res/xui/common.png"};
  config_tab = {{"VipExperience_ui_cfg", "layout_vip_experience", {0}}};
  is_any_click_close = true;
}

VipExperienceView::~VipExperienceView() = default;

void VipExperienceView::OnClickLook() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_welfare);
  Close();
}

void VipExperienceView::LoadCallBack(int, int loaded_times) {
  // The button is wired on the first load alone.
  if (loaded_times != 1) return;
  ui.OnClick("btn_look", [this] { OnClickLook(); });
  OnFlushData();
}

void VipExperienceView::OpenCallBack() {
  OnFlushData();
}

void VipExperienceView::ReleaseCallBack() {
  look_effect_.reset();
}

void VipExperienceView::OnFlushData() {
  // Before the layout is loaded there is nothing to fill.
  if (!ui.Has("img_title")) return;
  ui.Image("img_title").loadTexture(ResPath::GetVipExperuebce(isEnd ? "002" : "005"));
  for (int line = 1; line <= LINES; ++line) {
    const std::string name = "rich_line_" + std::to_string(line);
    if (!ui.Has(name)) continue;
    const std::string key = (isEnd ? "EndString" : "String") + std::to_string(line);
    RichTextUtil::ParseRichText(ui.Rich(name), Language::Text("VipExperience", key), LINE_FONT, LINE_COLOR);
  }
  // Later fills keep the effect; ReleaseCallBack drops it, so a rebuilt button gets a new one.
  if (!look_effect_ && ui.Has("btn_look")) {
    XButton& look = ui.Button("btn_look");
    look_effect_ = RenderUnit::CreateEffect(LOOK_EFFECT, &look);
    if (look_effect_) look_effect_->setScale(LOOK_EFFECT_SCALE);
  }
}

}  // namespace ostrel
