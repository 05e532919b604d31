/*
 * Builds and refreshes two lists of skill rows and the detail panel of the selected skill. A full
 * flush recreates both lists, sizes them, fills them from SkillData and selects the remembered row
 * again. Both lists report a selection to SelectSkillCallBack, which stores the list, index and
 * skill id and then writes the panel. The auto-cast switch works on that stored id: it changes the
 * option through SettingPort and asks for a smaller flush that leaves the lists standing.
 */
#include "client/game/roleold/OlderSkillPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/roleold/OlderSkillRules.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/SettingPort.h"
#include "engine/base/Log.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// Key of the flush sent after the auto-cast flag changes; it refreshes rows without recreating the
// lists.
constexpr std::string_view FLUSH_SKILL_AUTO = "skill_auto";
constexpr Color3B NEED_COLOR{0x91, 0x83, 0x69};
constexpr Color3B MAX_LEVEL_COLOR{0xDC, 0xD7, 0xC4};
constexpr int FRAME_ZORDER = 5;
constexpr Vec2 ANCHOR_LOWER_LEFT{0, 0};
constexpr Vec2 ANCHOR_UPPER_LEFT{0, 1};

bool HasSwitch(int skill_id) {
  return SettingPort::Get().ShowSkillAutoSetting(skill_id);
}

// The option is kept under the skill's client index, not its id, and OnClickSkillAuto writes it
// under the same index.
bool AutoOn(int skill_id) {
  return SettingPort::Get().GetAutoSkillSetting(SkillData::GetSkillClientIndex(skill_id));
}

std::string LevelText(int level) {
  return "Lv." + std::to_string(level);
}

std::string NoWord() {
  return Language::Text("Common", "No");
}

// A need of 0 reads as none.
std::string MpText(const SkillLevelCfg& row) {
  // `false` reads the casting conditions, while LevelNeedText passes `true` and reads the training
  // ones.
  const int mp = OlderCondValue(row, SKILL_CONDITION::MP, false);
  return mp == 0 ? NoWord() : std::to_string(mp);
}

std::string LevelNeedText(const SkillLevelCfg& row) {
  // Unlike MpText, a missing condition is shown here as the number 0 and not as the "No" word.
  return std::to_string(OlderCondValue(row, SKILL_CONDITION::LEVEL, true)) + Language::Text("Common", "Ji");
}

// Only the inner text is escaped, so that it can't be read as markup while the colour wrapper
// around it still is.
std::string White(const std::string& text) {
  return "{color;FFFFFFFF;" + RichTextUtil::Escape(text) + "}";
}

}  // namespace

bool SkillListRender::ShowsAuto(int skill_id) const {
  return HasSwitch(skill_id);
}

// Name and icon come from the configuration, which also exists for a skill not learned yet. The
// record is null until the skill is learned, which greys the icon, hides the auto-cast text and
// shows level 0.
void SkillListRender::OnFlush() {
  const SkillCfg* cfg = Data();
  if (cfg == nullptr || SkillData::Instance == nullptr) return;
  const SkillRecord* record = SkillData::Instance->GetSkill(cfg->id);
  ui.Text("lbl_skill_name").setString(cfg->name);
  XImage& icon = ui.Image("img_skill_icon");
  icon.loadTexture(ResPath::GetSkillIcon(std::to_string(cfg->id)));
  icon.setGrey(record == nullptr);
  XText& auto_text = ui.Text("lbl_skill_auto");
  const bool shows_auto = record != nullptr && ShowsAuto(cfg->id);
  auto_text.setVisible(shows_auto);
  if (shows_auto) {
    // The word list is asked for entry 1 when auto-cast is on and entry 2 when it is off.
    auto_text.setString(
        Language::Format("Role", "AutoSkill", Language::Text("Role", "OpenClose", AutoOn(cfg->id) ? 1 : 2)));
  }
  ui.Text("lbl_skill_level").setString(LevelText(record != nullptr ? record->skill_level : 0));
  const auto [have, need] = OlderProficiency(*SkillData::Instance, cfg->id);
  ui.Text("lbl_skill_exp").setString(Language::Format("Role", "ShuLianDu", have, need));
}

