/*
 * Runs the welfare window by passing its build, show, refresh and release to the page registered
 * for a tab index. Showing a page selects its tab, calls Show and then queues a Flush, which
 * reaches the page's Refresh through OnFlush. Reminder events take another path: the count is
 * stored in remind_temp_, a "remind" flush is queued, and DrawReminds puts the dots on the tabs.
 * The tab strip exists between the first LoadCallBack and ReleaseCallBack, and tabs_built_ guards
 * its use outside that span.
 */
#include "client/game/welfare/WelfareView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/loginreward/LoginRewardData.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XScrollView.h"

namespace ostrel {
namespace {

// The tab column in the frame's scroll area "scroll_tabbar", left of the pages.
constexpr Vec2 TAB_OFFSET{7, 0};
constexpr double TAB_GAP = 10;
// A page's red dot, at this point of its tab.
constexpr double TAB_REMIND_X = 110;
constexpr double TAB_REMIND_Y = 33;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// The pages whose tab shows a red dot, by the reminder's name.
int PageOfRemind(std::string_view name) {
  if (name == RemindName::SignInReward) return TabIndex::welfare_daily_sign_in;
  if (name == RemindName::LoginReward) return TabIndex::welfare_seven_gift;
  if (name == RemindName::OnlineReward) return TabIndex::welfare_online_reward;
  if (name == RemindName::LevelReward) return TabIndex::welfare_get_level_reward;
  if (name == RemindName::Jijin) return TabIndex::welfare_Jijin;
  if (name == RemindName::Jijin2) return TabIndex::welfare_Jijin2;
  // 0 stands for a reminder with no tab here, so no page with a red dot may have tab index 0.
  return 0;
}

}  // namespace

WelfareView::WelfareView() : XuiBaseView(ViewName::Welfare) {
  using namespace TabIndex;
  texture_path_list = {"res/xui/welfare.png", "res/xui/jijin.png", "res/xui/common.png", "res/xui/hang_up.png",
                       "res/xui/login_reward.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"welfare_ui_cfg", "layout_welfare_frame", {0}},
                {"welfare_ui_cfg", "layout_daily_sign_in", {welfare_daily_sign_in}},
                {"welfare_ui_cfg", "layout_level_reward", {welfare_get_level_reward}},
                {"welfare_ui_cfg", "layout_online_reward", {welfare_online_reward}},
                {"welfare_ui_cfg", "layout_gift", {welfare_gift}},
                {"welfare_ui_cfg", "layout_tzjh", {welfare_Jijin, welfare_Jijin2}},
                {"login_reward_ui_cfg", "layout_login_reward", {welfare_seven_gift}},
                {"welfare_ui_cfg", "layout_hangup", {welfare_hangup}},
                {"welfare_ui_cfg", "layout_hangup_btns", {welfare_hangup}}};
  // The table points at this object's own members, so the pages live exactly as long as the window
  // object. Both funds share one page object, which therefore has to tell from the shown index
  // which fund to draw.
  pages_ = {{welfare_daily_sign_in, &sign_in_page_},
            {welfare_get_level_reward, &level_reward_page_},
            {welfare_online_reward, &online_reward_page_},
            {welfare_gift, &gift_code_page_},
            {welfare_Jijin, &jijin_page_},
            {welfare_Jijin2, &jijin_page_},
            {welfare_seven_gift, &login_reward_page_},
            {welfare_hangup, &hang_up_page_}};
  def_index = welfare_daily_sign_in;
  titlePath = ResPath::GetWelfare("welfareTitle");
  is_modal = true;
  is_any_click_close = true;
  // Bound in the constructor and not at build, so counts that change while the window has no tabs
  // are still recorded.
  if (GlobalEventSystem != nullptr) {
    remind_listener_ =
        GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                [this](std::string_view name, int count) { OnRemindChange(name, count); });
  }
}

WelfareView::~WelfareView() = default;

WelfarePage* WelfareView::PageOf(int index) const {
  auto found = pages_.find(index);
  return found != pages_.end() ? found->second : nullptr;
}

