// The boss hall against the real server: the window lists the bosses of a kind, its go button carries the
// role to the chosen boss's scene, and there the refresh panel counts down the scene's bosses. The field-boss
// page that can be fought now takes the role into the scene of an alive field boss. A personal boss is entered
// from its row with its item, which the entry takes, fought in its room, where it strikes back, and its drop
// is picked up into the bag. A field boss that falls leaves a tombstone that counts down to its return and
// ends then.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/setting/SettingData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ScenePort.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int VIP_SCENE = 25;   // VIP bosses 85 (alive) and 384 (back in 300 seconds) stand there.
constexpr int FIELD_SCENE = 6;  // The alive wild boss 75 of field-boss kind 1 stands there.
constexpr int PERSONAL_TAB = 5;
constexpr int PRIEST = 203;  // 羊魔大祭司, the first personal boss: its dungeon 10, for one 678 and level 62.
constexpr int TICKET = 678;
constexpr int VIP_BOSS = 85;  // 魔龙教主.
constexpr int TOMBSTONE = 437;
constexpr int PRIEST_ROOM = 132;

class BossHallRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the boss hall road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }

  // Opens the boss window by the main screen's boss icon, which takes taps from level 50.
  void OpenHall(int level = 50) {
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level)}});
    Await([level] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == level; });
    Await([] { return MainuiCtrl::Instance->IsViewLoaded(); });
    const auto& icons = dynamic_cast<const MainuiIconbar&>(*MainuiCtrl::Instance->GetView()->GetIconbar());
    test::OpenBy(*client, icons.GetBossIcon()->GetView()->TextureLayout(), ViewName::Boss, "the boss icon");
  }

  static int Held(int item_id) { return static_cast<int>(ItemData::Instance->GetItemNumInBagById(item_id)); }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(BossHallRoadTest, TheHallCarriesTheRoleToABossWhoseSceneCountsDown) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });

  BossView& view = BossCtrl::Instance->View();
  constexpr int VIP_TAB = 4;
  OpenHall();
  Await([&view] { return view.IsLoaded() && view.Tabs() != nullptr; });
  test::OpenTab(*client, view, *view.Tabs(), VIP_TAB);
  Await([&view] { return view.IsOpen() && view.IsLoaded() && view.SelectData() != nullptr; });
  client->RunFor(0.1);
  EXPECT_EQ(view.SelectData()->bossId, 85);
  test::Tap(view.ui.Button("btn_goto"));
  Await([] { return ScenePort::Get().GetSceneId() == VIP_SCENE; });

  BossRefreshBoss& panel = BossCtrl::Instance->RefreshView();
  Await([&panel] { return panel.IsOpen() && panel.IsLoaded() && panel.List() != nullptr; });
  client->RunFor(0.1);
  ASSERT_EQ(panel.OpenType(), BOSS_TYPE::VIP);
  RefreshBossItem* alive = panel.List()->GetItemAt(1);
  RefreshBossItem* waiting = panel.List()->GetItemAt(2);
  ASSERT_NE(alive, nullptr);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(alive->Data()->bossId, 85);
  EXPECT_TRUE(alive->AnswersClicks());
  EXPECT_EQ(waiting->Data()->bossId, 384);
  const std::string first = waiting->ui.Text("lbl_time").getString();
  EXPECT_THAT(first, testing::StartsWith("00:0"));
  Await([&] { return waiting->ui.Text("lbl_time").getString() != first; });
}

TEST_F(BossHallRoadTest, TheCanKillPageTakesTheRoleIntoTheSceneOfAnAliveFieldBoss) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });

  BossView& view = BossCtrl::Instance->View();
  OpenHall();
  Await([&view] {
    return view.IsOpen() && view.IsLoaded() &&
           !BossCtrl::Instance->Data().GetBossListByBossType(BOSS_TYPE::SPECIAL).records.empty();
  });
  BossCarriedPage* page = view.BuildCarriedPage(BossCarriedPage::Kind::CanKill);
  ASSERT_NE(page, nullptr);
  client->RunFor(0.1);
  // Kinds 1 (boss 75 alive, 76 waiting) and 3 (boss 78 alive); kind 2's only boss 77 waits.
  ASSERT_EQ(page->List()->GetCount(), 2);
  ASSERT_NE(page->SelectGroup(), nullptr);
  EXPECT_EQ(page->SelectGroup()->type, 1);
  XButton& first = view.ui.Button("btn_can_kill_1");
  EXPECT_TRUE(first.isVisible());
  EXPECT_FALSE(view.ui.Button("btn_can_kill_2").isVisible());
  test::Tap(first);
  Await([] { return ScenePort::Get().GetSceneId() == FIELD_SCENE; });
}

