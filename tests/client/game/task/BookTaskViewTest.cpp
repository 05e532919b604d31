/*
 * Tests the book task window from the server's messages to what is drawn. The task list and the
 * run's info open it, and the run's state and stars decide which buttons it offers, which one is
 * highlighted and whether a press sends at once or asks first. Some tests read the view's own
 * accessors; others capture the drawn records, which also shows whether pictures, prices and
 * highlights really reach the screen at the right place.
 */
#include "client/game/task/view/BookTaskView.h"

#include <gmock/gmock.h>

#include "client/game/task/TaskCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using Action = BookTaskView::Action;
using testing::ElementsAre;

constexpr uint16_t ENTRUST = 8500;
// Fed into the table below, while the expected price texts spell out 50 themselves, so a change
// here needs the same change there.
constexpr int FINISH_COST = 50;

class BookTaskViewTest : public testing::Test {
 protected:
  // Sends a message and runs one frame, so the window has had a chance to refresh before the next
  // check.
  void Push(const auto& message) {
    server.Push(message);
    ui.Step();
  }
  // Opens the window on a run in `state` (0 offered, 1 taken, 2 done) with `stars`.
  void OpenOn(TaskState state, int stars, int repeat_times = 0) {
    // The window is not opened by a call: these messages alone have to bring it up. The task goes
    // first, as the run's info names it by id.
    TaskInfo quest{.task_id = ENTRUST, .task_type = static_cast<uint8_t>(TaskType::Book), .title = "历练"};
    // The single target needs 1, so a current value of 1 makes the run done and 0 leaves it open.
    quest.targets = {
        {.target_type = 0, .id = 101, .cur_value = state == TaskState::Complete ? 1 : 0, .target_value = 1}};
    // An offered run travels in the list of acceptable tasks; a taken or done one in the player's
    // own task list.
    if (state == TaskState::Accept) {
      Push(SCAcceptTaskList{.accept_list = {quest}});
    } else {
      Push(SCTaskListAck{.task_list = {quest}});
    }
    Push(SCBookTaskInfo{.task_id = ENTRUST,
                        .op_type = 0,
                        .random_target_id = 0,
                        .repeat_times = static_cast<uint8_t>(repeat_times),
                        .total_times = 3,
                        .level = static_cast<uint8_t>(stars)});
    ui.FinishLoading(view());
    ui.Step();
  }
  BookTaskView& view() { return *ctrl.GetBookTaskView(); }
  // Keeps the window's own order, so ElementsAre on the result checks the order of the buttons as
  // well as their choice.
  std::vector<Action> Actions() {
    std::vector<Action> actions;
    for (const BookTaskView::Button& button : view().GetButtons()) actions.push_back(button.action);
    return actions;
  }

  // What the window draws: the pictures by name, the texts, and the buttons that carry the highlight.
  struct Drawn {
    // Counted from the drawn pictures and not from the view's data, so a star that is set but not
    // drawn is missed here.
    int filled_stars = 0;
    int empty_stars = 0;
    bool max_star = false;
    std::vector<std::string> texts;
    std::vector<std::string> highlighted;  // The labels of the buttons under a highlight.
  };
  Drawn Draw() {
    ui.RunFor(0.2);  // A new highlight shows its first frame.
    Drawn drawn;
    const std::vector<RecordingCanvas::Record> records = CaptureOf(*view().GetRootNode());
    for (const RecordingCanvas::Record& record : records) {
      const std::string name = PictureName(record);
      if (record.kind == RecordingCanvas::Kind::TEXT) drawn.texts.push_back(record.content);
      if (name == "res/xui/common/star_1_select.png") ++drawn.filled_stars;
      if (name == "res/xui/common/star_1_lock.png") ++drawn.empty_stars;
      if (name == "res/xui/npc_dialog/max_star.png") drawn.max_star = true;
    }
    // Highlights carry no link to their button, so they are matched by place: a button is lit when
    // the centre of a highlight picture lies in its screen box. Part of the picture's name is
    // enough, since the frames of the effect may differ in the rest.
    for (const BookTaskView::Button& button : view().GetButtons()) {
      const Rect box = ScreenBox(*button.node);
      const bool lit = std::ranges::any_of(records, [&](const RecordingCanvas::Record& record) {
        return PictureName(record).find("effect_ui/24") != std::string::npos &&
               box.containsPoint(record.bounds.center());
      });
      if (lit) drawn.highlighted.push_back(button.label);
    }
    return drawn;
  }

  TestUi ui;
  FakeRole role;
  ConnectedGameServer server;
  TaskCtrl ctrl{TaskTables{.book_quest = Json::Object({{"finishCost", FINISH_COST}})}};
};

