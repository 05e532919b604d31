// The marriage proposal: the grade window, the 60-second answer, the outcomes and the chat links' dialogs.

#include "client/game/marry/MarryCtrl.h"

#include <gmock/gmock.h>

#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/game/common/ViewName.h"
#include "client/game/marry/MarryOpenView.h"
#include "client/game/marry/MarryProposeView.h"
#include "client/game/title/TitleData.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

// Describes one request by three numbers. Type 0 proposes, with the grade in params; type 1
// answers, with the proposer's obj_id in params and 1 or 0 for yes or no in result; type 2
// confirms a chat link, with its kind in params. Inside ElementsAre it also demands that nothing
// else was sent.
auto Request(uint8_t type, uint32_t params, uint8_t result) {
  return AllOf(Field(&CSMarryRequest::type, type), Field(&CSMarryRequest::params, params),
               Field(&CSMarryRequest::result, result));
}

constexpr int GRADE_ONE_TITLE = 2;

// The packaged grades, the first with a title.
MarrySystemConfig Grades() {
  MarrySystemConfig config = MarrySystemConfig::Load();
  // The titles are set here so that the test does not depend on which grades have one in the
  // package: grade 1 does, grade 2 does not.
  config.LevelMarry[1].titleId = GRADE_ONE_TITLE;
  config.LevelMarry[2].titleId = 0;
  return config;
}

// A title is drawn by the effect of the client's title table.
class TitleEffects : public test::FakeRole {
 public:
  int GetTitleEffId(int title_id) const override { return TitleData::GetTitleEffId(title_id); }
};