TEST_F(BossHallRoadTest, APersonalBossIsEnteredWithItsItemFoughtAndItsDropPickedUp) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", TICKET},
                    {"num", 1}}));
  Await([] { return Held(TICKET) == 1; });
  if (!SettingData::Instance->GetCheckBoxState(CHECK_BOX_TYPE::PICK_UP_ITEM))
    SettingData::Instance->ChangeCheckBoxState(CHECK_BOX_TYPE::PICK_UP_ITEM, true);

  BossView& view = BossCtrl::Instance->View();
  OpenHall(62);
  Await([&view] { return view.IsLoaded() && view.Tabs() != nullptr; });
  test::OpenTab(*client, view, *view.Tabs(), PERSONAL_TAB);
  Await([&view] {
    return view.IsOpen() && view.SelectData() != nullptr && view.SelectData()->bossId == PRIEST &&
           view.SelectData()->remain_count == 1;
  });
  client->RunFor(0.1);
  EXPECT_NE(test::TextOf(view.ui.Get("txt_consume")).find("BOSS挑战令"), std::string::npos);
  test::Tap(view.ui.Button("btn_goto"));
  Await([] { return ScenePort::Get().GetSceneId() == PRIEST_ROOM && !Scene::Instance->IsSceneLoading(); });
  Await([] { return Held(TICKET) == 0; });  // The entry took the item.

  // The player presses auto-fight; the room's monsters and its boss strike back.
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  Await([] { return Scene::Instance->GetMainRole() != nullptr; });
  test::SwitchAutoFight(*client, true);
  Await([] { return Scene::Instance->SelectMinDisMonster(PRIEST, 100) != nullptr; });
  const double full = RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_MAX_HP);
  Await([full] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP) < full; });
  // Once its guards are down, auto-battle wears the boss down, and it falls,
  Await([] {
    const Monster* boss = Scene::Instance->SelectMinDisMonster(PRIEST, 100);
    return boss == nullptr || boss->GetHp() < boss->GetMaxHp();
  });
  Await([] { return Scene::Instance->SelectMinDisMonster(PRIEST, 100) == nullptr; });
  // and its drops for a profession-1 role, 11 and 13, go into the bag.
  Await([] { return Held(11) == 1 && Held(13) == 1; });
  EXPECT_EQ(Held(12), 0);
}

TEST_F(BossHallRoadTest, AFallenBossLeavesATombstoneThatCountsDownToItsReturnAndEnds) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  BossView& view = BossCtrl::Instance->View();
  OpenHall();
  // Strong enough to fell the boss quickly and outlast it.
  using namespace OBJ_ATTR;
  test::SetAttrs(server, "Hero",
                 {{CREATURE_HP, 1e6},
                  {CREATURE_MAX_HP, 1e6},
                  {CREATURE_PHYSICAL_ATTACK_MIN, 5000},
                  {CREATURE_PHYSICAL_ATTACK_MAX, 5000},
                  {CREATURE_MAGIC_ATTACK_MIN, 5000},
                  {CREATURE_MAGIC_ATTACK_MAX, 5000},
                  {CREATURE_WIZARD_ATTACK_MIN, 5000},
                  {CREATURE_WIZARD_ATTACK_MAX, 5000}});
  Await([&view] { return view.IsLoaded() && view.Tabs() != nullptr; });
  constexpr int VIP_TAB = 4;
  test::OpenTab(*client, view, *view.Tabs(), VIP_TAB);
  Await([&view] { return view.IsOpen() && view.IsLoaded() && view.SelectData() != nullptr; });
  client->RunFor(0.1);
  ASSERT_EQ(view.SelectData()->bossId, VIP_BOSS);
  test::Tap(view.ui.Button("btn_goto"));
  Await([] { return ScenePort::Get().GetSceneId() == VIP_SCENE && !Scene::Instance->IsSceneLoading(); });
  Await([] { return Scene::Instance->SelectMinDisMonster(VIP_BOSS, 100) != nullptr; });

  // The player presses auto-fight, and the boss falls.
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  test::SwitchAutoFight(*client, true);
  Await([] { return Scene::Instance->SelectMinDisMonster(VIP_BOSS, 100) == nullptr; });
  // Where it fell its tombstone counts down the five minutes to its return,
  Await([] { return Scene::Instance->SelectMinDisMonster(TOMBSTONE, 100) != nullptr; });
  Await([] {
    return test::ShowsOnTop("后消失") && test::drawn::FirstShowsOnTop(
                                             [](const RecordingCanvas::Record& record) {
                                               return record.kind == RecordingCanvas::Kind::TEXT &&
                                                      record.content.starts_with("00:04:");
                                             },
                                             test::drawn::Touch);
  });
  // and when that comes, its end plays and it goes.
  const auto now = static_cast<int64_t>(TimeCtrl::Instance->GetServerTime());
  server.Control("game/clock", Json::Object({{"unix_time", now + 301}}));
  Await([] {
    return std::ranges::any_of(RecordingCanvas::Capture(), [](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::IMAGE &&
             record.content.find("effect_ui/7") != std::string::npos;
    });
  });
  Await([] { return Scene::Instance->SelectMinDisMonster(TOMBSTONE, 100) == nullptr; });
  EXPECT_FALSE(test::ShowsOnTop("后消失"));
}

}  // namespace
}  // namespace ostrel
