// The main quest line against the real server: a new role is sent to the quest NPC by its tracker row, takes
// the first quest from the NPC's dialog, kills the monsters it asks for, hands it in to the NPC and is given
// the next main quest, which the tracker then shows first.

#include <gmock/gmock.h>

#include <source_location>
#include <string>

#include "client/game/bag/ItemData.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "engine/AnimateSprite.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int VILLAGE = 1;
constexpr int FIRST_QUEST = 1;  // Taken from the village chief; three scarecrows.
constexpr int CHIEF = 1;
// The quest marks drawn over an NPC: a quest to take, one under way, one to hand in.
constexpr const char* MARK_TO_TAKE = "res/effect/3002.png";
constexpr const char* MARK_UNDER_WAY = "res/effect/3016.png";
constexpr const char* MARK_TO_HAND_IN = "res/effect/3003.png";
constexpr int NEXT_QUEST = 3;
constexpr int SCARECROW = 101;
constexpr int EXP_ITEM = COMMON_CONSTS::VIRTUAL_ITEM_EXP;
constexpr int COIN_ITEM = COMMON_CONSTS::VIRTUAL_ITEM_COIN;
constexpr int GEM_ITEM = 601;       // 一级宝石, two of which the first quest gives.
constexpr TilePoint FIELD{60, 56};  // South of the village gate, outside its peaceful area.

class QuestRoadTest : public testing::Test {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static void Require(bool holds, std::source_location where = std::source_location::current()) {
    if (!holds) throw std::runtime_error("the quest road got stuck at line " + std::to_string(where.line()));
  }
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), where);
  }
  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    Await([] {
      return scene().GetSceneId() == VILLAGE && !scene().IsSceneLoading() && scene().GetMainRole() != nullptr;
    });
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
    Require(tracker != nullptr);
  }
  std::vector<int> ShownIds() const {
    std::vector<int> ids;
    if (tracker->GetTaskList()) {
      for (const TaskRecordPtr& task : *tracker->GetTaskList()) ids.push_back(task->task_id);
    }
    return ids;
  }
  static TaskRecordPtr Quest(int task_id) { return TaskCtrl::Instance->Data().GetTaskInfo(task_id); }
  // The quest mark drawn over the village chief; "" when none is, or he is not in sight.
  static std::string ChiefMark() {
    Npc* chief = scene().GetNpcByNpcId(CHIEF);
    if (chief == nullptr) return "";
    const auto mark = std::dynamic_pointer_cast<AnimateSprite>(
        chief->GetModel().GetLayerNode(GRQ_SCENE_OBJ, InnerLayerType::TaskMark));
    return mark && mark->isVisible() && mark->isPlaying() ? mark->getAnimatePath() : "";
  }
  static NpcDialogView& dialog() { return *TaskCtrl::Instance->GetNpcDialogView(); }
  // The tracker's row action on the quest, as a tap on its row does; then the dialog that the NPC answers.
  void GoToNpcOf(int task_id) {
    MainuiTaskItemReander::OnClickTask(*Quest(task_id));
    Await([] { return dialog().IsOpen() && dialog().IsLoaded() && !dialog().GetButtons().empty(); });
    client->RunFor(0.1);
  }
  // Puts three scarecrows beside the role, and the role anew on its tile so that it sees them as it sees what
  // stands in a scene it enters.
  void SpawnScarecrows() {
    TeleportTo(FIELD);
    for (int dx = 1; dx <= 3; ++dx) {
      scarecrows.push_back(server
                               .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                                          {"dx", dx},
                                                                          {"dy", 0},
                                                                          {"monster_id", SCARECROW},
                                                                          {"name", "稻草人"},
                                                                          {"hp", 60}}))["obj_id"]
                               .AsInt64());
    }
    TeleportTo(FIELD);
  }
  void TeleportTo(TilePoint tile) {
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", tile.x}, {"y", tile.y}}));
    Await([&] {
      return scene().GetSceneId() == VILLAGE && !scene().IsSceneLoading() &&
             scene().GetMainRole() != nullptr &&
             scene().GetObjectByObjId(GameVoManager::Instance->GetMainRoleVo().obj_id) ==
                 scene().GetMainRole() &&
             scene().GetMainRole()->IsStand();
    });
    client->RunFor(0.2);
  }
  void AwaitScarecrows() {
    Await([&] {
      for (int64_t obj_id : scarecrows) {
        const SceneObj* obj = scene().GetObjectByObjId(obj_id);
        if (obj == nullptr || obj->IsRealDead()) return false;
      }
      return true;
    });
  }
  // Fights one of them, blow after blow, until the quest's counter grows.
  void KillAScarecrow(int killed_before) {
    const int64_t scarecrow = scarecrows[static_cast<size_t>(killed_before)];
    Await([&] {
      if (Quest(FIRST_QUEST)->target->cur_value > killed_before) return true;
      const SceneObj* alive = scene().GetObjectByObjId(scarecrow);
      if (alive != nullptr && !AtkCache.is_valid) FightCtrl::Instance->DoAtkOperate(0, 0, 0, scarecrow, 0);
      return false;
    });
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
  MainuiTask* tracker = nullptr;
  std::vector<int64_t> scarecrows;
};