void SkillListRender::CreateSelectEffect() {
  // Made over the row's background, so a row selected before its widgets are built gets it with them.
  XImage* bg = ui.Find<XImage>("img9_bg");
  // Without a background there is no place or size for the frame. `select_effect_` stays empty,
  // which lets CreateChild try again.
  if (bg == nullptr) return;
  const Size size = bg->getContentSize();
  select_effect_ = XUI::CreateImageViewScale9(bg->getPosition().x, bg->getPosition().y, size.width,
                                              size.height, ResPath::GetCommon("img9_103"));
  if (!select_effect_) {
    ErrorLog("SkillListRender:CreateSelectEffect fail");
    return;
  }
  GetView()->addChild(select_effect_, FRAME_ZORDER);
}

// The base call has to come first, because the frame is measured from the row's background. The
// test of `select_effect_` keeps a row from getting a second frame.
void SkillListRender::CreateChild() {
  RenderOf::CreateChild();
  if (IsSelect() && !select_effect_) CreateSelectEffect();
}

void SpecialSkillListRender::CreateChild() {
  SkillListRender::CreateChild();
  XImage* bg = ui.Find<XImage>("img9_bg");
  if (bg == nullptr) return;
  auto mark =
      XUI::CreateImageView(bg->getPosition().x, bg->getPosition().y, ResPath::GetRole("img_sp_skill_bg"));
  // Takes the background's own z-order, so widgets of a higher order still draw over the mark.
  GetView()->addChild(mark, bg->getLocalZOrder());
}

// Creates the lists without rows; the data comes with the next full flush.
void OlderSkillPage::Build() {
  view_.ui.OnClick("btn_skill_toselect", [this] { view_.ChangeToIndex(TabIndex::role_skill_select); });
  view_.ui.OnClick("btn_nohint_checkbox", [this] { OnClickSkillAuto(); });
  CreateSkillList();
  // Release leaves the index and the list flag as they were, so a rebuilt page is put back on the
  // first normal row here.
  select_skill_index_ = 1;
  is_select_special_list_ = false;
}

// Runs again at each full flush. The old views are taken off the page before their owners are
// reset, or the layout would keep them as children next to the new ones.
void OlderSkillPage::CreateSkillList() {
  if (skill_list_ && skill_list_->GetView()) skill_list_->GetView()->removeFromParent();
  if (special_skill_list_ && special_skill_list_->GetView())
    special_skill_list_->GetView()->removeFromParent();
  skill_list_.reset();
  special_skill_list_.reset();
  UiNodes& ui = view_.ui;
  XLayout& page = ui.Layout("layout_role_skill");
  const UiConfig normal = ui.Ph("ph_skill_list");
  const UiConfig special = ui.Ph("ph_special_skill_list");
  const UiConfig row = ui.Ph("ph_skill_item");
  // Both lists are still empty optionals at this point, which is why the other methods test them
  // before use.
  if (!normal || !special) return;
  const auto select = [this](SkillListRender* item, int index) { SelectSkillCallBack(item, index); };

  skill_list_.emplace();
  if (const auto& list = skill_list_->CreateView(normal, {.ui_config = row})) {
    list->setAnchorPoint(ANCHOR_LOWER_LEFT);
    // The placeholder's position is its centre, so half the size is subtracted to reach the lower
    // left corner: a centre x of 200 and a width of 100 give 150. Anchored there, the list keeps
    // its bottom edge when its height changes.
    list->setPosition(normal->x - normal->w / 2, normal->y - normal->h / 2);
    page.addChild(list);
  }
  skill_list_->SetItemsInterval(ROW_GAP);
  skill_list_->SetJumpDirection(ListView::Top);
  skill_list_->SetSelectCallBack(select);

  special_skill_list_.emplace();
  if (const auto& list = special_skill_list_->CreateView(special, {.ui_config = row})) {
    list->setAnchorPoint(ANCHOR_UPPER_LEFT);
    // Anchored at the top, so a taller special list grows downwards, into the room the normal list
    // gives up at its upper end.
    list->setPosition(special->x - special->w / 2, special->y + special->h / 2);
    page.addChild(list);
  }
  special_skill_list_->SetItemsInterval(ROW_GAP);
  special_skill_list_->SetJumpDirection(ListView::Top);
  special_skill_list_->SetSelectCallBack(
      [this](SpecialSkillListRender* item, int index) { SelectSkillCallBack(item, index); });
  // The laid-out sizes are kept because each resize starts from them. Starting from the current
  // height would add or remove the same rows again at each flush.
  n_size_ = {normal->w, normal->h};
  s_size_ = {special->w, special->h};
}

