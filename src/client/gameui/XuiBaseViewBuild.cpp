// How a window makes its widgets and gives them back.

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/systool/NodeCleaner.h"

namespace ostrel {
namespace {

constexpr std::string_view CLOSE_BUTTON = "btn_close_window";
constexpr std::string_view OWN_CLOSE_BUTTONS[] = {"btn_close", "img_close", "btn_windows_close"};
constexpr Vec2 DEF_CLOSE_MARGIN{50, 42};  // From the screen's top right corner.
constexpr int DEF_CLOSE_ZORDER = 9999;

constexpr std::string_view TITLED_FRAME_MODULE = "common_new_ui_cfg";
constexpr std::string_view TITLE_PANEL = "layout_commmon_panel";
constexpr Vec2 TITLE_POSITION{425, 540};
constexpr int TITLE_ZORDER = 999;

// A row that lists tab 0 belongs to every tab: {0} matches any index, {2, 3} matches only 2 and 3.
// An empty list matches nothing, which is why FindRowLayout refuses a row without tabs.
bool IsValidIndex(const std::vector<int>& index_list, int index) {
  return std::ranges::any_of(index_list, [index](int tab) { return tab == 0 || tab == index; });
}

// A row's z-order and tag.
int RowTag(size_t row) {
  // Row 0 gets 1 and row 1 gets 2, so the stacking follows the order of config_tab even when async
  // builds finish in another order.
  return static_cast<int>(row) + 1;
}

// The body takes touches unless they pass through it; the full-screen layer around it, if any, always.
void SetTakesTouches(XLayout& body, XLayout& outermost, bool takes, bool can_penetrate) {
  body.setTouchEnabled(takes && !can_penetrate);
  if (&outermost != &body) outermost.setTouchEnabled(takes);
}

Size ScreenSize() {
  return {HandleRenderUnit->GetWidth(), HandleRenderUnit->GetHeight()};
}

// Returns null after logging which step failed, so the caller needs only one check.
UiConfig FindRowLayout(const LayoutRow& row) {
  if (row.module.empty() || row.tabs.empty()) {
    ErrorLog("LoadUiConfig fail 0: config_tab error");
    return nullptr;
  }
  const Json module = ConfigManager::Instance->GetUiConfig(row.module);
  UiConfig config = ParseLayoutRoot(module, row.root);
  if (module.IsNull()) {
    ErrorLog("LoadUiConfig fail 1: no layout module", row.module);
  } else if (!config) {
    ErrorLog("LoadUiConfig fail 2: the layout module", row.module, "has no root named", row.root);
  }
  return config;
}

}  // namespace

// Entry 0 of the list stands for the window as a whole: it is set along with the tab that was
// built, so IsLoadedIndex(0) tells whether any build has finished.
bool XuiBaseView::IsLoadedIndex(int index) const {
  const auto state = loadstate_list_.find(index);
  return state != loadstate_list_.end() && state->second == XuiLoadState::Loaded;
}

void XuiBaseView::Load(int index) {
  // A tab that is loading or loaded is not started again. In the async path the entry appears only
  // once the atlases are in; until then loading_index_ catches a repeated request.
  if (loadstate_list_.contains(index)) return;
  // The root is made by the first Load and shared by all tabs; later loads only add rows to it.
  if (!root_node_) {
    LoadUiConfig();
    CreateRoot();
  }
  if (is_async_load) {
    AsyncLoadPlist(index);
  } else {
    CreateUI(index);
  }
}

void XuiBaseView::LoadUiConfig() {
  for (const LayoutRow& row : config_tab) {
    UiConfig config = FindRowLayout(row);
    // Stops at the first bad row: of three rows with a bad second one, only the first is kept.
    if (!config) return;
    rows_.push_back({std::move(config), row.tabs, row.visible});
  }
}

void XuiBaseView::CreateRoot() {
  Size body;
  for (const RowState& row : rows_) {
    // The body reaches from its origin to the farthest edge of any row: rows with x 10, w 300 and
    // x 200, w 400 give a width of 600.
    body.width = std::max(body.width, row.config->x + row.config->w);
    body.height = std::max(body.height, row.config->y + row.config->h);
  }
  const Size screen = ScreenSize();
  const Vec2 center = screen.center();
  root_node_ = XUI::CreateLayout(center.x + root_node_off_pos.x, center.y + root_node_off_pos.y, body.width,
                                 body.height);
  // The outermost node, which is shown, hidden and removed for the whole window. It is the body
  // itself unless a full-screen layer has to catch the taps beside it.
  real_root_node_ = root_node_;
  if (is_modal || is_any_click_close) {
    real_root_node_ = XUI::CreateLayout(center.x, center.y, screen.width, screen.height);
    real_root_node_->addChild(root_node_);
  }
  // Until something of it is built, the window shows nothing a player could aim at: a tap meant for what
  // lies under it reaches that.
  SetTakesTouches(*root_node_, *real_root_node_, false, can_penetrate);
  if (is_modal) {
    XUI::SetBackGroundColor(*real_root_node_, COLOR3B::BLACK);
    real_root_node_->setBackGroundColorOpacity(background_opacity);
  }
  if (is_any_click_close) real_root_node_->addClickEventListener(MakeCloseListener());

  real_root_node_->setVisible(false);  // Until the window opens.
  HandleRenderUnit->AddUi(real_root_node_, zorder, zorder);
}

std::vector<size_t> XuiBaseView::FindRowsToBuild(int index) const {
  std::vector<size_t> found;
  // Rows that already have a node are skipped, so a row with tabs {1, 2} is built for tab 1 and
  // reused for tab 2. A row whose build failed has no node and is tried again with the next tab
  // that wants it.
  for (size_t row = 0; row < rows_.size(); ++row) {
    if (!rows_[row].node && IsValidIndex(rows_[row].tabs, index)) found.push_back(row);
  }
  return found;
}

void XuiBaseView::CreateUI(int index) {
  // No load state has been written yet, so after a failure here the next Load of this tab tries
  // again.
  if (!atlases_.Load(texture_path_list)) return;
  for (const size_t row : FindRowsToBuild(index)) {
    const auto entry = XUI::GeneratorUI(rows_[row].config, root_node_.get(), RowTag(row), ui);
    if (entry) rows_[row].node = entry->node;
    UpdateRowVisibility(row);
    loadstate_list_[0] = loadstate_list_[index] = XuiLoadState::Loaded;
  }
  FinishBuild(index);
}

void XuiBaseView::AsyncLoadPlist(int index) {
  // One build runs at a time, and a single slot holds the tab that waits. While 1 loads, requests
  // for 2 and then 3 leave only 3 waiting; asking for 1 again changes nothing.
  if (loading_index_) {
    if (index != loading_index_) next_load_index_ = index;
    return;
  }
  loading_index_ = index;
  atlases_.AsyncLoad(texture_path_list, [this, index] { AsyncCreateUI(index); });
}

void XuiBaseView::AsyncCreateUI(int index) {
  const std::vector<size_t> rows = FindRowsToBuild(index);
  // Earlier tabs may have built all the rows this one needs, and then no callback would come to
  // finish the load.
  if (rows.empty()) {
    asyncLoadComplete();
    return;
  }
  // Set before the first request goes out, so that a callback arriving during the loop counts down
  // from the full number.
  async_task_count_ = static_cast<int>(rows.size());
  // try_emplace leaves an entry that is already Loaded alone: a second tab in progress doesn't
  // make the window count as unbuilt.
  loadstate_list_.try_emplace(0, XuiLoadState::Loading);
  loadstate_list_[index] = XuiLoadState::Loading;
  for (const size_t row : rows) {
    const auto on_built = [this, row](const XUI::NodeEntryPtr& entry) {
      OnAsyncLoadFinish(row, entry ? entry->node : nullptr);
    };
    // The callbacks hold a bare pointer to this window; passing it as the key lets Release cancel
    // those still pending.
    XUI::AsyncGeneratorUI(rows_[row].config, root_node_, RowTag(row), ui, on_built, this, rows_[row].visible);
  }
}

void XuiBaseView::OnAsyncLoadFinish(size_t row, NodePtr node) {
  rows_[row].node = std::move(node);
  UpdateRowVisibility(row);
  // A row that failed arrives with a null node and is counted too, so it can't hold up the rest.
  if (--async_task_count_ == 0) asyncLoadComplete();
}

void XuiBaseView::asyncLoadComplete() {
  // Needs a load in progress. The index is cleared before any callback runs, so a Load made from
  // LoadCallBack starts at once instead of waiting behind a finished build.
  const int index = *std::exchange(loading_index_, std::nullopt);
  loadstate_list_[0] = loadstate_list_[index] = XuiLoadState::Loaded;

  // LoadCallBack and PresentIndex run code that may release the window, so this handle is checked
  // after each of them before members are used again.
  const auto build = WatchBuild();
  // Read before FinishBuild, which raises loaded_times_.
  const bool is_first_build = loaded_times_ == 0;
  FinishBuild(index);
  if (build.expired()) return;
  if (is_first_build && !config_tab.empty() && config_tab.front().module == TITLED_FRAME_MODULE) {
    CreateTopTitle();
  }
  if (index == show_index_) PresentIndex(index);
  if (build.expired()) return;

  // The window may have been closed, or have moved on, since the next tab was asked for.
  if (const auto next = std::exchange(next_load_index_, std::nullopt); next == show_index_) {
    ShowIndex(*next, true);
  } else if (next) {
    Load(*next);
  }
}

// Both build paths end here. The default close listener is bound before LoadCallBack, which gets 1
// as its count on the first build and 2 on the next.
void XuiBaseView::FinishBuild(int index) {
  SetTakesTouches(*root_node_, *real_root_node_, true, can_penetrate);
  RegisterDefClose();
  LoadCallBack(index, ++loaded_times_);
}

void XuiBaseView::RegisterDefClose() {
  auto* button = ui.Find<Widget>(CLOSE_BUTTON);
  // This runs after every build, so a button that has a listener keeps it and is not bound twice.
  if (!isUseDefaultClose || button == nullptr || button->hasClickEventListener()) return;
  XUI::AddClickEventListener(*button, MakeCloseListener());
}

// A button shows only if it and each parent up to the outermost node are visible. Null, or a node
// whose parents never reach that root, gives false.
bool XuiBaseView::ShowsButton(const Node* button) const {
  for (const Node* node = button; node != nullptr; node = node->getParent()) {
    if (!node->isVisible()) return false;
    if (node == real_root_node_.get()) return true;
  }
  return false;
}

bool XuiBaseView::ShowsBoundButton(std::string_view name) const {
  const auto* button = ui.Find<Widget>(name);
  return button != nullptr && button->hasClickEventListener() && ShowsButton(button);
}

bool XuiBaseView::CanPlayerClose() const {
  if (!IsOpen() || !real_root_node_) return false;
  // Either of these is enough by itself, whatever buttons the layout has.
  if (is_any_click_close || def_close_btn_) return true;
  if (ShowsButton(ui.Find<Node>(CLOSE_BUTTON))) return true;
  // The close buttons that windows bind themselves, and the buttons a window names as its way out.
  const auto shows = [this](std::string_view name) { return ShowsBoundButton(name); };
  return std::ranges::any_of(OWN_CLOSE_BUTTONS, shows) || std::ranges::any_of(way_out_buttons, shows);
}

bool XuiBaseView::HasExitButton() const {
  if (!IsOpen() || !real_root_node_) return false;
  return std::ranges::any_of(exit_buttons, [this](std::string_view name) { return ShowsBoundButton(name); });
}

bool XuiBaseView::IsLeftByExit() const {
  // An open scene panel counts as left by exit even when none of its exit buttons shows.
  return HasExitButton() || (is_scene_panel && IsOpen() && real_root_node_);
}

std::function<void()> XuiBaseView::MakeCloseListener() {
  // The listener sits on nodes that Release hands to NodeCleaner and that may outlast this build,
  // hence the guard on the lifetime of ui.
  return ui.GetLifetime().Guard([this] { OnCloseHandler(); });
}

void XuiBaseView::UpdateRowVisibility(size_t row) {
  const RowState& state = rows_[row];
  // The body itself stands for a placeholder root.
  if (!state.node || state.node == root_node_) return;
  // While no tab is chosen, the row's own flag decides alone. With tab 1 shown, a row with tabs
  // {2} is hidden and one with {0} stays.
  state.node->setVisible(state.visible && (show_index_ == NO_INDEX || IsValidIndex(state.tabs, show_index_)));
}

void XuiBaseView::Release() {
  if (!root_node_ || is_releasing_) return;
  title_image_ = nullptr;
  CancelReleaseTimer();
  // Must come before rows_ is cleared: a late OnAsyncLoadFinish would index into an empty list.
  XUI::cancelAsyncByKey(this);

  // Keeps a Release called from ReleaseCallBack from running the teardown twice. The callback
  // still finds the nodes and ui in place.
  is_releasing_ = true;
  ReleaseCallBack();

  real_root_node_->setVisible(false);
  if (NodeCleaner::Instance != nullptr) {
    NodeCleaner::Instance->AddNode(real_root_node_);
  } else {
    real_root_node_->removeFromParent();
  }
  // With the root null and the states below reset, the next Load builds the window anew.
  root_node_ = real_root_node_ = nullptr;
  def_close_btn_ = nullptr;
  atlases_.Release();
  ui.Clear();
  rows_.clear();
  loadstate_list_.clear();
  loading_index_ = next_load_index_ = std::nullopt;
  async_task_count_ = loaded_times_ = 0;
  show_index_ = NO_INDEX;
  is_popup_ = is_opening_ = is_open_cancelled_ = is_closing_ = is_releasing_ = is_flush_missed_ = false;
  flush_param_t_.clear();
  delay_flush_timer_.Reset();
}

void XuiBaseView::CreateDefCloseBtn() {
  if (!real_root_node_ || def_close_btn_) return;
  // The corner is worked out on the screen and then converted, so the button lands there wherever
  // the root stands. On a 1280 by 720 screen the point is (1230, 678).
  const Size screen = ScreenSize();
  const Vec2 position =
      real_root_node_->convertToNodeSpace(Vec2(screen.width, screen.height) - DEF_CLOSE_MARGIN);
  const auto button = XUI::CreateButton(position.x, position.y, 0, 0, false, ResPath::GetCommon("btn_106"));
  if (!button) return;
  XUI::AddClickEventListener(*button, MakeCloseListener());
  real_root_node_->addChild(button, DEF_CLOSE_ZORDER);
  def_close_btn_ = button;
}

void XuiBaseView::CreateTopTitle() {
  if (!root_node_) {
    ErrorLog("CreateTopTitle失败,请在loadcallback后创建");
  } else if (!titlePath.empty()) {
    ShowTitle(titlePath);
  }
}

void XuiBaseView::changeTopTitle(int index) {
  if (const auto title = titlePathIndex.find(index); title != titlePathIndex.end()) {
    // Having no title for a tab is logged only when a title already shows, the window has titles
    // by tab, and the index isn't 0.
    ShowTitle(title->second);
  } else if (title_image_ && !titlePathIndex.empty() && index != 0) {
    ErrorLog("标签页的图片设置有问题" + view_name_);
  }
}

void XuiBaseView::ShowTitle(const std::string& path) {
  // The window has one title image: later titles swap its texture, and only the first needs the
  // panel. Without the panel nothing is shown.
  if (title_image_) {
    title_image_->loadTexture(path, true);
  } else if (Node* panel = ui.Find(TITLE_PANEL)) {
    title_image_ = XUI::CreateImageView(TITLE_POSITION.x, TITLE_POSITION.y, path);
    if (title_image_) panel->addChild(title_image_, TITLE_ZORDER);
  }
}

}  // namespace ostrel
