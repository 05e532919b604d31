/*
 * Shows the VIP window: a welfare page with level tabs, gifts and privileges, a recharge page with
 * a grid of grades, and a top block with the rank and progress. Parts are built when their layout
 * is loaded or first filled, then refilled from VipData on each flush. cur_welfare_level_ ties the
 * welfare page together: the tabs set it, the gift cells and texts follow it, and the claim button
 * sends it. ReleaseCallBack undoes the building, so the next load starts afresh.
 */
#include "client/game/vip/VipView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vip/VipData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XPageView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view WELFARE = "layout_vip_welfare";
constexpr std::string_view CHARGE = "layout_vip_charge";
constexpr std::string_view TOP = "layout_vip_top";
constexpr double LEVEL_TAB_GAP = 6;
constexpr double PRIVILEGE_GAP = 2;
constexpr int GRID_ZORDER = 10;
constexpr double DIGIT_GAP = -1;
constexpr double NEXT_FONT = 20;
constexpr Color3B NEXT_COLOR{255, 225, 153};
constexpr int NEXT_OUTLINE = 2;

VipData* Data() {
  return VipData::Instance;
}

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

VipView::VipView() : XuiBaseView(ViewName::Vip) {
  using namespace TabIndex;
  texture_path_list = {"res/xui/vip.png", "res/xui/common.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"vip_ui_cfg", "layout_vip_welfare", {vip_welfare}},
                {"vip_ui_cfg", "layout_vip_charge", {vip_Charge}},
                {"vip_ui_cfg", "layout_vip_top", {0}}};
  def_index = vip_welfare;
  titlePath = ResPath::GetVipResPath("003");
  is_modal = true;
  is_any_click_close = true;
  tabbar = &page_tabs_;
  // A tapped tab goes through the window's own page change, and ShowIndexCallBack then brings the
  // strip in line with it.
  page_tabs_.SetSelectCallback([this](int index) { ChangeToIndex(index); });
}

VipView::~VipView() = default;

double VipView::ProgressPercent(int points, int threshold) {
  // Without a threshold the bar is full, which also avoids a division by zero.
  if (threshold <= 0) return 100;
  // The cast comes before the division: 250 of 1000 gives 25, where whole numbers would give 0.
  // The clamp holds 1500 of 1000 at 100.
  return std::clamp(static_cast<double>(points) / threshold * 100, 0.0, 100.0);
}

void VipView::LoadCallBack(int index, int loaded_times) {
  // The strip needs the root node as its parent, and is set up on the first load only.
  if (loaded_times == 1 && GetRootNode() != nullptr) {
    page_tabs_.Init(Language::List("Vip", "VipGroup"));
    page_tabs_.ChangeToIndex(index, GetRootNode());
    if (ViewManager::Instance != nullptr) ViewManager::Instance->RegsiterTabFunUi(ViewName::Vip, &page_tabs_);
  }
  // The tabs double as the mark that this page is built; ReleaseCallBack clears them.
  if (index == TabIndex::vip_welfare && ui.Has(WELFARE) && !level_tabs_) BuildWelfarePage();
  BuildTopView();
  OnFlushTopView();
}

void VipView::BuildWelfarePage() {
  XLayout& page = ui.Layout(WELFARE);
  std::vector<std::string> names;
  // Names are added from level 1 upward, so a tab's index is its VIP level, and the select
  // callback can pass it on as one.
  for (int level = 1; level <= VipData::GetMaxVipLevel(); ++level)
    names.push_back("VIP" + std::to_string(level));
  level_tabs_.emplace();
  level_tabs_->SetSpaceInterval(LEVEL_TAB_GAP);
  level_tabs_->CreateWithNameList(
      ui.Get<XScrollView>("scroll_vip_level"), 0, 0, [this](int level) { OnChangeVipInfo(level); }, names,
      true);
  privileges_.emplace();
  page.addChild(
      privileges_->CreateView(ui.Ph("ph_privilege_list"), {.ui_config = ui.Ph("ph_privilege_item")}));
  privileges_->SetItemsInterval(PRIVILEGE_GAP);
  privileges_->SetJumpDirection(ListView::Top);
  for (int cell = 0; cell < GIFT_CELLS; ++cell) {
    const UiConfig place = ui.Ph("ph_gift_" + std::to_string(cell + 1));
    BaseCell& gift = gifts_[cell].emplace();
    gift.SetPosition(place->x, place->y);
    // Cells stay hidden until OnChangeVipInfo has items for them.
    gift.SetVisible(false);
    page.addChild(gift.GetView());
  }
  if (RoleData::Instance != nullptr) {
    // The subscription is kept in a member so that ReleaseCallBack can end it before the widgets
    // go.
    role_observer_ = RoleData::Instance->NotifyAttrChange([this](const RoleAttrChange& change) {
      if (change.slot == OBJ_ATTR::ACTOR_VIP_GRADE || change.slot == OBJ_ATTR::ACTOR_VIP_POINT)
        Flush(0, "all");
    });
  }
  ui.OnClick("btn_receive", [this] { OnClickReceive(); });
  // Disabled until the gift list is known, because OnChangeVipInfo leaves the button alone before
  // that.
  ui.Button("btn_receive").setEnabled(false);
  level_tabs_->ChangeToIndex(1);
  // Fills the page for level 1 at once, so titles, gifts and privileges show even before the
  // server's list arrives.
  OnChangeVipInfo(1);
}