// With ten stars there is nothing left to refresh, so the refresh button is missing and accepting
// sends at once. Zero of three runs used gives the "3" for the times left.
TEST_F(BookTaskViewTest, TenStarsTakeTheRunWithoutAskingAndShowTheMaxStar) {
  OpenOn(TaskState::Accept, 10);
  ASSERT_TRUE(view().IsOpen());
  EXPECT_THAT(Actions(), ElementsAre(Action::Accept, Action::FinishNow));
  EXPECT_TRUE(view().GetButtons()[0].highlighted);
  EXPECT_TRUE(view().IsMaxStarShown());
  EXPECT_TRUE(view().IsNoticeShown());
  EXPECT_EQ(view().GetTimesLeft(), "3");
  view().Press(Action::Accept);
  const std::vector<CSBookTaskOp> sent = server.Take<CSBookTaskOp>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].op_type, 1);
  EXPECT_EQ(sent[0].task_id, ENTRUST);
  EXPECT_TRUE(ctrl.Data().is_book_task_auto_fight);
  // The scene reads the flag through the port once, after the change of scene.
  EXPECT_TRUE(TaskPort::Get().IsBookTaskAutoFight());
  // Clearing through the port has to reach the controller's own data, which the last check reads
  // directly.
  TaskPort::Get().ClearBookTaskAutoFight();
  EXPECT_FALSE(TaskPort::Get().IsBookTaskAutoFight());
  EXPECT_FALSE(ctrl.Data().is_book_task_auto_fight);
}

// Nine is the highest count that still asks. The flag is set by the press itself, before the
// question is answered, while no request has gone out yet.
TEST_F(BookTaskViewTest, BelowTenStarsAcceptingAsksFirstAndStillSetsTheAutoFight) {
  OpenOn(TaskState::Accept, 9);
  EXPECT_THAT(Actions(), ElementsAre(Action::Accept, Action::FinishNow, Action::RefreshStars));
  EXPECT_EQ(view().GetStarsFilled(), 9);
  EXPECT_FALSE(view().IsMaxStarShown());
  view().Press(Action::Accept);
  EXPECT_TRUE(server.Take<CSBookTaskOp>().empty());
  ASSERT_NE(view().GetAcceptAlert(), nullptr);
  EXPECT_TRUE(view().GetAcceptAlert()->IsOpen());
  EXPECT_TRUE(ctrl.Data().is_book_task_auto_fight);
  // A refresh of the stars asks nothing: its request goes out with the first press.
  view().Press(Action::RefreshStars);
  EXPECT_EQ(server.Take<CSBookTaskRefreshStar>().size(), 1u);
}

TEST_F(BookTaskViewTest, ADoneRunOffersThreeClaimsWithCostsOfTheRoleLevel) {
  OpenOn(TaskState::Complete, 4);
  EXPECT_THAT(Actions(), ElementsAre(Action::ClaimOnce, Action::ClaimDouble, Action::ClaimTriple));
  EXPECT_FALSE(view().IsStarsShown());
  EXPECT_FALSE(view().IsNoticeShown());
  // A level that no row covers costs nothing.
  EXPECT_THAT(view().GetCostTexts(), ElementsAre("消耗0元宝", "消耗0元宝"));
  EXPECT_THAT(view().GetRewards(), testing::Contains(testing::Field(&BookTaskView::Reward::count, 400)));

  // Each reward is drawn in a cell of its item; a refresh of the page reuses the cells.
  const auto& cells = view().GetRewardCells();
  ASSERT_EQ(cells.size(), view().GetRewards().size());
  for (size_t i = 0; i < cells.size(); ++i) {
    // A reward without an item id has no item to compare; its cell still has to be visible.
    if (view().GetRewards()[i].item_id != 0)
      EXPECT_EQ(cells[i].cell->GetItem()->item_id, view().GetRewards()[i].item_id);
    EXPECT_TRUE(cells[i].cell->GetView()->isVisible());
  }
  EXPECT_THAT(cells, testing::Contains(
                         testing::Field(&TaskRewardCells::Cell::count,
                                        testing::Pointee(testing::Property(&XText::getString, "x400")))));
  // The same info is sent again below. A refresh that added cells instead of reusing them would
  // raise this count.
  const int children = view().ui.Layout("layout_rewards").getChildrenCount();
  Push(SCBookTaskInfo{.task_id = ENTRUST, .op_type = 0, .repeat_times = 0, .total_times = 3, .level = 4});
  ui.Step();
  EXPECT_EQ(view().ui.Layout("layout_rewards").getChildrenCount(), children);
}

// Starts with one of three runs used. The triple claim makes it two, which leaves one and keeps
// the window; the single claim makes it three of three, which leaves none and closes it.
TEST_F(BookTaskViewTest, AClaimThatLeavesRunsKeepsTheWindowAndTheLastClaimClosesIt) {
  OpenOn(TaskState::Complete, 1, 1);
  view().Press(Action::ClaimTriple);
  const std::vector<CSBookTaskOp> sent = server.Take<CSBookTaskOp>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].reward_rate, 3);
  Push(SCBookTaskInfo{.task_id = ENTRUST, .op_type = 1, .repeat_times = 2, .total_times = 3});
  EXPECT_TRUE(view().IsOpen());
  view().Press(Action::ClaimOnce);
  Push(SCFinishTask{.task_id = ENTRUST, .error_code = 0});
  Push(SCBookTaskInfo{.task_id = ENTRUST, .op_type = 1, .repeat_times = 3, .total_times = 3});
  EXPECT_FALSE(view().IsOpen());
}