TEST_F(QuestRoadTest, ANewRoleTakesTheFirstQuestFromItsNpcFulfilsItAndHandsItInForTheNext) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  Await([&] { return !ShownIds().empty() && ShownIds().front() == FIRST_QUEST; });
  ASSERT_EQ(Quest(FIRST_QUEST)->task_state, TaskState::Accept);

  // The chief offers the quest with its rewards; accepting it goes back to him.
  GoToNpcOf(FIRST_QUEST);
  EXPECT_EQ(ChiefMark(), MARK_TO_TAKE);
  ASSERT_EQ(dialog().GetButtons().size(), 1u);
  EXPECT_EQ(dialog().GetButtons()[0].label, "接受任务");
  EXPECT_EQ(dialog().GetPageTask()->task_id, FIRST_QUEST);
  // Its experience and coins show as the items that stand for them, beside its item, whose configurations the
  // server gives.
  std::vector<int> reward_items;
  for (const NpcDialogView::Reward& reward : dialog().GetRewards()) reward_items.push_back(reward.item_id);
  EXPECT_THAT(reward_items, testing::ElementsAre(EXP_ITEM, COIN_ITEM, GEM_ITEM));
  Await([] {
    const ItemConfig* exp = ItemData::Instance->GetItemConfig(EXP_ITEM);
    const ItemConfig* coins = ItemData::Instance->GetItemConfig(COIN_ITEM);
    const ItemConfig* gem = ItemData::Instance->GetItemConfig(GEM_ITEM);
    return exp != nullptr && exp->name == "经验" && coins != nullptr && coins->name == "金币" &&
           gem != nullptr && gem->name == "一级宝石";
  });
  dialog().PressButton(0);
  Await([] { return Quest(FIRST_QUEST)->task_state == TaskState::NotComplete; });
  Await([] { return !dialog().IsOpen(); });
  Await([] { return ChiefMark() == MARK_UNDER_WAY; });

  // Three scarecrows beside the role.
  SpawnScarecrows();
  AwaitScarecrows();
  for (int killed = 0; killed < 3; ++killed) KillAScarecrow(killed);
  Await([] { return Quest(FIRST_QUEST)->task_state == TaskState::Complete; });

  // Handing it in to the chief brings the next main quest to the top of the tracker.
  GoToNpcOf(FIRST_QUEST);
  EXPECT_EQ(ChiefMark(), MARK_TO_HAND_IN);
  ASSERT_EQ(dialog().GetButtons().size(), 1u);
  EXPECT_EQ(dialog().GetButtons()[0].label, "完成任务");
  dialog().PressButton(0);
  Await([] { return Quest(FIRST_QUEST) == nullptr && Quest(NEXT_QUEST) != nullptr; });
  Await([&] { return !ShownIds().empty() && ShownIds().front() == NEXT_QUEST; });
  Await([] { return ChiefMark().empty(); });  // The next quest is the city lord's.
  client->RunFor(0.1);
  EXPECT_FALSE(dialog().IsOpen());
}

// Esc closes what lies on top: the quest NPC's dialog, not the game.
TEST_F(QuestRoadTest, TheBackKeyClosesTheNpcDialogInsteadOfAskingToQuit) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  Await([&] { return !ShownIds().empty() && ShownIds().front() == FIRST_QUEST; });
  GoToNpcOf(FIRST_QUEST);
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  client->RunFor(0.2);
  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_FALSE(test::ShowsText("是否退出游戏"));
}

}  // namespace
}  // namespace ostrel
