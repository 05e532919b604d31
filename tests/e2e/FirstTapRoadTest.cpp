// A player's first tap against the real server, where the screen changes under it, one tap for each control
// the players named: the function icons 翅膀, 成就 and 行会 (behind the 功能 button) and the icon 排行榜 of the
// top right, tapped beside the village chief's dialog as it comes up for the auto-quest loop; the function
// icons tapped by a resting finger while their row still slides in; the top right icons 新年活动 and 排行榜 at
// the main screen; a dungeon's 离开副本; and 七日登录's 领取. Each opens its window, leaves or claims on that
// one tap; the loop's dialog, which the player did not ask for, goes without acting, and the loop leaves the
// player alone for a while.

#include <gmock/gmock.h>

#include <string>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/guide/AutoTaskLoop.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/loginreward/LoginRewardPage.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareView.h"
#include "client/gameui/XuiBaseView.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/Director.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr const char* ROLE = "Hero";
constexpr int LEVEL = 60;  // Past the icons' levels, within the loop's.
constexpr int VILLAGE = 1;
constexpr int FIRST_QUEST = 1;  // Offered by the village chief.
constexpr TilePoint AWAY_FROM_CHIEF{60, 56};
constexpr const char* WELFARE_ICON = "22";
constexpr int JADE = 19;                       // A material dungeon.
constexpr int TICKET = 1071;                   // Its entry item.
constexpr int64_t NEW_YEAR_NOON = 1798776000;  // 2027-01-01 12:00 at UTC+8, in the New Year event.
constexpr double SETTLE_SECONDS = 1;           // Long enough for a window to open and draw.
constexpr double FINGER_SECONDS = 0.12;        // A tap's finger rests that long.

struct IconCase {
  const char* name;
  const char* res;
  std::string_view view_name;
  bool in_function_row;  // Behind the 功能 button, else at the top right.
};
void PrintTo(const IconCase& icon, std::ostream* out) {
  *out << icon.name;
}

class FirstTapRoad : public test::WorldRoadFixture {
 protected:
  static NpcDialogView& Dialog() { return *TaskCtrl::Instance->GetNpcDialogView(); }
  static const Node* Icon(const char* res) {
    const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(res);
    return icon != nullptr && icon->IsVisible() ? &icon->GetView()->TextureLayout() : nullptr;
  }
  // The new role, of a level that has the icons, with the tutorial and its popups out of the way and the loop
  // held until the road lets it go.
  void Enter() {
    EnterWithNewRole(ROLE, /*with_tutorial=*/true);
    PutTutorialAside();
    server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
    server.Control(
        "game/set_attrs",
        Json::Object(
            {{"role", ROLE}, {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), LEVEL}})}}));
    server.Control(
        "game/scene/teleport",
        Json::Object(
            {{"role", ROLE}, {"scene_id", VILLAGE}, {"x", AWAY_FROM_CHIEF.x}, {"y", AWAY_FROM_CHIEF.y}}));
    Await(
        [] {
          const MainRole* role = Scene::Instance->GetMainRole();
          return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == LEVEL &&
                 !Scene::Instance->IsSceneLoading() && role != nullptr && role->IsStand() &&
                 role->GetLogicPos() == AWAY_FROM_CHIEF;
        },
        "the role away from the chief");
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    Await([] { return TaskCtrl::Instance->Data().GetTaskInfo(FIRST_QUEST) != nullptr; }, "the first quest");
  }
  // A finger down on the control, held for a few frames, and lifted.
  void PlayerTap(const Node& control) {
    const Vec2 point = test::ScreenCenterOf(control);
    test::Press(point);
    client->RunFor(FINGER_SECONDS);
    test::Release(point);
  }
  // The icon in view: behind the 功能 button of the chat strip, which shows the row of function icons, or at
  // the top right.
  void ShowIcon(const IconCase& icon) {
    if (icon.in_function_row) {
      const Node* button = MainuiCtrl::Instance->GetView()->GetChat()->OnGetUiNode("chat_control").node;
      Require(button != nullptr, "the 功能 button");
      TapWhenReachable(*button, "the 功能 button");
    }
    Await([&icon] { return Icon(icon.res) != nullptr && test::IsReachable(*Icon(icon.res)); }, icon.name);
  }
  // The window is drawn on top, its close button for the player to see and reach.
  static bool WindowShows(std::string_view view_name) {
    XuiBaseView* view = ViewManager::Instance->GetView(view_name);
    if (view == nullptr || !view->IsOpen() || !view->ui.Has("btn_close_window")) return false;
    const Node& close = view->ui.Get("btn_close_window");
    return test::IsReachable(close) && test::DrawsOnTop(close);
  }
  static bool QuestTaken() {
    const TaskRecordPtr quest = TaskCtrl::Instance->Data().GetTaskInfo(FIRST_QUEST);
    return quest != nullptr && quest->task_state == TaskState::NotComplete;
  }
};

