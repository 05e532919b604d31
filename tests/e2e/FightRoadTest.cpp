// Fights that are fights, against the real server: a new role of level 1 that stands beside the bandit of
// 青石城 is struck by it blow after blow until it falls, and revives through the revive window's button;
// then the chief's first quest, fought and handed in, takes it to level 2, which raises its hit points on the
// head bar and its attack in the role window.

#include <gmock/gmock.h>

#include <string>

#include "client/game/common/ViewName.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/fuhuo/FuhuoCtrl.h"
#include "client/game/fuhuo/FuhuoView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/setting/SettingData.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int VILLAGE = 1, CITY = 2;
constexpr TilePoint BESIDE_BANDIT{31, 41};  // The bandit of 青石城 stands at (30, 40).
constexpr TilePoint REVIVE_POINT{60, 50};   // The world file's starting place.
constexpr TilePoint FIELD{60, 56};          // South of the village gate, outside its peaceful area.
constexpr int FIRST_QUEST = 1;              // Three scarecrows for the village chief, and 1000 experience.
// A new warrior's hit points, and what its second level adds to them and to its attack.
constexpr int START_HP = 100;
constexpr int LEVEL_HP = 30;
constexpr const char* LEVEL_2_ATTACK = "2-3";

class FightRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static MainRole& role() { return *scene().GetMainRole(); }
  static double Hp() { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP); }
  static int Level() { return static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL)); }
  static FuhuoView& fuhuo() { return FuhuoCtrl::Instance->GetFuhuoView(); }
  static NpcDialogView& dialog() { return *TaskCtrl::Instance->GetNpcDialogView(); }
  static TaskRecordPtr Quest(int task_id) { return TaskCtrl::Instance->Data().GetTaskInfo(task_id); }
  static MainuiHeadbar& headbar() {
    return static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  }
  static std::string HpShown() { return headbar().GetHpText()->getString(); }

  // A new role with its quests offered, the tutorial's popups and the auto-quest loop off.
  void Enter() {
    EnterWithNewRole("Hero", /*with_tutorial=*/true);
    PutTutorialAside();
    FightWithPlainAttacks();
    // The role is to fall: the potions it starts with would heal it.
    for (int row = 0; row < 3; ++row)
      SettingData::Instance->ChangeCheckBoxState(CHECK_BOX_TYPE::REC_HP_1 + row, false);
    server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  }
  void TeleportTo(int scene_id, TilePoint tile) {
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", scene_id}, {"x", tile.x}, {"y", tile.y}}));
    Await([&] {
      return scene().GetSceneId() == scene_id && !scene().IsSceneLoading() &&
             scene().GetMainRole() != nullptr &&
             scene().GetObjectByObjId(GameVoManager::Instance->GetMainRoleVo().obj_id) ==
                 scene().GetMainRole() &&
             role().GetLogicPos() == tile;
    });
    client->RunFor(0.2);
  }
  // The tracker row's action on the quest walks to its NPC, whose dialog's button of `label` is pressed.
  void PressAtNpcOf(int task_id, const std::string& label) {
    MainuiTaskItemReander::OnClickTask(*Quest(task_id));
    Await([] { return dialog().IsOpen() && dialog().IsLoaded() && !dialog().GetButtons().empty(); });
    client->RunFor(0.1);
    const std::vector<NpcDialogView::Button>& buttons = dialog().GetButtons();
    for (size_t index = 0; index < buttons.size(); ++index) {
      if (buttons[index].label == label) return dialog().PressButton(index);
    }
    Require(false, "the dialog's button " + label);
  }
  // Scarecrows stand beside the role, which fights them one after the other until the quest is done.
  void FightScarecrows(int task_id) {
    const int needed = Quest(task_id)->target->target_value - Quest(task_id)->target->cur_value;
    for (int dx = 1; dx <= needed; ++dx) {
      const int64_t scarecrow = server
                                    .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                                               {"dx", dx},
                                                                               {"dy", 0},
                                                                               {"monster_id", 101},
                                                                               {"name", "稻草人"},
                                                                               {"hp", 60}}))["obj_id"]
                                    .AsInt64();
      Await([&] { return scene().GetObjectByObjId(scarecrow) != nullptr; }, "the scarecrow in sight");
      Await(
          [&] {
            const SceneObj* alive = scene().GetObjectByObjId(scarecrow);
            if (alive == nullptr) return true;
            if (!AtkCache.is_valid && !alive->IsRealDead())
              FightCtrl::Instance->DoAtkOperate(0, 0, 0, scarecrow, 0);
            return false;
          },
          "the scarecrow's death");
    }
    Await([&] { return Quest(task_id)->task_state == TaskState::Complete; }, "the quest done");
  }
};

TEST_F(FightRoadTest, ALevelOneRoleAmongMonstersFallsRevivesAndALevelRaisesItsHitPointsAndAttack) {
  Enter();
  ASSERT_EQ(Level(), 1);
  Await([] { return HpShown() == "100/100"; }, "the head bar's hit points");

  // Beside the bandit, the role is struck blow after blow, each shown, until it falls.
  TeleportTo(CITY, BESIDE_BANDIT);
  Await([] { return Hp() < START_HP; }, "the bandit's first blow");
  Await([] { return HpShown() != "100/100"; }, "the head bar to show the wound");
  Await([] { return Hp() <= 0 && role().IsDead(); }, "the role to fall");
  Await([] { return fuhuo().IsOpen() && fuhuo().IsLoaded(); }, "the revive window");
  Await([] { return fuhuo().ui.Rich("rich_tips").getString().find("山贼") != std::string::npos; },
        "the killer named");

  // The player taps the revive point: the role stands again, whole, in the village.
  TapWhenReachable(fuhuo().ui.Button("btn_fuhuo_home"), "the revive button");
  Await([] { return Hp() == START_HP && !fuhuo().IsOpen() && !role().IsDead(); }, "the revival");
  Await([] { return scene().GetSceneId() == VILLAGE && role().GetLogicPos() == REVIVE_POINT; });
  Await([] { return HpShown() == "100/100"; }, "the head bar whole again");

  // The chief's quest: accepted, fought and handed in, it takes the role to level 2.
  Await([] { return Quest(FIRST_QUEST) != nullptr; }, "the first quest offered");
  PressAtNpcOf(FIRST_QUEST, "接受任务");
  Await([] { return Quest(FIRST_QUEST)->task_state == TaskState::NotComplete && !dialog().IsOpen(); });
  TeleportTo(VILLAGE, FIELD);
  FightScarecrows(FIRST_QUEST);
  PressAtNpcOf(FIRST_QUEST, "完成任务");
  Await([] { return Level() == 2; }, "level 2");

  // The head bar shows the higher maximum, the role window the higher attack.
  const std::string raised_max = "/" + std::to_string(START_HP + LEVEL_HP);
  Await([&] { return HpShown() == std::to_string(static_cast<int>(Hp())) + raised_max; },
        "the head bar's new maximum");
  EXPECT_GT(Hp(), LEVEL_HP);  // The level's hit points came with it.
  Await([] { return test::ShowsOnTop(HpShown()); }, "the hit points drawn");
  test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role, "the role's head");
  Await([] { return test::ShowsOnTop(LEVEL_2_ATTACK); }, "the attack drawn in the role window");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
