/*
 * Keeps page objects by tab index, tracks which of them have widgets, and passes the window's
 * hooks on to those alone. Build marks a page in built_, and Flush, ShowIndex and the close and
 * release steps skip pages without that mark. Released clears the marks but keeps the objects, so
 * a later load can build them again. Attribute changes gather in attr_changes_ until the intro
 * page's refresh clears them. The strip follows the shown index through MoveTabbarTo, and taps
 * travel the other way through OnTabChange.
 */
#include "client/game/role/view/RolePageSet.h"

#include "client/audio/AudioManager.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/RoleViewKeys.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

// Used as the lowest index that counts as a tab: MoveTabbarTo ignores anything below it, such as
// index 0 of the window-wide refresh.
constexpr int PAGE_PER_TAB = 10;

}  // namespace

int RolePageSet::TabOf(int index) {
  return index == TabIndex::role_skill_select ? TabIndex::role_skill : index;
}

void RolePageSet::PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

int RolePageSet::Remind(std::string_view name) {
  // Without a manager the count is 0, which callers read as no dot.
  return RemindManager::Instance != nullptr ? RemindManager::Instance->GetRemind(name) : 0;
}

void RolePageSet::Add(int index, std::unique_ptr<RolePage> page) {
  pages_[index] = std::move(page);
}

RolePage* RolePageSet::Get(int index) const {
  const auto found = pages_.find(index);
  return found == pages_.end() ? nullptr : found->second.get();
}

bool RolePageSet::IsBuilt(int index) const {
  const auto found = built_.find(index);
  return found != built_.end() && found->second;
}

void RolePageSet::Build(int index) {
  RolePage* page = Get(index);
  if (page == nullptr || IsBuilt(index)) return;
  // Marked before the call, so IsBuilt already holds for anything the page's own Build sets off.
  built_[index] = true;
  page->Build();
}

void RolePageSet::Flush(int index, const FlushParams& keys) {
  if (RolePage* page = Get(index); page != nullptr && IsBuilt(index)) page->Flush(keys);
  // Outside the built test on purpose of order: the page reads the keys first, then the changes
  // go, and they go even if the page is not built.
  if (index == TabIndex::role_intro) attr_changes_.clear();
}

void RolePageSet::ShowIndex(int index) {
  MoveTabbarTo(index);
  for (const auto& [page_index, page] : pages_) {
    // Pages that are not showing are told too, so that a page can react to being left.
    if (IsBuilt(page_index)) page->OnShowIndex(index);
  }
}

void RolePageSet::WindowClosed() {
  for (const auto& [index, page] : pages_) {
    if (IsBuilt(index)) page->OnWindowClose();
  }
}

void RolePageSet::Release() {
  // Must run before built_ is cleared, since the marks decide which pages have widgets to drop.
  for (const auto& [index, page] : pages_) {
    if (IsBuilt(index)) page->Release();
  }
  built_.clear();
  attr_changes_.clear();
}

void RolePageSet::FirstLoad(int index, std::function<void(const RoleAttrChange&)> on_attr,
                            std::function<void(const std::vector<ItemConfigRecord>&)> on_configs) {
  if (RoleData::Instance != nullptr)
    attr_listener_ = RoleData::Instance->NotifyAttrChange(std::move(on_attr));
  itemconfig_listener_ = ItemPort::Get().NotifyItemConfigCallBack(std::move(on_configs));
  // The unlock rules act on toggles that exist, so the strip is made first.
  MoveTabbarTo(index);
  // The manager is given the address of the strip, so Released has to withdraw the registration.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->RegsiterTabFunUi(ViewName::Role, &tabbar_);
}

void RolePageSet::Opened() {
  PlayOpenCloseSound();
  MoveTabbarTo(view_.GetShowIndex());
}

void RolePageSet::Closed() {
  PlayOpenCloseSound();
  WindowClosed();
}

void RolePageSet::Released() {
  Release();
  attr_listener_.Reset();
  itemconfig_listener_.Reset();
  tabbar_.Release();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Role);
}

void RolePageSet::UpdateGrowthReminds() {
  tabbar_.SetRemindByIndex(TabIndex::role_inner, Remind(RemindName::InnerUpGrade) > 0);
  tabbar_.SetRemindByIndex(TabIndex::role_zhuansheng, Remind(RemindName::CanZhuansheng) > 0);
}

FlushValues RolePageSet::GatherAttrChange(int slot, double value) {
  // A later value of a slot replaces an earlier one.
  attr_changes_[slot] = value;
  return {ROLE_ATTR_CHANGES(attr_changes_)};
}

void RolePageSet::MoveTabbarTo(int index) {
  const int tab = TabOf(index);
  // The strip hangs on the window's root node, so without one there is nothing to move. Opened may
  // therefore call this whether or not the layout is there.
  if (tab < PAGE_PER_TAB || view_.GetRootNode() == nullptr) return;
  tabbar_.ChangeToIndex(tab, view_.GetRootNode());
}

void RolePageSet::OnTabChange(int index) {
  if (TabOf(view_.GetShowIndex()) == index) return;
  view_.ChangeToIndex(index);
}

}  // namespace ostrel
