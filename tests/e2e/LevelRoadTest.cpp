// A role's levels against the real server: a new role plays the main quest line, from the village chief's
// first quest through the bandits of 青石城, and its quests' and kills' experience take it from level 1 past
// level 80, where the equipment window opens from its main-screen icon. The experience bar follows every
// gain and the level-up shows.

#include <gmock/gmock.h>

#include <string>

#include "client/game/common/ViewName.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiSmallParts.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int VILLAGE = 1, CITY = 2;
constexpr int FIRST_QUEST = 1;  // Three scarecrows for the village chief.
constexpr int CITY_QUEST = 3;   // The first of the bandit quests of 青石城主; quest 13 ends the line.
constexpr int EQUIPMENT_LEVEL = 80;
constexpr TilePoint FIELD{60, 56};        // South of the village gate, outside its peaceful area.
constexpr TilePoint BANDITS{31, 41};      // Where the bandits of 青石城 stand.
constexpr TilePoint CITY_LORD{102, 113};  // Beside 青石城主.

class LevelRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static TaskRecordPtr Quest(int task_id) { return TaskCtrl::Instance->Data().GetTaskInfo(task_id); }
  static NpcDialogView& dialog() { return *TaskCtrl::Instance->GetNpcDialogView(); }
  static int Level() { return static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL)); }

  // The new role keeps the unlock rules, with the tutorial, its popups and the auto-quest loop off.
  void Enter() {
    EnterWithNewRole("Hero", /*with_tutorial=*/true);
    PutTutorialAside();
    FightWithPlainAttacks();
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
             scene().GetMainRole()->IsStand();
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

  // Monsters of the quest's kind stand beside the role, which fights them one after the other, blow after
  // blow, until the quest's counter is full.
  void FightFor(int task_id, int monster_id, const std::string& name, int level, int hp) {
    const TaskRecordPtr quest = Quest(task_id);
    Require(quest != nullptr && quest->target.has_value(), "quest " + std::to_string(task_id));
    const int needed = quest->target->target_value - quest->target->cur_value;
    std::vector<int64_t> monsters;
    for (int dx = 1; dx <= needed; ++dx) {
      monsters.push_back(server
                             .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                                        {"dx", dx},
                                                                        {"dy", 0},
                                                                        {"monster_id", monster_id},
                                                                        {"name", name},
                                                                        {"level", level},
                                                                        {"hp", hp}}))["obj_id"]
                             .AsInt64());
    }
    for (size_t killed = 0; killed < monsters.size(); ++killed) {
      const int64_t monster = monsters[killed];
      const int before = Quest(task_id)->target->cur_value;
      Await([&] { return scene().GetObjectByObjId(monster) != nullptr; }, "the monster to come into sight");
      Await(
          [&] {
            if (Quest(task_id)->target->cur_value > before) return true;
            if (scene().GetObjectByObjId(monster) != nullptr && !AtkCache.is_valid)
              FightCtrl::Instance->DoAtkOperate(0, 0, 0, monster, 0);
            return false;
          },
          "a kill of quest " + std::to_string(task_id));
    }
    Await([&] { return Quest(task_id)->task_state == TaskState::Complete; }, "the quest to be done");
  }

  // The experience bar's text as the level table's need at the role's level says it should be.
  static std::string ExpText() {
    auto& small = static_cast<MainuiSmallParts&>(*MainuiCtrl::Instance->GetView()->GetSmallparts());
    return small.GetExpAmountText()->getString();
  }
  static std::string ExpectedExpText() {
    return "EXP: " +
           std::to_string(static_cast<int64_t>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_EXP_L))) + "/" +
           std::to_string(static_cast<int64_t>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_MAX_EXP_L)));
  }
};

TEST_F(LevelRoadTest, TheMainQuestLineAndItsFightsTakeANewRolePastTheEquipmentWindowsLevel) {
  Enter();
  ASSERT_EQ(Level(), 1);
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_MAX_EXP_L), 1020);  // Level 1's need.
  // Below its level the equipment window stays shut, whether its icon shows or not.
  if (const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon("02"); icon != nullptr && icon->IsVisible()) {
    test::Tap(icon->GetView()->TextureLayout());
    client->RunFor(0.5);
  }
  EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Equipment));

  // The chief's three scarecrows and the hand-in take the role to level 2.
  Await([] { return Quest(FIRST_QUEST) != nullptr; }, "the first quest offered");
  PressAtNpcOf(FIRST_QUEST, "接受任务");
  Await([] { return Quest(FIRST_QUEST)->task_state == TaskState::NotComplete; });
  Await([] { return !dialog().IsOpen(); });
  TeleportTo(VILLAGE, FIELD);
  FightFor(FIRST_QUEST, 101, "稻草人", 1, 50);
  EXPECT_GT(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_EXP_L), 0);  // The kills' experience.
  Await([] { return ExpText() == ExpectedExpText(); }, "the bar to show the kills");
  PressAtNpcOf(FIRST_QUEST, "完成任务");
  Await([] { return Level() == 2; }, "level 2");
  Await([] { return Quest(CITY_QUEST) != nullptr; });

  // The bandit quests of 青石城, one after the other.
  for (int task_id = CITY_QUEST; Quest(task_id) != nullptr; ++task_id) {
    const int level_before = Level();
    TeleportTo(CITY, BANDITS);
    FightFor(task_id, 104, "山贼", 5, 50);  // One blow each: the road is long.
    TeleportTo(CITY, CITY_LORD);
    PressAtNpcOf(task_id, "完成任务");
    Await([&] { return Quest(task_id) == nullptr; }, "quest " + std::to_string(task_id) + " handed in");
    Await([&] { return Level() > level_before; }, "a level from quest " + std::to_string(task_id));
    Await([] { return ExpText() == ExpectedExpText(); }, "the bar to follow");
  }
  EXPECT_GT(Level(), EQUIPMENT_LEVEL);
  EXPECT_EQ(GameVoManager::Instance->GetMainRoleVo().attr.Get(OBJ_ATTR::CREATURE_LEVEL), Level());

  // The equipment window opens from its icon now.
  test::OpenByMainScreenIcon(*client, "02", ViewName::Equipment);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
