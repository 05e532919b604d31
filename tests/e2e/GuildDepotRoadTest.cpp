// A guild's funds, envelope, depot and instances against the real server: donations from the build page and
// the depot page, an envelope that bots grab, an item put into the depot and taken back out, a boss team and
// the forbidden area.

#include <gmock/gmock.h>

#include <string>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildActivityPage.h"
#include "client/game/guild/pages/GuildBuildPage.h"
#include "client/game/guild/pages/GuildCreateBossTeamView.h"
#include "client/game/guild/pages/GuildRedEnvelopePage.h"
#include "client/game/guild/pages/GuildStoragePage.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/ports/RolePort.h"
#include "e2e/GuildControls.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;

constexpr int DEPOT_ITEM = 1003;  // An unbound level-70 weapon: 15 contribution in, 25 out.
constexpr std::string_view DEPOT_ITEM_NAME = "七十级剑";
constexpr std::string_view GUILD = "龙门";

class GuildDepotRoadTest : public WorldRoadFixture {
 protected:
  static GuildView& View() { return *GuildCtrl::Instance->GetView(); }
  static GuildData& Data() { return GuildCtrl::Instance->Data(); }
  static int Funds() { return Data().GetGuildInfo().guild_bankroll; }
  void ShowPage(int page) {
    View().ChangeToIndex(page);
    Await([page] { return View().GetShowIndex() == page && View().IsLoaded(); });
    client->RunFor(0.1);
  }
  // The envelope queries the server has received so far, by its message log.
  size_t EnvelopeAsks() const {
    const std::string output = server.Output();
    size_t count = 0;
    for (size_t at = output.find("CSGetGuildRedEnvelopeInfo"); at != std::string::npos;
         at = output.find("CSGetGuildRedEnvelopeInfo", at + 1))
      ++count;
    return count;
  }
};

