// The castle war against the real server: a war opens the side panel when the role enters the palace, where
// its guild, alone, takes the city; the war's end on the server's clock closes the panel, gives the guild's
// leader the winners' title and makes it the castellan, who fills the war window and the worship window,
// where the player votes and re-rolls the star level; and the office page upgrades once the exploit suffices.

#include <gmock/gmock.h>

#include "client/events/MainUIEventType.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/other/OtherData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/title/TitleData.h"
#include "client/game/worship/WorshipCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/manager/RemindManager.h"
#include "client/systool/EventSystem.h"
#include "e2e/MorningClock.h"
#include "e2e/PlayerControls.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/OfficeHost.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int PALACE = 5;
constexpr int VILLAGE = 1;
constexpr int CITY = 2;
constexpr int WORSHIP_ENVOY = 78;  // 膜拜使者 of the city, at (101, 95).

class CastleWarRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the castle war road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  void EnterWithNewRole() {
    // Ten in the morning on the server's clock, when no war of the calendar runs.
    test::SetMorningClock(server);
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"), __LINE__);
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
    Await([] { return Scene::Instance->GetSceneId() != 0 && !Scene::Instance->IsSceneLoading(); });
  }
  void MoveTo(int scene_id, int x, int y) {
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", scene_id}, {"x", x}, {"y", y}}));
    Await([scene_id] {
      return Scene::Instance->GetSceneId() == scene_id && !Scene::Instance->IsSceneLoading();
    });
  }
  void SetAttr(int slot, double value) {
    server.Control(
        "game/set_attrs",
        Json::Object({{"role", "Hero"}, {"attrs", Json::Object({{std::to_string(slot), value}})}}));
    Await([slot, value] { return RoleData::Instance->GetAttr(slot) == value; });
  }
  static GongChengWarLeftInfo& Panel() { return WangChengZhengBaCtrl::Instance->LeftInfo(); }
  // Whether a figure drawn under `root` wears the body and the weapon of those ids.
  static bool DrawsLook(const Node* root, int body, int weapon) {
    bool has_body = false;
    bool has_weapon = false;
    for (const auto& sprite : test::FindAll<AnimateSprite>(root)) {
      has_body |= sprite->getAnimateName().starts_with("big_role_" + std::to_string(body) + "_");
      has_weapon |= sprite->getAnimateName().starts_with("big_wuqi_" + std::to_string(weapon) + "_");
    }
    return has_body && has_weapon;
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(CastleWarRoadTest, TheWarOpensThePanelInThePalaceAndTheWinnersAreWorshipped) {
  EnterWithNewRole();
  std::optional<bool> tracker_shown;
  Subscription tracker = GlobalEventSystem->Bind(MainUIEventType::SHOW_MAINUI_TASK,
                                                 [&tracker_shown](bool shown) { tracker_shown = shown; });
  server.Control("game/guild/create", Json::Object({{"leader", "Hero"}, {"guild_name", "青龙"}}));
  // A body and a weapon of the wardrobe's, which the winners' figures wear.
  constexpr int BODY = 2, WEAPON = 1;
  SetAttr(OBJ_ATTR::ENTITY_MODEL_ID, BODY);
  SetAttr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, WEAPON);
  server.Control("game/citywar/start", Json::Object());
  client->RunFor(0.5);
  EXPECT_FALSE(Panel().IsOpen());  // Not in a war scene.
  MoveTo(PALACE, 40, 40);
  Await([] { return Panel().IsOpen() && Panel().IsLoaded(); });
  EXPECT_EQ(tracker_shown, false);  // The tracker and the icons give way to the panel.
  // Alone in the palace, the role's guild takes the city.
  Await([] { return test::TextOf(Panel().ui.Get("txt_occupy_name")) == "青龙"; });
  const int64_t ends_at = server.Control("game/citywar/state", Json::Object())["ends_at"].AsInt64();
  server.Control("game/clock", Json::Object({{"unix_time", ends_at}}));
  Await([] { return !Panel().IsOpen(); });
  EXPECT_EQ(tracker_shown, true);
  Await([] { return TitleData::Instance->GetTitleActive(3); });  // The winners' title.
  MoveTo(VILLAGE, 30, 30);

  // The castle war's icon and the worship envoy show the winners, from their level and the war's second
  // server day on; the worship takes votes from level 75.
  SetAttr(OBJ_ATTR::CREATURE_LEVEL, 75);
  server.Control("game/open_day", Json::Object({{"open_server_day", 2}, {"combined_server_day", 0}}));
  Await([] { return OtherData::Instance->GetOpenServerDays() == 2; });
  test::OpenByMainScreenIcon(*client, "21", ViewName::WangChengZhengBa);
  GongChengWarView& war = WangChengZhengBaCtrl::Instance->View();
  Await([&war] { return war.IsOpen() && war.IsLoaded(); });
  Await([&war] { return test::TextOf(war.ui.Get("txt_name_1")) == "Hero"; });  // The castellan.
  EXPECT_EQ(test::TextOf(war.ui.Get("txt_win_name")), "青龙");
  ASSERT_NE(war.Figure(1), nullptr);
  EXPECT_TRUE(DrawsLook(war.Figure(1)->GetRootNode().get(), BODY, WEAPON));
  war.Close();

  MoveTo(CITY, 99, 95);
  test::OpenByNpcService(*client, WORSHIP_ENVOY, "膜拜城主", ViewName::WorshipView);
  WorshipView& worship = WorshipCtrl::Instance->View();
  Await([&worship] { return worship.IsOpen() && worship.IsLoaded(); });
  Await([&worship] { return worship.HasFigure() && worship.ShownStars() == 1; });
  EXPECT_TRUE(DrawsLook(&worship.ui.Layout("layout_monarch"), BODY, WEAPON));  // The castellan's statue.
  EXPECT_TRUE(worship.ui.Button("btn_draw_award").isVisible());  // The player is the castellan.
  // A vote at star level 1 gives that level's award, the 100,000 experience its text names.
  const uint64_t experience = RoleData::Instance->GetExp();
  test::Tap(worship.ui.Button("btn_support"));
  Await([&worship] { return worship.VoteAlert() != nullptr && worship.VoteAlert()->IsLoaded(); });
  worship.VoteAlert()->OnClickOK();
  Await([] { return WorshipCtrl::Instance->Data().GetSupportVoteNum() == 1; });
  EXPECT_EQ(WorshipCtrl::Instance->Data().GetVoteCount(), 1u);
  Await([&worship] { return test::TextOf(worship.ui.Get("lab_support")) == "支持率：100%"; });
  Await([experience] { return RoleData::Instance->GetExp() == experience + 100'000; });

  SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 10000);
  server.Control("game/worship/seed", Json::Object({{"seed", 3}}));
  test::Tap(worship.ui.Button("btn_renovate"));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == 0; });
  const Json state = server.Control("game/worship/state", Json::Object({{"role", "Hero"}}));
  Await([&state] {
    return WorshipCtrl::Instance->Data().GetStarNum() == static_cast<uint32_t>(state["star_num"].AsInt());
  });
  // The castellan draws his ingots within the draw's hours, from 19:00 of the server's day (UTC+8).
  constexpr int64_t DAY = 86400, ZONE = 8 * 3600;
  int64_t evening = (ends_at + ZONE) / DAY * DAY - ZONE + 19 * 3600 + 30 * 60;
  if (evening < ends_at) evening += DAY;
  server.Control("game/clock", Json::Object({{"unix_time", evening}}));
  const double gold = RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD);
  test::Tap(worship.ui.Button("btn_draw_award"));
  Await([] { return WorshipCtrl::Instance->Data().GetMonarchDrawCount() == 200; });
  Await([&worship] { return test::TextOf(worship.ui.Get("lab_reward_num")) == "200"; });
  Await([gold] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == gold + 200; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(CastleWarRoadTest, TheOfficePageUpgradesOnceTheExploitSuffices) {
  EnterWithNewRole();
  OwnedView<test::OfficeHost> host;
  host.Open();
  Await([&host] { return host.IsOpen() && host.IsLoaded(); });
  Await([&host] { return test::TextOf(host.ui.Get("lbl_curOffice2")) == "九品芝麻官"; });
  SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE, 99);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OFFICE_UPGRADE), 0);
  SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE, 130);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OFFICE_UPGRADE), 1);
  host.Flush();
  test::Tap(host.ui.Button("btn_office_up"));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL) == 1; });
  host.Flush();
  Await([&host] { return test::TextOf(host.ui.Get("lbl_curOffice1")) == "九品芝麻官"; });
  EXPECT_EQ(test::TextOf(host.ui.Get("txt_percent")), "30 / 400");
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OFFICE_UPGRADE), 0);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
