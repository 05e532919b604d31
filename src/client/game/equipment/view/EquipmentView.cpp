/*
 * Runs the equipment window by passing its life-cycle hooks on to one module per page. The
 * constructor makes every module and the table of layout rows; LoadCallBack then builds a page's
 * widgets when its rows first load, OnFlush hands refresh keys to the page being flushed, and
 * ReleaseCallBack drops the widgets while the modules stay. The built_ map ties these steps
 * together: a page is flushed, told of page changes or searched for tutorial widgets only while it
 * is marked there. Tab clicks come in through SelectTabCallback, and the other hooks move the
 * strip to match the page shown.
 */
#include "client/game/equipment/view/EquipmentView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/NodeName.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/AppraisalPage.h"
#include "client/game/equipment/view/ComposePage.h"
#include "client/game/equipment/view/StonePage.h"
#include "client/game/equipment/view/StrengthenPage.h"
#include "client/game/equipment/view/WashChangePage.h"
#include "client/game/equipment/view/WashPage.h"
#include "client/game/equipment/view/WraithstonePage.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr int EFFECT_ZORDER = 999;
constexpr int PAGE_PER_GROUP = 10;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

// The guard gets two ways back into the window: one redraws the wash page's pending results, the
// other closes the window.
EquipmentView::EquipmentView()
    : XuiBaseView(ViewName::Equipment), guard_([this] { RedrawWashPending(); }, [this] { Close(); }) {
  using namespace TabIndex;
  def_index = equipment_qianghua;
  texture_path_list = {"res/xui/equipment.png", "res/xui/common.png",      "res/xui/equipbg.png",
                       "res/xui/role.png",      "res/xui/composeView.png", "res/xui/wraithstone.png"};
  is_any_click_close = true;
  titlePath = ResPath::GetEquipment("streng_view_title");
  // Each page brings its own rows and module; the gem page has the frame alone.
  config_tab = {
      {"common_new_ui_cfg",
       "layout_common_frame",
       {equipment_qianghua, equipment_compose, equipment_stone, equipment_wraithstone, equipment_washstone,
        equipment_wash_change}},
      {"equipment_new_ui_cfg", "layout_equip_streng_total", {equipment_qianghua}},
      {"equipment_new_ui_cfg", "layout_compose_total", {equipment_compose}},
      {"equipment_new_ui_cfg", "layout_wash_total", {equipment_washstone}},
      {"equipment_new_ui_cfg", "layout_wash_change_total", {equipment_wash_change}},
      {"wraithstone_ui_cfg", "layout_ly007", {equipment_wraithstone}},
      {"wraithstone_ui_cfg", "layout_ly005", {equipment_wraithstone}},
  };
  tabbar_two_.Init(Language::List("Equipment", "TabGroup"), {}, true);
  tabbar_two_.SetSelectCallback([this](int index) { SelectTabCallback(index); });
  tabbar = &tabbar_two_;

  // Modules are made once and live as long as the window, so each can hold the reference to it
  // passed here. Only their widgets come and go with Build and Release.
  pages_[equipment_qianghua] = std::make_unique<StrengthenPage>(*this);
  pages_[equipment_compose] = std::make_unique<ComposePage>(*this);
  pages_[equipment_washstone] = std::make_unique<WashPage>(*this);
  pages_[equipment_wash_change] = std::make_unique<WashChangePage>(*this);
  pages_[equipment_wraithstone] = std::make_unique<WraithstonePage>(*this);
  pages_[equipment_stone] = std::make_unique<StonePage>(*this);
  pages_[equipment_appraisal] = std::make_unique<AppraisalPage>(*this);
  // Their own layout rows are not in config_tab, so LoadCallBack must skip them; a Build would
  // look for widgets that were never laid out.
  dormant_ = {equipment_stone, equipment_appraisal};
}

// Both steps are needed: with the rows alone LoadCallBack would still skip the pages, and with
// dormant_ cleared alone they would be built without their rows.
void EquipmentView::AddDormantPagesForTest() {
  config_tab.push_back({"equipment_new_ui_cfg", "layout_stone", {TabIndex::equipment_stone}});
  config_tab.push_back({"equipment_new_ui_cfg", "layout_appraisal", {TabIndex::equipment_appraisal}});
  dormant_.clear();
}

EquipmentView::~EquipmentView() = default;

EquipmentPage* EquipmentView::GetPage(int index) const {
  const auto found = pages_.find(index);
  return found == pages_.end() ? nullptr : found->second.get();
}

bool EquipmentView::IsPageBuilt(int index) const {
  const auto found = built_.find(index);
  return found != built_.end() && found->second;
}

// Hooks.

void EquipmentView::LoadCallBack(int index, int loaded_times) {
  // The subscription and the tab registration belong to the whole window, so they are taken on the
  // first load only, not once for each page. ReleaseCallBack undoes both.
  if (loaded_times == 1) {
    itemconfig_listener_ = ItemPort::Get().NotifyItemConfigCallBack(
        [this](const std::vector<ItemConfigRecord>& arrived) { ItemConfigCallback(arrived); });
    // The unlock rules block toggles that exist, so the strip is made first.
    MoveTabbarTo(index);
    if (ViewManager::Instance != nullptr) {
      ViewManager::Instance->RegsiterTabFunUi(ViewName::Equipment, &tabbar_two_);
    }
  }
  EquipmentPage* page = GetPage(index);
  // A page already built is left alone, since a second Build without a Release between would make
  // its widgets twice.
  if (page == nullptr || IsPageBuilt(index) || dormant_.contains(index)) return;
  // Marked before Build runs, so anything Build reaches that asks IsPageBuilt already gets true.
  built_[index] = true;
  page->Build();
}

