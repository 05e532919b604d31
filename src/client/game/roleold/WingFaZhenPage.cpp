/*
 * Draws the magic-circle tab from WingEvolData and sends its upgrade requests through WingEvol.
 * Build creates the bar, stars, animations and show list, then registers the page; Release takes
 * them down again. OnEvolInfo stops the automatic mode on a new grade, plays the effects and ends
 * in OnFlushFaZhen, which redraws from the record. A result of 1 passes the row's wait to auto_
 * for the next request, and 0 ends the mode. grade_bless_val_ and curr_fazhen_grade_ remember what
 * was last shown, so a flush can tell what has changed.
 */
#include "client/game/roleold/WingFaZhenPage.h"

#include <cmath>
#include <cstdlib>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/AttributeDisplay.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr const char* STAR_IMAGE = "res/xui/wing/img_star.png";
// The two buttons are enabled, disabled and retitled together.
constexpr const char* BUTTONS[] = {"btn_uppfz", "btn_autouppfz"};
// The parts of the big-grade badge, which are shown and hidden as one.
constexpr const char* GRADE_IMAGES[] = {"img_left_grade_frame", "img_fz_ljie1", "img_fz_ljie2",
                                        "img_fz_ljie"};
constexpr int GRADE_IMAGE_ZORDER = 10;
constexpr int EFFECT_ZORDER = 100;

// The attributes the tab shows: a value label and a gain label each.
struct ShownAttr {
  const char* value_label;
  const char* gain_label;
  // Names the attribute to read, so the same loop serves the current row and the next.
  double Attribute::*field;
};
constexpr ShownAttr SHOWN_ATTRS[] = {{"lbl_fz_attr_hp", "lbl_fz_add_hp", &Attribute::max_hp},
                                     {"lbl_fz_attr_gongji", "lbl_fz_add_gongji", &Attribute::gong_ji},
                                     {"lbl_fz_attr_fangyu", "lbl_fz_add_fangyu", &Attribute::fang_yu}};

// Rounds to the nearest whole number with halves away from zero: 99.5 gives "100".
std::string Whole(double value) {
  return std::to_string(static_cast<int64_t>(std::llround(value)));
}

}  // namespace

// Empty when the current level has no row, which keeps that case apart from a big grade of 0.
std::optional<int> WingFaZhenPage::Progress::GetJinHuaBigGrade() const {
  const WingJinhuaRow* row = data_.GetJinhuaCfg(data_.GetJinHua());
  return row ? std::optional<int>(row->big_grade) : std::nullopt;
}

// A grade that has not arrived yet counts as 0 here, while OnFlushFaZhen draws nothing for it.
int WingFaZhenPage::Progress::GetFaZhenGrade() const {
  return data_.GetFaZhenData().grade.value_or(0);
}

// progress_ keeps a reference to evol's data, so evol must outlive the page. The show list's cells
// in turn refer to progress_, which is declared before show_list_ and is therefore destroyed after
// it. The callbacks capture this, so the page must not move.
WingFaZhenPage::WingFaZhenPage(XuiBaseView& view, WingEvol& evol)
    : view_(view),
      evol_(evol),
      progress_(evol.Data()),
      auto_("ConfirmAutoUpFaZhen",
            {.send_once = [this] { OnUppFaZhenHandler(true); },
             .set_buttons_enabled = [this](bool is_enabled) { SetFaZhenButtonEnabled(is_enabled); }}) {}

// Also covers a page destroyed without Release, which would otherwise leave its pointer registered
// with evol_.
WingFaZhenPage::~WingFaZhenPage() {
  evol_.RemoveTabs(this);
}

