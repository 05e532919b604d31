/*
 * Draws the office badge page on the nodes of the owning view, taking the office level afresh from
 * the role attributes at every refresh. TwoViewInit has to run first, because both refresh methods
 * return while the cell is absent. TwoViewOnFlush then fills in attributes, name and stars, while
 * TwoViewChangeData handles the honour bar and whether the upgrade button can be pressed. Which
 * stars were lit is kept between flushes, and comparing that with the new level is how the page
 * finds the stars that must fall. TwoViewDelete undoes the setup, so that the page can be built
 * again.
 */
#include "client/game/compose/OfficePage.h"

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/compose/ComposeCtrl.h"
#include "client/game/compose/ComposeView.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE_ROOT = "layout_office_page";
constexpr int LEVELS_PER_GRADE = 5;
constexpr double STAR_SPACING = 40;
constexpr double ATTR_FONT_SIZE = 18;
constexpr int OFFICE_TIPS = 5;  // The help texts after the four slots'.

// Dereferences the controller singleton unchecked, so the page may be flushed only while a
// ComposeCtrl exists.
ComposeData& Data() {
  return ComposeCtrl::Instance->Data();
}

// A level of 0 means that the badge has not been activated yet; the refresh methods branch on
// that.
int OfficeLevel() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_OFFICE));
}

// Despite the name, `loop` hands setAnimate a count of 0 instead of 1; the standing star effects
// use it, the falling ones do not.
void PlayOnce(AnimateSprite& sprite, int effect_id, bool loop = false) {
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(effect_id);
  sprite.setAnimate(anim.path, anim.name, loop ? 0 : 1, FrameTime::Effect);
}

std::string NameOf(const OfficeJob& job, int stars) {
  return job.name + Language::Text("Compose", "Suffix") + "(" + std::to_string(stars) + "星" + ")";
}

}  // namespace

OfficePage::~OfficePage() = default;

// Levels 1 to 5 give 0 to 4 stars, and level 6 starts the next grade at 0 again. The multiple of
// five needs its own case, since 5 % 5 - 1 would be -1. The result never exceeds 4; the fifth star
// is lit by the top-level branch of TwoViewOnFlush.
int OfficePage::Stars(int level) {
  if (level <= 1) return 0;
  if (level % LEVELS_PER_GRADE == 0) return LEVELS_PER_GRADE - 1;
  return level % LEVELS_PER_GRADE - 1;
}

void OfficePage::TwoViewInit() {
  UiNodes& ui = view_.ui;
  XLayout& root = ui.Layout(PAGE_ROOT);
  const UiConfig where = ui.Ph("ph_gz_cell");
  cell_.emplace();
  cell_->SetPosition(where->x, where->y);
  cell_->SetCellBg(ResPath::GetCommon("cell_101"));
  root.addChild(cell_->GetView());

  const UiConfig row = ui.Ph("ph_gz_stars");
  for (int k = 0; k < STAR_COUNT; ++k) {
    // Positions are centres: the first star sits 20 to the right of the placeholder's edge and the
    // fifth 180, all at half the row's height.
    const double x = row->x + STAR_SPACING * k + STAR_SPACING / 2, y = row->y + row->h / 2;
    stars_[k] = XUI::CreateImageView(x, y, ResPath::GetCommon("star_1_lock"));
    star_effects_[k] = AnimateSprite::create();
    star_effects_[k]->setPosition({x, y});
    // The effect starts here once and stays hidden; from then on SetStarLit merely toggles its
    // visibility.
    PlayOnce(*star_effects_[k], STAR_EFFECT, true);
    star_effects_[k]->setVisible(false);
    // The image can be null and is then left out, while the effect is added regardless, so the
    // star can still light up.
    if (stars_[k]) root.addChild(stars_[k]);
    root.addChild(star_effects_[k]);
  }

  // All three buttons start hidden, because the level decides in TwoViewOnFlush which of them
  // appear.
  XButton& activate = ui.Button("btn_gz_activate");
  activate.setVisible(false);
  // The activate button lies over the badge's cell.
  activate.setLocalZOrder(cell_->GetView()->getLocalZOrder() + 1);
  XUI::SetButtonEffect(activate, true, ACTIVATE_EFFECT);
  ui.Button("btn_gz_upgrade").setVisible(false);
  ui.Button("btn_gz_buy_stuff").setVisible(false);
  // Activating and upgrading send the same request with the same argument.
  ui.OnClick("btn_gz_activate", [] { ComposeCtrl::SendGovernmentPostReq(1); });
  ui.OnClick("btn_gz_upgrade", [] { ComposeCtrl::SendGovernmentPostReq(1); });
  ui.OnClick("btn_gz_buy_stuff", [this] { view_.ChangeRightShow(); });
  ui.OnClick("btn_gz_tips", [this] { OpenTips(); });
}

void OfficePage::OpenTips() {
  if (DescTip::Instance == nullptr) return;
  DescTip::Instance->SetContent(Language::Text("Compose", "Content", OFFICE_TIPS),
                                Language::Text("Compose", "Title", OFFICE_TIPS));
}