// The loop walks the role to the chief and talks; at the first frame the chief's dialog can take a tap, the
// player taps the icon beside it, once.
class LoopsDialogFirstTapRoadTest : public FirstTapRoad, public testing::WithParamInterface<IconCase> {};
TEST_P(LoopsDialogFirstTapRoadTest, AnIconTappedBesideTheLoopsDialogOpensItsWindowAndTheDialogGoesUnpressed) {
  const IconCase icon = GetParam();
  Enter();
  ShowIcon(icon);
  GuideCtrl::Instance->AutoTask().SetOn(true);
  GuideCtrl::Instance->AutoTask().AutoTaskNow();
  Await([] { return Dialog().IsOpen() && Dialog().IsLoaded() && !Dialog().GetButtons().empty(); },
        "the chief's dialog");
  const std::string chief_button = Dialog().GetButtons().back().label;
  Require(!chief_button.empty() && test::ShowsOnTop(chief_button), "the chief's button drawn");
  Require(Icon(icon.res) != nullptr, "the icon still shown");
  PlayerTap(*Icon(icon.res));
  client->RunFor(SETTLE_SECONDS);
  EXPECT_TRUE(WindowShows(icon.view_name)) << icon.name << " opened on the first tap";
  EXPECT_FALSE(test::ShowsOnTop(chief_button)) << "the chief's dialog gone";

  // The dialog's press never comes, and the loop, put off, talks to the chief over the window no more, nor
  // once the player has closed it.
  client->RunFor(NpcDialogView::AUTO_CLOSE_TIME + 2 * AutoTaskLoop::AutoTimeInterval);
  EXPECT_TRUE(WindowShows(icon.view_name)) << icon.name << " left open";
  EXPECT_FALSE(Dialog().IsOpen());
  EXPECT_FALSE(test::ShowsOnTop(chief_button));
  EXPECT_FALSE(QuestTaken());
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  Await([&icon] { return !ViewManager::Instance->IsOpen(icon.view_name); },
        "the window closed by the back key");
  client->RunFor(3 * AutoTaskLoop::AutoTimeInterval);
  EXPECT_FALSE(Dialog().IsOpen()) << "the loop put off";
  EXPECT_FALSE(QuestTaken());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// At the main screen, as soon as the row shows the icon (it is still sliding in), a finger that rests on the
// icon for a few frames, as a player's does: the icon slides on from under it.
class RowSlidesFirstTapRoadTest : public FirstTapRoad, public testing::WithParamInterface<IconCase> {};
TEST_P(RowSlidesFirstTapRoadTest, AnIconTappedAsTheRowSlidesInOpensItsWindowOnTheFirstTap) {
  const IconCase icon = GetParam();
  Enter();
  ShowIcon(icon);
  PlayerTap(*Icon(icon.res));
  client->RunFor(SETTLE_SECONDS);
  EXPECT_TRUE(ViewManager::Instance->IsOpen(icon.view_name)) << icon.name << " opened on the first tap";
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// Inside a dungeon, the panel's 离开副本 takes the role out on the first tap, as soon as it shows.
TEST_F(FirstTapRoad, TheDungeonsLeaveButtonTakesTheRoleOutOnTheFirstTap) {
  Enter();
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", TICKET},
                    {"num", 1}}));
  Await([] { return FubenCtrl::Instance->Data().GetFbSurplusCountById(JADE).first == 2; }, "the entries");
  FubenCtrl::EnterFubenReq(JADE);
  Await([] { return FubenCtrl::Instance->Data().IsInFuben() && !Scene::Instance->IsSceneLoading(); },
        "the dungeon");
  const auto leave = [] {
    for (const auto& button : test::FindAllReading<XButton>("离开副本"))
      if (test::IsReachable(*button)) return button;
    return std::shared_ptr<XButton>();
  };
  Await([&] { return leave() != nullptr; }, "the 离开副本 button");
  PlayerTap(*leave());
  Await([] { return !FubenCtrl::Instance->Data().IsInFuben(); }, "the role out of the dungeon");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// 七日登录 of the welfare window: the first day's 领取, tapped as soon as the page shows it, claims the day,
