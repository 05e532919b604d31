#pragma once

// The guild window's frame: one modal, tabbed window for every guild page. A player without a guild sees the
// joining page only; a player in a guild sees the guild's pages. The frame keeps the tabs in step with the
// main role's guild id, applies the open check, and asks the server for what a page shows when it is shown.

#include <string>

#include "client/gameui/XuiBaseView.h"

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

 protected:
  void OpenCallBack() override;
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;

 private:
  void InitTabbar();
  void ShowRedTabDot();
};

}  // namespace ostrel