void WelfareView::LoadCallBack(int index, int loaded_times) {
  XScrollView* strip_area = ui.Find<XScrollView>("scroll_tabbar");
  // The strip is made on the first load only, while the page at the end of this method is built
  // for whichever index was loaded. If the scroll area is missing, the pages still work without
  // tabs.
  if (loaded_times == 1 && strip_area != nullptr) {
    ScrollTabbar& tabs = page_tabs_.emplace();
    tabs.space_interval_V = TAB_GAP;
    tabs.CreateWithNameList(
        *strip_area, TAB_OFFSET.x, TAB_OFFSET.y, [this](int page) { ChangeToIndex(page); },
        Language::List("Welfare", "TabGroup"), true, ResPath::GetWelfare("001"));
    tabs.ChangeToIndex(index);
    tabbar = &tabs;
    if (ViewManager::Instance != nullptr) ViewManager::Instance->RegsiterTabFunUi(ViewName::Welfare, &tabs);
    // Must be set before DrawReminds, which does nothing while it is false. That call then shows
    // the counts that arrived before the tabs existed.
    tabs_built_ = true;
    DrawReminds();
    // The chests' rewards are drawn again once their item configurations arrive.
    item_configs_ = ItemPort::Get().NotifyItemConfigCallBack(
        [this](const std::vector<ItemConfigRecord>&) { Flush(TabIndex::welfare_online_reward); });
  }
  if (WelfarePage* page = PageOf(index)) page->Build(*this);
}

void WelfareView::OpenCallBack() {
  PlayOpenCloseSound();
  // Before the first build the strip has no tabs yet; the build selects the page.
  if (tabs_built_) page_tabs_->ChangeToIndex(GetShowIndex());
  // Asked for on each opening, even when the window is already built.
  WelfareCtrl::GetOpenInfo();
}

void WelfareView::ShowIndexCallBack(int index) {
  if (tabs_built_) page_tabs_->ChangeToIndex(index);
  // Show comes before the flush is queued, so a page can prepare itself before its Refresh.
  if (WelfarePage* page = PageOf(index)) page->Show(*this);
  Flush(index);
}

void WelfareView::OnFlush(const FlushParams& param_list, int index) {
  if (param_list.Has("remind")) DrawReminds();
  // Goes straight to the hang-up page, whichever page index is being flushed.
  if (param_list.Has("refreshHangUpReward")) hang_up_page_.FlushHangUpReward();
  // The seven-day tab shows until every one of its days is claimed.
  if (param_list.Has(FLUSH_ALL) && tabs_built_) {
    // Without LoginRewardData the days count as not all claimed, so the tab stays visible.
    const bool all_claimed =
        LoginRewardData::Instance != nullptr && LoginRewardData::Instance->IsReceiveAll();
    page_tabs_->SetToggleVisible(TabIndex::welfare_seven_gift, !all_claimed);
  }
  if (WelfarePage* page = PageOf(index)) page->Refresh(*this, param_list);
}

void WelfareView::CloseCallBack() {
  PlayOpenCloseSound();
  hang_up_page_.CloseHangupCallBack();
}

void WelfareView::OnCloseHandler() {
  // The hang-up page is asked whichever tab is showing; when it returns false the window stays
  // open.
  if (hang_up_page_.OnCloseHandler(*this)) Close();
}

void WelfareView::ReleaseCallBack() {
  // The registration and `tabbar` both point into page_tabs_, so they are dropped before the strip
  // is destroyed.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Welfare);
  tabbar = nullptr;
  page_tabs_.reset();
  tabs_built_ = false;
  item_configs_.Reset();
  // The shared fund page is released twice here, once per tab, and pages that were never built are
  // released too, so Release has to tolerate both. The remind_temp_ counts are kept, ready for the
  // next build.
  for (auto& [index, page] : pages_) page->Release();
}

void WelfareView::OnRemindChange(std::string_view name, int count) {
  const int page = PageOfRemind(name);
  if (page == 0) return;
  // A count of 0 is stored as well, as DrawReminds needs the entry to switch the dot off.
  remind_temp_[page] = count;
  Flush(0, "remind");
}

void WelfareView::DrawReminds() {
  if (!tabs_built_) return;
  for (const auto& [page, count] : remind_temp_) {
    page_tabs_->SetRemindByIndex(
        page, count > 0, {.path = ResPath::GetCommon("remind_bg_1"), .x = TAB_REMIND_X, .y = TAB_REMIND_Y});
  }
}

}  // namespace ostrel
