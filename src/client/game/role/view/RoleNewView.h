#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/role/view/RolePageSet.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct ItemConfigRecord;
struct RoleAttrChange;

// The role window: one column of tabs over the pages that show and grow the own role. It owns one page
// module per page, keyed by the page's tab index, builds each when its layout part first shows, routes every
// refresh to the page it concerns and puts the red dots on the inner-strength, reincarnation and mind tabs.
class RoleNewView : public XuiBaseView {
 public:
  RoleNewView();
  ~RoleNewView() override;

  TabbarTwo& GetTabbar() { return tabbar_two_; }
  // The page module of a page, or null for a page whose content is not made here.
  RolePage* GetPage(int index) const;
  bool IsPageBuilt(int index) const;

  // Chooses a title on the titles page, while it is built.
  void ChooseTitle(int title_id);
  // Redraws the ingots of the reincarnation page, while it is built.
  void OnFlushMoney();

  // The tab a page stands under: the bar selection page shows under the skills tab.
  static int TabOf(int index) { return RolePageSet::TabOf(index); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void UptateTabbarRemind();
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived);
  void ItemDataListChangeCallback();
  void RemindChange(std::string_view name);

  TabbarTwo tabbar_two_;
  RolePageSet pages_{*this, tabbar_two_};
  Subscription bag_listener_;
  Subscription equip_listener_;
  Subscription remind_event_;     // For the whole run.
  Subscription skill_bar_event_;  // For the whole run.
};

// The window as the role controller owns it.
std::unique_ptr<XuiBaseView> MakeRoleNewView();

}  // namespace ostrel
