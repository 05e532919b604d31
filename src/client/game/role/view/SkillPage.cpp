/*
 * Shows the skill list, the details of the selected skill and the switch for its auto-cast. A full
 * flush fills the list and selects the remembered row; SelectSkillCallBack stores the selection,
 * sets the knob and fills the texts for the skill's current and next level. A click on the switch
 * turns the knob, saves the new state through SettingPort and flushes the view with "skill_auto",
 * which redraws just the selected row. Rows read the auto state from the settings, while
 * auto_shown_ mirrors the knob.
 */
#include "client/game/role/view/SkillPage.h"

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/role/view/SkillTabRules.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/SettingPort.h"
#include "engine/base/Log.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr Vec2 LEARN_TIP_AT{300, 50};
constexpr int SELECT_ZORDER = 5;

bool HasSwitch(int skill_id) {
  return SettingPort::Get().ShowSkillAutoSetting(skill_id);
}

bool AutoOn(int skill_id) {
  return SettingPort::Get().GetAutoSkillSetting(SkillData::GetSkillClientIndex(skill_id));
}

int Mp(const SkillLevelCfg& level) {
  // Taken from the casting conditions, not the training ones; a level without the condition costs
  // 0.
  return CondValue(level, SKILL_CONDITION::MP, false).value_or(0);
}

}  // namespace

void NewSkillListRender::OnFlush() {
  const SkillCfg* cfg = Data();
  if (cfg == nullptr || SkillData::Instance == nullptr) return;
  const SkillData& data = *SkillData::Instance;
  // No record means the skill isn't learned: the icon is grey, the level 0, the auto text hidden
  // and the proficiency 0 of 100.
  const SkillRecord* record = data.GetSkill(cfg->id);
  XImage& icon = ui.Image("img_skill_icon");
  icon.loadTexture(ResPath::GetSkillIcon(std::to_string(data.GetSkillIconId(cfg->id).value_or(cfg->id))));
  icon.setGrey(record == nullptr);
  ui.Text("lbl_skill_name").setString(cfg->name);
  ui.Text("lbl_skill_level")
      .setString(Language::Format("RoleView", "RoleSkillLvTxt", record != nullptr ? record->skill_level : 0));
  XText& auto_text = ui.Text("lbl_skill_auto");
  const bool shows_auto = record != nullptr && HasSwitch(cfg->id);
  auto_text.setVisible(shows_auto);
  if (shows_auto) {
    // The last argument picks the wording: 1 when on, 2 when off.
    auto_text.setString(Language::Format("Role", "AutoSkill",
                                         Language::Text("Role", "OpenClose", AutoOn(cfg->id) ? 1 : 2)));
  }
  const SkillProficiency proficiency = GetSkillProficiency(data, cfg->id);
  ui.Text("lbl_skill_exp").setString(Language::Format("Role", "ShuLianDu", proficiency.have, proficiency.need));
  ui.Progress("prog_skill_exp").setPercent(proficiency.percent);
}

void NewSkillListRender::CreateSelectEffect() {
  select_effect_ = XUI::CreateImageViewScale9(0, 0, GetView()->getContentSize().width,
                                              GetView()->getContentSize().height, ResPath::GetCommon("054"));
  if (!select_effect_) {
    ErrorLog("BaseRender:CreateSelectEffect fail");
    return;
  }
  // Anchored at its corner, the image at (0, 0) with the row's size covers the row; a centred
  // anchor would shift it by half.
  select_effect_->setAnchorPoint({0, 0});
  GetView()->addChild(select_effect_, SELECT_ZORDER);
}

void SkillPage::Build() {
  // A page built again starts at the first row with the knob state off.
  select_index_ = 1;
  auto_shown_ = false;
  list_.emplace();
  list_->CreateView(view_.ui.Ph("ph_skill_list"), {.ui_config = view_.ui.Ph("ph_skill_item")});
  if (const auto& list = list_->GetView()) view_.ui.Layout("layout_role_skill").addChild(list);
  list_->SetItemsInterval(ROW_GAP);
  list_->SetJumpDirection(ListView::Top);
  list_->SetSelectCallBack([this](NewSkillListRender* item, int index) { SelectSkillCallBack(item, index); });
  view_.ui.OnClick("btn_skill_toselect", [this] { view_.ChangeToIndex(TabIndex::role_skill_select); });
  view_.ui.Button("btn_skill_toselect").setTitleText(Language::Text("RoleView", "SkillBarButton"));
  view_.ui.OnClick("btn_nohint_checkbox", [this] { OnClickSkillAuto(); });
  XUI::RichTextSetCenter(view_.ui.Rich("rich_skill_title"));
  XUI::RichTextSetCenter(view_.ui.Rich("rich_n_skill_title"));
  // The next level's block shows with a chosen skill that has one; until a skill is chosen there is none.
  view_.ui.Image("img_n_skill_title_bg").setVisible(false);
  view_.ui.Layout("layout_n_skill").setVisible(false);
}