// Works through the cases in order: no badge yet, a level without a table row, the top level, and
// an ordinary level. The early returns come after the button and attribute visibility is set, so
// that part is right in each case.
void OfficePage::TwoViewOnFlush() {
  if (!IsBuilt()) return;
  UiNodes& ui = view_.ui;
  const int level = OfficeLevel();
  const bool active = level > 0;
  ui.Button("btn_gz_activate").setVisible(!active);
  for (const char* name : {"btn_gz_upgrade", "btn_gz_buy_stuff"}) ui.Button(name).setVisible(active);
  ui.Rich("rich_gz_cur_attr").setVisible(active);
  ui.Rich("rich_gz_next_attr").setVisible(active);
  cell_->ClearData();  // No worn position holds the badge.
  if (!active) return;

  const OfficeJob* current = Data().GetOfficeItemCfg(level);
  if (current == nullptr) return;
  // The absence of a row for the following level is what marks the top level.
  const OfficeJob* next = Data().GetOfficeItemCfg(level + 1);
  RichTextUtil::ParseRichText(ui.Rich("rich_gz_cur_attr"), RoleData::FormatAttrContent(current->attrs),
                              ATTR_FONT_SIZE);
  if (next == nullptr) {
    RichTextUtil::ParseRichText(ui.Rich("rich_gz_next_attr"), Language::Text("Compose", "Top_level"),
                                ATTR_FONT_SIZE);
    // The full star count is passed instead of Stars(level), which could yield 4 at most.
    ui.Text("label_office_name").setString(NameOf(*current, STAR_COUNT));
    for (int star = 1; star <= STAR_COUNT; ++star) SetStarLit(star, true);
    cell_->SetData(CellItem{.item_id = TOP_BADGE, .num = 1, .is_bind = false, .office_level = level});
    return;
  }
  // A next row without attributes of its own shows the current ones again, so the panel does not
  // go blank.
  const auto& next_attrs = next->attrs.empty() ? current->attrs : next->attrs;
  RichTextUtil::ParseRichText(ui.Rich("rich_gz_next_attr"),
                              RoleData::FormatAttrContent(next_attrs, {.value_str_color = COLOR3B::COLOR_1CF21C}),
                              ATTR_FONT_SIZE);
  const int shown = Stars(level);
  ui.Text("label_office_name").setString(NameOf(*current, shown));
  for (int star = 1; star <= shown; ++star) SetStarLit(star, true);
  // The stars of a completed grade fall from the highest, one step apart.
  for (int star = shown + 1; star <= STAR_COUNT; ++star) {
    // Stars that were not lit have nothing to drop. On a freshly built page none are lit, so
    // opening it at level 6 plays no fall.
    if (!IsStarLit(star)) continue;
    // Going from level 5 to 6 takes the shown stars from 4 to 0: star 4 drops after 0.2 seconds,
    // star 3 after 0.4 and star 1 after 0.8. A lit star 5 would have a delay of 0.
    const double delay = static_cast<double>(STAR_COUNT - star) * FALL_STEP;
    // Each star has its own timer slot, which lets several falls be pending together and lets
    // TwoViewDelete stop them all.
    fall_timers_[static_cast<size_t>(star - 1)] =
        GlobalTimerQuest->AddDelayTimer([this, star] { DropStar(star); }, delay);
  }
}

void OfficePage::TwoViewChangeData() {
  if (!IsBuilt()) return;
  UiNodes& ui = view_.ui;
  const int level = OfficeLevel();
  if (level <= 0) return;
  const OfficeRow* row = Data().GetOfficeList(level);
  XButton& upgrade = ui.Button("btn_gz_upgrade");
  XText& label = ui.Text("lbl_gz_prog");
  // The current level's row holds the price of the step; the following row is looked up just to
  // learn whether there is a step to take. Without one the bar is full and the button disabled.
  if (row == nullptr || Data().GetOfficeList(level + 1) == nullptr) {
    upgrade.setEnabled(false);
    ui.Progress("prog9_gz").setPercent(100);
    label.setVisible(false);
    return;
  }
  const int64_t cost = row->consume_count;
  const auto honour = static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_HONER));
  // Needed because the top-level branch above hides this label.
  label.setVisible(true);
  label.setString(std::to_string(honour) + "/" + std::to_string(cost));
  // A step that costs nothing shows an empty bar rather than dividing by zero.
  ui.Progress("prog9_gz").setPercent(cost > 0 ? static_cast<double>(honour) / static_cast<double>(cost) * 100 : 0);
  // Exactly enough honour is sufficient: 200 of 200 enables the button, 199 does not.
  upgrade.setEnabled(cost <= honour);
}

// The timers go first, since their callbacks capture this page and touch the sprites released
// below. Resetting the cell turns IsBuilt false, and clearing lit_ keeps a rebuilt page from
// dropping stars left over from the last time.
void OfficePage::TwoViewDelete() {
  for (Subscription& timer : fall_timers_) timer.Reset();
  cell_.reset();
  stars_ = {};
  star_effects_ = {};
  falling_ = {};
  lit_ = {};
}

// Stars count from 1 and the arrays from 0. The flag is stored even when the sprite is missing, so
// IsStarLit follows the logic and not the drawing.
void OfficePage::SetStarLit(int star, bool lit) {
  const auto k = static_cast<size_t>(star - 1);
  lit_[k] = lit;
  if (star_effects_[k]) star_effects_[k]->setVisible(lit);
}

// Runs from a fall timer: the standing star goes dark first, then the fall effect plays in its
// place.
void OfficePage::DropStar(int star) {
  const auto k = static_cast<size_t>(star - 1);
  SetStarLit(star, false);
  if (!star_effects_[k]) return;
  // The falling sprite is created at the star's first drop and reused for later ones, so repeated
  // grades add no further nodes to the layout.
  if (!falling_[k]) {
    falling_[k] = AnimateSprite::create();
    falling_[k]->setPosition(star_effects_[k]->getPosition());
    view_.ui.Layout(PAGE_ROOT).addChild(falling_[k]);
  }
  PlayOnce(*falling_[k], FALL_EFFECT);
}

}  // namespace ostrel