void WingFaZhenPage::Build() {
  is_built_ = true;
  auto_.Reset();
  // Forgetting the last shown values makes the first flush load the model again and float no gain.
  grade_bless_val_.reset();
  curr_fazhen_grade_.reset();
  XLayout& panel = view_.ui.Layout("layout_wing_fz");
  bar_.emplace();
  bar_->SetView(view_.ui.Progress("prog_process_fz"));
  bar_->SetTotalTime(2);
  bar_->SetTailEffect(BAR_TAIL_EFFECT, 1, true);
  bar_->SetPercent(0, false);
  const UiConfig display = view_.ui.Ph("ph_wing_fz_display");
  model_ = std::make_unique<ModelAnimate>(ResPath::GetEffectUiAnimPath, &panel);
  model_->SetAnimPosition(display->x, display->y);
  for (const char* image : GRADE_IMAGES) view_.ui.Image(image).setLocalZOrder(GRADE_IMAGE_ZORDER);
  const UiConfig effect = view_.ui.Ph("ph_wing_fz_effect");
  fz_grow_display_ = std::make_unique<ModelAnimate>(ResPath::GetEffectUiAnimPath, &panel);
  fz_grow_display_->SetAnimPosition(effect->x, effect->y);
  fz_grow_display_->SetFrameInterval(0.8 * FrameTime::ModuleEffect);
  // The growth effect plays once per Show, and so does the star effect, which is created on its
  // first use rather than here.
  fz_grow_display_->SetLoops(1);
  fz_grow_display_->SetZOrder(EFFECT_ZORDER);
  stuff_cell_ = std::make_unique<BaseCell>();
  // The placeholder is optional; without it the cell is added but not positioned.
  if (const UiConfig stuff = view_.ui.FindPh("ph_stuff_fz")) stuff_cell_->SetPosition(stuff->x, stuff->y);
  panel.addChild(stuff_cell_->GetView());
  CreateFzShowList();
  const UiConfig first = view_.ui.Ph("ph_fz_star");
  for (int i = 0; i < STARS; ++i) {
    auto star = XImage::create(STAR_IMAGE);
    // Star i stands i * 65 right of the placeholder; ShowFzSuccessEffect uses the same step to hit
    // a star.
    star->setPosition({first->x + STAR_STEP * i, first->y});
    star->setTag(9999 - (i + 1));
    panel.addChild(star);
    stars_[static_cast<size_t>(i)] = star;
  }
  view_.ui.OnClick("btn_uppfz", [this] { OnUppFaZhenHandler(false); });
  view_.ui.OnClick("btn_autouppfz", [this] { OnAutoUppFaZhenHandler(); });
  // The controller is looked up at the click, not captured, so the button does nothing when none
  // exists at that moment.
  view_.ui.OnClick("layout_btn_fazhen", [] {
    if (WingCtrl::Instance != nullptr) WingCtrl::Instance->OpenFaZhenView();
  });
  // Registered after everything is created, so a callback does not meet a half-built page.
  evol_.AddTabs(this);
}

// StopAuto comes first because it restores the buttons only while is_built_ is true. Unregistering
// and clearing the flag follow, before the widgets go, so that a late flush returns early.
void WingFaZhenPage::Release() {
  StopAuto();
  evol_.RemoveTabs(this);
  is_built_ = false;
  bar_.reset();
  for (auto& star : stars_) {
    if (star) star->removeFromParent();
    star.reset();
  }
  // The loop takes the addresses of the three owners so that it can reset them.
  // fz_success_display_ is empty if no star effect has played.
  for (auto* display : {&model_, &fz_grow_display_, &fz_success_display_}) {
    if (*display) (*display)->RemoveFromParent();
    display->reset();
  }
  if (stuff_cell_) stuff_cell_->GetView()->removeFromParent();
  stuff_cell_.reset();
  show_list_.reset();
  last_grow_effect_ = 0;
  last_star_effect_.reset();
  auto_.DropAlert();
  grade_bless_val_.reset();
  curr_fazhen_grade_.reset();
}

void WingFaZhenPage::StopAuto() {
  auto_.Stop();
  if (is_built_) {
    const std::optional<int> grade = evol_.Data().GetFaZhenData().grade;
    // The buttons come back unless the grade is known to be the highest; a grade not yet received
    // counts as below it.
    SetFaZhenButtonEnabled(!grade || !evol_.Data().GetIsFaZhenMaxGrade(*grade));
  }
}

void WingFaZhenPage::SetFaZhenButtonEnabled(bool is_enabled) {
  for (const char* button : BUTTONS) view_.ui.Button(button).setEnabled(is_enabled);
}

void WingFaZhenPage::SetCurrentFaZhenJieVisible(bool is_visible) {
  for (const char* image : GRADE_IMAGES) view_.ui.Image(image).setVisible(is_visible);
}