// which then wears its stamp.
TEST_F(FirstTapRoad, TheSevenDayPagesClaimTakesTheFirstTap) {
  Enter();
  test::OpenByMainScreenIcon(*client, WELFARE_ICON, ViewName::Welfare);
  WelfareView& view = WelfareCtrl::Instance->View();
  test::OpenTab(*client, view, TabIndex::welfare_seven_gift);
  Await([&view] { return view.ui.Has("btn_receive") && test::IsReachable(view.ui.Button("btn_receive")); },
        "the page's 领取");
  EXPECT_EQ(test::TextOf(view.ui.Button("btn_receive")), "领取");
  PlayerTap(view.ui.Button("btn_receive"));
  // The first day wears its stamp; the page goes on to the next day.
  LoginRewardPage& page = view.GetLoginRewardPage();
  Await(
      [&page] {
        if (page.GetDayItems().empty()) return false;
        const Node& stamp = page.GetDayItems().front()->ui.Image("img_stamp");
        return test::PictureShowsOnTop(stamp, *page.GetDayItems().front()->GetView());
      },
      "the first day's stamp");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// The icons of the main screen's top right, tapped by a resting finger as soon as they take taps.
class MainScreenFirstTapRoadTest : public FirstTapRoad, public testing::WithParamInterface<IconCase> {};
TEST_P(MainScreenFirstTapRoadTest, AnIconOfTheMainScreenOpensItsWindowOnTheFirstTap) {
  const IconCase icon = GetParam();
  server.Control("game/clock", Json::Object({{"unix_time", NEW_YEAR_NOON}}));
  Enter();
  ShowIcon(icon);
  PlayerTap(*Icon(icon.res));
  client->RunFor(SETTLE_SECONDS);
  EXPECT_TRUE(ViewManager::Instance->IsOpen(icon.view_name)) << icon.name << " opened on the first tap";
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

std::string CaseName(const testing::TestParamInfo<IconCase>& info) {
  return std::string(info.param.res);
}

// clang-format off
const IconCase WING{"翅膀", "05", ViewName::WingNew, true};
const IconCase ACHIEVE{"成就", "09", ViewName::Achieve, true};
const IconCase GUILD{"行会", "07", ViewName::Guild, true};
const IconCase NEW_YEAR{"新年活动", "78", ViewName::MerryChristmas, false};
const IconCase RANKING{"排行榜", "25", ViewName::RankingList, false};
// clang-format on

INSTANTIATE_TEST_SUITE_P(LoopsDialog, LoopsDialogFirstTapRoadTest,
                         testing::Values(WING, ACHIEVE, GUILD, RANKING), CaseName);
INSTANTIATE_TEST_SUITE_P(FunctionRow, RowSlidesFirstTapRoadTest, testing::Values(WING, ACHIEVE, GUILD),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(TopRight, MainScreenFirstTapRoadTest, testing::Values(NEW_YEAR, RANKING), CaseName);

}  // namespace
}  // namespace ostrel
