/*
 * Fills the wing evolution tab from WingEvolData and sends its upgrade requests through WingEvol.
 * Build prepares the widgets and registers the page with evol_, Release undoes both, and is_built_
 * keeps callbacks off the widgets outside that span. The button and the automatic mode both send
 * through OnUppEvolHandler. While the mode is on, a result of 1 sends the next request, and a
 * result of 0 or a level change ends the mode. OnFlushEvol redraws the tab from the current data.
 */
#include "client/game/roleold/WingEvolPage.h"

#include <cmath>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr const char* STAR_IMAGE = "res/xui/wing/img_star.png";

// The attributes the tab shows: a value label and a gain label each.
struct ShownAttr {
  const char* value_label;
  const char* gain_label;
  // A pointer to member lets one loop read the same attribute from the current and the next level.
  double Attribute::*field;
};
constexpr ShownAttr SHOWN_ATTRS[] = {{"lbl_attr_hp", "lbl_add_hp", &Attribute::max_hp},
                                     {"lbl_attr_gongji", "lbl_add_gongji", &Attribute::gong_ji},
                                     {"lbl_attr_fangyu", "lbl_add_fangyu", &Attribute::fang_yu}};

// Rounds to the nearest whole number with halves away from zero, so 12.5 gives "13".
std::string Whole(double value) {
  return std::to_string(static_cast<int64_t>(std::llround(value)));
}

}  // namespace

// The callbacks capture this, so the page must stay at one address while auto_ can call them. The
// references to view and evol are kept, and evol must outlive the page because the destructor
// still uses it.
WingEvolPage::WingEvolPage(XuiBaseView& view, WingEvol& evol)
    : view_(view),
      evol_(evol),
      auto_("ConfirmAutoUpp",
            {.send_once = [this] { OnUppEvolHandler(true); },
             .set_buttons_enabled = [this](bool is_enabled) { SetEvolButtonEnabled(is_enabled); }}) {}

// Covers a page destroyed without Release. After a Release this is a second removal, so RemoveTabs
// has to accept a page that is not registered.
WingEvolPage::~WingEvolPage() {
  evol_.RemoveTabs(this);
}

void WingEvolPage::Build() {
  is_built_ = true;
  auto_.Reset();
  evol_bless_val_ = evol_.Data().GetJinHuaBless();
  bar_.emplace();
  bar_->SetView(view_.ui.Progress("prog_process"));
  bar_->SetTotalTime(2);
  bar_->SetTailEffect(BAR_TAIL_EFFECT, 1, true);
  XLayout& panel = view_.ui.Layout("layout_wing_jinjie");
  stuff_cell_ = std::make_unique<BaseCell>();
  // This placeholder is optional: without it the cell is still added to the panel, only not
  // positioned.
  if (const UiConfig stuff = view_.ui.FindPh("ph_stuff")) stuff_cell_->SetPosition(stuff->x, stuff->y);
  panel.addChild(stuff_cell_->GetView());
  const UiConfig first = view_.ui.Ph("ph_wing_star");
  for (int i = 0; i < STARS; ++i) {
    auto star = XImage::create(STAR_IMAGE);
    // Stars run rightwards 65 apart: the first sits on the placeholder, the tenth 585 to its
    // right.
    star->setPosition({first->x + STAR_STEP * i, first->y});
    star->setTag(9999 - (i + 1));
    panel.addChild(star);
    stars_[static_cast<size_t>(i)] = star;
  }
  view_.ui.OnClick("btn_uppevol", [this] { OnUppEvolHandler(false); });
  view_.ui.OnClick("btn_autouppevol", [this] { OnAutoUppEvolHandler(); });
  view_.ui.OnClick("layout_btn_wingattrdan", [this] { ClickOpenWingAttrdan(); });
  // Registration comes last, so a callback finds the bar, the cell and the stars in place.
  evol_.AddTabs(this);
}

