#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "client/game/role/view/RolePage.h"
#include "client/gameui/FlushParams.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class TabbarTwo;
class XuiBaseView;
struct ItemConfigRecord;
struct RoleAttrChange;

// The pages of a role window by their tab index, and the tab strip over them: what both role windows do
// alike. A page is built when its layout part first shows, gets only the refreshes gathered for it while
// built, and is released with the layout; the strip stands on the skills tab while the skill-bar page shows.
class RolePageSet {
 public:
  RolePageSet(XuiBaseView& view, TabbarTwo& tabbar) : view_(view), tabbar_(tabbar) {}

  // The tab a page stands under.
  static int TabOf(int index);
  static void PlayOpenCloseSound();
  static int Remind(std::string_view name);

  void Add(int index, std::unique_ptr<RolePage> page);
  RolePage* Get(int index) const;
  bool IsBuilt(int index) const;
  const std::map<int, std::unique_ptr<RolePage>>& All() const { return pages_; }

  // Builds the page once per layout build; nothing for an index without a page.
  void Build(int index);
  // Hands the refresh to the page while it is built; the intro page has then drawn the gathered changes.
  void Flush(int index, const FlushParams& keys);
  // Tells every built page which page shows.
  void ShowIndex(int index);
  // The window's hooks, alike in both windows. The first load of a build starts listening to the main role's
  // attributes and to arriving item configurations, moves the strip to the page and puts it under the unlock
  // rules; the release undoes all that after releasing the pages.
  void FirstLoad(int index, std::function<void(const RoleAttrChange&)> on_attr,
                 std::function<void(const std::vector<ItemConfigRecord>&)> on_configs);
  void Opened();
  void Closed();
  void Released();
  // The red dots of the inner-strength and reincarnation tabs.
  void UpdateGrowthReminds();

  // A main-role attribute change gathered with those not drawn yet: the values for the intro page's refresh.
  FlushValues GatherAttrChange(int slot, double value);

  // The strip's side.
  void MoveTabbarTo(int index);
  // A tap on a tab: the strip's own tab changes nothing (the skill-bar page shows under the skills tab).
  void OnTabChange(int index);

 private:
  void WindowClosed();
  void Release();

  XuiBaseView& view_;
  TabbarTwo& tabbar_;
  std::map<int, std::unique_ptr<RolePage>> pages_;
  std::map<int, bool> built_;           // By page, between its build and the next release.
  std::map<int, double> attr_changes_;  // Not yet drawn by the intro page.
  Subscription attr_listener_;
  Subscription itemconfig_listener_;
};

}  // namespace ostrel
