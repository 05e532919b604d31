#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "client/game/equipment/EquipmentWindow.h"
#include "client/game/equipment/view/EquipmentPage.h"
#include "client/game/equipment/view/WashGuard.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;

// The equipment window: a two-level tab strip over pages that strengthen, compose, wash and transfer the
// wash lines of equipment. It owns one page module per page, hands each the refreshes gathered for it, puts
// red dots on the compose and wraith-stone tabs, and will not close, or change the page, while paid wash
// results wait for the player's decision. It serves the equipment controller as its EquipmentWindow.
class EquipmentView : public XuiBaseView, public EquipmentWindow {
 public:
  static constexpr int STRENGTHEN_EFFECT = 902;
  static constexpr int REMIND_SLOTS = 7;  // remind_temp entries 1..6 for the compose page's sub tabs.

  EquipmentView();
  ~EquipmentView() override;

  // As the equipment controller sees it.
  bool IsOpen() const override { return XuiBaseView::IsOpen(); }
  void Flush(int page, std::string_view key) override { XuiBaseView::Flush(page, key); }

  // A page the window does not offer (no tab of its own, no layout) opens the strengthen page instead of an
  // empty frame under another page's lit tab.
  void Open(std::optional<int> index = {}) override;
  // The close button and a tap outside: asks first while wash results are pending.
  void OnCloseHandler() override;
  GuideTarget OnGetUiNode(std::string_view node_name) override;

  // Plays an interface effect once, over everything else of the window, centred at (x, y) of its body.
  void SetShowPlayEff(int effect_id, double x, double y);
  AnimateSprite* GetPlayEff() const { return play_eff_.get(); }

  WashGuard& Guard() { return guard_; }
  TabbarTwo& GetTabbar() { return tabbar_two_; }
  // The page module of a page, or null.
  EquipmentPage* GetPage(int index) const;
  bool IsPageBuilt(int index) const;
  const std::array<int, REMIND_SLOTS>& GetRemindTemp() const { return remind_temp_; }

  // The gem inlay and appraisal pages have no layout rows in the window and are never built; a test gives
  // them their rows and lets the window build them.
  void AddDormantPagesForTest();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void SelectTabCallback(int index);
  void FlushTabRemind();
  void ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived);
  void MoveTabbarTo(int index);
  void RedrawWashPending();

  std::map<int, std::unique_ptr<EquipmentPage>> pages_;
  std::map<int, bool> built_;  // By page, between its build and the next release.
  std::set<int> dormant_;      // Pages the window carries but never builds.
  TabbarTwo tabbar_two_;
  WashGuard guard_;
  std::shared_ptr<AnimateSprite> play_eff_;
  std::array<int, REMIND_SLOTS> remind_temp_{};
  Subscription itemconfig_listener_;
  Binding window_binding_{*this};
};

// The window as the equipment controller owns it.
std::unique_ptr<EquipmentWindow> MakeEquipmentView();

}  // namespace ostrel