// StopAuto must run while is_built_ is still true, otherwise it would leave the buttons disabled.
// Stars and cell leave their parent before the page drops its own hold on them.
void WingEvolPage::Release() {
  StopAuto();
  evol_.RemoveTabs(this);
  is_built_ = false;
  bar_.reset();
  for (auto& star : stars_) {
    if (star) star->removeFromParent();
    star.reset();
  }
  if (stuff_cell_) stuff_cell_->GetView()->removeFromParent();
  stuff_cell_.reset();
  auto_.DropAlert();
}

void WingEvolPage::StopAuto() {
  auto_.Stop();
  // The window can close before this tab was built, and then there are no buttons to look up.
  if (is_built_) SetEvolButtonEnabled(true);
}

void WingEvolPage::SetEvolButtonEnabled(bool is_enabled) {
  view_.ui.Button("btn_uppevol").setEnabled(is_enabled);
  view_.ui.Button("btn_autouppevol").setEnabled(is_enabled);
}

void WingEvolPage::OnFlushEvol() {
  if (!is_built_) return;
  const WingEvolData& data = evol_.Data();
  const int level = data.GetJinHua();
  const int max_level = data.GetMaxLevel();
  // Levels from 1 to max_level - 1 are ordinary, max_level has its own look, and anything else,
  // such as level 0, leaves the tab untouched.
  if (level > 0 && level < max_level) {
    // While the automatic mode is on, a flush between two requests must not enable the buttons.
    if (!auto_.IsOn()) SetEvolButtonEnabled(true);
  } else if (level == max_level && level > 0) {
    // A full count hides the star row. The code then goes on to the name, attributes and material,
    // which the top level shows too.
    FlushEvolStart(STARS);
    bar_->SetPercent(100, false);
    view_.ui.Text("lbl_process_text").setString("-/-");
    for (const char* button : {"btn_uppevol", "btn_autouppevol"}) {
      view_.ui.Button(button).setTitleText(Language::Text("Common", "MaxGrade"));
    }
    SetEvolButtonEnabled(false);
  } else {
    return;
  }
  const WingJinhuaRow* row = data.GetJinhuaCfg(level);
  if (row == nullptr) return;
  const Attribute special = data.GetAllJinHuaAttribute();
  // The special attributes go into both the current and the next level, so the gain compares like
  // with like.
  const Attribute current = CommonDataManager::AddAttributeAttr(row->attr, special);
  const WingJinhuaRow* next_row = data.GetJinhuaCfg(level + 1);
  // Without a next row both sides are equal, so each gain is 0 and its label is hidden.
  const Attribute next = next_row ? CommonDataManager::AddAttributeAttr(next_row->attr, special) : current;
  XText& name = view_.ui.Text("label_wing_name_jj");
  name.setString(row->image_name);
  name.setColor(JINJIE_COLOR3B[row->big_grade].value_or(COLOR3B::WHITE));
  for (const ShownAttr& shown : SHOWN_ATTRS) {
    view_.ui.Text(shown.value_label).setString(Whole(current.*shown.field));
    const double gain = next.*shown.field - current.*shown.field;
    XText& gain_label = view_.ui.Text(shown.gain_label);
    gain_label.setVisible(gain != 0);
    gain_label.setString("+" + Whole(gain));
  }
  ReflushStuffNum(level, max_level);
  const int bless = data.GetJinHuaBless();
  // The limit is a divisor, so 0 is skipped; the top level keeps the "-/-" and full bar set above.
  // A bless value of 30 against a limit of 120 shows "30/120" and 25 percent.
  if (bless >= 0 && row->bless_val_limit != 0 && level < max_level) {
    view_.ui.Text("lbl_process_text").setString(fmt::format("{}/{}", bless, row->bless_val_limit));
    bar_->SetPercent(100.0 * bless / row->bless_val_limit);
    evol_bless_val_ = bless;
  }
  if (level < max_level) FlushEvolStart(row->star);
}

