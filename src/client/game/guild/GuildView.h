#pragma once

// The guild window's frame: one modal, tabbed window for every guild page. A player without a guild sees the
// joining page only; a player in a guild sees the guild's pages. The frame keeps the tabs in step with the
// main role's guild id, applies the open check, asks the server for what a page shows when it is shown, and
// shows the joining page's benefit tips.
//
//   Tabs       SetTabVisible, JudgeIsCanOpenGuildView, the tab strip of the TabGroup texts
//   Hooks      opening, first load, showing a page, refreshing, closing, release
//   Tips       the four benefit areas of the joining page

#include <optional>
#include <string>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/input/Touch.h"

namespace ostrel {

class GuildView : public XuiBaseView {
 public:
  GuildView();

  // Hides the guild pages' tabs without a guild and the joining page's tab with one; the creation, build and
  // add-member tabs never show. Without a tab strip only the default page is set.
  void SetTabVisible();
  // Shows the join list instead when the player has no guild and another page was asked for; answers whether
  // it did.
  bool JudgeIsCanOpenGuildView(int page);
  static bool HasGuild();
  // Whether a page's tab shows under the rule above.
  static bool IsTabShown(int page, bool has_guild);

  // A touch on a benefit area of the joining page: its tip shows while the finger is down.
  void OnBtnTouch(int key, XuiTouchEventType type);
  ScrollTabbar* GetTabbar() { return tabs_ ? &*tabs_ : nullptr; }

 protected:
  void OpenCallBack() override;
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void InitTabbar();
  void InitJoinGuildCommon();
  void ShowRedTabDot();

  std::optional<ScrollTabbar> tabs_;
  bool is_benifit_marked_ = false;  // The benefit areas of the built joining layout are touchable.
};

}  // namespace ostrel
