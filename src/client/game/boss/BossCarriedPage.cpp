/*
 * Draws one page of the boss hall in one of three kinds: bosses that can be killed, wild bosses or
 * personal fubens. The constructor builds the list that fits the kind, the drop list and the model
 * on a layout it does not own, but leaves them without data until Flush. Flush reads the rows
 * again and selects the first; each selection runs through SelectRow, which draws a group, a fuben
 * or the empty state. The buttons act on the selected row, and a bag or level change redraws only
 * the part that depends on it.
 */
#include "client/game/boss/BossCarriedPage.h"

#include <fmt/format.h>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/boss/BossView.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/FubenData.h"
#include "client/game/scene/Scene.h"
#include "client/gameui/UiNodes.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/popups/QuickBuy.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/GuidePort.h"
#include "client/ports/RolePort.h"
#include "client/systool/FrameClock.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double LIST_SPACING = 10, DROP_MARGIN = 4, COST_SIZE = 18;

int RoleAttr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

std::string SceneButtonName(int index) {
  return fmt::format("btn_can_kill_{}", index);
}

std::string WildLabelName(int index) {
  return fmt::format("lbl_wild_boss_{}", index);
}

// Sets each of these nodes both ways, shown or hidden, because the hall's layout outlives the page
// and may still be as a page of another kind left it.
void ShowFieldNodes(const UiNodes& ui, BossCarriedPage::Kind kind) {
  const bool personal = kind == BossCarriedPage::Kind::Personal;
  ui.Layout("layout_can_kill").setVisible(kind == BossCarriedPage::Kind::CanKill);
  ui.Layout("layout_wild").setVisible(!personal);
  for (int i = 1; i <= BossCarriedPage::SCENE_BUTTONS; ++i) {
    ui.Text(WildLabelName(i)).setVisible(kind == BossCarriedPage::Kind::Wild);
  }
  ui.Text("lbl_personal_req").setVisible(personal);
  ui.Rich("rich_personal_cost").setVisible(personal);
  ui.Layout("layout_personal_cost").setVisible(personal);
  ui.Button("btn_personal_enter").setVisible(personal);
}

}  // namespace

// The rows.

void FieldBossGroupRender::OnFlush() {
  if (const FieldBossGroup* group = Data()) ui.Text("lbl_name").setString(group->param.BossName);
  // The row layout brings these two marks along; the rows of this page show neither.
  ui.Image("img_month_card").setVisible(false);
  ui.Image("img_remind").setVisible(false);
}

void FieldBossGroupRender::CreateSelectEffect() {
  select_effect_ = BossView::CreateRowSelectMark(*GetView());
}

void PersonalFubenRender::OnFlush() {
  if (const GameFubenRow* row = Data()) ui.Text("lbl_name").setString(row->fubenName);
  ui.Image("img_month_card").setVisible(false);
  ui.Image("img_remind").setVisible(false);
}

void PersonalFubenRender::CreateSelectEffect() {
  select_effect_ = BossView::CreateRowSelectMark(*GetView());
}

// The page.