void SkillPage::Flush(const FlushParams& keys) {
  if (!list_ || SkillData::Instance == nullptr) return;
  if (keys.Has(FLUSH_ALL)) {
    list_->SetDataList(SkillData::Instance->GetShowSkillList().first);
    // The data has just been replaced, so the row is selected again to keep the choice and refresh
    // its details.
    list_->SelectIndex(select_index_);
  } else if (keys.Has("skill_auto")) {
    if (NewSkillListRender* item = list_->GetItemAt(select_index_)) item->Flush();
  }
}

void SkillPage::Release() {
  list_.reset();
  // Without a selected id, OnClickSkillAuto returns before touching the page's widgets.
  select_skill_id_.reset();
}

void SkillPage::SelectSkillCallBack(NewSkillListRender* item, int index) {
  if (item == nullptr || item->Data() == nullptr || SkillData::Instance == nullptr) return;
  const SkillCfg& cfg = *item->Data();
  select_index_ = index;
  select_skill_id_ = cfg.id;
  const SkillRecord* record = SkillData::Instance->GetSkill(cfg.id);
  XLayout& hook = view_.ui.Layout("layout_autoskill_hook");
  hook.setVisible(record != nullptr && HasSwitch(cfg.id));
  // Set even while the switch is hidden, so auto_shown_ doesn't keep the previous skill's state.
  SetKnob(AutoOn(cfg.id));
  // Only a learned skill has its details filled in; an unlearned one brings up a floating text
  // with the level it is learned at.
  if (record != nullptr) {
    ShowDetails(cfg, record->skill_level);
    return;
  }
  SysMsgCtrl::FloatingText(
      &view_.ui.Layout("layout_role_skill"),
      Language::Format("RoleView", "RoleSkillLearnReminderTXT", GetSkillLearnLevel(*SkillData::Instance, cfg.id)),
      LEARN_TIP_AT.x, LEARN_TIP_AT.y);
}

void SkillPage::ShowDetails(const SkillCfg& cfg, int level) {
  // SelectSkillCallBack has already checked the instance, and this relies on it.
  const SkillData& data = *SkillData::Instance;
  UiNodes& ui = view_.ui;
  const auto rich = [&ui](std::string_view name, const std::string& text) {
    RichTextUtil::ParseRichText(ui.Rich(name), text, TEXT_FONT_SIZE);
  };
  if (const SkillLevelCfg* now = data.GetSkillLevelCfg(cfg.id, level)) {
    // The configured time is divided by 1000, with a decimal divisor to keep fractions: 2500
    // becomes 2.5.
    rich("rich_skill_cd", Language::Format("RoleView", "RoleSkillCoolingTxt", now->cooldownTime / 1000.0));
    rich("rich_skill_mp", Language::Format("RoleView", "RoleSkillMpTxt", Mp(*now)));
    rich("rich_skill_desc", Language::Format("RoleView", "RoleSkillDesc", now->desc));
    rich("rich_skill_title", Language::Format("RoleView", "RoleSkillTitle", cfg.name, level));
  }
  // When no configuration exists for the level above, the next-level block is hidden and its texts
  // are left alone.
  const SkillLevelCfg* next = data.GetSkillLevelCfg(cfg.id, level + 1);
  ui.Image("img_n_skill_title_bg").setVisible(next != nullptr);
  ui.Layout("layout_n_skill").setVisible(next != nullptr);
  if (next == nullptr) return;
  rich("rich_n_skill_cd",
       Language::Format("RoleView", "RoleNextSkillCoolingTxt", next->cooldownTime / 1000.0));
  rich("rich_n_skill_mp", Language::Format("RoleView", "RoleNextSkillMpTxt", Mp(*next)));
  rich("rich_n_skill_desc", Language::Format("RoleView", "RoleSkillDesc", next->desc));
  rich("rich_n_skill_title", Language::Format("RoleView", "RoleNextSkillTitle", cfg.name, level + 1));
}

void SkillPage::SetKnob(bool on) {
  // Moves the knob and remembers its state without saving, so selecting a skill doesn't write the
  // settings.
  auto_shown_ = on;
  view_.ui["layout_autoskill_hook"].Image("img_hook").setPosition({on ? KNOB_ON_X : KNOB_OFF_X, KNOB_Y});
}

void SkillPage::OnClickSkillAuto() {
  if (!select_skill_id_) return;
  // Turned first, because auto_shown_ then holds the value to save: on becomes off, and off is
  // written. The save comes before the flush, since the row reads its auto text back from the
  // settings.
  SetKnob(!auto_shown_);
  const int client_index = SkillData::GetSkillClientIndex(*select_skill_id_);
  if (client_index > 0) SettingPort::Get().ChangeAutoSkillSetting({{client_index, auto_shown_}});
  view_.Flush(TabIndex::role_skill, "skill_auto");
}

}  // namespace ostrel
