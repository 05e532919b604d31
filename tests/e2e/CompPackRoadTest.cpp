// The reward for the whole resource pack on a phone, against the real server: the pack comes down from the
// content server once the role reaches level 30, the reward is claimed through the main screen's icon, which
// then hides on that device for good; after the server is killed and started anew on its store, another
// phone of the same account downloads the pack again but the server grants the reward no second time.
// The launches after the first play the tutorial as a returning player meets it: the player follows its
// highlight to its end and leaves the windows it opened by the back key before reaching for the icon.

#include <gmock/gmock.h>

#include <optional>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/compack/CompPackCtrl.h"
#include "client/game/compack/CompPackView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/manager/CompPackmanager.h"
#include "client/manager/ViewManager.h"
#include "e2e/PhoneLaunch.h"
#include "e2e/PlayerControls.h"
#include "engine/Director.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel::test {
namespace {

constexpr const char* ROLE = "收藏家";
constexpr const char* ICON = "45";
constexpr int FIRST_AWARD = 561;  // The first reward row of the pack's table.
constexpr int PACK_LEVEL = 30;

class CompPackRoadTest : public testing::Test {
 protected:
  void StartServer() {
    server_.emplace(std::vector<std::string>{"--db", db_file_});
    server_->Control("pack_publish",
                     Json::Object({{"version", 2},
                                   {"files", Json::Object({{"data/res/pack/readme.txt", "the whole pack"},
                                                           {"data/res/pack/more.txt", "and more of it"}})}}));
  }
  // A launch of the phone at `device`, logged in by its channel service.
  void Launch(const TempDir& device) { LaunchPhone(client_, *server_, device.path()); }
  void EnterAgain() { EnterWithFirstRole(*client_); }
  void AwaitPack() {
    ASSERT_TRUE(client_->RunUntil([] { return CompPackmanager::IsDownCompPack(); }));
  }
  static bool IconShows() {
    const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(ICON);
    return icon != nullptr && icon->IsVisible();
  }
  static bool IconTakesTaps() { return MainScreenIconTakesTaps(ICON); }
  // Opens the window by its icon and taps the claim once the finished pack enables it.
  void Claim() {
    // The quest line may open a dialog a moment after the icon took taps (an NPC's, once the items it names
    // are described): the player waits a second, and leaves what opened, until the icon stays free. The quest
    // loop's dialog lets a tap beside it through to the icon, but the player leaves it all the same, before it
    // takes its quest by itself.
    constexpr int MOST_LOOKS = 5;
    for (int look = 0; look < MOST_LOOKS; ++look) {
      FollowTutorialUntil(*client_, IconTakesTaps, "the pack's icon");
      if (!TutorialHighlightShows() && ViewManager::Instance->GetTopClosableView() != nullptr)
        Director::Instance->getInput().KeyReleased(KeyCode::BACK);
      client_->RunFor(1);
      if (IconTakesTaps() && !TutorialHighlightShows() &&
          ViewManager::Instance->GetTopClosableView() == nullptr)
        break;
    }
    OpenByMainScreenIcon(*client_, ICON, ViewName::CompPack);
    CompPackView& view = CompPackCtrl::Instance->View();
    AwaitControl(
        *client_,
        [&] {
          const XButton* button = view.ui.Find<XButton>("btn_get_award");
          return button != nullptr && button->isEnabled() && IsReachable(*button);
        },
        "the claim button", std::source_location::current());
    Tap(*view.ui.Find<XButton>("btn_get_award"));
  }
  static int64_t Held(int item_id) { return ItemData::Instance->GetItemNumInBagById(item_id); }

  TempDir folder_;
  std::string db_file_ = folder_.path() + "world.db";
  TempDir phone_;
  TempDir other_phone_;
  std::optional<ServerProcess> server_;
  std::optional<TestClient> client_;
};

TEST_F(CompPackRoadTest, ThePackRewardIsClaimedOnceFromItsIconEvenAcrossARestart) {
  StartServer();
  Launch(phone_);
  ASSERT_TRUE(EnterWithNewRole(*client_, ROLE));
  server_->Control(
      "game/set_attrs",
      Json::Object({{"role", ROLE},
                    {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), PACK_LEVEL}})}}));
  AwaitPack();
  const int64_t held = Held(FIRST_AWARD);
  Claim();
  ASSERT_TRUE(client_->RunUntil([] { return !ViewManager::Instance->IsOpen(ViewName::CompPack); }));
  ASSERT_TRUE(client_->RunUntil([&] { return Held(FIRST_AWARD) == held + 1; }));
  ASSERT_TRUE(client_->RunUntil([] { return !IconShows(); }));
  EXPECT_THAT(client_->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store. The same phone shows the icon no more.
  client_.reset();
  server_.reset();
  StartServer();
  Launch(phone_);
  EnterAgain();
  EXPECT_TRUE(client_->RunUntil([&] { return Held(FIRST_AWARD) == held + 1; })) << "the bag as it was kept";
  client_->RunFor(1);
  EXPECT_FALSE(IconShows());

  // Another phone downloads the pack and offers the reward, which the server grants no second time: the
  // window stays open.
  Launch(other_phone_);
  EnterAgain();
  AwaitPack();
  Claim();
  client_->RunFor(2);
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::CompPack));
  EXPECT_TRUE(IconShows());
  EXPECT_EQ(Held(FIRST_AWARD), held + 1);
}

}  // namespace
}  // namespace ostrel::test
