// The panels that a scene keeps open while the role is in it have no button that leaves them: the player
// leaves them by leaving the scene. The back key over them closes what lies on top and then does nothing; it
// never asks whether to end the game while one shows.

#include <gmock/gmock.h>

#include "WindowSweep.h"

namespace ostrel::window_sweep {
namespace {

bool AsksToEndTheGame() {
  return test::ShowsText(Language::Text("Common", "IsEndGame"));
}

void PressBack() {
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
}

TEST_P(WindowSweepTest, TheBackKeyOverAScenesPanelNeverAsksToEndTheGame) {
  for (const std::string_view panel_name :
       {ViewName::FubenFactionBattleView, ViewName::StrenfthFbGuide, ViewName::RefreshBossView}) {
    SCOPED_TRACE(panel_name);
    ViewManager::Instance->Open(panel_name);
    XuiBaseView& panel = *ViewManager::Instance->GetView(panel_name);
    ASSERT_TRUE(panel.IsOpen());
    Settle(panel);
    // A window the player opened over it closes first.
    ViewManager::Instance->Open(ViewName::Bag);
    XuiBaseView& bag = *ViewManager::Instance->GetView(ViewName::Bag);
    Settle(bag);
    ASSERT_TRUE(bag.IsOpen());
    PressBack();
    client_.RunFor(1);
    EXPECT_FALSE(bag.IsOpen());
    // Then the panel holds the key, however often it is pressed.
    for (int presses = 0; presses < 2; ++presses) {
      PressBack();
      client_.Step();
      EXPECT_TRUE(panel.IsOpen());
      EXPECT_FALSE(AsksToEndTheGame());
    }
    // Once the scene has closed the panel, the back key asks again over the bare main screen.
    ViewManager::Instance->Close(panel_name);
    client_.RunFor(0.2);
    PressBack();
    client_.Step();
    EXPECT_TRUE(AsksToEndTheGame());
    PressBack();
    client_.Step();
    EXPECT_FALSE(AsksToEndTheGame());
  }
}

}  // namespace
}  // namespace ostrel::window_sweep
