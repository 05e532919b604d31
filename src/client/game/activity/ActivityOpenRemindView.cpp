#include "client/game/activity/ActivityOpenRemindView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double EDGE = 10;
constexpr double EFFECT_SCALE = 1.1;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

ActivityOpenRemindView::ActivityOpenRemindView() : XuiBaseView(ViewName::ActOpenRemind) {
  texture_path_list = {"res/xui/activity.png"};
  config_tab = {{"activity_ui_cfg", "layout_act_open_remind"}};
  zorder = -1;
  can_penetrate = true;
  // A tap on the reminder answers it: the calendar opens in its stead. The back key puts it away.
  way_out_buttons = {"layout_act_open_remind"};
}

void ActivityOpenRemindView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1 || !ui.Has("layout_act_open_remind")) return;
  XLayout& panel = ui.Layout("layout_act_open_remind");
  // The top right of the screen, from the centre where a window's root sits.
  if (HandleRenderUnit != nullptr) {
    const Size screen = HandleRenderUnit->GetSize();
    const Size size = panel.getContentSize();
    SetRootNodeOffPos({screen.width / 2 - size.width / 2 - EDGE, screen.height / 2 - size.height / 2 - EDGE});
  }
  // The panel glows with its effect for as long as it is shown.
  if (const auto effect = RenderUnit::CreateEffect(EFFECT_ID, &panel)) effect->setScale(EFFECT_SCALE);
  RichTextUtil::ParseRichText(ui.Rich("rich_content"), Language::Text("ActivityNew", "RemindContent"));
  ui.OnClick("layout_act_open_remind", [this] {
    Close();
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Activity);
  });
}

void ActivityOpenRemindView::OpenCallBack() {
  PlayOpenCloseSound();
}

void ActivityOpenRemindView::CloseCallBack() {
  PlayOpenCloseSound();
}

}  // namespace ostrel
