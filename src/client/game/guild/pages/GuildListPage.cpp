/*
 * Fills the guild list tab and lets a leader or assistant leader declare war from a row. The page
 * hooks its init, flush and release into the view; flushing hands the guild list from GuildData to
 * the rows and starts a one-second timer if a war is running. Each tick goes through
 * UpdateWarTime, which lowers the war times held in GuildData and flushes the list again, so rows
 * read the new time from their entry and keep no clock of their own. When no war is left, the
 * shown tab is flushed one last time and the timer stops.
 */
#include "client/game/guild/pages/GuildListPage.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/guild/pages/GuildRows.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ROW_INTERVAL = 1;
constexpr double LIST_MARGIN = 1;
constexpr const char* ROW_TEXTS[] = {"lbl_guild_rank", "lbl_guild_level", "lbl_guild_name", "lbl_leader_name",
                                     "lbl_guild_people"};

int WarMaxCount() {
  return static_cast<int>(GuildData::GetGuildCfg()["guildRelation"]["warMaxCount"].AsDouble());
}

}  // namespace

// Once a larger unit has been written, the smaller ones follow even at 0: 3605 seconds gives 1 h,
// 0 min, 5 s, while 59 seconds gives only the seconds. The seconds part is written even when it is
// 0.
std::string GuildListItem::WarTimeText(int seconds) {
  const int days = seconds / 86400;
  const int hours = seconds % 86400 / 3600;
  const int minutes = seconds % 3600 / 60;
  std::string text;
  if (days > 0) text += std::to_string(days) + Language::Text("Common", "TimeList", "d");
  if (hours > 0 || !text.empty()) text += std::to_string(hours) + Language::Text("Common", "TimeList", "h");
  if (minutes > 0 || !text.empty())
    text += std::to_string(minutes) + Language::Text("Common", "TimeList", "min");
  return text + std::to_string(seconds % 60) + Language::Text("Common", "TimeList", "s");
}

void GuildListItem::CreateChild() {
  BaseRender::CreateChild();
  ui.OnClick("btn_proclaim_war", [this] { OnClickProclaimWar(); });
}

void GuildListItem::OnFlush() {
  GuildRows::ShowAlternateBg(*this);
  const GuildListEntry* entry = Data();
  XButton& declare = ui.Button("btn_proclaim_war");
  XText& war_time = ui.Text("lbl_war_time");
  // A guild id of 0 counts as no guild, so such a row is blanked just like one without data, and
  // its button and war label are hidden.
  if (entry == nullptr || entry->guild_id == 0) {
    for (const char* name : ROW_TEXTS) ui.Text(name).setString("");
    declare.setVisible(false);
    war_time.setVisible(false);
    return;
  }
  const std::optional<Json> level_row = GuildRows::LevelRow(*entry);
  if (!level_row) return;
  ui.Text("lbl_guild_rank").setString(std::to_string(entry->guild_rank));
  ui.Text("lbl_guild_level").setString(std::to_string(entry->guild_level));
  ui.Text("lbl_guild_name").setString(entry->guild_name);
  ui.Text("lbl_leader_name").setString(entry->leader_name);
  GuildRows::ShowPeople(*this, *entry, *level_row);
  // Both conditions are needed: a war state of 1 whose time has run out no longer counts as war,
  // and the button comes back.
  const bool at_war = entry->war_state == 1 && entry->war_left_time > 0;
  war_time.setVisible(at_war);
  war_time.setColor(COLOR3B::COLOR_FF3934);
  declare.setVisible(!at_war);
  if (entry->war_left_time >= 0) UpdateWarTimeLab(entry->war_left_time);
}

// A time of 0 leaves the old text in place; OnFlush has hidden the label by then, because at_war
// needs a time above 0.
void GuildListItem::UpdateWarTimeLab(int seconds) {
  if (seconds > 0) ui.Text("lbl_war_time").setString(WarTimeText(seconds));
}

