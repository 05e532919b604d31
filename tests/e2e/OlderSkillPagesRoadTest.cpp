// The older role window's skill pages against the real server: the auto-cast box and a slot moved on the
// ring are saved in the game options, which the server keeps for the next entry.

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/roleold/OlderSkillBarPage.h"
#include "client/game/roleold/OlderSkillPage.h"
#include "client/game/roleold/RoleView.h"
#include "client/game/skill/SkillData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/SettingPort.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// Changes two skill settings through the window in one client, then enters the same role with a
// second client on the same server and expects the same values. Outcomes are read from
// SettingPort, not from the widgets. The window lives in `view`, which OpenOlder fills and
// EnterAgain empties before it replaces the client.
class OlderSkillPagesRoadTest : public test::WorldRoadFixture {
 protected:
  void OpenOlder(int index) {
    view.emplace();
    view->Open(index);
    // Callers cast and dereference GetPage(index) straight afterwards, so a loaded window is not
    // enough: the page itself must be built.
    Await([this, index] { return view->IsLoaded() && view->IsPageBuilt(index); }, "the older role window");
    client->RunFor(0.5);
  }
  // A new client enters the same role again.
  void EnterAgain() {
    // The window goes first, because emplace destroys the old client before building the new one.
    view.reset();
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(client->StartGame(), "the start");
    LoginController::Instance->LoginPlatSucc("ann");
    LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
    // Waiting for exactly one role makes front() below the role created at the first entry.
    Await([] { return UserVo::Instance != nullptr && UserVo::Instance->GetRoleList().size() == 1; },
          "the roles");
    LoginController::Instance->TryEnterGameServer(UserVo::Instance->GetRoleList().front());
    Await([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0; }, "the role");
  }

  std::optional<OwnedView<RoleView>> view;
};

TEST_F(OlderSkillPagesRoadTest, TheAutoCastBoxAndAMovedSlotAreKeptForTheNextEntry) {
  EnterWithNewRole();
  Await([] { return SettingPort::Get().GetOneShowSkill(1).has_value(); }, "a skill on the bar");
  const SkillBarEntry first = *SettingPort::Get().GetOneShowSkill(1);
  // Slot 6 must start empty, so that the drag below is a plain move that leaves slot 1 empty.
  ASSERT_EQ(SettingPort::Get().GetOneShowSkill(6), std::nullopt);

  OpenOlder(TabIndex::role_skill);
  auto& skills = *static_cast<OlderSkillPage*>(view->GetPage(TabIndex::role_skill));
  ASSERT_TRUE(skills.GetSelectSkillId().has_value());
  const int index = SkillData::GetSkillClientIndex(*skills.GetSelectSkillId());
  ASSERT_GT(index, 0);
  // The starting state is read, not assumed: the tap must flip it, whether the box began on or
  // off.
  const bool was_on = SettingPort::Get().GetAutoSkillSetting(index);
  TapWhenReachable(view->ui.Button("btn_nohint_checkbox"), "the auto-cast box");
  EXPECT_EQ(SettingPort::Get().GetAutoSkillSetting(index), !was_on);

  TapWhenReachable(view->ui.Button("btn_skill_toselect"), "the skill bar button");
  Await([this] { return view->IsPageBuilt(TabIndex::role_skill_select); }, "the skill-bar page");
  client->RunFor(0.3);
  auto& bar = *static_cast<OlderSkillBarPage*>(view->GetPage(TabIndex::role_skill_select));
  test::Drag(test::ScreenCenterOf(*bar.GetSlot(1)->icon), test::ScreenCenterOf(*bar.GetSlot(6)->icon));
  client->RunFor(0.3);
  EXPECT_EQ(SettingPort::Get().GetOneShowSkill(6), first);
  EXPECT_EQ(SettingPort::Get().GetOneShowSkill(1), std::nullopt);
  EXPECT_THAT(client->log.Errors(), IsEmpty());

  EnterAgain();
  // EnterAgain returns once the role's id is known, which does not prove that the saved options
  // have arrived. The two checks below read only once, so they come after this wait.
  Await([&] { return SettingPort::Get().GetOneShowSkill(6) == first; }, "the moved slot");
  EXPECT_EQ(SettingPort::Get().GetOneShowSkill(1), std::nullopt);
  EXPECT_EQ(SettingPort::Get().GetAutoSkillSetting(index), !was_on);
}

}  // namespace
}  // namespace ostrel
