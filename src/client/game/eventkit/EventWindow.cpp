/*
 * Runs a tabbed event window: it builds the tab strip and countdown with the layout, hands drawing
 * to the page registered for an index, and keeps the tab dots up to date. Page builds and
 * refreshes go through the open check, which can send the window to another page instead of
 * drawing. Pages are set up at their build, ticked by the countdown and released with the layout,
 * but the page objects stay in the window for the next layout.
 */
#include "client/game/eventkit/EventWindow.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/ResPath.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XScrollView.h"

namespace ostrel {
namespace {

constexpr double TAB_REMIND_X = 110;
constexpr double TAB_REMIND_Y = 33;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

// The base class is initialised first, so `view_name` is read before `spec` is moved from. The
// body must read `spec_`, not the parameter.
EventWindow::EventWindow(EventWindowSpec spec) : XuiBaseView(spec.view_name), spec_(std::move(spec)) {
  def_index = spec_.def_index;
  texture_path_list = spec_.atlases;
  config_tab = spec_.rows;
  titlePath = spec_.title;
  is_any_click_close = spec_.is_any_click_close;
  if (spec_.tab_remind_image.empty()) spec_.tab_remind_image = ResPath::GetCommon("remind_bg_1");
  if (GlobalEventSystem != nullptr) {
    remind_change_ =
        GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                [this](std::string_view name, int num) { OnRemindChange(name, num); });
  }
}

EventWindow::~EventWindow() = default;

// An index without a page gives null, which the callers here test for.
EventPage* EventWindow::GetPage(int index) const {
  const auto found = pages_.find(index);
  return found == pages_.end() ? nullptr : found->second.get();
}

void EventWindow::AddPage(int index, std::unique_ptr<EventPage> page) {
  pages_[index] = std::move(page);
}

void EventWindow::ShowRemindOnTab(std::string_view remind_name, int index) {
  remind_pages_[std::string(remind_name)] = index;
}

void EventWindow::LoadCallBack(int index, int loaded_times) {
  // Later page builds share the strip and countdown made with the first one.
  if (loaded_times <= 1) {
    CreateTabbar();
    if (tabbar_) tabbar_->ChangeToIndex(index);
    if (spec_.has_countdown) countdown_.Start(RemainingSeconds(), [this](double left) { OnSecond(left); });
  }
  built_pages_.insert(index);
  DrawHeader(index);
  if (!CheckIndexIsOpen(index)) return;
  FlushTabbar();
  if (EventPage* page = GetPage(index)) page->Init(ui);
}

void EventWindow::ShowIndexCallBack(int index) {
  if (tabbar_) tabbar_->ChangeToIndex(index);
  Flush(index);
}

void EventWindow::OnFlush(const FlushParams& param_list, int index) {
  if (!CheckIndexIsOpen(index)) return;
  if (param_list.Has(FLUSH_ALL)) {
    DrawHeader(index);
    if (EventPage* page = GetPage(index)) page->Flush(ui);
  }
  if (param_list.Has(REMIND)) FlushTabRemind();
}

void EventWindow::OpenCallBack() {
  SendInfoRequest();
  PlayOpenCloseSound();
}

void EventWindow::CloseCallBack() {
  PlayOpenCloseSound();
}

void EventWindow::ReleaseCallBack() {
  tabbar_.reset();
  // Stopped before the pages are released, so that no tick reaches a page that has let go of its
  // widgets.
  countdown_.Stop();
  std::vector<int> order = spec_.release_order;
  // Adds the pages the spec does not name, in the map's ascending order: with pages 1, 2, 3 and a
  // release order of {3}, they go 3, 1, 2.
  for (const auto& [index, page] : pages_) {
    if (std::ranges::find(order, index) == order.end()) order.push_back(index);
  }
  for (const int index : order) {
    if (EventPage* page = GetPage(index)) page->Release();
  }
  built_pages_.clear();
}

// Not a plain query: on a closed page it also moves the strip and the window, so a caller must
// stop on false. With flags {0, 1, 1}, index 1 fails, type 2 is the first open one, the window
// changes to it and the answer is false.
bool EventWindow::CheckIndexIsOpen(int index) {
  const std::vector<uint8_t>* flags = OpenFlags();
  if (index == 0 || flags == nullptr || spec_.shows_closed_pages) return true;
  const auto is_open = [flags](int type) {
    return type >= 1 && type <= std::ssize(*flags) && (*flags)[static_cast<size_t>(type - 1)] == 1;
  };
  if (is_open(index)) return true;
  for (int type = 1; type <= std::ssize(*flags); ++type) {
    if (!is_open(type)) continue;
    if (tabbar_) tabbar_->ChangeToIndex(type);
    ChangeToIndex(type);
    break;
  }
  return false;
}

void EventWindow::CreateTabbar() {
  tabbar_.reset();
  auto* scroll = ui.Find<XScrollView>("scroll_tabbar");
  if (scroll == nullptr) return;
  tabbar_.emplace();
  tabbar_->space_interval_V = spec_.tab_spacing;
  tabbar_->CreateWithNameList(
      *scroll, spec_.tab_offset.x, spec_.tab_offset.y,
      [this](int index) {
        if (IsOpen()) ChangeToIndex(index);
      },
      Language::List(spec_.tab_group, "TabGroup"), true, spec_.tab_image);
  tabbar = &*tabbar_;
  // The strip is new, so the counts reported before it existed are put on it now.
  FlushTabRemind();
}

void EventWindow::FlushTabbar() {
  const std::vector<uint8_t>* flags = OpenFlags();
  if (!tabbar_ || flags == nullptr) return;
  for (size_t position = 0; position < flags->size(); ++position) {
    const bool is_open = (*flags)[position] != 0;
    if (is_open && spec_.shows_closed_pages) continue;
    tabbar_->SetToggleVisible(static_cast<int>(position) + 1, is_open);
  }
}

void EventWindow::FlushTabRemind() {
  if (!tabbar_) return;
  ++tab_remind_draws_;
  for (const auto& [index, count] : remind_temp_) {
    tabbar_->SetRemindByIndex(index, count > 0,
                              {.path = spec_.tab_remind_image, .x = TAB_REMIND_X, .y = TAB_REMIND_Y});
  }
}

void EventWindow::OnRemindChange(std::string_view remind_name, int num) {
  if (const auto found = remind_pages_.find(remind_name); found != remind_pages_.end())
    remind_temp_[found->second] = num;
  // Sent for page 0 because that index passes the open check whatever the flags say, so the dots
  // are redrawn without moving the window.
  Flush(0, REMIND);
}

void EventWindow::OnSecond(double seconds_left) {
  DrawSecond(seconds_left);
  // Ticks the pages built in this layout, not just the one on show.
  for (const int index : built_pages_) {
    if (EventPage* page = GetPage(index)) page->Tick(ui);
  }
}

}  // namespace ostrel