class MarryCtrlTest : public testing::Test {
 protected:
  // Sends the state of a proposal as the server does: -1 for is_succ is the question itself, 1 the
  // news of success and 0 a failure. The fixed wedding_index of 2 decides the wedding's name in
  // the text.
  void Propose(uint32_t obj_id, std::string name, int8_t is_succ = -1) {
    server.Push(SCToMarryState{
        .obj_id = obj_id, .name = std::move(name), .level = 30, .wedding_index = 2, .isSucc = is_succ});
    ui.FinishLoading(ctrl.GetProposeView());
    ui.Step();  // The refresh of a window that is built already comes with the next frame.
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  TitleEffects role;
  // Declared last, so the screen, the server connection and the role exist before the controller
  // and outlast it.
  MarryCtrl ctrl{Grades()};
};

// Each grade's title is drawn as its picture, above that grade's button; a grade without one draws none.
TEST_F(MarryCtrlTest, AGradesTitleIsDrawnAsItsPicture) {
  MarryOpenView& view = ctrl.GetOpenView();
  view.Open();
  ui.FinishLoading(view);
  ui.RunFor(0.2);
  const std::vector<RecordingCanvas::Record> records = test::CaptureOf(*view.GetRootNode());
  std::vector<std::pair<std::string, Rect>> titles;
  for (const RecordingCanvas::Record& record : records) {
    const std::string name = test::PictureName(record);
    // Only images from the effect folder count as titles; the window's other pictures are passed
    // over.
    if (record.kind == RecordingCanvas::Kind::IMAGE && name.find("effect_ui/") != std::string::npos)
      titles.emplace_back(name, record.bounds);
  }
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_THAT(titles[0].first, HasSubstr("effect_ui/8102"));
  const Rect button = test::ScreenBox(view.ui.Get("btn_grade_1"));
  EXPECT_NEAR(titles[0].second.center().x, button.center().x, 1);
  // The y axis points upwards, so the title's lower edge must be higher than the button's upper
  // one.
  EXPECT_GT(titles[0].second.y, button.maxY());
  // Nothing the window draws may be hidden under something else, the title included.
  EXPECT_THAT(test::DrawnLook().FindCovered(records), IsEmpty());
}

TEST_F(MarryCtrlTest, AGradeButtonProposesAtThatGradeAndCloses) {
  MarryOpenView& view = ctrl.GetOpenView();
  view.Open();
  ui.FinishLoading(view);
  test::Tap(view.ui.Get("btn_grade_2"));
  EXPECT_THAT(server.Take<CSMarryRequest>(), ElementsAre(Request(0, 2, 0)));
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(MarryCtrlTest, AnUnansweredProposalIsRefusedOnceAfterSixtySeconds) {
  // The name looks like a colour mark of rich text. It has to appear letter for letter and must
  // not be read as formatting.
  Propose(77, "{wordcolor;ff0000;x}");
  MarryProposeView& view = ctrl.GetProposeView();
  ASSERT_TRUE(view.IsOpen());
  EXPECT_THAT(test::VisibleTexts(), Contains(HasSubstr("{wordcolor;ff0000;x}")));
  EXPECT_THAT(test::VisibleTexts(), Contains(HasSubstr("豪华婚礼")));
  // The first second is counted off as the window opens, so the counter starts at 59.
  EXPECT_EQ(view.GetCounter(), 59);
  // Just short of the end nothing has been sent; the 3 seconds that follow pass the sixty and
  // bring the refusal.
  ui.RunFor(58.5);
  EXPECT_THAT(server.Take<CSMarryRequest>(), IsEmpty());
  ui.RunFor(3);
  EXPECT_THAT(server.Take<CSMarryRequest>(), ElementsAre(Request(1, 77, 0)));
  EXPECT_FALSE(view.IsOpen());
  // The countdown is over for good: more time must not send a second refusal.
  ui.RunFor(5);
  EXPECT_THAT(server.Take<CSMarryRequest>(), IsEmpty());
}

TEST_F(MarryCtrlTest, ASecondProposalRestartsTheCountdownAndASuccessStopsIt) {
  Propose(1, "a");
  ui.RunFor(30);
  Propose(2, "b");
  EXPECT_EQ(ctrl.GetProposeView().GetCounter(), 59);
  // 75 seconds after the first proposal and 45 after the second. A countdown left over from the
  // first would have refused by now.
  ui.RunFor(45);
  EXPECT_THAT(server.Take<CSMarryRequest>(), IsEmpty());
  Propose(2, "b", 1);
  EXPECT_FALSE(ctrl.GetProposeView().IsCounting());
  // Another 30 seconds make 75 since the second proposal, so silence here shows that success ended
  // the countdown. The button still answers, with result 1.
  ui.RunFor(30);
  EXPECT_THAT(server.Take<CSMarryRequest>(), IsEmpty());
  test::Tap(ctrl.GetProposeView().ui.Get("btn_accept"));
  EXPECT_THAT(server.Take<CSMarryRequest>(), ElementsAre(Request(1, 2, 1)));
}

// The back key answers the proposal as its refuse button does, and the news of the marriage as its one
// button does; neither time does it ask whether to end the game.
TEST_F(MarryCtrlTest, TheBackKeyRefusesTheQuestionAndTakesTheNews) {
  ClientCmdCtrl console;
  const struct {
    // The same window serves both states, and the same key gives opposite answers: no to the
    // question, yes to the news.
    int8_t is_succ;
    uint8_t answer;
  } cases[] = {{-1, 0}, {1, 1}};
  for (const auto& c : cases) {
    Propose(5, "a", c.is_succ);
    ASSERT_TRUE(ctrl.GetProposeView().IsOpen()) << int{c.is_succ};
    Director::Instance->getInput().KeyReleased(KeyCode::BACK);
    EXPECT_THAT(server.Take<CSMarryRequest>(), ElementsAre(Request(1, 5, c.answer))) << int{c.is_succ};
    EXPECT_FALSE(ctrl.GetProposeView().IsOpen());
    EXPECT_FALSE(test::ShowsText("是否退出游戏"));
  }
}

TEST_F(MarryCtrlTest, WhileTheProposalIsOpenTheRegistryOpensNoWindow) {
  Propose(1, "a");
  // The request goes through the window registry, which must turn it down while an answer is
  // awaited.
  ViewManager::Instance->Open(ViewName::MarryOpenView);
  EXPECT_FALSE(ctrl.GetOpenView().IsOpen());
}

TEST_F(MarryCtrlTest, ALinkConfirmationSendsItsKindAndALaterFailureOnlyTellsWithOneButton) {
  // Link 801 sends kind 2 and link 800 kind 1. Asking for both in turn shows that the second
  // replaces the action of the first in the shared dialog.
  ctrl.OnOpenAlert(801);
  ctrl.GetAlert()->OnClickOK();
  EXPECT_THAT(server.Take<CSMarryRequest>(), ElementsAre(Request(2, 2, 0)));
  ctrl.OnOpenAlert(800);
  ctrl.GetAlert()->OnClickOK();
  EXPECT_THAT(server.Take<CSMarryRequest>(), ElementsAre(Request(2, 1, 0)));

  // The failure uses the dialog that the links have just used. Its cancel button has to go and its
  // old action must be cleared, or OK would send the last link's request once more. The name is
  // again shown as plain text.
  Propose(9, "<b>", 0);
  EXPECT_FALSE(ctrl.GetProposeView().IsOpen());
  ui.FinishLoading(*ctrl.GetAlert());
  EXPECT_THAT(test::VisibleTexts(), Contains(HasSubstr("<b>")));
  EXPECT_THAT(test::VisibleTexts(), testing::Not(Contains("取消")));
  ctrl.GetAlert()->OnClickOK();
  EXPECT_THAT(server.Take<CSMarryRequest>(), IsEmpty());
  EXPECT_EQ(ctrl.Data().getProposeINfo().obj_id, 0U);  // A failure keeps no proposal.
}

}  // namespace
}  // namespace ostrel
