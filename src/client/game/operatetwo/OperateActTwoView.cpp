/*
 * Builds the event window from one fixed spec, gives each of the nine tabs its page, and draws
 * what the pages share: the tip line, the countdown and the top area. A click in the tab strip
 * goes through SelectTabCallback, which switches the page and, for two tabs, also asks the server
 * for that tab's block. LoadCallBack and DrawHeader keep selected_tab_ in step with the shown tab,
 * and that lets a click tell a real change from a repeat. The page pointers kept for the accessors
 * point into pages whose ownership has passed to the base through AddPage.
 */
#include "client/game/operatetwo/OperateActTwoView.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/operatetwo/OperateTwoBossCollectPage.h"
#include "client/game/operatetwo/OperateTwoClaimPages.h"
#include "client/game/operatetwo/OperateTwoFashionPage.h"
#include "client/game/operatetwo/OperateTwoGiftPackPage.h"
#include "client/game/operatetwo/OperateTwoRankPage.h"
#include "client/game/operatetwo/OperateTwoShowcasePages.h"
#include "client/game/operatetwo/OperateTwoSuccessionPage.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double TIME_FONT = 16;

// Null while the singleton does not exist, so callers test it before use.
OperateActTwoData* Data() {
  return OperateActTwoData::Instance;
}

EventWindowSpec Spec() {
  using namespace TabIndex;
  // Each tab index stands once in rows with its own layout and once in release_order. A further
  // tab needs an entry in both, and a page added in the constructor.
  return {
      .view_name = ViewName::OperateTwo,
      .def_index = operate_two_login,
      .atlases = {"res/xui/openserviceacitivity.png", "res/xui/operate_two.png",
                  "res/xui/continu_recharge.png", "res/xui/mergeServer.png", "res/xui/limit_time_shop.png"},
      .rows = {{"common_new_ui_cfg", "layout_common_frame", {0}},
               {"operate_two_ui_cfg", "layout_tabs_and_header", {0}},
               {"operate_two_ui_cfg", "layout_boss_collect", {operate_two_collect_boss}},
               {"operate_two_ui_cfg", "layout_fashion_mall", {operate_two_fashion_mall}},
               {"operate2_3_ui_cfg", "layout_merge", {operate_two_login}},
               {"operate2_3_ui_cfg", "layout_daily_recharge", {operate_two_every_charge}},
               {"operate2_3_ui_cfg", "layout_treasure", {operate_two_treasure}},
               {"operate2_3_ui_cfg", "layout_consumer_rank", {operate_two_consume_rank}},
               {"operate2_3_ui_cfg", "layout_god_animal", {operate_two_monster}},
               {"operate_two_1_ui_cfg", "layout_succession_recharge", {operate_two_continue_charge}},
               {"operate_two_1_ui_cfg", "layout_profusion_back", {operate_two_best_gift}}},
      .title = ResPath::GetOperateTwo("operate_two_title"),
      .tab_group = "OperateActTwo",
      .tab_image = ResPath::GetCommon("01001"),
      .release_order = {operate_two_collect_boss, operate_two_fashion_mall, operate_two_login,
                        operate_two_every_charge, operate_two_monster, operate_two_consume_rank,
                        operate_two_treasure, operate_two_best_gift, operate_two_continue_charge}};
}

}  // namespace

OperateActTwoView::OperateActTwoView() : EventWindow(Spec()) {
  // The plain pointers are taken before the moves below. After std::move the unique_ptr is empty,
  // and get() would give null to the accessors, which dereference without a test.
  auto login = std::make_unique<OperateTwoLoginPage>();
  auto daily = std::make_unique<OperateTwoDailyRechargePage>();
  auto gift = std::make_unique<OperateTwoGiftPackPage>();
  auto boss = std::make_unique<OperateTwoBossCollectPage>();
  login_page_ = login.get();
  daily_page_ = daily.get();
  gift_page_ = gift.get();
  boss_page_ = boss.get();
  AddPage(TabIndex::operate_two_login, std::move(login));
  AddPage(TabIndex::operate_two_every_charge, std::move(daily));
  AddPage(TabIndex::operate_two_best_gift, std::move(gift));
  AddPage(TabIndex::operate_two_collect_boss, std::move(boss));
  auto rank = std::make_unique<OperateTwoRankPage>();
  auto succession = std::make_unique<OperateTwoSuccessionPage>();
  rank_page_ = rank.get();
  succession_page_ = succession.get();
  AddPage(TabIndex::operate_two_consume_rank, std::move(rank));
  AddPage(TabIndex::operate_two_continue_charge, std::move(succession));
  // These last three pages have no accessor in the window, so no pointer to them is kept.
  AddPage(TabIndex::operate_two_fashion_mall, std::make_unique<OperateTwoFashionPage>());
  AddPage(TabIndex::operate_two_monster, std::make_unique<OperateTwoMonsterPage>());
  AddPage(TabIndex::operate_two_treasure, std::make_unique<OperateTwoTreasurePage>());
  // Five tabs carry a reminder mark. The fashion, gift-pack, monster and treasure tabs get none
  // here.
  ShowRemindOnTab(RemindName::OperateTwoLogin, TabIndex::operate_two_login);
  ShowRemindOnTab(RemindName::OperateTwoEveryCharge, TabIndex::operate_two_every_charge);
  ShowRemindOnTab(RemindName::OperateTwoContinueCharge, TabIndex::operate_two_continue_charge);
  ShowRemindOnTab(RemindName::OperateTwoConsumeRank, TabIndex::operate_two_consume_rank);
  ShowRemindOnTab(RemindName::OperateTwoCollectBoss, TabIndex::operate_two_collect_boss);
}

