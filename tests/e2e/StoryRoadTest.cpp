// The cutscene engine against the real server: carried with its switch off, a quest of a story plays nothing;
// with the test switch on, the server's quest 45 plays story 1 to its end curtain while the game holds back.

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/story/Story.h"
#include "client/game/story/StoryDialog.h"
#include "client/manager/ViewManager.h"
#include "client/ports/StoryPort.h"
#include "client/ports/TaskPort.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class StoryRoadTest : public testing::Test {
 protected:
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the story road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero", /*with_tutorial=*/true));
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    Require(Story::Instance != nullptr);
  }
  void AddQuest45() { server.Control("game/quest/add", Json::Object({{"role", "Hero"}, {"task_id", 45}})); }
  static bool HasQuest45() { return TaskPort::Get().GetTaskByTaskId(45) != nullptr; }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(StoryRoadTest, InTheGameTheQuestOfAStoryPlaysNothing) {
  EnterWithNewRole();
  EXPECT_FALSE(Story::Instance->IsOpenStory());
  AddQuest45();
  Await(HasQuest45);
  client->RunFor(1);
  EXPECT_FALSE(StoryPort::Get().GetIsStoring());
  EXPECT_FALSE(Story::Instance->Dialog().IsOpen());
  EXPECT_TRUE(MainuiCtrl::Instance->GetView()->IsOpen());
}

TEST_F(StoryRoadTest, WithTheTestSwitchOnQuest45PlaysStory1ToItsEndCurtain) {
  EnterWithNewRole();
  Story::Instance->SetOpenStoryForTests(true);
  AddQuest45();
  Await([] { return StoryPort::Get().GetIsStoring(); });
  StoryDialog& dialog = Story::Instance->Dialog();
  EXPECT_EQ(Story::Instance->CurrentStory()->id, 1);
  Await([&] { return dialog.IsOpen() && dialog.GetText() != nullptr; });
  EXPECT_THAT(dialog.GetText()->getString(), HasSubstr("年轻人，你总算来了。"));
  // The game holds back: the main screen is closed, no window opens, the tutorial pauses.
  EXPECT_FALSE(MainuiCtrl::Instance->GetView()->IsOpen());
  ViewManager::Instance->Open(ViewName::Bag);
  EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Bag));
  EXPECT_FALSE(GuideCtrl::Instance->IsGuideing());

  // A tap anywhere on the dialog goes on to the next line at once, once the scene loading screen has gone.
  Await([&] { return test::IsReachable(*dialog.GetRootNode()); });
  const int before = Story::Instance->CurrentShow()->show_id;
  Require(before < 5);
  test::Tap(*dialog.GetRootNode());
  EXPECT_EQ(Story::Instance->CurrentShow()->show_id, before + 1);
  EXPECT_EQ(dialog.GetContent(), Story::Instance->CurrentShow()->groups[0][0].For(1).Text(1));

  // The other lines run their two seconds each; then the end curtain, and the game again.
  Await([] { return !StoryPort::Get().GetIsStoring(); });
  EXPECT_NE(Story::Instance->GetEndCurtain(), nullptr);
  Await([] { return Story::Instance->GetEndCurtain() == nullptr; });
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen(); });
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