void WingFaZhenPage::OnFlushFaZhen() {
  if (!is_built_) return;
  const WingEvolData& data = evol_.Data();
  const FaZhenRecord& record = data.GetFaZhenData();
  // Until the record holds a grade, and when that grade has no row, the tab stays as it is.
  if (!record.grade) return;
  const int grade = *record.grade;
  const WingFazhenRow* row = data.GetFaZhenCofig(grade);
  if (row == nullptr) return;
  const bool is_max = data.GetIsFaZhenMaxGrade(grade);
  // Enabling needs a further grade to reach and the automatic mode off, so a flush between
  // automatic requests leaves the buttons disabled.
  if (grade >= 0 && data.GetFaZhenCofig(grade + 1) != nullptr && !auto_.IsOn()) SetFaZhenButtonEnabled(true);
  // Runs after the enabling above, so at the highest grade the disabled state wins.
  if (is_max) {
    for (const char* button : BUTTONS)
      view_.ui.Button(button).setTitleText(Language::Text("Common", "MaxGrade"));
    SetFaZhenButtonEnabled(false);
  }
  // An empty curr_fazhen_grade_ equals no number, so the first flush after Build loads the look.
  // Later grades within the same big grade skip this, which also leaves a look previewed from the
  // show list in place.
  if (row->big_grade != curr_fazhen_grade_) {
    RefreshFaZhenDisplay(*row);
    curr_fazhen_grade_ = row->big_grade;
  }

  XText& name = view_.ui.Text("label_wing_name_fz");
  name.setString(row->name);
  name.setColor(JINJIE_COLOR3B[row->big_grade].value_or(COLOR3B::WHITE));
  const Attribute& current = row->attr;
  const WingFazhenRow* next_row = data.GetFaZhenCofig(grade + 1);
  // With no next row, next refers to the current attributes, so the gains are 0 and their labels
  // are hidden.
  const Attribute& next = next_row ? next_row->attr : current;
  for (const ShownAttr& shown : SHOWN_ATTRS) {
    view_.ui.Text(shown.value_label).setString(Whole(current.*shown.field));
    const double gain = next.*shown.field - current.*shown.field;
    XText& gain_label = view_.ui.Text(shown.gain_label);
    gain_label.setVisible(gain != 0);
    gain_label.setString("+" + Whole(gain));
  }

  if (!is_max) {
    // A show_grade of 0 means no badge: its images are hidden and the digits are not filled.
    SetCurrentFaZhenJieVisible(row->show_grade != 0);
    if (row->show_grade != 0)
      CommonDataManager::FlushUiGradeView(view_.ui.Image("img_fz_ljie1"), view_.ui.Image("img_fz_ljie2"),
                                          row->show_grade);
    FlushFaZhenStart(row->star);
  } else {
    // The full count hides the star row and selects the top-grade tip; the badge is shown here
    // whatever show_grade is.
    FlushFaZhenStart(STARS);
    SetCurrentFaZhenJieVisible(true);
    CommonDataManager::FlushUiGradeView(view_.ui.Image("img_fz_ljie1"), view_.ui.Image("img_fz_ljie2"),
                                        row->show_grade);
  }

  XText& bless_text = view_.ui.Text("lbl_process_text_fz");
  if (is_max) {
    bless_text.setString("-/-");
    // The highest grade has nothing left to fill, so the bar is set full without looking at the
    // record.
    bar_->SetPercent(100, false);
  } else if (row->bless_val_limit != 0) {
    bless_text.setString(fmt::format("{}/{}", record.grade_bless_val, row->bless_val_limit));
    // Reached only with a limit other than 0, as it is the divisor. The 100.0 keeps the division
    // fractional: 45 of 150 gives 30 percent.
    bar_->SetPercent(100.0 * record.grade_bless_val / row->bless_val_limit);
  }
  RefreshFaZhenStuffNum(*row, is_max);

  // A new value of 0 (a new grade) and the first value shown float nothing.
  const int bless = record.grade_bless_val;
  // Going from 40 to 55 floats "+15". For a first value or 0, previous is set equal to bless, so
  // the difference is 0. A drop from 55 to 20 gives -35 and floats nothing either.
  const int previous = grade_bless_val_ && bless != 0 ? *grade_bless_val_ : bless;
  if (bless - previous > 0) FloatingFaZhenText(bless - previous);
  // Stored after the comparison, so another flush with the same value does not float the gain
  // again.
  grade_bless_val_ = bless;
}

