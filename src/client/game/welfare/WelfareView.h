#pragma once

#include <map>
#include <optional>

#include "client/game/hangup/HangUpPage.h"
#include "client/game/loginreward/LoginRewardPage.h"
#include "client/game/welfare/GiftCodePage.h"
#include "client/game/welfare/JijinPage.h"
#include "client/game/welfare/LevelRewardPage.h"
#include "client/game/welfare/OnlineRewardPage.h"
#include "client/game/welfare/SignInPage.h"
#include "client/game/welfare/WelfarePage.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The welfare window (`Welfare`): a scrolling column of tabs and one page per welfare reward. The page table,
// keyed by the page's tab index, routes the window's build, show, refresh and release to the page.
class WelfareView : public XuiBaseView {
 public:
  WelfareView();
  ~WelfareView() override;

  SignInPage& GetSignInPage() { return sign_in_page_; }
  HangUpPage& GetHangUpPage() { return hang_up_page_; }
  LoginRewardPage& GetLoginRewardPage() { return login_reward_page_; }
  LevelRewardPage& GetLevelRewardPage() { return level_reward_page_; }
  // The page tabs once the window is built; none before.
  const ScrollTabbar* Tabs() const { return page_tabs_ ? &*page_tabs_ : nullptr; }
  OnlineRewardPage& GetOnlineRewardPage() { return online_reward_page_; }
  JijinPage& GetJijinPage() { return jijin_page_; }
  GiftCodePage& GetGiftCodePage() { return gift_code_page_; }
  // The page of a tab index, or none.
  WelfarePage* PageOf(int index) const;
  // The last red-dot counts of the pages, by page.
  const std::map<int, int>& RemindTemp() const { return remind_temp_; }
  // The close button and a tap outside: the hang-up page may ask to stop and claim first.
  void OnCloseHandler() override;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void OnRemindChange(std::string_view name, int count);
  void DrawReminds();

  std::optional<ScrollTabbar> page_tabs_;  // One column: the tab at position p shows page p.
  SignInPage sign_in_page_;
  HangUpPage hang_up_page_;
  LoginRewardPage login_reward_page_;
  LevelRewardPage level_reward_page_;
  OnlineRewardPage online_reward_page_;
  JijinPage jijin_page_;
  GiftCodePage gift_code_page_;
  Subscription item_configs_;
  std::map<int, WelfarePage*> pages_;
  std::map<int, int> remind_temp_;
  Subscription remind_listener_;
  bool tabs_built_ = false;
};

}  // namespace ostrel
