// The open-server activities in the whole client against the real server on its second day, reached through
// the main-screen icon, whose red dot the grade reached lights at entry: the window opens on the gift page, a
// pack's stage is bought for its ingots, a level grade reached is claimed, the ranking popup shows the
// world's roles; the stage and the claim outlive a restart of the server, and closing every type hides the
// icon and closes the window.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/openserviceacitivity/OpenServerCompetPage.h"
#include "client/game/openserviceacitivity/OpenServerGiftPage.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Opener";
constexpr double GOLD = 10'000;
constexpr int FIRST_STAGE_PRICE = 100;  // Of gift pack 1 in the table.
constexpr int LEVEL = OpenServerActivityType::LevelActivity;

class OpenServiceAcitivityRoadTest : public test::StoreRoadFixture {
 protected:
  static OpenServiceAcitivityData& Data() { return OpenServiceAcitivityCtrl::Instance->Data(); }
  static OpenServiceAcitivityView& View() { return OpenServiceAcitivityCtrl::Instance->View(); }
  static bool IconShows() { return StoreRoadFixture::IconShows(OpenServiceAcitivityCtrl::ICON_RES); }
  void OpenByIcon() {
    Await(IconShows);
    test::OpenByMainScreenIcon(*client, OpenServiceAcitivityCtrl::ICON_RES, ViewName::OpenServiceAcitivity);
  }
  static CompetInfoListRender* Grade(int index) {
    ListOf<CompetInfoListRender>* list = View().CompetPage().GetGrades();
    if (list == nullptr) return nullptr;
    for (CompetInfoListRender* row : list->GetAllItems()) {
      if (row->Data() != nullptr && row->Data()->row.index == index) return row;
    }
    return nullptr;
  }
  static bool GradeIs(int index, OpenServerActivityDrawType state) {
    const CompetInfoListRender* row = Grade(index);
    return row != nullptr && row->Data()->row.rank_draw_flag == state;
  }
  static size_t Occurrences(const std::string& text, std::string_view what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
      ++count;
    return count;
  }
  static bool PackOneBought(uint8_t stages) {
    const std::vector<uint8_t>& bought = Data().GetGiftBugFlagList();
    return !bought.empty() && bought.front() == stages;
  }
};

TEST_F(OpenServiceAcitivityRoadTest, AStageIsBoughtAGradeClaimedAndBothOutliveARestart) {
  StartServer();
  server->Control("game/open_day", Json::Object({{"open_server_day", 2}}));
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  server->Control("game/set_attrs",
                  Json::Object({{"role", ROLE},
                                {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), GOLD}})}}));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == GOLD; });
  // The level race's first grade is reached from the start: the icon's red dot is drawn from the entry on,
  // before the window was ever opened.
  Await([] {
    const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(OpenServiceAcitivityCtrl::ICON_RES);
    return icon != nullptr && icon->IsVisible() && icon->HasRedDot();
  });

  // The icon opens the window on the gift page, which asks for its block.
  OpenByIcon();
  EXPECT_EQ(View().GetShowIndex(), OpenServerActivityType::OpenServerGift);
  Await([] { return PackOneBought(0); });
  Await([] { return test::IsReachable(View().ui.Button("btn_buy")); });
  test::Tap(View().ui.Button("btn_buy"));
  Await([] { return PackOneBought(1); });
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == GOLD - FIRST_STAGE_PRICE; });

  // The level competition: its first grade (level 1) is reached and claimed.
  test::OpenTab(*client, View(), LEVEL);
  Await([] { return GradeIs(1, OpenServerActivityDrawType::CanDraw) && Grade(1)->GetLook() != nullptr; });
  // The page shows the grades the entry told at once, and settles when the tab's own answer comes: a tap
  // while it settles may be lost, so the player taps again until the claim reaches the server.
  const auto claims = [this] { return Occurrences(server->Output(), "CSOpenServerActivityOperator"); };
  const size_t claims_before = claims();
  Await([&] {
    if (claims() > claims_before) return true;
    if (test::IsReachable(Grade(1)->ui.Button("btn_draw_award")))
      test::Tap(Grade(1)->ui.Button("btn_draw_award"));
    return false;
  });
  Await([] { return GradeIs(1, OpenServerActivityDrawType::AlreadyDraw); });
  EXPECT_TRUE(GradeIs(2, OpenServerActivityDrawType::NotDraw));  // Level 40 is far off.

  // The ranking popup shows the world's roles.
  Await([] { return test::IsReachable(View().ui.Button("btn_rank")); });
  test::Tap(View().ui.Button("btn_rank"));
  Await([] { return !Data().GetRankDataList().empty(); });
  const std::vector<CompetitionRankRow>& ranking = Data().GetRankDataList();
  Require(Data().GetMyselfRank() >= 1 && Data().GetMyselfRank() <= std::ssize(ranking));
  EXPECT_EQ(ranking[static_cast<size_t>(Data().GetMyselfRank() - 1)].name, ROLE);
  EXPECT_EQ(Data().GetMyselfLevel(), RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  Require(View().CompetPage().GetRankPopup() != nullptr);
  EXPECT_TRUE(View().CompetPage().GetRankPopup()->IsOpen());
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the stage and the claim are kept.
  RestartServerAndEnterAgain();
  OpenByIcon();
  Await([] { return PackOneBought(1); });
  test::OpenTab(*client, View(), LEVEL);
  Await([] { return GradeIs(1, OpenServerActivityDrawType::AlreadyDraw); });

  // Every type closed: the icon goes and the window closes.
  server->Control("game/open_server/types", Json::Object({{"types", Json::Array()}}));
  Await([] { return !View().IsOpen(); });
  Await([] { return !IconShows(); });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
