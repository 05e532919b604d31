/*
 * Turns the compose configuration into a page tree and recipe lists, shows them, and sends the
 * compose requests. OpenCallBack fills group_data_ and group_child_data_ through BuildPages,
 * LoadCallBack creates the widgets, and ShowIndexCallBack picks the page. From then on shown_page_
 * and chosen_row_ decide what each refresh draws. Bag changes, arriving item configurations and
 * remind changes do not draw by themselves but go through Flush to OnFlush. A press on a recipe
 * enters at ClickComposeHander and leaves through OnCompose, once or as a timed series.
 */
#include "client/game/eqcompose/EqComposeView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eqcompose/EqComposeCtrl.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/other/OtherData.h"
#include "client/gameui/popups/DescTip.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XScrollView.h"

namespace ostrel {
namespace {

constexpr double TREE_MARGIN = 10;
constexpr double ROW_SPACING = 10;
constexpr double TAB_SPACING = 6;
constexpr int EFFECT_ZORDER = 999;

// Read anew at each call: a request carries the profession of the moment, while the lists keep the
// one BuildPages saw.
int Profession() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
}

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// The flush key of a page's red dot, and the remind name that gives it.
struct PageRemind {
  int page;
  std::string_view remind_name;
  std::string_view key;
};
// A page without a row here never gets a red dot from this view. The loops below walk this table,
// so a new dot needs only a new row.
constexpr PageRemind PAGE_REMINDS[] = {
    {TabIndex::eqcompose_cl, EqComposeCtrl::EQUIP_COMPOSE_REMIND, "equip"},
    {TabIndex::eqcompose_sz, RemindName::GodEquipmentCompose, "godequip"},
    {TabIndex::eqcompose_zz, RemindName::WarEquipmentCompose, "warequip"},
};

}  // namespace

EqComposeView::EqComposeView() : XuiBaseView(ViewName::EqCompose) {
  def_index = TabIndex::eqcompose_cl;
  is_modal = true;
  texture_path_list = {"res/xui/equip_compose.png"};
  // The shared frame carries the window's name in its title bar.
  titlePath = ResPath::GetEqCompose("title");
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"equipcompose_ui_cfg", "layout_common_bg", {0}},
                {"equipcompose_ui_cfg", "layout_eqcompose_items", {0}}};
  // Bound for the view's whole life, unlike the bag and configuration notices, so page_remind_
  // also follows changes that come while the window is closed.
  if (GlobalEventSystem != nullptr) {
    remind_change_ = GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                             [this](std::string_view name, int) { RemindEqComposeChange(name); });
  }
}

EqComposeView::~EqComposeView() = default;

// Full batches, plus one more request if the rest still pays for a compose. With 25 held and 2
// needed a batch is 20: one full batch leaves 5, which is enough, so 2 requests. With 21 held the
// rest is 1, too little, so 1 request.
int64_t EqComposeView::OneKeyRequests(int64_t held, int64_t need) {
  if (need <= 0 || held <= 0) return 0;
  const int64_t batch = COMPOSES_PER_REQUEST * need;
  return held / batch + (held % batch >= need ? 1 : 0);
}

// An unknown page gives a shared empty list, so callers can keep the reference without a null
// check. Before BuildPages has run this holds for every page.
const std::vector<EqComposeTreeEntry>& EqComposeView::GetTree(int page) const {
  static const std::vector<EqComposeTreeEntry> none;
  const auto found = group_data_.find(page);
  return found == group_data_.end() ? none : found->second;
}

// Takes the row's configuration key, not its position in the tree. The result is empty for a row
// that has no recipe for the profession, or none open yet.
const std::vector<EqComposeRecipeEntry>& EqComposeView::GetRecipes(int page, int row_key) const {
  static const std::vector<EqComposeRecipeEntry> none;
  const auto found = group_child_data_.find(page);
  if (found == group_child_data_.end()) return none;
  const auto row = found->second.find(row_key);
  return row == found->second.end() ? none : row->second;
}

// Building.