void EquipmentView::OpenCallBack() {
  PlayOpenCloseSound();
  MoveTabbarTo(GetShowIndex());
}

void EquipmentView::ShowIndexCallBack(int index) {
  guard_.isCanContinueSelect();
  MoveTabbarTo(index);
  // Every built page hears of the change, not just the one now shown, so a page can also react to
  // being left.
  for (const auto& [page_index, page] : pages_) {
    if (IsPageBuilt(page_index)) page->OnShowIndex(index);
  }
}

void EquipmentView::OnFlush(const FlushParams& param_list, int index) {
  // The red dots belong to the strip, so they are refreshed on every flush, whichever page it is
  // for and whether or not that page is built.
  FlushTabRemind();
  if (EquipmentPage* page = GetPage(index); page != nullptr && IsPageBuilt(index)) page->Flush(param_list);
}

void EquipmentView::CloseCallBack() {
  PlayOpenCloseSound();
}

void EquipmentView::ReleaseCallBack() {
  tabbar_two_.Release();
  for (const auto& [index, page] : pages_) {
    // The appraisal page's release runs on every release, built or not.
    if (IsPageBuilt(index) || index == TabIndex::equipment_appraisal) page->Release();
  }
  // Cleared only after the loop above, which reads it to decide whom to release. With the marks
  // gone, the next load builds the pages afresh.
  built_.clear();
  itemconfig_listener_.Reset();
  guard_.Release();
  play_eff_.reset();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Equipment);
}

// The close guard and the tutorial.

void EquipmentView::Open(std::optional<int> index) {
  if (index && dormant_.contains(*index)) index.reset();
  XuiBaseView::Open(index);
}

// The guard is asked here and not in Close(), so the closing callback given to it in the
// constructor can call Close() without coming back to this question.
void EquipmentView::OnCloseHandler() {
  if (guard_.CanClose()) Close();
}

GuideTarget EquipmentView::OnGetUiNode(std::string_view node_name) {
  // The base class looks first; only the weapon slot of the strengthen page is found here, and
  // only while that page is built, because its widgets do not exist otherwise.
  if (const GuideTarget found = XuiBaseView::OnGetUiNode(node_name); found.node != nullptr) return found;
  if (node_name != NodeName::QianghuaWeapon || !IsPageBuilt(TabIndex::equipment_qianghua)) return {};
  return GetPage(TabIndex::equipment_qianghua)->FindGuideNode(node_name);
}

void EquipmentView::SetShowPlayEff(int effect_id, double x, double y) {
  XLayout* root = GetRootNode();
  // Without a root node there is nothing to attach the effect to, and the request is dropped
  // rather than kept for later.
  if (root == nullptr) return;
  RenderUnit::ReplayEffect(play_eff_, *root, effect_id, {x, y}, EFFECT_ZORDER);
}

// The tab strip.

void EquipmentView::SelectTabCallback(int index) {
  // The store is prepared before the switch, so that the transfer page, once shown, reads what
  // InitWashChangeEquip left.
  if (index == TabIndex::equipment_wash_change && EquipmentData::Instance != nullptr) {
    EquipmentData::Instance->InitWashChangeEquip();
  }
  ChangeToIndex(index);
}

void EquipmentView::MoveTabbarTo(int index) {
  // Indexes below 10 leave the strip where it is, as does a call that comes before the window has
  // a root node to hold the strip.
  if (index < PAGE_PER_GROUP || GetRootNode() == nullptr) return;
  tabbar_two_.ChangeToIndex(index, GetRootNode());
}

void EquipmentView::FlushTabRemind() {
  if (EquipmentCtrl::Instance == nullptr) return;
  EquipmentCtrl& ctrl = *EquipmentCtrl::Instance;
  // A reminder with no number counts as 0, so it cannot light a tab.
  const auto count = [&ctrl](std::string_view name) { return ctrl.GetRemindNum(name).value_or(0); };
  remind_temp_[1] = count(RemindName::EQCOMPOSE);
  remind_temp_[2] = count(RemindName::EQUPGRADE);
  remind_temp_[3] = count(RemindName::EQUPGRADE2);
  remind_temp_[5] = count(RemindName::EQUPGRADE4);
  remind_temp_[6] = ctrl.Data().GetReincarnSuitRemind(1);
  // One dot stands for all the compose sub-tabs: counts of 0, 2, 0, 1 and 0 add up to 3 and light
  // it. Slots 0 and 4 of the array are not written here and keep their initial 0.
  const int compose = remind_temp_[1] + remind_temp_[2] + remind_temp_[3] + remind_temp_[5] + remind_temp_[6];
  tabbar_two_.SetRemindByIndex(TabIndex::equipment_compose, compose > 0);
  tabbar_two_.SetRemindByIndex(TabIndex::equipment_wraithstone, count(RemindName::WraithstoneView) > 0);
}

void EquipmentView::ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived) {
  for (const auto& [index, page] : pages_) {
    // What a page asks about outlives its layout, and a refresh waits until the page is shown.
    if (page->NeedsFlushFor(arrived)) XuiBaseView::Flush(index);
  }
}

void EquipmentView::RedrawWashPending() {
  if (!IsPageBuilt(TabIndex::equipment_washstone)) return;
  // The cast relies on the constructor having put a WashPage under this index. The check above
  // keeps the redraw away from widgets that are not built.
  static_cast<WashPage*>(GetPage(TabIndex::equipment_washstone))->UpdateEquipWashAttrList();
}

std::unique_ptr<EquipmentWindow> MakeEquipmentView() {
  return NewView<EquipmentView>();
}

}  // namespace ostrel