TEST_F(GuildDepotRoadTest, AMemberDonatesSendsAnEnvelopeAndUsesTheDepot) {
  EnterWithNewRole();
  // Bound coins enough to donate and send envelopes afterwards, and the ingots left from founding.
  FoundGuild(server, *client, "Hero", GUILD, {{OBJ_ATTR::ACTOR_BIND_COIN, 5'000'000.0}});
  for (const char* bot : {"林诗音", "白云生"}) {
    server.Control("game/guild/apply", Json::Object({{"role", bot}, {"guild_name", std::string(GUILD)}}));
  }
  Await([] { return Data().GetJoinReqList().size() == 2; });
  for (const GuildApplication& request : Data().GetJoinReqList())
    GuildCtrl::SentGuildAuditingResult(request.obj_id, 1, request.role_id);

  // The info page brings the guild's record; then the build page gives one unit of bind coins, whose gain
  // the page shows.
  View().Open(TabIndex::guild_info);
  Await([] { return View().IsOpen() && View().IsLoaded() && Data().GetGuildName() == GUILD; });
  Await([] { return Data().GetGuildMemberList().size() == 3 || Data().GetGuildInfo().cur_member_num == 3; });
  ShowPage(TabIndex::guild_build);
  const int start = Funds();
  const int build_gain = std::stoi(View().ui.Text("label_gain_bankroll").getString());
  EXPECT_EQ(build_gain, 1'000'000);
  View().build_page->OnClickBuildDonateEvent();
  Await([&] { return Funds() == start + build_gain; });
  EXPECT_EQ(Data().GetGuildInfo().today_donate_val, 1'000'000);

  // The depot page: 3 on its keypad gives 30000 coins.
  ShowPage(TabIndex::guild_storage);
  GuildStoragePage& depot = *View().storage_page;
  depot.OnOKCallBack(3);
  EXPECT_EQ(View().ui.Text("label_donate_coin").getString(), "3");
  depot.OnClickDonateEvent();
  Await([&] { return Funds() == start + build_gain + 30'000; });

  // An envelope of 100 gold in 5 shares, two of which the bots grab.
  // With no envelope running, the page asks for one about once a second while it is shown, and not at all
  // while another page is.
  // Each ask waits for the answer to the one before, so the asks are counted as the server logs them, not
  // over a fixed stretch of the client's time.
  ShowPage(TabIndex::guild_rob_red_envelope);
  const size_t asked = EnvelopeAsks();
  Await([&] { return EnvelopeAsks() - asked >= 2; }, "two envelope asks while the page is shown");
  ShowPage(TabIndex::guild_info);
  const size_t hidden = EnvelopeAsks();
  client->RunFor(3);
  EXPECT_LE(EnvelopeAsks() - hidden, 1U);  // At most one sent before the page changed and logged after.
  ShowPage(TabIndex::guild_rob_red_envelope);
  View().red_envelope_page->OnClickSendRedEnvelope();
  View().red_envelope_page->GetSendAlert()->OnClickOK();
  Await([] { return Data().GetRedEnvelopeInfo().left_num == 5; });
  for (const char* bot : {"林诗音", "白云生"})
    server.Control("game/guild/grab", Json::Object({{"role", bot}}));
  Await([] { return Data().GetEnvelopeRecordList().size() == 3; });  // Sent, and grabbed twice.
  EXPECT_EQ(Data().GetEnvelopeRecordList().back().money, 20U);

  // An item into the depot and back out, paid with the contribution earned.
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", DEPOT_ITEM}}));
  ShowPage(TabIndex::guild_storage);
  const auto offered = [] {
    for (const ItemRecord& item : Data().GetDonateEquipList()) {
      if (item.item_id == DEPOT_ITEM) return item.series;
    }
    return Identity{};
  };
  Await([&] { return static_cast<bool>(offered()); });
  const Identity series = offered();
  GuildCtrl::MoveToGuildStorageFromBag(series);
  Await([] { return Data().GetStorageList().size() == 1; });
  client->RunFor(0.2);
  EXPECT_EQ(depot.GetStorageGrid()->GetDataList().size(), 1U);
  EXPECT_FALSE(ItemData::Instance->GetItem(DEPOT_ITEM));
  const double contribution = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_CON);
  GuildCtrl::MoveToBagFromGuildStorage(Data().GetStorageList().at(0).series, 0);
  Await([] { return Data().GetStorageList().empty() && ItemData::Instance->GetItem(DEPOT_ITEM) != nullptr; });
  Await([&] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_CON) == contribution - 25; });

  // A boss team formed from the activities page by a member of the boss's level 70, which draws the guild's
  // three fights of the day: the answer closes the windows, and the captain stands in the boss's scene.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 70}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 70; });
  ShowPage(TabIndex::guild_activity);
  Await([] { return test::ShowsText(Language::Format("Guild", "BossOpenTimeTitle", 3)); },
        "the day's fights");
  View().activity_page->OnClickIntoGuildFuBen();
  Await([] {
    const auto* teams = View().activity_page->GetBossTeamView();
    return teams != nullptr && teams->IsOpen() && teams->IsLoaded();
  });
  View().activity_page->GetBossTeamView()->OnOperatorBossTeam(GuildBossAskType::CreateTeamAsk);
  Await([] { return !View().IsOpen(); });
  ASSERT_EQ(Data().GetGuildBossTeamInfoList().size(), 1U);
  EXPECT_EQ(Data().GetGuildBossTeamInfoList()[0].captain_name, "Hero");
  EXPECT_EQ(Data().GetGuildBossFuBenCount(), 2);
  Await([] { return Scene::Instance->GetSceneId() == 142 && !Scene::Instance->IsSceneLoading(); },
        "the boss's scene");

  // The forbidden area, from level 70: the dungeon's entry answer closes the window in its first floor.
  View().Open(TabIndex::guild_activity);
  Await([] { return View().IsOpen() && View().IsLoaded(); });
  View().activity_page->OnClickIntoGuildForbArea();
  Await([] { return !View().IsOpen(); });
  Await([] { return Scene::Instance->GetSceneId() == 151 && !Scene::Instance->IsSceneLoading(); });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(GuildDepotRoadTest, TakingOutWithTooLittleContributionSaysWhy) {
  EnterWithNewRole();
  FoundGuild(server, *client, "Hero", GUILD,
             {{OBJ_ATTR::ACTOR_BIND_COIN, 5'000'000.0}, {OBJ_ATTR::CREATURE_LEVEL, 60}});
  server.Control("game/guild/depot_item",
                 Json::Object({{"guild_name", std::string(GUILD)}, {"item_id", DEPOT_ITEM}}));

  // The guild window from its icon, then its depot page by its tab.
  OpenGuildByItsIcon(*client);
  test::OpenTab(*client, View(), TabIndex::guild_storage);
  GuildStoragePage& depot = *View().storage_page;
  Await(
      [&] { return depot.GetStorageGrid() != nullptr && depot.GetStorageGrid()->GetDataList().size() == 1; },
      "the depot's item");
  // The cell is tapped once it draws the item, whose catalogue row the client asks for when the item first
  // comes: before that row is there, a tap opens no detail window.
  test::AwaitCellShows(*client, [&] { return depot.GetStorageGrid()->GetCell(0); }, DEPOT_ITEM_NAME, 1);

  // Its exchange button asks 25 contribution of a member who has none: the server's word shows.
  TapWhenReachable(*depot.GetStorageGrid()->GetCell(0)->GetView(), "the depot's cell");
  EquipTip& tip = TipsCtrl::Instance->GetEquipTip();
  Await([&] { return tip.IsOpen() && tip.IsLoaded(); }, "the item's detail window");
  client->RunFor(0.1);
  const Node* exchange = nullptr;
  for (const char* name : {"btn_operate_1", "btn_operate_2"}) {
    if (tip.ui.Button(name).isVisible() &&
        tip.ui.Button(name).getTag() == static_cast<int>(TipHandle::HANDLE_EXCHANGE))
      exchange = &tip.ui.Get(name);
  }
  ASSERT_NE(exchange, nullptr) << "the detail window offers no exchange button";
  TapWhenReachable(*exchange, "the exchange button");
  Await([] { return test::ShowsText("行会贡献不足，无法取出"); }, "the refusal's tip");
  EXPECT_THAT(Data().GetStorageList(), testing::SizeIs(1));
}

}  // namespace
}  // namespace ostrel::test