void EqComposeView::BuildPages() {
  // The rows are appended, so a second run would double them. The flag is set only once
  // EqComposeData exists; without it the next opening tries again.
  if (pages_built_ || EqComposeData::Instance == nullptr) return;
  pages_built_ = true;
  const EqComposeData& data = *EqComposeData::Instance;
  const int prof = Profession();
  const int open_day = OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
  ItemPort& items = ItemPort::Get();
  for (int page = 1; page <= EqComposeData::PAGE_COUNT; ++page) {
    const auto* group = data.Config().Group(page);
    if (group == nullptr) continue;
    for (const auto& [key, row] : *group) {
      // Only rows stored under their own type are listed, so row_key and current_type agree for
      // every recipe.
      if (row.type != key) continue;
      group_data_[page].push_back({.item_id = row.id, .name = row.name, .current_index = page, .row_key = key});
      // The returned configuration is not used here. When configurations arrive later,
      // config_notice_ redraws the shown page.
      items.GetItemConfig(row.id);
      const auto recipes = row.synthesis.find(prof);
      // The row is already in the tree at this point, so a row without recipes for this profession
      // still shows, with an empty list beside it.
      if (recipes == row.synthesis.end()) continue;
      for (size_t position = 0; position < recipes->second.size(); ++position) {
        const SynthesisRecipe& recipe = recipes->second[position];
        // A recipe that is not open yet is left out, but its position still counts. If the second
        // of three is closed, the others get current_item_index 1 and 3, which is the number
        // OnCompose sends.
        if (recipe.openday > open_day) continue;
        group_child_data_[page][key].push_back({.item_id = recipe.award_id,
                                                .num = recipe.award_count,
                                                .bind = recipe.award_bind,
                                                .consume_id = recipe.consume_id,
                                                .consume_count = recipe.consume_count,
                                                .current_index = page,
                                                .current_type = row.type,
                                                .current_item_index = static_cast<int>(position) + 1});
        items.GetItemConfig(recipe.award_id);
        items.GetItemConfig(recipe.consume_id);
      }
    }
  }
}

void EqComposeView::OpenCallBack() {
  // Both notices are set before BuildPages asks for item configurations, so that an answer to
  // those lookups finds a listener. CloseCallBack drops them again.
  bag_notice_ = EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange& change) { ItemDataChangeCallback(change); });
  config_notice_ = ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>&) {
    if (shown_page_ > 0) Flush(shown_page_);
  });
  PlayOpenCloseSound();
  BuildPages();
}

void EqComposeView::LoadCallBack(int, int loaded_times) {
  // Widgets are built at the first load, and again when ReleaseCallBack has emptied tree_. Any
  // other load keeps the existing ones.
  if (loaded_times != 1 && tree_) return;
  {
    tabbar_.emplace();
    tabbar_->CreateWithNameList(ui.Get<XScrollView>("scroll_tabbar"), 0, 0, [this](int index) { ChangeToIndex(index); },
                                Language::List("EqCompose", "TabGroup"), true, ResPath::GetCommon("btn_102"));
    tabbar_->SetSpaceInterval(TAB_SPACING);
  }
  tree_.emplace();
  tree_->CreateView(ui.Ph("ph_tree_list"), {.ui_config = ui.Ph("ph_tree_item")});
  tree_->SetMargin(TREE_MARGIN);
  tree_->SetItemsInterval(ROW_SPACING);
  tree_->SetJumpDirection(ListView::Top);
  // Both lists fill their places from the lower left corner, side by side as the layout lays them out.
  tree_->GetView()->setAnchorPoint({0, 0});
  tree_->SetSelectCallBack([this](EqComposeTreeItem*, int index) {
    // A refresh marks the chosen row again, which is no new choice.
    if (index != chosen_row_) StopSeries();
    // Set before ShowRecipes, which reads chosen_row_ to find the row's recipes.
    chosen_row_ = index;
    ShowRecipes(shown_page_);
  });
  ui.Layout("layout_common_bg").addChild(tree_->GetView());
  recipes_.emplace();
  recipes_->CreateView(ui.Ph("ph_child_list"), {.ui_config = ui.Ph("ph_child_item")});
  recipes_->SetItemsInterval(ROW_SPACING);
  recipes_->SetJumpDirection(ListView::Top);
  recipes_->GetView()->setAnchorPoint({0, 0});
  ui.Layout("layout_common_bg").addChild(recipes_->GetView());
  ui.OnClick("btn_nohint_checkbox", [this] { OnClickOneKey(); });
  // The tick starts from the stored setting, not from an unticked state; OnClickOneKey keeps the
  // two in step afterwards.
  ui["layout_autocompose_hook"].Image("img_hook").setVisible(EqComposeData::Instance != nullptr &&
                                                             EqComposeData::Instance->GetKeyCompose() == 1);
  ui.OnClick("btn_explain1", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text("EqCompose", "Content"), Language::Text("EqCompose", "Title"));
  });
}