void OlderSkillPage::OnFlushSkillListView() {
  if (!skill_list_ || !special_skill_list_ || SkillData::Instance == nullptr) return;
  const UiConfig row = view_.ui.Ph("ph_skill_item");
  // Distance from one row to the next: a row 75 high gives 80 with the gap.
  const double row_step = (row ? row->h : 0) + ROW_GAP;
  const int count = static_cast<int>(SkillData::Instance->GetShowSkillList().second.size());
  // An emptied special list has no row left to select, so the selection moves to the first normal
  // row.
  if (count == 0 && is_select_special_list_) {
    is_select_special_list_ = false;
    select_skill_index_ = 1;
  }
  const OlderSkillListHeights heights =
      OlderSkillListHeightsFor(n_size_.height, s_size_.height, row_step, count);
  if (const auto& list = skill_list_->GetView()) list->setContentSize({n_size_.width, heights.normal});
  if (const auto& list = special_skill_list_->GetView())
    list->setContentSize({s_size_.width, heights.special});
}

void OlderSkillPage::Flush(const FlushParams& keys) {
  if (SkillData::Instance == nullptr) return;
  if (keys.Has(FLUSH_ALL)) {
    CreateSkillList();
    // Has to run before the selection below, since it may move the remembered selection to the
    // normal list.
    OnFlushSkillListView();
    if (!skill_list_ || !special_skill_list_) return;
    auto [normal, special] = SkillData::Instance->GetShowSkillList();
    skill_list_->SetDataList(normal);
    special_skill_list_->SetDataList(special);
    if (is_select_special_list_) {
      special_skill_list_->SelectIndex(select_skill_index_);
      skill_list_->CancelSelect();
    } else {
      skill_list_->SelectIndex(select_skill_index_);
    }
  } else if (keys.Has(FLUSH_SKILL_AUTO)) {
    if (is_select_special_list_ && special_skill_list_) {
      // The special list is handed its data again, while in the normal list the selected row alone
      // is flushed, as it is the one whose flag was switched.
      special_skill_list_->SetDataList(SkillData::Instance->GetShowSkillList().second);
    } else if (skill_list_) {
      if (SkillListRender* item = skill_list_->GetItemAt(select_skill_index_)) item->Flush();
    }
  }
}

void OlderSkillPage::Release() {
  skill_list_.reset();
  special_skill_list_.reset();
  // With no id stored, OnClickSkillAuto does nothing until a row is selected again.
  select_skill_id_.reset();
}

// Serves both lists. The skill's own `is_special` decides which list counts as selected, and a row
// without data changes nothing.
void OlderSkillPage::SelectSkillCallBack(SkillListRender* item, int index) {
  if (item == nullptr || item->Data() == nullptr || SkillData::Instance == nullptr) return;
  const SkillCfg& cfg = *item->Data();
  is_select_special_list_ = cfg.is_special;
  // A special selection has to remove the frame from the normal list. The other way round there is
  // no frame to remove, as special rows draw none.
  if (is_select_special_list_ && skill_list_) skill_list_->CancelSelect();
  select_skill_index_ = index;
  select_skill_id_ = cfg.id;

  UiNodes& ui = view_.ui;
  const SkillRecord* record = SkillData::Instance->GetSkill(cfg.id);
  // Set for each selected skill, even if the switch is hidden below, because OnClickSkillAuto
  // takes the current state from this image.
  ui["layout_skill_auto_hook"].Image("img_hook").setVisible(AutoOn(cfg.id));
  ui.Text("lbl_cur_skill_name").setString(cfg.name);
  XImage& icon = ui.Image("img_cur_skill");
  icon.loadTexture(ResPath::GetSkillIcon(std::to_string(cfg.id)));
  icon.setGrey(record == nullptr);
  ui.Text("lbl_cur_skill_type").setString(Language::Format("Role", "SkillType", cfg.desc));
  // The switch needs a learned skill. A special skill has it whatever HasSwitch says, in line with
  // the rows of the special list.
  ui.Layout("layout_skill_auto_hook").setVisible(record != nullptr && (cfg.is_special || HasSwitch(cfg.id)));
  // Restores the normal colour first, because ShowLearned recolours this same text for a skill at
  // its highest level.
  ui.Text("lbl_n_skill_lv_need").setColor(NEED_COLOR);
  if (record != nullptr) {
    ShowLearned(cfg, record->skill_level);
  } else {
    ShowNotLearned(cfg);
  }
}

