/*
 * Lets a guild member create, join or be matched into a team for the guild boss. Loading builds
 * the list and connects the buttons, and showing the window hides both layouts. A flush then picks
 * one by the key it carries and, when teams exist, fills the list from GuildData. Taps go out
 * through GuildCtrl and change nothing here, so the window moves on only with the next flush.
 */
#include "client/game/guild/pages/GuildCreateBossTeamView.h"

#include "client/config/Language.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double ROW_GAP = 3;
constexpr double JOIN_BUTTON_WIDTH = 120;

}  // namespace

void BossTeamInfoListRender::CreateChild() {
  BaseRender::CreateChild();
  if (!GetView()) return;
  // The right-hand strip is kept free for the button: at a width of 300 the text gets 180 and the
  // button stands at x = 240, the middle of the remaining 120.
  text_ = XUI::CreateRichText(0, 0, width_ - JOIN_BUTTON_WIDTH, height_);
  if (text_) GetView()->addChild(text_);
  if (auto join = XUI::CreateButton(width_ - JOIN_BUTTON_WIDTH / 2, height_ / 2, 0, 0, false,
                                    "res/xui/mail/btn_mail.png")) {
    join->setName("btn_add_team");
    join->setTitleText(Language::Text("Guild", "BossJoinTeamBtn"));
    GetView()->addChild(join);
    XUI::AddClickEventListener(
        *join, [this] { OnClickJoin(); }, true);
  }
}

void BossTeamInfoListRender::OnFlush() {
  if (!text_) return;
  const GuildBossTeam* team = Data();
  // Escaped because the line is parsed as rich text, where markup characters in a player's name
  // would otherwise be taken as commands.
  const std::string captain =
      team != nullptr ? Language::Format("Guild", "BossCaptainName", RichTextUtil::Escape(team->captain_name))
                      : "";
  const std::string count =
      team != nullptr ? Language::Format("Guild", "BossTeamRoleNum", static_cast<int>(team->team_role_count))
                      : "";
  RichTextUtil::ParseRichText(*text_, captain + "  " + count, FONT_SIZE);
}

void BossTeamInfoListRender::OnClickJoin() {
  // The team the row shows now, which a refreshed list may have changed.
  if (const GuildBossTeam* team = Data())
    GuildCtrl::GuildBossOperate(GuildBossAskType::IntoTeamAsk, team->captain_name);
}

GuildCreateBossTeamView::GuildCreateBossTeamView() {
  config_tab = {{"guild_boss_team_ui_cfg", "layout_boss_team", {0}}};
  is_any_click_close = true;
  is_modal = false;
}

void GuildCreateBossTeamView::OnOperatorBossTeam(GuildBossAskType type) {
  GuildCtrl::GuildBossOperate(type);
}

void GuildCreateBossTeamView::LoadCallBack(int, int loaded_times) {
  // Handlers and list are set up on the first load only; a later one would add the list to the
  // layout a second time.
  if (loaded_times > 1) return;
  for (const char* name : {"btn_create_team1", "btn_create_team2"})
    ui.OnClick(
        name, [this] { OnOperatorBossTeam(GuildBossAskType::CreateTeamAsk); }, true);
  ui.OnClick(
      "btn_fast_add", [this] { OnOperatorBossTeam(GuildBossAskType::FastMatchAsk); }, true);
  RichTextUtil::ParseRichText(ui.Rich("rich_no_boss_team"), Language::Text("Guild", "NoGuildBossTeam"),
                              BossTeamInfoListRender::FONT_SIZE);
  team_list_.emplace();
  if (const auto list = team_list_->CreateViewInBox(ui.Ph("ph_boss_team_list"),
                                                    {.ui_config = ui.Ph("ph_boss_team_item")})) {
    list->setItemsInterval(ROW_GAP);
    ui.Layout("layout_boss_team2").addChild(list);
  } else {
    // Dropped when no view could be made, so a list that exists has a view and OnFlush needs only
    // one test.
    team_list_.reset();
  }
}

// Neither layout is right until it is known whether the guild has a team, so both stay hidden
// until a flush says which.
void GuildCreateBossTeamView::ShowIndexCallBack(int) {
  ui.Layout("layout_boss_team1").setVisible(false);
  ui.Layout("layout_boss_team2").setVisible(false);
}

void GuildCreateBossTeamView::OnFlush(const FlushParams& param_list, int) {
  for (const auto& [key, values] : param_list) {
    const bool has_team = key == UPDATE_ALREADY_HAVE_TEAM;
    // Keys other than the two updates are ignored. If one flush carries both, the later one in the
    // list decides which layout stays visible.
    if (!has_team && key != UPDATE_CREATE_TEAM) continue;
    ui.Layout("layout_boss_team1").setVisible(!has_team);
    ui.Layout("layout_boss_team2").setVisible(has_team);
    if (has_team && team_list_ && GuildData::Instance != nullptr)
      team_list_->SetDataList(GuildData::Instance->GetGuildBossTeamInfoList());
  }
}

}  // namespace ostrel