void EqComposeView::ShowIndexCallBack(int index) {
  // Must come first: selecting a row below can run the select callback, which shows the recipes of
  // shown_page_.
  shown_page_ = index;
  if (tabbar_) tabbar_->ChangeToIndex(index);
  // Stopped explicitly, because chosen_row_ is set to 1 before SelectIndex(1). The select callback
  // then sees no change of row and would let the old page's series run on.
  StopSeries();
  chosen_row_ = 1;
  if (tree_) {
    tree_->SetDataList(GetTree(index));
    tree_->SelectIndex(1);
    tree_->JumpToTop();
  }
  // Remind changes that came before the tab bar existed were only stored in page_remind_; this
  // brings the dots up to date.
  FlushTabRemind();
  Flush(index);
}

// The remind binding, the built pages and shown_page_ outlive the close; only the notices and the
// series end here.
void EqComposeView::CloseCallBack() {
  bag_notice_.Reset();
  config_notice_.Reset();
  PlayOpenCloseSound();
  StopSeries();
}

void EqComposeView::ReleaseCallBack() {
  // Drops the widgets but not the page data, so a later load fills new lists without building the
  // pages again. The null checks on tabbar_, tree_ and recipes_ elsewhere cover the time between.
  tabbar_.reset();
  tree_.reset();
  recipes_.reset();
  play_eff_.reset();
}

// Refreshing.

void EqComposeView::OnFlush(const FlushParams& param_list, int) {
  // One flush can carry several keys, and each is handled by itself. A full flush draws
  // shown_page_, whichever page the flush was asked for.
  if (param_list.Has(FLUSH_ALL)) FlushPage(shown_page_);
  if (param_list.Has("play_eff") && GetRootNode() != nullptr) {
    XLayout& root = *GetRootNode();
    RenderUnit::ReplayEffect(play_eff_, root, COMPOSE_EFFECT, root.getContentSize().center(), EFFECT_ZORDER);
  }
  for (const PageRemind& remind : PAGE_REMINDS) {
    // A page that has had no remind change yet reads as 0 here, which clears its dot.
    if (param_list.Has(remind.key) && tabbar_) tabbar_->SetRemindByIndex(remind.page, page_remind_[remind.page] > 0);
  }
}

void EqComposeView::FlushPage(int page) {
  if (!tree_ || !recipes_) return;
  // Setting the data comes before selecting, so the choice is marked on the new rows. ShowRecipes
  // is then called directly, so the recipes refresh whether or not SelectIndex calls back.
  tree_->SetDataList(GetTree(page));
  if (chosen_row_ >= 1) tree_->SelectIndex(chosen_row_);
  ShowRecipes(page);
  recipes_->JumpToTop();
}

void EqComposeView::ShowRecipes(int page) {
  if (!recipes_) return;
  const auto& tree = GetTree(page);
  // chosen_row_ counts from 1, so row 3 reads tree[2]. With nothing chosen, or a tree shorter than
  // the choice, the recipe list is emptied rather than left with another row's recipes.
  if (chosen_row_ < 1 || chosen_row_ > static_cast<int>(tree.size())) {
    recipes_->SetDataList(std::vector<EqComposeRecipeEntry>{});
    return;
  }
  recipes_->SetDataList(GetRecipes(page, tree[static_cast<size_t>(chosen_row_ - 1)].row_key));
}

void EqComposeView::FlushTabRemind() {
  if (!tabbar_) return;
  for (const PageRemind& remind : PAGE_REMINDS) tabbar_->SetRemindByIndex(remind.page, page_remind_[remind.page] > 0);
}

