#pragma once

// The older role window: a modal window with a column of tabs (and a row for the title pages) over the
// pages intro, skills, skill bar, inner strength, the two title pages and reincarnation, and the wing
// evolution's pages when the older wing controller exists. It has no view name, so it stays out of the window
// registry, where the live role window holds the name Role; nothing in the game makes it, and the role
// controller's GetRoleView answers it while one exists.
//
// Its pages come from one table in RoleView.cpp, a line a page: the skill and skill-bar pages are the
// window's own; the title and reincarnation pages have layouts and tabs but no content.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "client/game/role/view/RolePageSet.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct ItemConfigRecord;
struct RoleAttrChange;

class RoleView : public XuiBaseView, public Singleton<RoleView> {
 public:
  // The reincarnation soul items: their configurations refresh the reincarnation page.
  static constexpr int ZHUANSHENG_ITEM[] = {542, 544};

  RoleView();
  ~RoleView() override;

  // The tab that the window marks for a page.
  static int TabOf(int index) { return RolePageSet::TabOf(index); }
  // The pages that a batch of arrived item configurations refreshes: the skill-bar page when one of them is
  // on the skill bar, the reincarnation page when one is a soul item.
  static std::vector<int> PagesForItemConfigs(const std::vector<ItemConfigRecord>& arrived);

  RolePage* GetPage(int index) const { return pages_.Get(index); }
  bool IsPageBuilt(int index) const { return pages_.IsBuilt(index); }
  // Adds the page of a further tab, with the layout row it shows on.
  void AddPage(int index, std::unique_ptr<RolePage> page, LayoutRow row);

  int GetLastTab() const { return r_tabindex_; }
  int GetCurSelectTitle() const { return cur_select_title_; }
  TabbarTwo& Tabs() { return tabbar_two_; }

  // The pages that a refresh reached, in order: for the pages without content.
  const std::vector<int>& FlushedPages() const { return flushed_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void RemindChange(std::string_view name);
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived);

  TabbarTwo tabbar_two_;
  RolePageSet pages_{*this, tabbar_two_};
  std::vector<int> flushed_;
  int r_tabindex_ = 1;
  int cur_select_title_ = 0;
  Subscription remind_event_;
  Subscription skill_bar_event_;
  Subscription bag_listener_;
};

}  // namespace ostrel