void WingFaZhenPage::FlushFaZhenStart(int active_num) {
  lit_stars_ = active_num;
  for (int i = 0; i < STARS; ++i) {
    const auto& star = stars_[static_cast<size_t>(i)];
    if (!star) continue;
    // With active_num 4, stars 1 to 4 are lit and 5 to 10 are grey; with 10 all are hidden. The
    // tip is 2 below the full count and 3 at it.
    star->setGrey(i + 1 > active_num);
    star->setVisible(active_num != STARS);
  }
  const int tip = active_num < STARS ? 2 : 3;
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_zhufuzhi_fz"), Language::Text("Role", "WingTips", tip), 20);
}

void WingFaZhenPage::RefreshFaZhenStuffNum(const WingFazhenRow& row, bool is_max) {
  // Without a bag instance the count is 0.
  const int64_t have = ItemData::Instance ? ItemData::Instance->GetItemNumInBagById(row.stuff_id) : 0;
  XText& label = view_.ui.Text("lbl_stuff_fz");
  label.setString(is_max ? std::string("-/-") : fmt::format("{}/{}", have, row.stuff_count));
  // Holding exactly the cost is enough for green. The comparison also runs at the highest grade,
  // where the text itself is "-/-".
  label.setColor(row.stuff_count <= have ? COLOR3B::GREEN : COLOR3B::RED);
  if (stuff_cell_) stuff_cell_->SetData(CellItem{.item_id = row.stuff_id, .num = 1});
}

// Shows the row's look and moves the show list to the matching entry, so the two agree after a new
// big grade. Without a list only the model changes.
void WingFaZhenPage::RefreshFaZhenDisplay(const WingFazhenRow& row) {
  shown_res_id_ = row.res_id;
  if (model_) model_->Show(row.res_id);
  if (!show_list_) return;
  const int index = evol_.Data().GetShowFzImageCfgIndex(row.res_id);
  show_list_->ChangeToIndex(index);
  show_list_->SetSelectItemToTop(index);
}

void WingFaZhenPage::CreateFzShowList() {
  const UiConfig place = view_.ui.FindPh("ph_fz_showlist");
  // Without the placeholder show_list_ stays empty, and the methods that use it check for that.
  if (!place) return;
  show_list_.emplace();
  if (const auto& list = show_list_->CreateView(place)) view_.ui.Layout("layout_wing_fz").addChild(list);
  show_list_->SetSelectCallBack([this](BaseRender*, int index) { SelectFzResHandler(index); });
  UpdataShowFazhenlist();
  show_list_->JumpToTop();
}

// Adds only the missing cells, so 3 cells and 5 looks make two more, and a reload with the same
// looks reuses what is there. The data is set again each time because OnEvolInfo calls this on a
// new grade, which the cells read through progress_.
void WingFaZhenPage::UpdataShowFazhenlist() {
  if (!show_list_) return;
  const std::vector<FzShowLook>& looks = evol_.Data().GetShowFzImageCfg();
  // The cells read the progress, so the page makes them rather than the list.
  while (show_list_->GetCount() < static_cast<int>(looks.size()))
    show_list_->AddItem(std::make_shared<FzShowItemRender>(progress_));
  std::vector<FzShowEntry> entries;
  for (const FzShowLook& look : looks) entries.push_back({.grade = look.grade, .res_id = look.res_id});
  show_list_->SetDataList(ToAnyList(entries));
}

void WingFaZhenPage::SelectFzResHandler(int index) {
  const std::vector<FzShowLook>& looks = evol_.Data().GetShowFzImageCfg();
  // The list counts from 1 and the vector from 0: index 1 selects looks[0], and 0 or anything past
  // the size is ignored.
  if (index < 1 || index > static_cast<int>(looks.size())) return;
  shown_res_id_ = looks[static_cast<size_t>(index) - 1].res_id;
  if (model_) model_->Show(shown_res_id_);
}

void WingFaZhenPage::ShowFzGrowExpType(int res_id) {
  // Recorded before the check, so LastGrowEffect reports the request even when there is no display
  // to play it.
  last_grow_effect_ = res_id;
  if (!fz_grow_display_) return;
  fz_grow_display_->SetScale(GROW_EFFECT_SCALE);
  fz_grow_display_->Show(res_id);
}

