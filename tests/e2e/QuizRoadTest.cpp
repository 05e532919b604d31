// 全民答题 played as a player plays it: at its hour the calendar's timed tab leads to the city's activity
// envoy, whose dialog offers the quiz; the player answers the first question right and the second wrong,
// and the dialog draws the next question with the points and rank the server keeps.

#include <gmock/gmock.h>

#include "client/game/activity/ActivityCtrl.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/common/ViewName.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"

#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "support/Drawn.h"
#include "support/GameControl.h"

namespace ostrel {
namespace {

constexpr int CITY = 2;
constexpr int QUIZ = 9001, ACTIVITY_ENVOY = 80, QUIZ_LEVEL = 40;
constexpr int TIMED_TAB = 2;
constexpr int64_t DAY = 86400;
constexpr int64_t QUIZ_OPENS = MINI_TIME_BASE + 400 * DAY + 12 * 3600;

class QuizRoadTest : public test::WorldRoadFixture {
 protected:
  void SetClock(int64_t unix_time) { server.Control("game/clock", Json::Object({{"unix_time", unix_time}})); }

  // The calendar from its icon, the quiz's row of the timed tab, and its join button.
  void GoByTheCalendar() {
    test::OpenByMainScreenIcon(*client, ActivityCtrl::ICON, ViewName::Activity);
    ActivityView& window = ActivityCtrl::Instance->View();
    test::OpenTab(*client, window, TIMED_TAB);
    const auto row = [&window]() -> const ActTypeRender* {
      const ListOf<ActTypeRender>* rows = window.GetRowList();
      for (int k = 1; rows != nullptr && k <= rows->GetCount(); ++k) {
        const ActTypeRender* each = rows->GetItemAt(k);
        if (each->Data() != nullptr && each->Data()->type == QUIZ) return each;
      }
      return nullptr;
    };
    Await([&] { return row() != nullptr; }, "the quiz's row");
    test::ScrollIntoView(*client, *window.GetRowList()->GetView(), [&]() -> const Node* {
      return row() != nullptr ? row()->GetView().get() : nullptr;
    });
    TapWhenReachable(*row()->GetView(), "the quiz's row");
    Await([&] { return window.GetCurrentRow() && window.GetCurrentRow()->type == QUIZ; }, "the row selected");
    TapWhenReachable(window.ui.Get("btn_join"), "the join button");
    Await([] { return !ActivityCtrl::Instance->View().IsOpen(); }, "the calendar to close");
    Await(
        [] {
          const Npc* npc = Scene::Instance->GetNpcByNpcId(ACTIVITY_ENVOY);
          const MainRole* role = Scene::Instance->GetMainRole();
          return Scene::Instance->GetSceneId() == CITY && !Scene::Instance->IsSceneLoading() && npc != nullptr &&
                 role != nullptr && role->IsStand() &&
                 std::abs(role->GetLogicPos().x - npc->GetLogicPos().x) <= 3 &&
                 std::abs(role->GetLogicPos().y - npc->GetLogicPos().y) <= 3;
        },
        "the role beside the envoy");
  }

  // Taps the dialog's button of that label, once it shows.
  void TapButton(NpcDialogView& dialog, std::string_view label) {
    const auto button = [&dialog, label]() -> const Node* {
      for (const NpcDialogView::Button& shown : dialog.GetButtons())
        if (shown.label == label) return shown.node.get();
      return nullptr;
    };
    Await([&] { return dialog.IsOpen() && button() != nullptr; }, std::string("the button ") + std::string(label));
    TapWhenReachable(*button(), std::string("the button ") + std::string(label));
  }
};

TEST_F(QuizRoadTest, AtItsHourThePlayerJoinsAtTheEnvoyAndAnswersAndTheDialogDrawsTheScore) {
  SetClock(QUIZ_OPENS + 60);
  EnterWithNewRole();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, QUIZ_LEVEL}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == QUIZ_LEVEL; }, "the quiz's level");
  if (ViewManager::Instance->IsOpen(ViewName::ChargeFirst)) ViewManager::Instance->Close(ViewName::ChargeFirst);
  GoByTheCalendar();

  NpcDialogView& dialog = test::TalkToNpc(*client, ACTIVITY_ENVOY);
  TapButton(dialog, "参加答题");
  const auto drawn = [&dialog](std::string_view text) {
    return dialog.IsOpen() && dialog.GetDescription().find(text) != std::string::npos &&
           test::ShowsText(std::string(text));
  };
  Await([&] { return drawn("第1/6题：题目1"); }, "the first question drawn");
  EXPECT_TRUE(test::ShowsText("积分：0"));

  TapButton(dialog, "A.答案A");  // Right.
  Await([&] { return drawn("第2/6题：题目2"); }, "the second question drawn");
  EXPECT_TRUE(drawn("积分：2"));
  EXPECT_TRUE(drawn("第1名"));
  TapButton(dialog, "B.答案B");  // Wrong.
  Await([&] { return drawn("第3/6题：题目3"); }, "the third question drawn");
  EXPECT_TRUE(drawn("答对：1/6  积分：2"));

  const Json state = server.Control("game/quiz/state", Json::Object({{"role", "Hero"}}));
  EXPECT_EQ(state["asked"].AsInt(), 2);
  EXPECT_EQ(state["points"].AsInt(), 2);
  // The experience of the right answer and of the wrong one: 34200 and 10260 at level 40.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_EXP_L) == 34200 + 10260; }, "the experience");
}

}  // namespace
}  // namespace ostrel
