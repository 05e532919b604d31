// The guild's instances against the real server, entered by the guild window's activities page, which the
// guild icon opens. The forbidden area: a member of level 70 sees the first floor's figures on the left panel,
// fights by auto-battle and, past its boss's fall, stands on a later floor with the cleared floors' items in
// the bag, the panel telling the floor. The demon: a guild raised to level 2 by a donation and
// the upgrade button enters it, the bar counts the demon's descent down, and its fall by auto-battle is told on
// the panel with the demon's items in the bag.

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <string>

#include "client/config/Language.h"

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/scene/Scene.h"
#include "e2e/GuildControls.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr std::string_view GUILD = "龙门";
constexpr int FIRST_FLOOR = 151;
constexpr int FIRST_FLOOR_ITEM = 964;  // As many of 964 and 970 as a floor's number.
constexpr int DEMON_SCENE = 161;
constexpr int DEMON_ITEM = 999;

class GuildAreaRoadTest : public WorldRoadFixture {
 protected:
  static GuildView& View() { return *GuildCtrl::Instance->GetView(); }
  bool IsIn(int scene_id) {
    return Scene::Instance->GetSceneId() == scene_id && !Scene::Instance->IsSceneLoading();
  }
  // Taps a button of the page shown once its layout is built.
  void TapButton(int page, const char* name) {
    test::OpenTab(*client, View(), page);
    Await([name] { return View().ui.Find<XButton>(name) != nullptr; }, name);
    TapWhenReachable(View().ui.Button(name), name);
  }
  void FightByItself() {
    FightWithPlainAttacks();
    test::SwitchAutoFight(*client, true);
  }
};

TEST_F(GuildAreaRoadTest, AMemberFightsOnPastTheFirstFloorAndIsPaidForEachFloorCleared) {
  EnterWithNewRole();
  FoundGuild(server, *client, "Hero", GUILD, {{OBJ_ATTR::CREATURE_LEVEL, 70}});

  OpenGuildByItsIcon(*client);
  TapButton(TabIndex::guild_activity, "btn_activity_into2");
  Await([&] { return IsIn(FIRST_FLOOR); }, "the first floor");
  Await([] { return !GuildCtrl::Instance->GetView()->IsOpen(); }, "the guild window closed by the entry");
  Await([] { return test::ShowsText("当前层数：1/10"); }, "the panel's floor");
  Await([] { return test::ShowsText("击杀怪物：0/5"); }, "the panel's kills");
  Await([] { return test::ShowsText("剩余首领：1"); }, "the panel's boss");
  Await([] { return test::ShowsText("59:5"); }, "the hour counting down");

  // Auto-battle fights the floor until its boss falls and the server sends the role up. Arriving on the next
  // floor ends auto-battle, as any scene change does, and the player sees it off. The panel tells the floor the
  // role stands on, and the bag holds the items of every floor below it (the floor's number of each). A tap on
  // the button fights on, up one floor more.
  int below = FIRST_FLOOR;
  for (int round = 0; round < 2; ++round) {
    FightByItself();
    RunByItselfUntil(
        [below] { return Scene::Instance->GetSceneId() > below && !Scene::Instance->IsSceneLoading(); });
    Await([] { return !AutoFightShowsOn(); }, "auto-battle shown off on the new floor");
    int floor = 0;
    Await(
        [this, &floor] {
          floor = Scene::Instance->GetSceneId() - FIRST_FLOOR + 1;
          return IsIn(Scene::Instance->GetSceneId()) &&
                 test::ShowsText(fmt::format("当前层数：{}/10", floor)) &&
                 ItemData::Instance->GetItemNumInBagById(FIRST_FLOOR_ITEM) == (floor - 1) * floor / 2;
        },
        "the floor on the panel and the cleared floors' items");
    EXPECT_FALSE(test::ShowsText("当前层数：1/10"));
    EXPECT_EQ(Scene::Instance->GetSceneId(), below + 1);  // None fought unseen behind the loading screen.
    below = Scene::Instance->GetSceneId();
  }
}

TEST_F(GuildAreaRoadTest, AGuildOfLevelTwoFightsItsDemonWhenItDescends) {
  EnterWithNewRole();
  FoundGuild(server, *client, "Hero", GUILD,
             {{OBJ_ATTR::ACTOR_BIND_COIN, 5'000'000.0}, {OBJ_ATTR::CREATURE_LEVEL, 70}});

  // A level-1 guild is refused, and told why.
  OpenGuildByItsIcon(*client);
  TapButton(TabIndex::guild_activity, "btn_activity_into3");
  Await([] { return test::ShowsText("行会等级达到2级才能进入行会除魔"); }, "the refusal");
  EXPECT_TRUE(View().IsOpen());

  // Fifty thousand bind coins given on the depot page's keypad, then the upgrade.
  test::OpenTab(*client, View(), TabIndex::guild_storage);
  Await([] { return View().ui.Find<XLayout>("layout_coin_edit") != nullptr; }, "the depot page");
  LoginPlayer player(*client);
  player.Taps("layout_coin_edit");
  player.Taps("layout_num_5");
  player.Taps("btn_num_ok");
  TapButton(TabIndex::guild_storage, "btn_donate_coin");
  Await([] { return GuildCtrl::Instance->Data().GetGuildInfo().guild_bankroll >= 50'000; }, "the funds");
  TapButton(TabIndex::guild_info, "btn_upgrade");
  Await([] { return GuildCtrl::Instance->Data().GetGuildInfo().cur_guild_level == 2; },
        "the guild's level 2");

  TapButton(TabIndex::guild_activity, "btn_activity_into3");
  Await([&] { return IsIn(DEMON_SCENE); }, "the demon's scene");
  Await([] { return !GuildCtrl::Instance->GetView()->IsOpen(); }, "the guild window closed");
  Await([] { return test::ShowsText("击杀魔王：0/1"); }, "the panel");
  Await([] { return test::ShowsText("00:00:2"); }, "the bar counting the descent down");

  // The descent's time on the server's clock: the demon stands there, and the bar's title follows.
  server.Control("game/clock", Json::Object({{"unix_time", static_cast<double>(test::ServerNow(server) + 40)},
                                             {"hold", true}}));
  Await([] { return test::ShowsText(Language::Find("Common", "FubenTopTitle", 2).value_or("?")); },
        "the demon descended");
  FightByItself();
  RunByItselfUntil([] { return test::ShowsText("击杀魔王：1/1"); });
  Await([] { return ItemData::Instance->GetItem(DEMON_ITEM) != nullptr; }, "the demon's items");
}

}  // namespace
}  // namespace ostrel::test
