/*
 * Sets up the tabbed window of the activities on top of EventWindow, with one page registered per
 * type. Choosing a tab records its type, shows the page and requests that type's block, whose
 * arrival leads to a flush. Flushes also refresh the red dots and hide the tabs of closed types,
 * while DrawSecond rewrites the countdown. The recorded type is shared: the countdown and the
 * competition page both read it to know what is on show.
 */
#include "client/game/openserviceacitivity/OpenServiceAcitivityView.h"

#include <string>

#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/openserviceacitivity/OpenServerBossPage.h"
#include "client/game/openserviceacitivity/OpenServerCompetPage.h"
#include "client/game/openserviceacitivity/OpenServerConsumePage.h"
#include "client/game/openserviceacitivity/OpenServerGiftPage.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double TAB_REMIND_X = 110;
constexpr double TAB_REMIND_Y = 33;

OpenServiceAcitivityData* Data() {
  return OpenServiceAcitivityData::Instance;
}

bool IsCompetition(int type) {
  return type >= OpenServerActivityType::LevelActivity && type <= OpenServerActivityType::CapacityActivity;
}

// The countdown label of a type's page; empty for the pages without one.
std::string_view CountdownLabel(int type) {
  using namespace OpenServerActivityType;
  if (type == HuntBoss) return "rich_killboss_surplus_time";
  if (type == ActorConsumeRanking) return "rich_compet_comsume_surplus_time";
  if (IsCompetition(type)) return "rich_compet_surplus_time";
  return "";
}

// The six competition types name the same layout, matching the single page object they share. The
// title and tab pictures are fixed here, so the tab chosen does not alter them.
EventWindowSpec Spec() {
  using namespace OpenServerActivityType;
  return {.view_name = ViewName::OpenServiceAcitivity,
          .def_index = TabIndex::openserviceacitivity_gift,
          .atlases = {"res/xui/openserviceacitivity.png", "res/xui/common.png", "res/xui/common_rank.png",
                      "res/xui/activity.png", "res/xui/welfare.png"},
          .rows = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                   {"openserviceacitivity_ui_cfg", "layout_tabs_and_header", {0}},
                   {"openserviceacitivity_ui_cfg", "layout_gift", {OpenServerGift}},
                   {"openserviceacitivity_ui_cfg", "layout_consume", {ActorConsumeRanking}},
                   {"openserviceacitivity_ui_cfg", "layout_kill_boss", {HuntBoss}},
                   {"openserviceacitivity_ui_cfg", "layout_huangcheng", {HuangChengActivity}},
                   {"openserviceacitivity_ui_cfg",
                    "layout_compet",
                    {LevelActivity, WingActivity, StrongActivity, SpiritualRuneActivity,
                     SpiritualPearlActivity, CapacityActivity}}},
          .title = ResPath::GetOpenServerActivities("023"),
          .tab_group = "OpenServiceAcitivity",
          .tab_image = ResPath::GetOpenServerActivities("021"),
          .tab_spacing = 8,
          .is_any_click_close = false,
          .shows_closed_pages = true};
}

}  // namespace

OpenServiceAcitivityView::OpenServiceAcitivityView()
    : EventWindow(Spec()), cur_show_activity_type_(OpenServerActivityType::OpenServerGift) {
  auto gift = std::make_unique<OpenServerGiftPage>();
  // The plain pointer is taken before the move, as gift is null afterwards. AddPage receives the
  // ownership, and gift_page_ merely refers to the page; the boss and consumption pages follow the
  // same pattern.
  gift_page_ = gift.get();
  AddPage(OpenServerActivityType::OpenServerGift, std::move(gift));
  auto boss = std::make_unique<OpenServerBossPage>([this] { Close(); });
  boss_page_ = boss.get();
  AddPage(OpenServerActivityType::HuntBoss, std::move(boss));
  auto consume = std::make_unique<OpenServerConsumePage>();
  consume_page_ = consume.get();
  AddPage(OpenServerActivityType::ActorConsumeRanking, std::move(consume));
  AddPage(OpenServerActivityType::HuangChengActivity,
          std::make_unique<OpenServerHuangchengPage>([this] { Close(); }));
  // One page serves all the competitions and is owned here, not by the base window. It asks for
  // the type through the callback each time, so it follows the tab chosen; the tabs added below
  // just hold a reference to it.
  compet_page_ = std::make_unique<OpenServerCompetPage>([this] { return cur_show_activity_type_; });
  for (int type = OpenServerActivityType::LevelActivity; type <= OpenServerActivityType::CapacityActivity;
       ++type)
    AddPage(type, std::make_unique<OpenServerCompetTab>(*compet_page_));
}

