#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "client/game/compose/ComposeRenders.h"
#include "client/game/compose/OfficePage.h"
#include "client/game/compose/RingPage.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
struct RoleAttrChange;

// The special-slot upgrade window: one page per slot (Lingyu, Lingdun, Lingzhu, Lingfu), all built from one
// page layout, under a group tab bar with a red dot per slot. A page shows the worn piece with its current
// and next attributes, the currency it needs and the activate or upgrade button; its right-hand panel shows
// either the chain's next steps or a small shop with ways to get the currency. The window sends nothing but
// the controller's requests and changes only when the worn equipment or the currencies change.
class ComposeView : public XuiBaseView {
 public:
  static constexpr int ACTIVATE_EFFECT = 901;
  static constexpr int UPGRADE_EFFECT = 902;
  static constexpr int PREVIEW_ROWS = 6;

  ComposeView();
  ~ComposeView() override;

  GuideTarget OnGetUiNode(std::string_view node_name) override;

  // For tests: gives the office badge and special-ring pages, which no tab, link or layout row reaches, their
  // layout rows, so that opening the window on them builds and shows them.
  void AddDormantPagesForTest();
  OfficePage& GetOfficePage() { return office_; }
  RingPage& GetRingPage() { return ring_; }

  // The activate and upgrade buttons: the shown page's slot ordinal as the upgrade code.
  void EquipUpgrade();
  // The link of the right-hand panel: flips between the preview and the shop.
  void ChangeRightShow();

  bool IsShopOpen() const { return shop_is_open_; }
  int GetRemindTemp(int page) const;
  ListOf<ComposeEquipitemRender>* GetPreviewList() { return preview_list_ ? &*preview_list_ : nullptr; }
  ListOf<ComposeShopitemRender>* GetShopList() { return shop_list_ ? &*shop_list_ : nullptr; }
  ListOf<ComposeGotoitemRender>* GetGotoList() { return goto_list_ ? &*goto_list_ : nullptr; }
  BaseCell* GetSlotCell() { return slot_cell_ ? &*slot_cell_ : nullptr; }
  AnimateSprite* GetEffect() const { return effect_.get(); }
  TabbarTwo& GetTabbar() { return tabbar_two_; }

  // The preview rows of a page's chain for the piece worn there (0 for none).
  static std::vector<ComposePreviewRow> PreviewRows(const StoveChain& chain, int page, int worn_item_id);

 protected:
  void OpenCallBack() override;
  void CloseCallBack() override;
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void OnTabChangeHandler(int index);
  void OneViewInit();
  void OneViewOnFlush(int page);
  void OneViewChangeData(int page);
  void PreviewViewFlush(int page);
  void ShopViewFlush(int page);
  void UpdateEffect();
  void FlushTabDots();
  void ShowRightPanel();
  void OpenTips();

  void RemindChanged(std::string_view remind_name, int count);
  void WornChanged(std::optional<int> slot);
  void RoleAttrChanged(const RoleAttrChange& change);

  TabbarTwo tabbar_two_;
  OfficePage office_{*this};
  RingPage ring_{*this};
  std::optional<ListOf<ComposeEquipitemRender>> preview_list_;
  std::optional<ListOf<ComposeShopitemRender>> shop_list_;
  std::optional<ListOf<ComposeGotoitemRender>> goto_list_;
  std::optional<BaseCell> slot_cell_;
  std::shared_ptr<AnimateSprite> effect_;
  std::map<int, int> remind_temp_;
  std::map<std::string, bool, std::less<>> view_loaded_list_;
  bool shop_is_open_ = false;
  int change_item_id_ = 0;
  int sign_num_ = 0;
  Subscription remind_event_;
  Subscription item_configs_;
  Subscription worn_changes_;
  Subscription attr_changes_;
};

}  // namespace ostrel