BossCarriedPage::BossCarriedPage(const UiNodes& ui, Kind kind) : ui_(ui), kind_(kind) {
  XLayout& panel = ui_.Layout("layout_carried");
  panel.setVisible(true);
  const ListOptions rows{.ui_config = ui_.Ph("ph_boss_item")};
  // Points at whichever list is made, so the settings common to both are applied in one place
  // below.
  ListView* list = nullptr;
  // Exactly one of the two lists is made and kind_ does not change afterwards in this code; List()
  // relies on one being there.
  if (kind_ == Kind::Personal) {
    panel.addChild(fuben_list_.emplace().CreateViewInBox(ui_.Ph("ph_carried_list"), rows));
    fuben_list_->SetSelectCallBack([this](PersonalFubenRender*, int position) { SelectRow(position); });
    list = &*fuben_list_;
  } else {
    panel.addChild(group_list_.emplace().CreateViewInBox(ui_.Ph("ph_carried_list"), rows));
    group_list_->SetSelectCallBack([this](FieldBossGroupRender*, int position) { SelectRow(position); });
    list = &*group_list_;
  }
  list->SetItemsInterval(LIST_SPACING);
  list->SetJumpDirection(ListView::Top);
  panel.addChild(drop_list_.emplace().CreateViewInBox(ui_.Ph("ph_carried_drop_list"),
                                                      {.direction = ScrollDir::Horizontal}));
  drop_list_->SetMargin(DROP_MARGIN);
  model_ = std::make_unique<ModelAnimate>(ResPath::GetMonsterAnimPath, &ui_.Layout("layout_carried_model"));
  model_->SetFrameInterval(FrameTime::RoleStand);
  ShowFieldNodes(ui_, kind_);
  // Buttons are numbered from 1 and each handler keeps its own copy of the number.
  for (int i = 1; i <= SCENE_BUTTONS; ++i) ui_.OnClick(SceneButtonName(i), [this, i] { OnClickScene(i); });
  ui_.OnClick("btn_buy_item", [this] { OnClickBuy(); });
  ui_.OnClick("btn_personal_enter", [this] { OnClickEnter(); });
}

// The page's own nodes leave the hall's layout with it, so that a page built next starts clean.
BossCarriedPage::~BossCarriedPage() {
  // The views were added to the hall's panel, which stays, so they must be taken out by hand. A
  // list without a view is skipped.
  for (ListView* list : {List(), static_cast<ListView*>(DropList())}) {
    if (list != nullptr && list->GetView()) list->GetView()->removeFromParent();
  }
  if (model_) model_->RemoveFromParent();
}

ListView* BossCarriedPage::List() {
  if (group_list_) return &*group_list_;
  return fuben_list_ ? &*fuben_list_ : nullptr;
}

void BossCarriedPage::Flush() {
  // Both vectors are emptied first, so missing data shows an empty page and not the rows of the
  // last flush.
  groups_.clear();
  fubens_.clear();
  if (BossData* data = BossData::Instance) {
    if (kind_ == Kind::CanKill) groups_ = data->GetCanKillBossList(WallClock::Now(), NOW_TIME);
    if (kind_ == Kind::Wild) groups_ = data->GetWildBossList();
  }
  if (kind_ == Kind::Personal && FubenData::Instance != nullptr) {
    fubens_ = FubenData::Instance->Tables().personal_boss;
  }
  // The lists get their data before SelectRow, which moves the list's selection to a row that must
  // already be there. With no rows, SelectRow(1) ends in DrawEmpty.
  if (group_list_) group_list_->SetDataList(groups_);
  if (fuben_list_) fuben_list_->SetDataList(fubens_);
  List()->JumpToTop();
  SelectRow(1);
}

// Rows count from 1 and 0 means no selection: selected_ 3 reads groups_[2]. The pointer holds only
// until the next Flush refills the vector.
const FieldBossGroup* BossCarriedPage::SelectGroup() const {
  const auto index = static_cast<size_t>(selected_ - 1);
  return selected_ >= 1 && index < groups_.size() ? &groups_[index] : nullptr;
}

// Other kinds keep fubens_ empty and so get null here, which lets the handlers below ask without
// testing the kind.
const GameFubenRow* BossCarriedPage::SelectFuben() const {
  const auto index = static_cast<size_t>(selected_ - 1);
  return selected_ >= 1 && index < fubens_.size() ? &fubens_[index] : nullptr;
}

void BossCarriedPage::SelectRow(int position) {
  const size_t rows = kind_ == Kind::Personal ? fubens_.size() : groups_.size();
  // A position outside the rows becomes 0: with 5 rows, 5 is kept and 6 clears the selection.
  selected_ = position >= 1 && static_cast<size_t>(position) <= rows ? position : 0;
  if (selected_ > 0) List()->ChangeToIndex(selected_);
  // Flush fills only the vector of the page's kind, so at most one of these two finds a row; with
  // neither, the fields are cleared.
  if (const FieldBossGroup* group = SelectGroup()) return DrawGroup(*group);
  if (const GameFubenRow* row = SelectFuben()) return DrawFuben(*row);
  DrawEmpty();
}

