// The role window of the whole client against the real server: it opens on the intro page after entering,
// follows the role's attributes from the server, and leads from the skills page to the skill bar.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/view/IntroPage.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/scene/Scene.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Hero";

class RoleWindowRoadTest : public test::WorldRoadFixture {
 protected:
  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  static IntroPage& Intro() { return static_cast<IntroPage&>(*View().GetPage(TabIndex::role_intro)); }
};

TEST_F(RoleWindowRoadTest, OpensOnTheIntroPageAndFollowsTheServersAttributes) {
  EnterWithNewRole(ROLE);
  Await([] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen");
  test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role, "the role's head");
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
