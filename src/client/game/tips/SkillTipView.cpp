/*
 * Shows one skill at one level in a modal window that a click anywhere closes. SetData stores the
 * id and level, opens the window and flushes it; OnFlush asks SkillInfoPort for the texts and the
 * icon with those two numbers.
 */
#include "client/game/tips/SkillTipView.h"

#include <array>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/SkillInfoPort.h"

namespace ostrel {
namespace {

constexpr std::array LABELS{"lbl_skill_name",  "lbl_cd_title", "lbl_cd",
                            "lbl_level_title", "lbl_level",    "lbl_desc_title"};

}  // namespace

SkillTipView::SkillTipView() : Singleton(this, "SkillTipView") {
  config_tab = {{"skill_tips_ui_cfg", "layout_skill_tip"}};
  is_modal = is_any_click_close = true;
}

void SkillTipView::SetData(int skill_id, int skill_level) {
  if (skill_id <= 0 || skill_level <= 0) return;
  skill_id_ = skill_id;
  skill_level_ = skill_level;
  Open();
  Flush();
}

void SkillTipView::LoadCallBack(int, int loaded_times) {
  // The outline and shadow are set on the first load alone; later calls leave the labels as they
  // are.
  if (loaded_times > 1) return;
  for (const char* name : LABELS) {
    XText& label = ui.Text(name);
    label.enableOutline();
    label.enableShadow();
  }
}

void SkillTipView::OnFlush(const FlushParams&, int) {
  const auto info = SkillInfoPort::Get().GetSkillTipInfo(skill_id_, skill_level_);
  // Without an answer for this id and level the widgets keep what they showed before.
  if (!info) return;
  ui.Text("lbl_skill_name").setString(info->name);
  // The port gives milliseconds and the label takes seconds: 5000 is shown as 5.
  ui.Text("lbl_cd").setString(Language::Format("Role", "XXMiao", info->cooldown_ms / 1000));
  ui.Text("lbl_level").setString(Language::Format("Role", "XXJi", skill_level_));
  RichTextUtil::ParseRichText(ui.Rich("rich_desc"), info->desc, 16, Str2C3b("ffe199"),
                              {.text_attr = {.shadow_offset = Vec2{0, -1}, .outline_size = 2}});
  ui.Image("img_skill_icon").loadTexture(ResPath::GetSkillIcon(info->icon_id));
}

void SkillTipView::OpenCallBack() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

void SkillTipView::CloseCallBack() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace ostrel
