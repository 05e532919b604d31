/*
 * Lists the guilds a player can apply to and counts down the time until the next application is
 * allowed. Each flush hands GuildData's guild list to the rows and restarts the countdown through
 * ShowCD. The countdown's timer is held in clear_cd_ and ends when GuildData allows applying again
 * or when the page is released. A row's join button sends the request for the guild that the row
 * holds at the time of the click.
 */
#include "client/game/guild/pages/GuildJoinListPage.h"

#include <cmath>
#include <cstdio>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/pages/GuildRows.h"
#include "client/game/time/TimeCtrl.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ROW_INTERVAL = 1;
constexpr double LIST_MARGIN = 1;
constexpr const char* ROW_TEXTS[] = {"lbl_guild_rank", "lbl_guild_name", "lbl_leader_name", "lbl_guild_level",
                                     "lbl_guild_people"};

double ServerNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

}  // namespace

void JoinGuildListItem::CreateChild() {
  BaseRender::CreateChild();
  ui.OnClick("btn_join", [this] { OnClickJoinReq(); });
}

void JoinGuildListItem::OnFlush() {
  GuildRows::ShowAlternateBg(*this);
  const GuildListEntry* entry = Data();
  // A row with no entry, or with guild id 0, stands for no guild: its texts are cleared and its
  // join button is hidden.
  if (entry == nullptr || entry->guild_id == 0) {
    for (const char* name : ROW_TEXTS) ui.Text(name).setString("");
    ui.Button("btn_join").setVisible(false);
    return;
  }
  const std::optional<Json> level_row = GuildRows::LevelRow(*entry);
  if (!level_row) return;
  // The button has to be shown again here, as the row may have been blank at its last flush.
  ui.Button("btn_join").setVisible(true);
  ui.Text("lbl_guild_rank").setString(std::to_string(entry->guild_rank));
  ui.Text("lbl_guild_name").setString(entry->guild_name);
  ui.Text("lbl_leader_name").setString(entry->leader_name);
  ui.Text("lbl_guild_level").setString(std::to_string(entry->guild_level));
  GuildRows::ShowPeople(*this, *entry, *level_row);
}

void JoinGuildListItem::OnClickJoinReq() {
  const GuildListEntry* entry = Data();
  // The same test as in OnFlush, so that a row without a guild can't send a request.
  if (entry != nullptr && entry->guild_id != 0) {
    GuildCtrl::SubmitJoinGuildReq(static_cast<int32_t>(entry->guild_id));
  }
}

GuildJoinListPage::GuildJoinListPage(GuildView& view) : view_(view) {
  view_.AddPageHooks(TabIndex::guild_join_list,
                     {.init = {[this] { InitJoinListView(); }},
                      .flush = {[this](const FlushParams&) { OnFlushJoinListView(); }},
                      .release = [this] { DeleteJoinListView(); }});
}

void GuildJoinListPage::CreateJoinList() {
  // The list is built once; later calls return here until DeleteJoinListView drops it.
  if (join_list_ || !view_.ui.Has("layout_common_bg_1")) return;
  join_list_.emplace();
  auto list_view =
      join_list_->CreateView(view_.ui.Ph("ph_join_list"), {.ui_config = view_.ui.Ph("ph_join_item")});
  if (list_view) view_.ui.Layout("layout_common_bg_1").addChild(list_view);
  join_list_->SetItemsInterval(ROW_INTERVAL);
  join_list_->SetMargin(LIST_MARGIN);
  join_list_->SetAutoSupply(true);
  join_list_->SetJumpDirection(ListView::Top);
  view_.ui.OnClick("btn_create_guild_open", [] { OnOpenCreateGuild(); });
}

void GuildJoinListPage::DeleteJoinListView() {
  join_list_.reset();
  // The timer's callback uses this page and the view's widgets, so it must end with them.
  clear_cd_.Reset();
}

void GuildJoinListPage::FlushJoinList() {
  if (join_list_ && GuildData::Instance != nullptr)
    join_list_->SetDataList(GuildData::Instance->GetGuildList());
  ShowCD();
}

void GuildJoinListPage::ShowCD() {
  // The old timer is dropped first, so repeated flushes don't leave several running. A new one
  // starts only while applying is barred.
  clear_cd_.Reset();
  if (GuildData::Instance != nullptr && !GuildData::Instance->CanApplyGuild() &&
      GlobalTimerQuest != nullptr) {
    clear_cd_ = GlobalTimerQuest->AddRunQuest([this] { OnUpdaetCDLbl(); }, 1);
  }
  // Updating at once fills or clears the label without waiting for the timer's first run.
  OnUpdaetCDLbl();
}

std::string GuildJoinListPage::FormatCD(int64_t seconds) {
  // Negative time counts as 0 and gives 00:00:00; 90061 seconds give 25:01:01, as the hours run
  // past 24.
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
  return text;
}

void GuildJoinListPage::OnUpdaetCDLbl() {
  XText* label = view_.ui.Find<XText>("lbl_apply_cd");
  if (GuildData::Instance == nullptr || GuildData::Instance->CanApplyGuild()) {
    // Once applying is allowed, the countdown stops its own timer and clears the label.
    clear_cd_.Reset();
    if (label != nullptr) label->setString("");
    return;
  }
  // Whole seconds, rounded up: the last second shows 00:00:01.
  const auto left = static_cast<int64_t>(std::ceil(GuildData::Instance->apply_cd - ServerNow()));
  if (label != nullptr) label->setString(Language::Text("Guild", "LeaveGuildCD") + FormatCD(left));
}

void GuildJoinListPage::OnOpenCreateGuild() {
  if (GuildCtrl::Instance == nullptr) return;
  // The creation window belongs to the guild controller; this page only opens it.
  if (XuiBaseView* create = GuildCtrl::Instance->GetCreateView()) create->Open();
}

}  // namespace ostrel
