// The liveness window's 行会捐献 row against the bundled server: its go button tells a role in no guild to
// join one, and takes a member to the guild's donation page.

#include <gmock/gmock.h>

#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/achieve/LivenessView.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr int DONATION_TASK = 88;  // 行会捐献.

class LivenessGoRoadTest : public WorldRoadFixture {
 protected:
  static LivenessView& Liveness() { return AchieveCtrl::Instance->Liveness(); }
  // The donation row's go button, once the liveness window draws its row.
  static Node* DonationGo() {
    ListView* tasks = Liveness().TaskList();
    for (int k = 1; tasks != nullptr && k <= tasks->GetCount(); ++k) {
      const auto* task = tasks->GetItemAt(k)->GetData<AchieveRecord>();
      if (task != nullptr && task->id == DONATION_TASK) return &tasks->GetItemAt(k)->ui.Button("btn_go");
    }
    return nullptr;
  }
  void TapDonationGo() {
    OpenByMainScreenIcon(*client, "23", ViewName::Liveness);
    Await([] { return Liveness().IsOpen() && Liveness().IsLoaded(); }, "the liveness window");
    ScrollIntoView(*client, *Liveness().TaskList()->GetView(), [] { return DonationGo(); });
    Await([] { return DonationGo() != nullptr && IsReachable(*DonationGo()); }, "the donation row's button");
    Tap(*DonationGo());
  }
};

TEST_F(LivenessGoRoadTest, TheDonationRowTellsARoleInNoGuildToJoinAndTakesAMemberToTheDonation) {
  EnterWithNewRole();
  SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 60}});  // The liveness opens at level 60.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 60; });
  TapDonationGo();
  Await([] { return ShowsOnTop("请先加入行会！"); }, "the reason on top");
  EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Guild));

  // Founding a guild takes VIP 2 and 500 ingots.
  SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_GOLD, 1'000.0}, {OBJ_ATTR::ACTOR_VIP_GRADE, 2}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) == 1000; });
  GuildCtrl::CreateGuild(1, "龙门");
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) > 0; }, "the guild founded");

  TapDonationGo();
  GuildView& guild = *GuildCtrl::Instance->GetView();
  Await([&] { return guild.IsOpen() && guild.IsLoaded() && guild.GetShowIndex() == TabIndex::guild_build; },
        "the donation page");
  Await([&] { return guild.ui.Has("btn_build_donate") && DrawsOnTop(guild.ui.Get("btn_build_donate")); },
        "the donation button drawn");
}

}  // namespace
}  // namespace ostrel::test