void BossCarriedPage::DrawEmpty() {
  for (int i = 1; i <= SCENE_BUTTONS; ++i) ui_.Button(SceneButtonName(i)).setVisible(false);
  ui_.Text("boss_name").setString("");
  ui_.Text("lbl_boss_level").setString("");
  ui_.Text("lbl_jifen").setString("");
  ui_.Text("lbl_flush_time").setString("");
  for (int i = 1; i <= SCENE_BUTTONS; ++i) ui_.Text(WildLabelName(i)).setString("");
  model_->SetVisible(false);
  SetDrops({});
}

// Shared by groups and fubens. An unknown monster clears the level and hides the model, so the
// previous row's monster does not stay in view.
void BossCarriedPage::DrawMonster(int boss_id) {
  const MonsterRow* monster =
      BossData::Instance != nullptr ? BossData::Instance->GetMosterCfg(boss_id) : nullptr;
  ui_.Text("lbl_boss_level")
      .setString(monster != nullptr ? std::to_string(monster->level) + Language::Text("Common", "Ji") : "");
  model_->SetVisible(monster != nullptr);
  if (monster != nullptr) model_->Show(monster->modelid);
}

void BossCarriedPage::DrawGroup(const FieldBossGroup& group) {
  const ModBossRow& param = group.param;
  ui_.Text("boss_name").setString(param.BossName);
  DrawMonster(param.BossId);
  // Shows the count of the first award only; a boss without awards leaves the field empty.
  ui_.Text("lbl_jifen").setString(param.award.empty() ? "" : std::to_string(param.award.front().count));
  // Whole minutes, rounded down: a Time of 5400 shows 90, one of 90 shows 1.
  ui_.Text("lbl_flush_time")
      .setString(std::to_string(param.Time / 60) + Language::Text("Common", "TimeList", "min"));
  // Runs over all buttons, not over the group's points, so that names left by a group with more
  // points are cleared.
  for (int i = 1; i <= SCENE_BUTTONS; ++i) {
    const FieldBossPoint* point =
        static_cast<size_t>(i) <= group.points.size() ? &group.points[static_cast<size_t>(i - 1)] : nullptr;
    XButton& button = ui_.Button(SceneButtonName(i));
    const bool shown = kind_ == Kind::CanKill && point != nullptr && point->is_can_kill;
    button.setVisible(shown);
    if (shown) button.setTitleText(point->scene_name);
    // Filled for both field kinds; ShowFieldNodes has made the labels visible for the wild kind
    // only.
    ui_.Text(WildLabelName(i)).setString(point != nullptr ? point->scene_name : "");
  }
  // Only the last digit of the profession picks the drops: 23 gives 3 and reads param.drop[2]. A
  // digit of 0, or one beyond the table, gives an empty drop list.
  const int prof = RoleAttr(OBJ_ATTR::ACTOR_PROF) % 10;
  std::vector<CellItem> cells;
  if (prof >= 1 && static_cast<size_t>(prof) <= param.drop.size()) {
    for (const BossItem& drop : param.drop[static_cast<size_t>(prof - 1)])
      cells.push_back({.item_id = drop.id, .num = 1, .is_bind = drop.bind != 0});
  }
  SetDrops(cells);
}

void BossCarriedPage::DrawFuben(const GameFubenRow& row) {
  ui_.Text("boss_name").setString(row.fubenName);
  DrawMonster(row.bossId);
  DrawCondition(row);
  DrawCost(row);
  std::vector<CellItem> cells;
  // Each drop is shown as a single piece, whatever the row says beyond its id and binding.
  for (const FubenAward& drop : row.drops)
    cells.push_back({.item_id = drop.id, .num = 1, .is_bind = drop.bind != 0});
  SetDrops(cells);
}

