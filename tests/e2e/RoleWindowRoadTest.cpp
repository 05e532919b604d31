// The role window of the whole client against the real server: it opens on the intro page after entering,
// follows the role's attributes from the server, and leads from the skills page to the skill bar.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/role/view/IntroPage.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/scene/Scene.h"
#include "client/manager/ViewManager.h"
#include "client/protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Hero";

class RoleWindowRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, std::source_location where = std::source_location::current()) {
    if (!holds)
      throw std::runtime_error("the role window's road got stuck at line " + std::to_string(where.line()));
  }
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), where);
  }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, ROLE));
    // The scene's own loading screen would take the taps too, until the first scene is in.
    Await([] {
      return Scene::Instance != nullptr && Scene::Instance->GetSceneId() != 0 &&
             !Scene::Instance->IsSceneLoading();
    });
    // The login's loading screen covers the world, and its touches, until it has closed.
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  }

  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  static IntroPage& Intro() { return static_cast<IntroPage&>(*View().GetPage(TabIndex::role_intro)); }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(RoleWindowRoadTest, OpensOnTheIntroPageAndFollowsTheServersAttributes) {
  EnterWithNewRole();
  ViewManager::Instance->Open(ViewName::Role);
  Await([] {
    return View().IsPageBuilt(TabIndex::role_intro) && View().GetShowIndex() == TabIndex::role_intro;
  });
  EXPECT_EQ(Intro().GetMainList()->GetDataList().size(), 11u);
  const int draws = Intro().MainListDraws();
  test::SetAttrs(server, ROLE, {{OBJ_ATTR::CREATURE_MAX_HP, 4321}});
  Await([draws] { return Intro().MainListDraws() > draws; });

  View().ChangeToIndex(TabIndex::role_skill);
  Await([] { return View().IsPageBuilt(TabIndex::role_skill); });
  test::Tap(View().ui.Get("btn_skill_toselect"));
  Await([] { return View().GetShowIndex() == TabIndex::role_skill_select; });
  EXPECT_EQ(View().GetTabbar().GetCurSelectIndex(), TabIndex::role_skill);
}

}  // namespace
}  // namespace ostrel