void VipView::BuildTopView() {
  // Called on every load, but builds once; OnFlushTopView relies on the same mark before it
  // touches the digits.
  if (top_built_ || !ui.Has(TOP)) return;
  top_built_ = true;
  const UiConfig place = ui.Ph("ph_vip_digits");
  digits_.emplace();
  digits_->Create(place->x, place->y, place->w, place->h, ResPath::GetVipResPath("vip_level_num_"));
  digits_->SetGravity(NumberBarGravity::Left);
  digits_->SetSpace(DIGIT_GAP);
  ui.Layout(TOP).addChild(digits_->GetView());
  ui.Progress("prog_vip").setPercent(0);
  ui.OnClick("btn_vip_charge", [this] { ChangeToIndex(TabIndex::vip_Charge); });
}

void VipView::OpenCallBack() {
  PlayOpenCloseSound();
  // Before the first build the strip has no tabs yet; the build switches it.
  if (top_built_ && GetRootNode() != nullptr) page_tabs_.ChangeToIndex(GetShowIndex(), GetRootNode());
  // Asked after the window is up; the replies refresh it through VipCtrl's flushes.
  VipCtrl::GetAllVipInfo();
}

void VipView::ShowIndexCallBack(int index) {
  if (GetRootNode() != nullptr) page_tabs_.ChangeToIndex(index, GetRootNode());
  Flush(index);
}

void VipView::OnFlush(const FlushParams& param_list, int index) {
  // After a claim the page turns to the next gift to take. A flush with this key alone stops at
  // the next line and leaves the top block as it is.
  if (param_list.Has(REWARD_FLUSH)) OnFlushVipInfo(true);
  if (!param_list.Has(FLUSH_ALL)) return;
  if (index == TabIndex::vip_welfare) OnFlushVipInfo(need_turn_);
  if (index == TabIndex::vip_Charge) OnFlushCharge();
  OnFlushTopView();
}

void VipView::CloseCallBack() {
  need_turn_ = true;
  PlayOpenCloseSound();
}

void VipView::ReleaseCallBack() {
  // The manager was given a pointer to the tab strip, so it is told to drop the strip before this
  // is released.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Vip);
  page_tabs_.Release();
  role_observer_.Reset();
  level_tabs_.reset();
  privileges_.reset();
  for (auto& gift : gifts_) gift.reset();
  charge_grid_.reset();
  digits_.reset();
  // Without clearing this mark the next load would skip building the top block and leave the
  // digits absent.
  top_built_ = false;
  cur_welfare_level_ = 0;
}

// The welfare page.

void VipView::OnFlushVipInfo(bool auto_turn) {
  // Until the list is known, no claim state can be shown, so the page keeps what the build gave
  // it.
  if (Data() == nullptr || !Data()->RecvVipRewardFlag() || !level_tabs_) return;
  if (auto_turn || cur_welfare_level_ == 0) TurnToNext();
  // When the tab is already the selected one, the page is refilled directly; otherwise selecting
  // the tab leads to OnChangeVipInfo through the tab callback.
  if (level_tabs_->GetCurSelectIndex() == cur_welfare_level_) {
    OnChangeVipInfo(cur_welfare_level_);
  } else if (cur_welfare_level_ > 0 && level_tabs_->GetToggle(cur_welfare_level_) != nullptr) {
    level_tabs_->SelectIndex(cur_welfare_level_);
  }
  // Marks go up to the bought grade; higher levels cannot be claimed yet and get none.
  for (int level = 1; level <= Data()->vip_level; ++level) {
    level_tabs_->SetRemindByIndex(level, !Data()->IsVIPLevRewardReceive(level));
  }
}

// Picks the lowest reached level with an unclaimed gift, or the role's own grade when all are
// claimed. At grade 4 with 1, 2 and 4 claimed it picks 3; at grade 0 it leaves 0, meaning no
// level. The caller has checked that the data exists.
void VipView::TurnToNext() {
  const int grade = Data()->vip_level;
  cur_welfare_level_ = grade;
  for (int level = 1; level <= grade; ++level) {
    if (!Data()->IsVIPLevRewardReceive(level)) {
      cur_welfare_level_ = level;
      return;
    }
  }
}

