#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/eventkit/EventCountdown.h"
#include "client/game/eventkit/EventPage.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// How an event window is set up. A page index is at once the type's position in the open flags, the tab's
// position in the strip and the key of its red dot.
struct EventWindowSpec {
  std::string_view view_name;
  int def_index = 1;
  std::vector<std::string> atlases;
  std::vector<LayoutRow> rows;
  std::string title;
  std::string tab_group;  // The Language group whose "TabGroup" list names the tabs, in page order.
  std::string tab_image;  // With "_normal" and "_select" added for the two looks.
  double tab_spacing = 10;
  Vec2 tab_offset{7, 0};         // Of the strip in its scroll node "scroll_tabbar".
  std::string tab_remind_image;  // By default the common "remind_bg_1".
  bool is_any_click_close = true;
  bool has_countdown = true;
  // A page of a closed type is drawn all the same, with its tab hidden, and a tab hidden once stays hidden
  // until the layout is built anew; otherwise the window leaves a closed page for the first open one.
  bool shows_closed_pages = false;
  // The order in which the pages let go of their widgets; the pages not named follow by index.
  std::vector<int> release_order;
};

// The tabbed window of a timed event over XuiBaseView, filled by its spec and its pages.
//
// A page build writes the header, checks the page (index 0 passes; a page passes when its open flag is
// exactly 1; a failing page is not drawn, and the window moves to the first open page, or stays where it is
// when none is open; with `shows_closed_pages` every page passes), hides the tabs of the closed types (only
// at page builds, so a flag that changes while the layout lives shows at the next build; with
// `shows_closed_pages` no tab is shown again), and sets the page up. An "all" refresh checks the page again,
// writes the header and refreshes the page; "remind" on page 0 redraws the tab red dots, which the window
// keeps by page for its whole life, so dots reported while it is closed show when it is next drawn. Each
// opening sends the info request and plays the open and close sound; each close plays it. The countdown is
// read once per layout build and ticks every second until the layout goes.
class EventWindow : public XuiBaseView {
 public:
  static constexpr std::string_view REMIND = "remind";

  explicit EventWindow(EventWindowSpec spec);
  ~EventWindow() override;

  ScrollTabbar* GetTabbar() { return tabbar_ ? &*tabbar_ : nullptr; }
  EventPage* GetPage(int index) const;
  // The last red-dot count reported for each page that carries one.
  const std::map<int, int>& GetTabReminds() const { return remind_temp_; }
  double GetCountdownLeft() const { return countdown_.SecondsLeft(); }
  // How often the tab red dots have been drawn: the reminder changes of a frame draw them once.
  int64_t GetTabRemindDraws() const { return tab_remind_draws_; }

 protected:
  void AddPage(int index, std::unique_ptr<EventPage> page);
  // The reminder whose count the tab of `index` shows.
  void ShowRemindOnTab(std::string_view remind_name, int index);

  // Where the events differ.
  // The open flags by type from 1; null for an event with one open state, whose tabs all stay shown.
  virtual const std::vector<uint8_t>* OpenFlags() const { return nullptr; }
  virtual void SendInfoRequest() {}
  virtual double RemainingSeconds() const { return 0; }
  // The header of a page, at its builds and "all" refreshes.
  virtual void DrawHeader(int /*index*/) {}
  // Each second of the countdown, with the seconds left (below 0 once it has run out).
  virtual void DrawSecond(double /*seconds_left*/) {}

  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  bool CheckIndexIsOpen(int index);
  void CreateTabbar();
  void FlushTabbar();
  void FlushTabRemind();
  void OnRemindChange(std::string_view remind_name, int num);
  void OnSecond(double seconds_left);

  EventWindowSpec spec_;
  std::map<int, std::unique_ptr<EventPage>> pages_;
  std::set<int> built_pages_;  // In the layout that lives.
  std::map<std::string, int, std::less<>> remind_pages_;
  std::map<int, int> remind_temp_;
  std::optional<ScrollTabbar> tabbar_;
  EventCountdown countdown_;
  Subscription remind_change_;
  int64_t tab_remind_draws_ = 0;
};

}  // namespace ostrel
