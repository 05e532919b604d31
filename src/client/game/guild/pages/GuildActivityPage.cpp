/*
 * Runs the guild activity page: three buttons that lead into guild instances, their rule texts,
 * and the boss-team window. Add ties the page to the guild window by entering its build, refresh
 * and release hooks. The boss button only sends a request; the team window opens later, when a
 * refresh arrives with the matching reason. The other two buttons enter an instance whose id comes
 * from the configuration.
 */
#include "client/game/guild/pages/GuildActivityPage.h"

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildCreateBossTeamView.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/Links.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/FubenPort.h"
#include "client/ports/ScenePort.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

Json Table(std::string_view name) {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(name) : Json();
}

}  // namespace

int GuildActivityPage::GetForbAreaFubenId() {
  return Table("GuildBoss/GuildForbAreaCfg")["fubenId"].AsInt();
}

int GuildActivityPage::GetDemonFubenId() {
  return Table("GuildBoss/GuildDemonCfg")["fubenId"].AsInt();
}

// Serves both the demon texts and the decision to close the window after entering, so the two stay
// in step.
int GuildActivityPage::GetDemonNeedGuildLevel() {
  return Table("GuildBoss/GuildDemonCfg")["NeedGuildLevel"].AsInt();
}

GuildActivityPage::GuildActivityPage(GuildView& view) : view_(view) {}

GuildActivityPage::~GuildActivityPage() = default;

// The hooks share ownership of the page, so it lives as long as the window's table holds them. The
// page itself keeps a plain reference to the window, which avoids an ownership cycle.
std::shared_ptr<GuildActivityPage> GuildActivityPage::Add(GuildView& view) {
  auto page = std::make_shared<GuildActivityPage>(view);
  view.AddPageHooks(TabIndex::guild_activity,
                    {.init = {[page] { page->InitActivityView(); }},
                     .flush = {[page](const FlushParams& params) { page->OnFlushActivityView(params); }},
                     .release = [page] { page->DeleteActivityView(); }});
  view.on_click_into_guild_fuben = [page] { page->OnClickIntoGuildFuBen(); };
  return page;
}

void GuildActivityPage::InitActivityView() {
  if (view_.ui.Find<XLayout>("layout_guild_activitys") == nullptr) return;
  GuildCtrl::GuildBossOperate(GuildBossAskType::TimeCountAsk);
  view_.ui.OnClick(
      "btn_activity_into1", [this] { OnClickIntoGuildFuBen(); }, true);
  view_.ui.OnClick(
      "btn_activity_into2", [this] { OnClickIntoGuildForbArea(); }, true);
  view_.ui.OnClick(
      "btn_activity_into3", [this] { OnClickIntoGuildDemon(); }, true);
  // Draws the count known so far, 0 without GuildData; a refresh with the reason
  // "OnGuildBossCount" draws it again.
  DrawBossLine();
  const auto rich = [&](std::string_view name, const std::string& text) {
    RichTextUtil::ParseRichText(view_.ui.Rich(name), text, FONT_SIZE);
  };
  rich("rich_boss_level", Language::Text("Guild", "BossOpenLevelTitle"));
  rich("rich_forb_class", Language::Text("Guild", "GuildForbAreaoOpenClass"));
  rich("rich_forb_hours", Language::Text("Guild", "GuildForbAreaoOpenHours"));
  rich("rich_demon_class", Language::Format("Guild", "GuildDemonOpenClass", GetDemonNeedGuildLevel()));
  rich("rich_demon_hours", Language::Format("Guild", "GuildDemonOpenHours", GetDemonNeedGuildLevel()));
  // Handles a link that asked for the boss team before this layout was built.
  // GuildView::OpenCallBack tests the same request, and whichever runs first clears it, so one
  // link sends one ask.
  if (RichTextUtil::openViewType && RichTextUtil::openViewType == Language::Find("LinkOpenViewType", 1))
    OnClickIntoGuildFuBen();
  RichTextUtil::openViewType.reset();
}

void GuildActivityPage::DrawBossLine() {
  const int count = GuildData::Instance != nullptr ? GuildData::Instance->GetGuildBossFuBenCount() : 0;
  XRichText& line = view_.ui.Rich("rich_boss_time");
  RichTextUtil::ParseRichText(line, Language::Format("Guild", "BossOpenTimeTitle", count), FONT_SIZE);
  XUI::RichTextSetCenter(line);
}

void GuildActivityPage::OnFlushActivityView(const FlushParams& params) {
  // The reason travels as a value inside the full refresh. A refresh without one leaves the page
  // as it is.
  const std::string* reason = params[FLUSH_ALL].Find(BOSS_REASON);
  if (reason == nullptr) return;
  if (*reason == "OnGuildBossTeamInfo") UpdateGuildBossTeamInfo();
  if (*reason == "OnGuildBossCount") UpdateGuildBossCount();
}

void GuildActivityPage::OnClickIntoGuildFuBen() {
  // A player already in the boss scene has nothing to enter, so no request is sent.
  if (ScenePort::Get().GetSceneId() == GUILD_BOSS_SCENE) return;
  GuildCtrl::GuildBossOperate(GuildBossAskType::DataAsk);
}

void GuildActivityPage::OnClickIntoGuildForbArea() {
  FubenPort::Get().EnterFuben(GetForbAreaFubenId());
}

void GuildActivityPage::OnClickIntoGuildDemon() {
  FubenPort::Get().EnterFuben(GetDemonFubenId());
  // The window closes only when the level requirement is met. With a NeedGuildLevel of 3, a
  // GetGuild value of 3 closes it and 2 leaves it open, though the entry request goes out in both
  // cases.
  if (GuildData::Instance != nullptr && GuildData::Instance->GetGuild() >= GetDemonNeedGuildLevel())
    view_.Close();
}

void GuildActivityPage::UpdateGuildBossTeamInfo() {
  if (!boss_team_view_) {
    boss_team_view_ = NewView<GuildCreateBossTeamView>();
    // Lends the guild window a plain pointer so that closing it closes the team window too;
    // ownership stays here.
    view_.guild_create_boss_team = boss_team_view_.get();
  }
  // Further team information finds the window open and just refreshes it.
  if (!boss_team_view_->IsOpen()) boss_team_view_->Open();
  // Missing guild data counts as having no team, so the creation view is shown.
  const bool none = GuildData::Instance == nullptr || GuildData::Instance->GetGuildBossTeamInfoList().empty();
  boss_team_view_->Flush(0, none ? GuildCreateBossTeamView::UPDATE_CREATE_TEAM
                                 : GuildCreateBossTeamView::UPDATE_ALREADY_HAVE_TEAM);
  DrawBossLine();
}

void GuildActivityPage::UpdateGuildBossCount() {
  DrawBossLine();
}

void GuildActivityPage::DeleteActivityView() {
  // The lent pointer is cleared before the team window is destroyed, or the guild window would
  // keep a dangling one. The comparison leaves a pointer to some other window alone.
  if (view_.guild_create_boss_team == boss_team_view_.get()) view_.guild_create_boss_team = nullptr;
  boss_team_view_.reset();
}

}  // namespace ostrel
