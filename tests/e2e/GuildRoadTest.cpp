// A bot's guild invitation against the real server: its icon, the acceptance that turns the guild window to
// the guild's pages and fills the guild data, and the bot leader's expulsion that turns it back.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/gameui/Alert.h"
#include "e2e/GuildControls.h"
#include "protocolcommon/SocialMaskDef.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// The server is declared before the client, so the client is destroyed first and never outlives
// the server it is connected to. The client is optional because its options need the running
// server's address and port, so each test emplaces it as its first step.
class GuildRoadTest : public testing::Test {
 protected:
  // Throwing ends the whole test, where an ASSERT inside a helper would return only from the
  // helper. Lines after a Require can therefore use what it checked.
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the guild road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  // Each link from the main screen to the tip row is checked for null, so this can be polled
  // before the screen is built. A hidden icon of the kind counts as absent. The row keeps
  // ownership of the icon returned.
  static MainUiIcon* TipIcon(MAINUI_TIP_TYPE kind) {
    const MainuiView* view = MainuiCtrl::Instance != nullptr ? MainuiCtrl::Instance->GetView() : nullptr;
    const MainuiTipRow* row =
        view != nullptr && view->GetChat() != nullptr ? view->GetChat()->GetTipRow() : nullptr;
    if (row == nullptr) return nullptr;
    for (const auto& icon : row->GetIcons()) {
      if (MainuiTipRow::DataOf(*icon)->kind == kind && icon->IsVisible()) return icon.get();
    }
    return nullptr;
  }
  // Neither this nor Data checks the instance for null, so both may be called only once the client
  // exists.
  static GuildView& View() { return *GuildCtrl::Instance->GetView(); }
  static GuildData& Data() { return GuildCtrl::Instance->Data(); }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(GuildRoadTest, ABotsInvitationIsAcceptedAndItsExpulsionTurnsTheWindowBack) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });

  // The window is opened before the invitation, so the later turn of its page happens while it is
  // on show.
  View().Open();
  Await([] { return View().IsOpen() && View().GetTabbar() != nullptr; });
  EXPECT_EQ(View().GetShowIndex(), TabIndex::guild_join_list);

  // The guild has to exist before its leader can invite, so the order of these two calls matters.
  server.Control("game/guild/create", Json::Object({{"leader", "林诗音"}, {"guild_name", "飞刀门"}}));
  server.Control("game/guild/invite", Json::Object({{"from", "林诗音"}, {"to", "Hero"}}));
  Await([] { return TipIcon(MAINUI_TIP_TYPE::GUILD_INVITE) != nullptr; });
  MainUiIcon* icon = TipIcon(MAINUI_TIP_TYPE::GUILD_INVITE);
  // The icon's own callback is run directly, without a touch on the screen.
  MainuiTipRow::DataOf(*icon)->callback(*icon);
  Await([] {
    return GuildCtrl::Instance->GetInviteAlert() != nullptr &&
           GuildCtrl::Instance->GetInviteAlert()->IsOpen();
  });
  // Once the alert is open the icon must already be gone, which is why this is a check and not a
  // wait.
  EXPECT_EQ(TipIcon(MAINUI_TIP_TYPE::GUILD_INVITE), nullptr);
  GuildCtrl::Instance->GetInviteAlert()->OnClickOK();

  Await([] { return View().GetShowIndex() == TabIndex::guild_info; });
  Await([] { return Data().GetGuildName() == "飞刀门"; });
  EXPECT_FALSE(View().GetTabbar()->GetToggle(TabIndex::guild_join_list)->isVisible());
  View().ChangeToIndex(TabIndex::guild_member);
  // Two members: the bot that leads the guild and Hero.
  Await([] { return Data().GetGuildMemberList().size() == 2; });

  server.Control("game/guild/expel", Json::Object({{"by", "林诗音"}, {"role", "Hero"}}));
  Await([] { return View().GetShowIndex() == TabIndex::guild_join_list; });
  // The page has turned back by now, and the data must have been emptied no later than that, so
  // nothing is awaited here.
  EXPECT_TRUE(Data().GetGuildMemberList().empty());
  EXPECT_EQ(Data().GetGuildName(), "");
  EXPECT_TRUE(View().GetTabbar()->GetToggle(TabIndex::guild_join_list)->isVisible());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(GuildRoadTest, AFoundedGuildHearsABotsApplicationAnAllianceRequestAndACall) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Lead"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });

  // Founding costs ingots and needs a VIP level.
  test::FoundGuild(server, *client, "Lead", "<b>雁门</b>");
  Await([] { return GuildData::GetSelfGuildPosition() == SOCIAL_MASK_DEF::GUILD_LEADER; });

  // The guild's name holds markup. The same raw string has to be used for founding, applying and
  // the alliance request, or the server would be asked about another guild.
  server.Control("game/guild/apply", Json::Object({{"role", "白云生"}, {"guild_name", "<b>雁门</b>"}}));
  Await([] { return TipIcon(MAINUI_TIP_TYPE::GUILD_APPLY) != nullptr; });
  EXPECT_EQ(Data().GetJoinReqList().size(), 1U);

  server.Control("game/guild/create", Json::Object({{"leader", "风清扬"}, {"guild_name", "华山"}}));
  server.Control("game/guild/league", Json::Object({{"from", "风清扬"}, {"to_guild", "<b>雁门</b>"}}));
  Await([] { return TipIcon(MAINUI_TIP_TYPE::GUILD_LEAGUE) != nullptr; });
  MainUiIcon* league = TipIcon(MAINUI_TIP_TYPE::GUILD_LEAGUE);
  MainuiTipRow::DataOf(*league)->callback(*league);
  Await([] {
    return GuildCtrl::Instance->GetLeagueAlert() != nullptr &&
           GuildCtrl::Instance->GetLeagueAlert()->IsOpen();
  });
  GuildCtrl::Instance->GetLeagueAlert()->OnClickOK();
  // The list may not hold the other guild yet, in which case the answer is false and the polling
  // goes on. Once it is found, its relationship alone decides.
  Await([] {
    for (const GuildListEntry& entry : Data().GetGuildList()) {
      if (entry.guild_name == "华山") return entry.relationship == GUILD_RELATIONSHIP::UNION;
    }
    return false;
  });
  EXPECT_EQ(TipIcon(MAINUI_TIP_TYPE::GUILD_LEAGUE), nullptr);

  // The applicant is let in; its call reaches the leader.
  GuildCtrl::SentGuildAuditingResult(Data().GetJoinReqList().at(0).obj_id, 1,
                                     Data().GetJoinReqList().at(0).role_id);
  // The only application has been settled, so its icon goes. The call comes after this wait
  // because the bot has to be a member by then.
  Await([] { return TipIcon(MAINUI_TIP_TYPE::GUILD_APPLY) == nullptr; });
  server.Control("game/guild/call",
                 Json::Object({{"from", "白云生"}, {"call_type", 1}, {"scene_name", "村口"}}));
  Await([] { return TipIcon(MAINUI_TIP_TYPE::CALL_GUILD_MEMBER) != nullptr; });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