void OlderSkillPage::ShowLearned(const SkillCfg& cfg, int level) {
  const SkillData& data = *SkillData::Instance;
  UiNodes& ui = view_.ui;
  ui.Text("lbl_cur_skill_lv").setString(LevelText(level));
  if (const SkillLevelCfg* now = data.GetSkillLevelCfg(cfg.id, level)) {
    RichTextUtil::ParseRichText(ui.Rich("rich_cur_skill_content"), now->desc, DETAIL_FONT_SIZE);
    ui.Text("lbl_cur_mp_need").setString(MpText(*now));
    ui.Text("lbl_cur_skill_lv_need").setString(LevelNeedText(*now));
  }
  // No row for the next level means the highest level is reached: if a skill's rows end at 3,
  // level 3 skips this block and gets the texts below.
  if (const SkillLevelCfg* next = data.GetSkillLevelCfg(cfg.id, level + 1)) {
    RichTextUtil::ParseRichText(ui.Rich("rich_n_skill_content"), next->desc, DETAIL_FONT_SIZE);
    ui.Text("lbl_n_skill_lv_need").setString(LevelNeedText(*next));
    ui.Text("lbl_n_mp_need").setString(MpText(*next));
    return;
  }
  RichTextUtil::ParseRichText(ui.Rich("rich_n_skill_content"), White(NoWord()), DETAIL_FONT_SIZE);
  XText& need = ui.Text("lbl_n_skill_lv_need");
  need.setString(Language::Text("Role", "SKillMaxLevel"));
  need.setColor(MAX_LEVEL_COLOR);
  ui.Text("lbl_n_mp_need").setString(NoWord());
}

// Level 0 has no details of its own, so the current half shows the "No" word throughout and the
// next half describes level 1.
void OlderSkillPage::ShowNotLearned(const SkillCfg& cfg) {
  UiNodes& ui = view_.ui;
  ui.Text("lbl_cur_skill_lv").setString(LevelText(0));
  ui.Text("lbl_cur_mp_need").setString(NoWord());
  ui.Text("lbl_cur_skill_lv_need").setString(NoWord());
  RichTextUtil::ParseRichText(ui.Rich("rich_cur_skill_content"), White(NoWord()), DETAIL_FONT_SIZE);
  // What learning brings: the level-1 row, its MP need too.
  const SkillLevelCfg* first = SkillData::Instance->GetSkillLevelCfg(cfg.id, 1);
  ui.Text("lbl_n_skill_lv_need").setString(first != nullptr ? LevelNeedText(*first) : NoWord());
  ui.Text("lbl_n_mp_need").setString(first != nullptr ? MpText(*first) : NoWord());
  RichTextUtil::ParseRichText(ui.Rich("rich_n_skill_content"),
                              first != nullptr ? first->desc : White(NoWord()), DETAIL_FONT_SIZE);
}

void OlderSkillPage::OnClickSkillAuto() {
  if (!select_skill_id_) return;
  XImage& hook = view_.ui["layout_skill_auto_hook"].Image("img_hook");
  // The new flag is the opposite of what the hook shows now.
  const bool state = !hook.isVisible();
  hook.setVisible(state);
  const int client_index = SkillData::GetSkillClientIndex(*select_skill_id_);
  if (client_index > 0) SettingPort::Get().ChangeAutoSkillSetting({{client_index, state}});
  // Comes after the option has changed, so that the refreshed rows read the new value through
  // AutoOn.
  view_.Flush(TabIndex::role_skill, FLUSH_SKILL_AUTO);
}

}  // namespace ostrel
