// A window's opening, closing, tabs and refreshing. XuiBaseViewBuild.cpp makes and releases its widgets.

#include "client/gameui/XuiBaseView.h"

#include <utility>

#include "client/game/common/TabIndex.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {

XuiBaseView::XuiBaseView(std::string_view view_name) : view_name_(view_name) {
  if (ViewManager::Instance == nullptr) return;
  if (view_name_.empty()) {
    ViewManager::Instance->RegisterUnnamedView(this);
  } else {
    ViewManager::Instance->RegisterView(this, view_name_);
  }
}

XuiBaseView::~XuiBaseView() {
  Dispose();  // Has work left only when a derived constructor threw.
}

void XuiBaseView::Dispose() {
  if (ViewManager::Instance != nullptr) {
    if (view_name_.empty()) {
      ViewManager::Instance->UnRegisterUnnamedView(this);
    } else {
      ViewManager::Instance->UnRegisterView(view_name_, this);
    }
  }
  Release();
}

void XuiBaseView::Open(std::optional<int> index) {
  if (open_mode == OpenMode::OpenToggle) {
    OpenToggle(index);
  } else {
    OpenOnly(index);
  }
}

void XuiBaseView::OpenOnly(std::optional<int> index) {
  if (is_closing_) {  // Opened from the close hook: it opens again once the close is over.
    reopen_index_ = index.value_or(def_index);
    return;
  }
  CancelReleaseTimer();
  is_open_cancelled_ = false;
  const auto build = WatchBuild();
  const bool was_open = is_popup_;
  const bool was_opening = std::exchange(is_opening_, true);
  ShowIndex(index.value_or(def_index));
  if (build.expired()) return;
  is_opening_ = was_opening;
  UpdateLocalZOrder();
  if (std::exchange(is_open_cancelled_, false) || release_timer_.IsActive()) {  // A hook has closed it.
    CloseVisible();
    return;
  }
  if (was_open || is_popup_ || !root_node_) return;
  SetVisible(true);
  OpenCallBack();
}

void XuiBaseView::OpenToggle(std::optional<int> index) {
  if (is_popup_) {
    Close();
  } else {
    OpenOnly(index);
  }
}

void XuiBaseView::Close() {
  if (is_closing_) return;  // CloseCallBack, or what it calls, closes the window again.
  if (is_opening_ && !is_popup_) is_open_cancelled_ = true;  // A hook of the opening.
  std::optional<int> reopen;
  if (is_popup_) {
    const auto build = WatchBuild();
    is_closing_ = true;
    reopen_index_.reset();
    CloseCallBack();
    if (build.expired()) return;
    is_closing_ = false;
    reopen = std::exchange(reopen_index_, std::nullopt);
    if (close_mode == CloseMode::CloseVisible) CloseVisible();
  }
  if (close_mode == CloseMode::CloseDestroy) CloseDestroy();
  if (reopen) OpenOnly(*reopen);
}

void XuiBaseView::CloseVisible() {
  show_index_ = NO_INDEX;
  SetVisible(false);
  delay_flush_timer_.Reset();
}

void XuiBaseView::CloseDestroy() {
  CloseVisible();
  if (release_timer_.IsActive()) return;
  release_timer_ = GlobalTimerQuest->AddDelayTimer([this] { Release(); }, RELEASE_DELAY);
}

void XuiBaseView::SetVisible(bool visible) {
  if (!real_root_node_ || is_popup_ == visible) return;
  is_popup_ = visible;
  real_root_node_->setVisible(visible);
}

void XuiBaseView::UpdateLocalZOrder() {
  if (real_root_node_) real_root_node_->resetLocalZOrder();
}

int XuiBaseView::GetLocalZOrder() const {
  return real_root_node_ ? real_root_node_->getLocalZOrder() : zorder;
}

void XuiBaseView::ChangeToIndex(int index) {
  if (is_popup_) ShowIndex(index);
}

void XuiBaseView::ShowIndex(int index, bool is_force) {
  if (index == show_index_ && !is_force) return;
  const auto build = WatchBuild();
  const int presented = presented_times_;
  Load(index);
  if (build.expired()) return;
  show_index_ = index;
  last_index_ = index;
  for (size_t row = 0; row < rows_.size(); ++row) UpdateRowVisibility(row);
  // A build that ended within Load has shown the tab already when it was the one shown.
  const bool is_presented = presented != presented_times_ && presented_index_ == index;
  if (IsLoadedIndex(index) && !is_presented) PresentIndex(index);
}

void XuiBaseView::PresentIndex(int index) {
  ++presented_times_;
  presented_index_ = index;
  const auto build = WatchBuild();
  ShowIndexCallBack(index);
  if (build.expired()) return;
  FlushIndex(index);
  // A refresh pass that came while the tab was still being built found nothing to refresh.
  if (!build.expired() && is_popup_ && std::exchange(is_flush_missed_, false)) ArmDelayFlush();
}

void XuiBaseView::Flush(int index, std::string_view key, const FlushValues& values) {
  flush_param_t_[index].Add(key, values);
  // The hooks of an opening refresh an open window.
  if (is_popup_ || is_opening_) ArmDelayFlush();
}

void XuiBaseView::ArmDelayFlush() {
  if (delay_flush_timer_.IsActive()) return;
  delay_flush_timer_ =
      GlobalTimerQuest->AddDelayTimer([this, shown = show_index_] { OnDelayFlush(shown); }, 0);
}

void XuiBaseView::Flush(const std::vector<int>& indexes, std::string_view key, const FlushValues& values) {
  for (const int index : indexes) Flush(index, key, values);
}

void XuiBaseView::OnDelayFlush(int index) {
  if (!IsLoadedIndex(index) && !IsLoadedIndex(show_index_)) {
    is_flush_missed_ = true;
    return;
  }
  // The tab may have changed since the timer was set; refreshes of the new one share this timer.
  std::vector<int> tabs{0};
  for (const int tab : {index, show_index_}) {
    if (tab != 0 && tab != tabs.back()) tabs.push_back(tab);
  }
  const auto build = WatchBuild();
  for (const int tab : tabs) {
    if (build.expired() || !is_popup_) return;
    FlushIndex(tab);
  }
}

void XuiBaseView::FlushIndex(int index) {
  if (!IsLoadedIndex(index)) return;
  const auto waiting = flush_param_t_.extract(index);
  if (!waiting) return;
  const auto build = WatchBuild();
  OnFlush(waiting.mapped(), index);
  if (!build.expired()) changeTopTitle(index);
}

GuideTarget XuiBaseView::OnGetUiNode(std::string_view node_name) {
  TabControl* strip = tabbar.Get();
  if (const auto index = TabIndex::Find(node_name); index && strip != nullptr) {
    if (const GuideTarget toggle = strip->GetToggleTarget(*index); toggle.node != nullptr) return toggle;
  }
  return {ui.Find(node_name)};
}

}  // namespace ostrel
