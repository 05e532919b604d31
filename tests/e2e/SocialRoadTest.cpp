// The team, the mailbox and the rankings of the whole client against the real server and its bot players.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "client/game/bag/BagCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mail/MailCtrl.h"
#include "client/game/mail/MailView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/rankinglist/RankingListCtrl.h"
#include "client/game/rankinglist/RankingListView.h"
#include "client/game/role/RoleData.h"
#include "client/game/team/TeamCtrl.h"
#include "client/game/team/TeamView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/TeamPort.h"
#include "e2e/PlayerControls.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int POTION = 561;  // The welcome mail's attachment; a new role carries 20.

class SocialRoadTest : public testing::Test {
 protected:
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the social road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
  }

  uint32_t BotId(const std::string& name) {
    for (const Json& bot : server.Control("game/bots/list", Json::Object()).Items()) {
      if (bot["name"].AsString() == name) return static_cast<uint32_t>(bot["role_id"].AsInt64());
    }
    throw std::runtime_error("no such bot");
  }

  // The main screen's notification icon of a kind, when it shows.
  static const MainUiIcon* TipIcon(MAINUI_TIP_TYPE kind) {
    const MainuiView* view = MainuiCtrl::Instance != nullptr ? MainuiCtrl::Instance->GetView() : nullptr;
    const MainuiTipRow* row =
        view != nullptr && view->GetChat() != nullptr ? view->GetChat()->GetTipRow() : nullptr;
    if (row == nullptr) return nullptr;
    for (const auto& icon : row->GetIcons()) {
      if (MainuiTipRow::DataOf(*icon)->kind == kind && icon->IsVisible()) return icon.get();
    }
    return nullptr;
  }

  static std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (const TeamMemberInfo& member : TeamData::Instance->GetMemberList()) names.push_back(member.name);
    return names;
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(SocialRoadTest, ThePlayerTeamsUpWithBots) {
  EnterWithNewRole();
  // A bot invites, and with the team options as a new player has them the invitation is accepted at once.
  server.Control("game/team/bot_invite", Json::Object({{"bot", "风清扬"}, {"role", "Hero"}}));
  Await([] { return TeamData::Instance->HasTeam(); });
  EXPECT_THAT(MemberNames(), ElementsAre("风清扬", "Hero"));
  EXPECT_EQ(TeamPort::Get().GetLeaderId(), BotId("风清扬"));
  EXPECT_FALSE(TeamPort::Get().IsLeader());

  TeamCtrl::SendQuitTeamReq();
  Await([] { return !TeamData::Instance->HasTeam(); });

  // The player founds a team, a bot accepts an invitation and another bot's application is accepted at once.
  TeamPort::Get().SendCreateTeamReq();
  Await([] { return TeamData::Instance->HasTeam(); });
  TeamPort::Get().SendInviteJoinTeam("林诗音");
  Await([] { return TeamData::Instance->GetMemberList().size() == 2; });
  server.Control("game/team/bot_apply", Json::Object({{"bot", "白云生"}, {"role", "Hero"}}));
  Await([] { return TeamData::Instance->GetMemberList().size() == 3; });
  EXPECT_THAT(MemberNames(), ElementsAre("Hero", "林诗音", "白云生"));
  EXPECT_TRUE(TeamPort::Get().IsLeader());
  EXPECT_THAT(TeamData::Instance->GetTeamApplyList(), IsEmpty());

  // A bot that refuses stays out; the leader hands the team over.
  server.Control("game/team/bot_answer", Json::Object({{"bot", "苏小妹"}, {"answer", "refuse"}}));
  TeamPort::Get().SendInviteJoinTeam("苏小妹");
  TeamPort::Get().SendSetTeamLeader(static_cast<int32_t>(BotId("林诗音")));
  Await([&] { return TeamData::Instance->GetLeaderId() == BotId("林诗音"); });
  EXPECT_EQ(TeamData::Instance->GetMemberList().size(), 3u);
  EXPECT_EQ(MemberNames().front(), "林诗音");

  // The team window lists the team, leader first, and offers the member only to leave.
  // The task panel's team tab shows the team list first and opens the team window once it shows.
  Await([] { return MainuiTask::Instance != nullptr && MainuiTask::Instance->GetTeamTab() != nullptr; });
  const XButton& team_tab = *MainuiTask::Instance->GetTeamTab();
  if (!MainuiTask::Instance->IsTeamListVisible()) {
    Await([&] { return test::IsReachable(team_tab); });
    test::Tap(team_tab);
    Await([] { return MainuiTask::Instance->IsTeamListVisible(); });
  }
  test::OpenBy(*client, team_tab, ViewName::Team, "the task panel's team tab");
  auto& window = static_cast<TeamView&>(*TeamCtrl::Instance->GetView());
  Await([&] { return window.IsOpen() && window.GetRows().size() == 3; });
  EXPECT_EQ(window.GetRows()[0].name, "林诗音");
  EXPECT_EQ(window.GetButtonCodes(), std::pair(TEAM_BTN_TYPE::NONE, TEAM_BTN_TYPE::TC));
  window.OnClickButton(2);
  Await([] { return !TeamData::Instance->HasTeam(); });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(SocialRoadTest, TheWelcomeMailsAttachmentGoesIntoTheBag) {
  EnterWithNewRole();
  Await([] {
    return MailData::Instance->GetMailContent().size() == 1 &&
           ItemData::Instance->GetItemNumInBagById(POTION) == 20;
  });
  const MailRecord mail = MailData::Instance->GetMailContent().front();
  EXPECT_EQ(mail.is_read, 0);
  ASSERT_EQ(mail.reward_list.size(), 1u);
  EXPECT_EQ(MailCtrl::Instance->GetRemindNum(RemindName::Mail), 1);
  Await([] { return TipIcon(MAINUI_TIP_TYPE::MAIL) != nullptr; });

  // The mail window shows the mail, and its take button hands the attachment over.
  test::OpenByMainScreenIcon(*client, "11", ViewName::Mail);
  auto& window = static_cast<MailView&>(*MailCtrl::Instance->GetView());
  Await([&] { return window.IsLoaded() && window.GetShownMail() != nullptr; });
  EXPECT_EQ(window.ui.Text("txt_theme_content").getString(), mail.title);
  window.OnClickTake();
  Await([] { return ItemData::Instance->GetItemNumInBagById(POTION) == 25; });
  Await([] { return MailData::Instance->GetMailContent().front().reward_list.empty(); });
  EXPECT_EQ(MailCtrl::Instance->GetRemindNum(RemindName::Mail), 0);
  EXPECT_EQ(TipIcon(MAINUI_TIP_TYPE::MAIL), nullptr);

  // A mail sent now arrives at once; the taken mail can then be deleted.
  server.Control("game/mail/send", Json::Object({{"role", "Hero"}, {"title", "来信"}, {"from", "林诗音"}}));
  Await([] { return MailData::Instance->GetMailContent().size() == 2; });
  EXPECT_EQ(MailData::Instance->GetMailContent().front().title, "来信");
  MailCtrl::Instance->DeleteMailAt(2);
  Await([] { return MailData::Instance->GetMailContent().size() == 1; });
  EXPECT_EQ(MailData::Instance->GetMailContent().front().title, "来信");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(SocialRoadTest, TheRankingsListTheBotsAndThePlayer) {
  EnterWithNewRole();
  RankingListCtrl& rankings = *RankingListCtrl::Instance;
  for (const int type : {0, 1, 2, 3}) rankings.SendRankingListReq(type, 1);
  Await([&] { return !rankings.Data().GetRankingListData(3).empty(); });
  const auto& level = rankings.Data().GetRankingListData(0);
  ASSERT_EQ(level.size(), 50u);
  EXPECT_EQ(level[0].entry.role_name, "铁无心");
  EXPECT_EQ(level[0].entry.ranking_value, 45u);
  EXPECT_EQ(level[5].entry.role_name, "Hero");
  EXPECT_TRUE(level[6].no_data);
  EXPECT_EQ(rankings.Data().GetMyData(0), 6);
  EXPECT_EQ(rankings.Data().GetServerHighestLevel(), 45u);

  // The window shows the level ranking on its first tab.
  // The rankings' icon takes taps from level 30.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 30}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 30; });
  test::OpenByMainScreenIcon(*client, "25", ViewName::RankingList);
  auto& window = static_cast<RankingListView&>(*rankings.GetView());
  Await([&] { return window.GetList() != nullptr && window.GetList()->GetItemAt(1) != nullptr; });
  Await([&] { return window.GetList()->GetItemAt(1)->ui.Text("txt_name").getString() == "铁无心"; });
  EXPECT_EQ(window.ui.Text("txt_my_ranking").getString(), "6");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