// Defaulted here because destroying compet_page_ needs the full OpenServerCompetPage type, which
// the header only declares.
OpenServiceAcitivityView::~OpenServiceAcitivityView() = default;

// Turns the server's list of open type numbers into one flag per type: type 3 sets element 2. The
// result is a pointer, so the flags live in a mutable member, which the next call rewrites.
const std::vector<uint8_t>* OpenServiceAcitivityView::OpenFlags() const {
  open_flags_.assign(OpenServerActivityType::ActivityTotalCount, 0);
  if (Data() == nullptr) return &open_flags_;
  for (const uint8_t type : Data()->GetActivityOpenTypeList()) {
    // A number outside 1 to ActivityTotalCount is skipped, since it would index past the flags.
    if (type >= 1 && type <= OpenServerActivityType::ActivityTotalCount) open_flags_[type - 1u] = 1;
  }
  return &open_flags_;
}

void OpenServiceAcitivityView::ShowIndexCallBack(int index) {
  // Recorded before the base call, so whatever that call draws through the competition page's
  // callback already sees the new type.
  cur_show_activity_type_ = index;
  EventWindow::ShowIndexCallBack(index);
  // Sent on each choice of a tab, even with a block already stored; until the answer comes, the
  // page shows the data held so far.
  OpenServiceAcitivityCtrl::CSGetOpenServerActivityData(index);
}

void OpenServiceAcitivityView::OnFlush(const FlushParams& param_list, int index) {
  EventWindow::OnFlush(param_list, index);
  // Red dots are recounted at a full flush alone; a flush carrying just UPDATE_ACTIVITY_VIEW goes
  // on to the tabs.
  if (param_list.Has(FLUSH_ALL)) FlushTypeReminds();
  // A type closed while the layout lives loses its tab; one opened shows at the next build.
  ScrollTabbar* strip = GetTabbar();
  if (param_list.Has(UPDATE_ACTIVITY_VIEW) && strip != nullptr && Data() != nullptr) {
    // The type number, from 1, is also the tab's index in the strip.
    for (int type = 1; type <= OpenServerActivityType::ActivityTotalCount; ++type) {
      if (!Data()->IsTypeOpen(type)) strip->SetToggleVisible(type, false);
    }
  }
}

void OpenServiceAcitivityView::FlushTypeReminds() {
  ScrollTabbar* strip = GetTabbar();
  // No strip exists until the layout is built, and the flush then has no tabs to mark.
  if (strip == nullptr || Data() == nullptr) return;
  for (int type = 1; type <= OpenServerActivityType::ActivityTotalCount; ++type) {
    // Every type is set either way, so a dot disappears once its count falls to 0.
    strip->SetRemindByIndex(
        type, Data()->GetAloneActivityRemindNum(type) > 0,
        {.path = ResPath::GetCommon("remind_bg_1"), .x = TAB_REMIND_X, .y = TAB_REMIND_Y});
  }
}

// The parameter is ignored: the text is worked out from the stored close time and the device
// clock, so a late or skipped tick causes no drift.
void OpenServiceAcitivityView::DrawSecond(double /*seconds_left*/) {
  const std::string_view label = CountdownLabel(cur_show_activity_type_);
  // The name is checked in ui first, because the label may not be there yet when the tick comes.
  if (label.empty() || !ui.Has(label) || Data() == nullptr) return;
  RichTextUtil::ParseRichText(
      ui.Rich(label), Data()->GetActivityCloseTimeLabByType(cur_show_activity_type_, DeviceNow()), TIME_FONT);
}

void OpenServiceAcitivityView::UpdateRankView() {
  // Goes to the shared competition page whichever tab is on show.
  compet_page_->UpdateRankView();
}

void OpenServiceAcitivityView::ReleaseCallBack() {
  EventWindow::ReleaseCallBack();
  // Back to the constructor's value, so the type of a released page is not reported as current.
  cur_show_activity_type_ = OpenServerActivityType::OpenServerGift;
}

}  // namespace ostrel