void EqComposeView::RemindEqComposeChange(std::string_view remind_name) {
  if (EqComposeData::Instance == nullptr) return;
  for (const PageRemind& remind : PAGE_REMINDS) {
    if (remind.remind_name != remind_name) continue;
    // Stored before the flush, because OnFlush reads the dot's state from page_remind_.
    page_remind_[remind.page] = EqComposeData::Instance->GetData(remind.page);
    Flush(remind.page, remind.key);
  }
}

void EqComposeView::ItemDataChangeCallback(const BagChange& change) {
  const int page = shown_page_;
  // No page has been shown yet, so there is nothing to redraw.
  if (page <= 0) return;
  Flush(page);
  if (!recipes_ || !tree_) return;
  for (EqComposeChildItem* row : recipes_->GetAllItems()) {
    const EqComposeRecipeEntry* recipe = row->Data();
    // Only the shown recipes are compared, by material. The loop ends at the first match, so two
    // recipes of the same material still ask for the effect once.
    if (recipe == nullptr || recipe->consume_id != change.item_id) continue;
    Flush(page, "play_eff");
    for (const PageRemind& remind : PAGE_REMINDS) {
      // The page's count is read again at once, without waiting for a remind event.
      if (remind.page == page) RemindEqComposeChange(remind.remind_name);
    }
    row->Flush();
    break;
  }
  // Every tree row is flushed, not just one, since its count depends on what the bag holds.
  for (EqComposeTreeItem* row : tree_->GetAllItems()) row->Flush();
}

// Composing.

void EqComposeView::OnClickOneKey() {
  if (EqComposeData::Instance == nullptr) return;
  EqComposeData& data = *EqComposeData::Instance;
  // Switching off needs no StopSeries: SendNext reads the setting before each request and ends the
  // series itself.
  data.SetKeyCompose(data.GetKeyCompose() == 1 ? 0 : 1);
  if (tree_) ui["layout_autocompose_hook"].Image("img_hook").setVisible(data.GetKeyCompose() == 1);
}

void EqComposeView::SelectTreeRow(int position) {
  if (tree_) tree_->SelectIndex(position);
}

void EqComposeView::ClickComposeHander(const EqComposeRecipeEntry& recipe) {
  // 0 is the default item_id of an entry that was never filled.
  if (recipe.item_id == 0 || EqComposeData::Instance == nullptr) return;
  // Comes before any sending, so a new press replaces a running series and two never run side by
  // side.
  StopSeries();
  if (EqComposeData::Instance->GetKeyCompose() == 0) return OnCompose(recipe);
  // The number is fixed at the press and not counted again while the series runs. With 35 held and
  // 1 needed it is 4: the first request goes out at once and the last 0.6 s later.
  const int64_t requests = OneKeyRequests(EqComposeData::GetItemNumInBagById(recipe.consume_id), recipe.consume_count);
  if (requests >= 1) SendNext(recipe.current_index, recipe, requests);
}

// Sends one request and books the next with left - 1, until left is 1. The recipe is taken by
// value, as the series outlasts the press and must not depend on a list row that a refresh may
// refill.
void EqComposeView::SendNext(int page, EqComposeRecipeEntry recipe, int64_t left) {
  series_timer_.Reset();
  if (EqComposeData::Instance == nullptr || EqComposeData::Instance->GetKeyCompose() == 0) return;
  OnCompose(recipe);
  // Without a timer quest only this one request goes out.
  if (left <= 1 || GlobalTimerQuest == nullptr) return;
  series_timer_ = GlobalTimerQuest->AddDelayTimer([this, page, recipe, left] { SendNext(page, recipe, left - 1); },
                                                  SERIES_INTERVAL);
}

void EqComposeView::OnCompose(const EqComposeRecipeEntry& recipe) const {
  // The one-key flag travels with each request, so it is read at the time of sending.
  const int one_key = EqComposeData::Instance != nullptr ? EqComposeData::Instance->GetKeyCompose() : 0;
  EqComposeCtrl::SendComposeEquipGem(recipe.current_index, recipe.current_type, recipe.current_item_index,
                                     Profession(), recipe.item_id, one_key);
}

std::unique_ptr<XuiBaseView> MakeEqComposeView() {
  return NewView<EqComposeView>();
}

}  // namespace ostrel
