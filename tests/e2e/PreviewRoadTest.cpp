// The next-function preview against the bundled server: the war pet's preview, reached and claimable at a
// login, waits on the main screen's panel instead of opening by itself; the panel opens it, the summoning
// opens the war-pet window, the last preview after it claims itself once, and then no preview comes back,
// neither at a level rise nor at the next login.

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/funcopenpreview/FuncOpenPreviewView.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Tamer";
constexpr int WAR_PET_PREVIEW = 6;
constexpr const char* WAR_PET_TEXT = "召唤战宠与你并肩作战";  // Its window's text.
constexpr const char* LAST_TEXT = "加入行会参与攻城";         // The text of the preview after it, the last.

class PreviewRoadTest : public test::StoreRoadFixture {
 protected:
  void SetLevel(int level) {
    server->Control(
        "game/set_attrs",
        Json::Object(
            {{"role", ROLE}, {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), level}})}}));
    Await([level] { return Attr(OBJ_ATTR::CREATURE_LEVEL) == level; }, "the level");
  }
  // A new run of the client enters again, with the preview chain and the tutorial live.
  void LogInAgain() {
    NewClient();
    EnterAgain();
    GuideCtrl::Instance->SetKeyEquipOffers(false);
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  }
  static XLayout* Panel() {
    auto* bar = dynamic_cast<MainuiIconbar*>(MainuiCtrl::Instance->GetView()->GetIconbar());
    return bar != nullptr ? bar->GetPreviewPanel() : nullptr;
  }
  static bool PanelShows() { return Panel() != nullptr && Panel()->isVisibleInTree(); }
  static bool PreviewOpen() { return ViewManager::Instance->IsOpen(ViewName::FuncOpen); }
  static FuncOpenPreviewView& Window() { return FuncOpenPreviewCtrl::Instance->View(); }
  // A while of play in which nothing opens the preview window.
  void ExpectNoPreviewFor(double seconds) {
    client->RunFor(seconds);
    EXPECT_FALSE(PreviewOpen());
    EXPECT_FALSE(test::ShowsOnTop(WAR_PET_TEXT));
  }
};

TEST_F(PreviewRoadTest, TheWarPetPreviewIsOfferedOnceAndTheChainEndsAfterTheLastOne) {
  StartAndEnterWithNewRole(ROLE);
  SetLevel(70);
  server->Control("game/guide/set_preview", Json::Object({{"role", ROLE}, {"preview_id", WAR_PET_PREVIEW}}));

  // Claimable at the login: the panel says so, and the window waits for the player, who follows the
  // tutorial of the quest the role holds first.
  LogInAgain();
  test::FollowTutorialUntil(
      *client, [] { return Panel() != nullptr && test::IsReachable(*Panel()); }, "the preview panel");
  Await([] { return PanelShows() && test::ShowsOnTop("可领取"); }, "the panel saying it can be claimed");
  ExpectNoPreviewFor(1);
  SetLevel(71);
  ExpectNoPreviewFor(1);

  // The panel opens it; the summoning opens the war-pet window.
  TapWhenReachable([] { return Panel(); });
  Await([] { return PreviewOpen() && Window().IsLoaded() && test::ShowsOnTop(WAR_PET_TEXT); }, "the preview");
  TapWhenReachable([] { return &Window().ui.Button("btn_sure"); });
  Await([] { return ViewManager::Instance->IsOpen(ViewName::Mars); }, "the war-pet window");

  // The last preview, claimable at once, is offered and claims itself; the chain ends there.
  Await([] { return PreviewOpen() && Window().IsLoaded() && test::ShowsOnTop(LAST_TEXT); }, "the last one");
  Await([] { return !PreviewOpen(); }, "the last one claimed");
  Await([] { return !PanelShows(); }, "the panel gone");
  Await([this] {
    return server->Control("game/guide/state", Json::Object({{"role", ROLE}}))["preview_id"].AsInt() ==
           FuncOpenPreviewData::CHAIN_END;
  });
  ExpectNoPreviewFor(2);
  SetLevel(72);
  ExpectNoPreviewFor(1);

  LogInAgain();
  ExpectNoPreviewFor(2);
  EXPECT_FALSE(PanelShows());
}

}  // namespace
}  // namespace ostrel