void VipView::OnChangeVipInfo(int level) {
  cur_welfare_level_ = level;
  // All cells are hidden first, since this level may have fewer gifts than the one shown before.
  for (auto& gift : gifts_) {
    if (gift) gift->SetVisible(false);
  }
  const std::vector<CellItem> items = VipData::GetVipGradeItems(level);
  // Gifts beyond the number of cells are not shown.
  for (size_t cell = 0; cell < items.size() && cell < gifts_.size(); ++cell) {
    gifts_[cell]->SetData(items[cell]);
    gifts_[cell]->SetVisible(true);
  }
  if (Data() != nullptr && Data()->RecvVipRewardFlag()) {
    const bool claimed = Data()->IsVIPLevRewardReceive(level);
    XButton& receive = ui.Button("btn_receive");
    receive.setTitleText(Language::Text("Vip", claimed ? "AlreadyRecieve" : "NotRecieve"));
    // Needs an unclaimed gift and a bought grade that reaches the level; a trial grade is not in
    // vip_level and does not count.
    receive.setEnabled(!claimed && Data()->vip_level >= level);
  }
  ui.Text("lbl_pri_title").setString(Language::Format("Vip", "PriTitle", level));
  ui.Text("lbl_gift_title").setString(Language::Format("Vip", "GiftTitle", level));
  if (privileges_) {
    std::vector<VipPrivilegeLine> lines;
    // The returned list belongs to this loop alone, so its strings can be moved out.
    for (std::string& txt : VipData::GetPrivilegeLines(level)) lines.push_back({std::move(txt)});
    privileges_->SetDataList(lines);
    // Otherwise a list scrolled down for one level could stay scrolled for the next.
    privileges_->JumpToTop();
  }
}

void VipView::OnClickReceive() {
  // 0 stands for no chosen level, so no request is sent.
  if (cur_welfare_level_ != 0) VipCtrl::SentVipRewardsReq(cur_welfare_level_);
}

// The recharge page.

void VipView::OnFlushCharge() {
  if (Data() == nullptr || !ui.Has(CHARGE)) return;
  const std::vector<int>& grades = Data()->GetChargeConfig();
  // The cell count is fixed when the grid is made; that suffices because GetChargeConfig keeps
  // returning the same list.
  if (!charge_grid_) {
    const UiConfig area = ui.Ph("ph_charge_grid");
    auto& grid = charge_grid_.emplace();
    const auto view = grid.CreateCells({.cell_count = static_cast<int>(grades.size()),
                                        .col = GRID_COLUMNS,
                                        .row = GRID_ROWS,
                                        .w = area->w,
                                        .h = area->h,
                                        .ui_config = ui.Ph("ph_charge_cell")});
    // Dropping the failed grid lets the next flush try again instead of filling one without a
    // view.
    if (!view) return charge_grid_.reset();
    view->setAnchorPoint(0, 0);
    view->setPosition(area->x, area->y);
    ui.Layout(CHARGE).addChild(view, GRID_ZORDER);
    // Selecting a cell starts the purchase at once, with no question in between.
    grid.SetSelectCallBack([](ChargeVipRender& cell) { cell.Buy(); });
  }
  std::vector<ChargeGrade> cells;
  for (const int amount : grades) cells.push_back({amount});
  charge_grid_->SetDataList(cells);
}

// The top block.

void VipView::OnFlushTopView() {
  // Loads and flushes can come before the block is built or the data exists.
  if (!top_built_ || Data() == nullptr) return;
  const auto [threshold, next_level] = Data()->GetNextVipNeedInfo();
  const int points = Data()->charge_total_yuanbao;
  digits_->SetNumber(Data()->vip_level);
  ui.Text("lbl_vip_progress").setString(std::to_string(points) + "/" + std::to_string(threshold));
  ui.Progress("prog_vip").setPercent(ProgressPercent(points, threshold));
  // 400 points against a threshold of 1000 leave 600 to go, and the text names that amount and the
  // level it leads to.
  const std::string next = threshold - points > 0
                               ? Language::Format("Vip", "NextVipStr", threshold - points, next_level)
                               : Language::Text("Vip", "TopLevelVipStr");
  RichTextUtil::ParseRichText(ui.Rich("rich_next_vip"), next, NEXT_FONT, NEXT_COLOR,
                              {.text_attr = {.shadow_offset = Vec2{0, -1}, .outline_size = NEXT_OUTLINE}});
  // The button leads to the recharge page, so it and its caption are hidden when another page is
  // shown.
  const bool on_welfare = GetShowIndex() == TabIndex::vip_welfare;
  ui.Button("btn_vip_charge").setVisible(on_welfare);
  ui.Image("img_vip_charge_word").setVisible(on_welfare);
}

}  // namespace ostrel