void WingEvolPage::FlushEvolStart(int active_num) {
  lit_stars_ = active_num;
  for (int i = 0; i < STARS; ++i) {
    const auto& star = stars_[static_cast<size_t>(i)];
    if (!star) continue;
    // With active_num 3, stars 1 to 3 are lit and 4 to 10 are grey. With 10 the whole row is
    // hidden and the tip changes from 1 to 3.
    star->setGrey(i + 1 > active_num);
    star->setVisible(active_num != STARS);
  }
  const int tip = active_num < STARS ? 1 : 3;
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_zhufuzhi_jj"), Language::Text("Role", "WingTips", tip), 20);
}

void WingEvolPage::ReflushStuffNum(int level, int max_level) {
  const WingJinhuaRow* row = evol_.Data().GetJinhuaCfg(level);
  if (row == nullptr) return;
  // Without a bag instance the count is 0, which shows as lacking the material.
  const int64_t have = ItemData::Instance ? ItemData::Instance->GetItemNumInBagById(row->stuff_id) : 0;
  XText& label = view_.ui.Text("lbl_stuff");
  // The top level has no cost to show: 5 held reads "5/-" and none reads "-/-".
  if (level == max_level) {
    label.setString(fmt::format("{}/-", have == 0 ? std::string("-") : std::to_string(have)));
  } else {
    label.setString(fmt::format("{}/{}", have, row->stuff_count));
  }
  label.setColor(have < row->stuff_count ? COLOR3B::RED : COLOR3B::GREEN);
  if (stuff_cell_) stuff_cell_->SetData(CellItem{.item_id = row->stuff_id, .is_bind = false});
}

void WingEvolPage::OnUppEvolHandler(bool is_auto) {
  using namespace WingDataConst;
  // The condition groups as (is_auto || flag != 0) ? YES : NO, so an automatic request buys
  // missing material whatever the player's setting, while a click follows it.
  const int flag = is_auto || evol_.Data().GetAutoBuyFlag() != 0 ? AUTOBUY::YES : AUTOBUY::NO;
  evol_.SendUppEvolHaReq(flag);
  const WingJinhuaRow* row = evol_.Data().GetJinhuaCfg(evol_.Data().GetJinHua());
  auto_.NoteSent(row ? row->next_time : 0);
}

void WingEvolPage::ClickOpenWingAttrdan() {
  if (TipsCtrl::Instance == nullptr) return;
  std::vector<AttrdanEntry> pills;
  for (const ShuxingdanEntry& pill : evol_.Data().GetShuxingdanInfo()) pills.push_back({pill.id, pill.count});
  TipsCtrl::Instance->OpenAttrdan(SHUXINGDAN_TYPE::SHUXINGDAN_TYPE_WING, pills);
}

void WingEvolPage::OnAutoUppEvolHandler() {
  auto_.Ask();
}

void WingEvolPage::OnConfirmAutoUppHandler() {
  auto_.Confirm();
}

void WingEvolPage::AutoUpGradeOnce() {
  const int level = evol_.Data().GetJinHua();
  // Sends at once, unlike the magic-circle tab, which waits first. The level check ends the chain
  // at the top level.
  if (auto_.IsOn() && level > 0 && level < evol_.Data().GetMaxLevel()) OnUppEvolHandler(true);
}

void WingEvolPage::OnEvolInfo(const SwingInfoEffects& effects) {
  // The mode stops before the flush, which leaves the buttons alone while it is on. StopAuto is
  // not used here because it enables them even at the top level.
  if (effects.level_changed && auto_.IsOn()) {
    auto_.Stop();
    SetEvolButtonEnabled(effects.is_level_below_max);
  }
  OnFlushEvol();
}

void WingEvolPage::OnGrowExp(int increase_point, int) {
  if (increase_point > 0 && is_built_)
    SysMsgCtrl::FloatingText(&view_.ui.Layout("layout_wing_jinjie"), "+" + std::to_string(increase_point),
                             450, 300);
}

void WingEvolPage::OnEvolResult(int result) {
  // A refusal ends the mode, 1 continues it, and other results change nothing.
  if (result == 0) {
    if (auto_.IsOn()) StopAuto();
    return;
  }
  if (result == 1) AutoUpGradeOnce();
}

}  // namespace ostrel
