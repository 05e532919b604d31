// The VIP trial as the world gives it: the world file's trial card (which a level earned by experience gives;
// here the test hands it over), used from the bag, starts the trial; the trial popup tells of its start and,
// once the server's clock has run through the trial, of its end, each time with its own lines.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vip/VipExperienceView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int CARD = 7301;       // The world file's trial card,
constexpr int64_t TRIAL = 1800;  // for a trial of so many seconds.
constexpr int64_t START = MINI_TIME_BASE + 400 * 86400 + 9 * 3600;

class VipTrialRoadTest : public test::WorldRoadFixture {
 protected:
  void SetClock(int64_t unix_time) { server.Control("game/clock", Json::Object({{"unix_time", unix_time}})); }
  static double TimeLeft() {
    return RoleData::Instance->role_vo.attr.Get(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME);
  }
  static bool PopupShows(std::string_view line) {
    const XuiBaseView* popup = ViewManager::Instance->GetView(ViewName::VipExperience);
    return popup != nullptr && popup->IsOpen() && popup->IsLoaded() &&
           test::ShowsText(line, popup->GetRootNode());
  }
};

TEST_F(VipTrialRoadTest, TheCardStartsATrialWhosePopupTellsOfItsStartAndItsEnd) {
  SetClock(START);
  EnterWithNewRole();
  const auto role_id = static_cast<int64_t>(RoleData::Instance->role_vo.RoleId());
  server.Control("game/give_item", Json::Object({{"role_id", role_id}, {"item_id", CARD}}));
  // The card's detail window offers its use once the client knows what kind of item it is.
  Await([] { return ItemData::Instance->GetItemConfig(CARD) != nullptr; }, "the card's configuration");
  test::OpenByUsingItem(*client, CARD, ViewName::VipExperience);
  Await([] { return PopupShows("恭喜您获得VIP体验资格！"); }, "the popup of the trial's start");
  EXPECT_TRUE(PopupShows("体验期间您将享有VIP2的全部特权："));
  EXPECT_FALSE(VipCtrl::Instance->ExperienceView().isEnd);
  EXPECT_GT(TimeLeft(), TRIAL - 60);
  EXPECT_EQ(RoleData::Instance->role_vo.attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE), 0) << "the true grade";

  // Left alone, the popup turns into the VIP window; the player closes it and plays on.
  Await([] { return ViewManager::Instance->IsOpen(ViewName::Vip); }, "the VIP window after the popup");
  ViewManager::Instance->Close(ViewName::Vip);
  Await([] { return !ViewManager::Instance->IsOpen(ViewName::VipExperience); });

  // The server's clock runs through the trial: the popup tells of its end.
  SetClock(START + TRIAL + 5);
  Await([] { return TimeLeft() == 0; }, "the trial's end");
  Await([] { return PopupShows("您的VIP体验已经结束。"); }, "the popup of the trial's end");
  EXPECT_TRUE(VipCtrl::Instance->ExperienceView().isEnd);
  EXPECT_THAT(client->TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