void WingFaZhenPage::ShowFzSuccessEffect(int star) {
  last_star_effect_ = star;
  if (!is_built_) return;
  const UiConfig first = view_.ui.Ph("ph_fz_star");
  // Made on the first star effect and then reused, moved to the star in question each time.
  if (!fz_success_display_) {
    fz_success_display_ =
        std::make_unique<ModelAnimate>(ResPath::GetEffectUiAnimPath, &view_.ui.Layout("layout_wing_fz"));
    fz_success_display_->SetZOrder(EFFECT_ZORDER);
  }
  // Stars count from 1 here: star 1 is on the placeholder itself and star 3 is 2 * 65 = 130 to its
  // right.
  fz_success_display_->SetAnimPosition(first->x + STAR_STEP * (star - 1), first->y);
  fz_success_display_->SetLoops(1);
  fz_success_display_->Show(STAR_EFFECT);
  fz_success_display_->SetFrameInterval(STAR_EFFECT_FRAME);
}

void WingFaZhenPage::FloatingFaZhenText(int mul_val) {
  const UiConfig place = view_.ui.Ph("ph_piaozi_fz");
  SysMsgCtrl::FloatingText(&view_.ui.Layout("layout_wing_fz"), "+" + std::to_string(mul_val), place->x,
                           place->y);
}

void WingFaZhenPage::OnUppFaZhenHandler(bool is_auto) {
  using namespace WingDataConst;
  // An automatic request buys missing material regardless of the player's setting; a click follows
  // the setting.
  const int flag = is_auto || evol_.Data().GetAutoBuyFlag() != 0 ? AUTOBUY::YES : AUTOBUY::NO;
  // The second argument is the state of the mode, not is_auto, so it describes the mode even when
  // a click sent the request.
  evol_.SendWingUpgrade(flag, auto_.IsOn());
  const std::optional<int> grade = evol_.Data().GetFaZhenData().grade;
  // The request has already gone out; without a grade there is just no row to take a wait from.
  if (!grade) return;
  const WingFazhenRow* row = evol_.Data().GetFaZhenCofig(*grade);
  auto_.NoteSent(row ? row->next_time : 0);
}

void WingFaZhenPage::OnAutoUppFaZhenHandler() {
  auto_.Ask();
}

void WingFaZhenPage::OnConfirmAutoUppFaZhenHandler() {
  auto_.Confirm();
}

void WingFaZhenPage::AutoUpGradeFaZhenOnce() {
  const WingEvolData& data = evol_.Data();
  const std::optional<int> grade = data.GetFaZhenData().grade;
  const WingFazhenRow* row = grade ? data.GetFaZhenCofig(*grade) : nullptr;
  // Hands over the row's wait instead of sending at once. The first argument is false when the
  // grade is unknown or has no row, and the wait is then 0 if the row is missing.
  auto_.SendAfterWait(grade && *grade >= 0 && row != nullptr, row ? row->next_time : 0);
}

void WingFaZhenPage::OnEvolInfo(const SwingInfoEffects& effects) {
  if (effects.grade_changed) {
    // The mode must end before the flush below, which enables the buttons only while it is off.
    // auto_.Stop is called directly because the update itself says whether the highest grade is
    // reached.
    if (auto_.IsOn()) {
      auto_.Stop();
      SetFaZhenButtonEnabled(!effects.is_fazhen_max);
    }
    // The effect id is kept as text, while the animation takes a number.
    ShowFzGrowExpType(std::atoi(WingDataConst::Effect::Success));
    // The list is reloaded before the flush, which may select the new look's entry in it.
    UpdataShowFazhenlist();
  }
  // Independent of a grade change: an update can carry a star effect alone.
  if (effects.fz_star_effect) ShowFzSuccessEffect(*effects.fz_star_effect);
  OnFlushFaZhen();
}

void WingFaZhenPage::OnFaZhenResult(int result) {
  // A refusal ends the mode through StopAuto, which also restores the buttons; 1 schedules the
  // next request and other results are ignored.
  if (result == 0) {
    if (auto_.IsOn()) StopAuto();
    return;
  }
  if (result == 1) AutoUpGradeFaZhenOnce();
}

}  // namespace ostrel