OperateActTwoView::~OperateActTwoView() = default;

// Without data the answer is 0, the same as before any state, and DrawSecond takes 0 as time out.
double OperateActTwoView::RemainingSeconds() const {
  return Data() != nullptr ? Data()->GetRemainTime() : 0;
}

void OperateActTwoView::LoadCallBack(int index, int loaded_times) {
  EventWindow::LoadCallBack(index, loaded_times);
  // What follows is one-time set-up; later loads run only the base's part.
  if (loaded_times > 1) return;
  // Recorded at load so that a first click on the tab already shown does not count as a change.
  selected_tab_ = index;
  if (ui.Has("lab_common_tips")) {
    XText& tips = ui.Text("lab_common_tips");
    tips.setColor(COLOR3B::COLOR_1CF21C);
    tips.setHorizontalAlignment(TextHAlignment::LEFT);
  }
  if (ScrollTabbar* strip = GetTabbar())
    strip->SetClickItemCallBack([this](int tab) { SelectTabCallback(tab); });
}

void OperateActTwoView::SelectTabCallback(int index) {
  if (!IsOpen()) return;
  // Compared before selected_tab_ is overwritten, or no click would ever count as a change. Going
  // from the login tab to the consumption tab gives true and sends one request; clicking the
  // consumption tab again gives false and sends none, though ChangeToIndex still runs.
  const bool changed = index != selected_tab_;
  selected_tab_ = index;
  ChangeToIndex(index);
  if (!changed || Data() == nullptr) return;
  const OperateActConfig& cfg = Data()->GetOperateCfg();
  if (index == TabIndex::operate_two_consume_rank) OperateActTwoCtrl::CSOperateTwoAct(cfg.ConsumeRankType);
  if (index == TabIndex::operate_two_continue_charge) OperateActTwoCtrl::CSOperateTwoAct(cfg.ConRechargeType);
}

void OperateActTwoView::DrawHeader(int flushed) {
  // A refresh of a tab that is not shown is delivered with the shown one; the header is the shown tab's.
  const int index = GetShowIndex() != 0 ? GetShowIndex() : flushed;
  // Covers tab changes that do not come from a click in the strip, so the next click is compared
  // with the tab really shown.
  selected_tab_ = index;
  if (!ui.Has("lab_common_tips")) return;
  const std::vector<std::string> tips = Language::List("OperateActTwo", "ActivTips");
  // Tab indices count from 1 and the tips from 0, so tab 3 reads tips[2]. An index of 0 or one
  // past the list clears the line instead of leaving another tab's tip.
  ui.Text("lab_common_tips")
      .setString(index >= 1 && index <= std::ssize(tips) ? tips[static_cast<size_t>(index - 1)] : "");
  ui.Layout("layout_common_top").setVisible(index != TabIndex::operate_two_best_gift);
}

void OperateActTwoView::DrawSecond(double seconds_left) {
  if (ui.Has("rich_common_remTime")) {
    const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(seconds_left);
    RichTextUtil::ParseRichText(
        ui.Rich("rich_common_remTime"),
        Language::Format("MergeServer", "ActivityOpenLab", left.day, left.hour, left.min, left.s), TIME_FONT);
  }
  // Stands outside the widget test above, so the main screen is told even when this window has no
  // countdown text. Exactly 0 already counts as over.
  if (seconds_left <= 0 && ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace ostrel