void BossCarriedPage::DrawCondition(const GameFubenRow& row) {
  std::string text;
  // A requirement of 0 is left out of the text and is no hurdle in the test below.
  if (row.circle > 0) text += Language::Format("Common", "ZhuanFormat", row.circle);
  if (row.needLevel > 0) text += Language::Format("Role", "XXJi", row.needLevel);
  // Circle and level are tested separately and both must hold: for circle 2 and level 80, a role
  // with circle 3 and level 50 is shown in the second colour.
  const bool reached =
      RoleAttr(OBJ_ATTR::ACTOR_CIRCLE) >= row.circle && RoleAttr(OBJ_ATTR::CREATURE_LEVEL) >= row.needLevel;
  XText& label = ui_.Text("lbl_personal_req");
  label.setString(std::move(text));
  label.setColor(reached ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
}

void BossCarriedPage::DrawCost(const GameFubenRow& row) {
  XRichText& cost = ui_.Rich("rich_personal_cost");
  // Parsing an empty text clears the field first, because the calls below add to what is there.
  RichTextUtil::ParseRichText(cost, "", COST_SIZE);
  XLayout& block = ui_.Layout("layout_personal_cost");
  // A fuben that needs no item shows the word for none and hides the item block.
  if (row.need_item_id <= 0 || row.need_item_count <= 0) {
    block.setVisible(false);
    RichTextUtil::AddText(cost, Language::Text("Common", "No"), COST_SIZE, COLOR3B::COLOR_1CF21C);
    return;
  }
  const int64_t held =
      ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(row.need_item_id) : 0;
  const bool enough = held >= row.need_item_count;
  // Shown again explicitly, since a row without a cost may have hidden it before.
  block.setVisible(true);
  RichTextUtil::AddText(
      cost, fmt::format("{} {}", row.need_item_count, Language::Format("Boss", "HaveXXNum", held)), COST_SIZE,
      enough ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
  // Buying is offered only when short: with 5 needed, holding 3 shows the button and holding 5
  // hides it.
  ui_.Button("btn_buy_item").setVisible(!enough);
}

void BossCarriedPage::SetDrops(const std::vector<CellItem>& cells) {
  drop_list_->SetDataList(cells);
  // Starts each row's drops at the first one instead of where the previous row's list was scrolled
  // to.
  drop_list_->JumpToTop();
}

void BossCarriedPage::OnClickScene(int index) {
  const FieldBossGroup* group = SelectGroup();
  // The buttons are fixed in number while the points vary, so a button beyond the group's points
  // does nothing.
  if (group == nullptr || index < 1 || static_cast<size_t>(index) > group->points.size()) return;
  const FieldBossPoint& point = group->points[static_cast<size_t>(index - 1)];
  // A point with an NPC is reached by its own cs_index; one without goes by the group's type and
  // the point's boss.
  if (point.npc_id > 0) {
    Scene::SendQuicklyTransportReq(point.cs_index);
  } else {
    BossCtrl::CSChuanSongBossScene(group->type, point.boss_id);
  }
}

void BossCarriedPage::OnClickBuy() {
  const GameFubenRow* row = SelectFuben();
  if (row == nullptr || row->need_item_id <= 0 || ViewManager::Instance == nullptr) return;
  // The window is opened before the item is passed to it, and the id comes from the row selected
  // at the tap.
  ViewManager::Instance->Open(ViewName::QuickBuy);
  ViewManager::Instance->FlushView(ViewName::QuickBuy, 0, QuickBuy::PARAM_KEY,
                                   {QuickBuy::ITEM_ID(row->need_item_id)});
}

void BossCarriedPage::OnClickEnter() {
  const GameFubenRow* row = SelectFuben();
  if (row == nullptr) return;
  GuidePort::Get().OnPlayerOrder();  // The player's own way there, which the quest loop leaves alone.
  FubenCtrl::EnterFubenReq(row->fubenId);
}

// Only the cost is redrawn, so the selection and the scrolling stay as they are. Without a
// selected fuben nothing happens.
void BossCarriedPage::OnBagChange() {
  if (const GameFubenRow* row = SelectFuben()) DrawCost(*row);
}

// The condition is the part of the row that reads the role's level and circle, so nothing else
// needs redrawing.
void BossCarriedPage::OnLevelChange() {
  if (const GameFubenRow* row = SelectFuben()) DrawCondition(*row);
}

}  // namespace ostrel