// Checks the position before anything else, so an ordinary member gets a floating message and no
// alert. The declaration itself is sent only from the alert's OK handler.
void GuildListItem::OnClickProclaimWar() {
  if (GuildData::Instance == nullptr || GuildCtrl::Instance == nullptr) return;
  const int position = GuildData::Instance->GetMyGuildPosNum();
  if (position != SOCIAL_MASK_DEF::GUILD_LEADER && position != SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER) {
    SysMsgCtrl::FloatingTopRightText(Language::Text("Guild", "GuildWarReqTitle"));
    return;
  }
  const GuildListEntry* entry = Data();
  Alert* alert = GuildCtrl::Instance->GetWarAlert();
  if (entry == nullptr || entry->guild_id == 0 || alert == nullptr) return;
  const int max_count = WarMaxCount();
  // The text names the daily maximum and what remains of it: with a maximum of 3 and 1 war
  // declared today, it is given 3 and 2.
  alert->SetLableString(Language::Format("Guild", "ProclaimWarAlert", max_count,
                                         max_count - GuildData::Instance->GetGuildTodayWarCount()));
  // The id is copied out of the entry and captured by value, so the confirmation stays tied to the
  // guild that was tapped even if the list is flushed or the row reused while the alert is open.
  const auto guild_id = static_cast<int32_t>(entry->guild_id);
  alert->SetOkFunc([guild_id] { GuildCtrl::GuildDeclarationWar(guild_id); });
  alert->SetOkString(Language::Text("Common", "Confirm"));
  alert->SetCancelString(Language::Text("Common", "Cancel"));
  alert->SetShowCheckBox(true);
  alert->SetCheckBoxText(Language::Text("Common", "DontTip"));
  alert->Open();
}

// The hooks capture this page by plain pointer, so it has to stay alive for as long as the view
// may call them.
GuildListPage::GuildListPage(GuildView& view) : view_(view) {
  view_.AddPageHooks(TabIndex::guild_list, {.init = {[this] { InitListView(); }},
                                            .flush = {[this](const FlushParams&) { OnFlushListView(); }},
                                            .release = [this] { DeleteListView(); }});
}

void GuildListPage::InitListView() {
  CreateGuildList();
  // A change of 0 takes no time off; it is used here to run the first flush, and the timer is
  // started from there if a war is running.
  UpdateWarTime(0);
}

void GuildListPage::CreateGuildList() {
  // A second call keeps the existing list, and a window without the list layout gets none; the
  // other methods therefore test guild_list_ before using it.
  if (guild_list_ || !view_.ui.Has("layout_guild_list")) return;
  guild_list_.emplace();
  auto list_view =
      guild_list_->CreateView(view_.ui.Ph("ph_guild_list"), {.ui_config = view_.ui.Ph("ph_guild_item")});
  if (list_view) view_.ui.Layout("layout_guild_list").addChild(list_view);
  guild_list_->SetItemsInterval(ROW_INTERVAL);
  guild_list_->SetMargin(LIST_MARGIN);
  guild_list_->SetAutoSupply(true);
  guild_list_->SetJumpDirection(ListView::Top);
}

// The timer goes together with the list, since its callback captures this page and would otherwise
// keep ticking after release.
void GuildListPage::DeleteListView() {
  guild_list_.reset();
  DeleteWarTimer();
}

void GuildListPage::OnFlushListView() {
  if (GuildData::Instance == nullptr) return;
  if (guild_list_) guild_list_->SetDataList(GuildData::Instance->GetGuildList());
  // Asks with a change of 0 whether a war is still running, without counting any time down.
  if (GuildData::Instance->FlushWarTime(0)) CreateWarTimer();
}

void GuildListPage::UpdateWarTime(int change) {
  if (GuildData::Instance == nullptr) return;
  if (GuildData::Instance->FlushWarTime(change)) {
    // This flush calls FlushWarTime again, but with 0, so one tick takes off one second and not
    // two.
    OnFlushListView();
    return;
  }
  view_.Flush(view_.GetShowIndex());
  DeleteWarTimer();
}

void GuildListPage::CreateWarTimer() {
  // OnFlushListView comes here on each tick, so the active check matters: a second timer would
  // make the war times run down twice as fast.
  if (war_timer_.IsActive() || GlobalTimerQuest == nullptr) return;
  war_timer_ = GlobalTimerQuest->AddRunQuest([this] { UpdateWarTime(-1); }, 1);
}

}  // namespace ostrel