TEST_F(BookTaskViewTest, TheStarsTheMaxStarTheCostsAndTheHighlightsAreDrawn) {
  using testing::Contains;
  using testing::IsEmpty;
  // Nine filled stars and one empty make up the row of ten, and the highlight stands on the
  // refresh button, as a better star count can still be had.
  OpenOn(TaskState::Accept, 9);
  Drawn drawn = Draw();
  EXPECT_EQ(drawn.filled_stars, 9);
  EXPECT_EQ(drawn.empty_stars, 1);
  EXPECT_FALSE(drawn.max_star);
  EXPECT_THAT(drawn.highlighted, ElementsAre("刷新星级"));
  EXPECT_THAT(drawn.texts, Contains("立即完成需要消耗元宝"));

  // At ten stars the empty one has to go, and the highlight moves from the refresh to the accept
  // button with the window still open.
  Push(SCBookTaskInfo{.task_id = ENTRUST, .op_type = 1, .total_times = 3, .level = 10});
  drawn = Draw();
  EXPECT_EQ(drawn.filled_stars, 10);
  EXPECT_EQ(drawn.empty_stars, 0);
  EXPECT_TRUE(drawn.max_star);
  EXPECT_THAT(drawn.highlighted, ElementsAre("接受任务"));
  EXPECT_THAT(DrawnLook().FindCovered(CaptureOf(*view().GetRootNode())), IsEmpty());

  // This answer alone turns the page to the claims; no new task list is sent. Stars and max star
  // have to leave the drawing, and the highlight goes to the triple claim.
  Push(SCBookTaskOpRes{.op_type = 5, .task_id = ENTRUST, .level = 10, .repeat_times = 0});
  drawn = Draw();
  EXPECT_EQ(drawn.filled_stars + drawn.empty_stars, 0);
  EXPECT_FALSE(drawn.max_star);
  EXPECT_THAT(drawn.highlighted, ElementsAre("三倍领取"));
  EXPECT_EQ(std::ranges::count(drawn.texts, "消耗0元宝"), 2);  // Beside the triple and the double claim.
  EXPECT_THAT(DrawnLook().FindCovered(CaptureOf(*view().GetRootNode())), IsEmpty());
}

// Finishing at once spends ingots: its price stands beside its button, at ten stars (which sends at the
// tap) as below, and the confirmation below ten stars names it too.
TEST_F(BookTaskViewTest, FinishingAtOnceShowsItsPriceBesideItsButtonAndInItsConfirmation) {
  // Nine comes last on purpose: the press after the loop needs a run below ten stars, where
  // finishing asks first.
  for (const int stars : {10, 9}) {
    OpenOn(TaskState::Accept, stars);
    Draw();
    const auto finish =
        std::ranges::find(view().GetButtons(), Action::FinishNow, &BookTaskView::Button::action);
    // The iterator is compared with the end from a second call, which works because GetButtons
    // refers to one list and does not build a new one.
    ASSERT_NE(finish, view().GetButtons().end()) << stars;
    const Rect button = ScreenBox(*finish->node);
    const std::vector<RecordingCanvas::Record> records = CaptureOf(*view().GetRootNode());
    EXPECT_TRUE(std::ranges::any_of(records,
                                    [&](const RecordingCanvas::Record& record) {
                                      // Beside the button means that the text ends at or before
                                      // the button's left edge and that its middle lies within the
                                      // button's height.
                                      return record.kind == RecordingCanvas::Kind::TEXT &&
                                             record.content == "消耗50元宝" &&
                                             record.bounds.maxX() <= button.x &&
                                             record.bounds.center().y >= button.y &&
                                             record.bounds.center().y <= button.maxY();
                                    }))
        << stars << " stars: the price left of the button";
    EXPECT_THAT(DrawnLook().FindCovered(records), testing::IsEmpty()) << stars;
  }
  view().Press(Action::FinishNow);
  // The confirmation has to hold the request back, since finishing spends ingots.
  EXPECT_TRUE(server.Take<CSBookTaskOp>().empty());
  Alert* confirm = view().GetFinishAlert();
  ASSERT_NE(confirm, nullptr);
  // The alert loads its own layout, so its text can be looked for only after this.
  ui.FinishLoading(*confirm);
  EXPECT_TRUE(ShowsText("未满十星，确定消耗50元宝立即完成吗？", confirm->GetRootNode()));
}

}  // namespace
}  // namespace ostrel::test
