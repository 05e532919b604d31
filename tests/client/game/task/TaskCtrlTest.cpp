#include "client/game/task/TaskCtrl.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "client/events/SceneEventType.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/task/view/TakeonEquipsTaskView.h"
#include "client/game/task/view/TaskTips.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int64_t NPC = 0x10000000123;

TaskInfo Quest(int id, int cur, int need, TaskType type = TaskType::Main) {
  TaskInfo info{.task_id = static_cast<uint16_t>(id), .task_type = static_cast<uint8_t>(type), .title = "q"};
  info.targets = {{.target_type = 0, .id = 101, .target_value = need, .scene_id = 1, .name = "m"}};
  info.targets[0].cur_value = cur;
  info.reward_list = {{.reward_type = 0, .id = 501, .count = 2, .job = 0, .sex = -1},
                      {.reward_type = 0, .id = 502, .count = 1, .job = 0, .sex = 1}};
  return info;
}

class TaskCtrlTest : public testing::Test {
 protected:
  void Push(const auto& message) {
    server.Push(message);
    ui.Step();
  }
  void Talk(const std::string& page) {
    Push(SCNpcTalkAck{.is_open = 1, .obj_id = NPC, .talk_str = page});
    ui.FinishLoading(dialog());
  }
  NpcDialogView& dialog() { return *ctrl.GetNpcDialogView(); }
  std::vector<std::string> SentFunctions() {
    std::vector<std::string> names;
    for (const CSNpcTalkReq& request : server.Take<CSNpcTalkReq>()) {
      EXPECT_EQ(request.obj_id, NPC);
      names.push_back(request.func_name);
    }
    return names;
  }

  TestUi ui;
  FakeRole role;
  ConnectedGameServer server;
  TaskCtrl ctrl{TaskTables{}};
};

TEST_F(TaskCtrlTest, QuestMessagesReachTheStoreAndThePort) {
  Push(SCTaskListAck{.task_list = {Quest(1, 0, 3)}});
  Push(SCAcceptTaskList{.accept_list = {Quest(2, 0, 1)}});
  EXPECT_EQ(TaskPort::Get().GetTaskByTaskId(1)->task_state, TaskState::NotComplete);
  EXPECT_EQ(TaskPort::Get().GetTaskInfo(2)->task_state, TaskState::Accept);
  Push(SCTaskValue{.task_id = 1,
                   .target_index = 0,
                   .cur_value = 3,
                   .need_value = 3,
                   .target_npc_info = {.id = 12, .name = "chief", .scene_id = 1, .x = 5, .y = 6}});
  EXPECT_EQ(ctrl.Data().GetTaskByTaskId(1)->task_state, TaskState::Complete);
  EXPECT_EQ(ctrl.Data().GetTaskByTaskId(1)->npc->id, 12);
  Push(SCFinishTask{.task_id = 1, .error_code = 1});
  EXPECT_TRUE(ctrl.Data().GetTaskByTaskId(1));  // Refused: nothing changes.
  Push(SCFinishTask{.task_id = 1, .error_code = 0});
  EXPECT_FALSE(ctrl.Data().GetTaskByTaskId(1));
  Push(SCRomoveAcceptTask{.task_id = 2});
  EXPECT_THAT(ctrl.Data().GetAcceptTaskList(), IsEmpty());
  Push(SCTaskTitle{.task_id = 3, .title = "t"});
  Push(SCTaskDoConut{.task_id = 4001, .now_count = 1, .max_count = 3});
  EXPECT_EQ(TaskPort::Get().GetTaskDoCount(4001).value().max_count, 3);
}

// Whether each walk to an NPC was given as the game's own (the quest loop's) or as the player's.
struct WalkOrigins : CombatPort {
  void GiveQuestLoopOrders(const std::function<void()>& give) override {
    by_game = true;
    give();
    by_game = false;
  }
  void MoveToPos(int /*scene_id*/, int /*x*/, int /*y*/, int /*range*/, int /*offset_range*/) override {
    walks_by_game.push_back(by_game);
  }
  bool by_game = false;
  std::vector<bool> walks_by_game;
  Binding binding{*this};
};

// A day quest whose target is reached is walked on to its NPC by itself: a walk of the game's own, whose talk
// on arrival stays away from a window the player has open.
TEST_F(TaskCtrlTest, ADayQuestReachingItsTargetWalksOnToItsNpcAsTheGamesOwnWalk) {
  WalkOrigins combat;
  Push(SCTaskListAck{.task_list = {Quest(4001, 0, 2, TaskType::Day)}});
  Push(SCTaskValue{.task_id = 4001,
                   .target_index = 0,
                   .cur_value = 2,
                   .need_value = 2,
                   .target_npc_info = {.id = 12, .name = "chief", .scene_id = 1, .x = 5, .y = 6}});
  ASSERT_EQ(ctrl.Data().GetTaskByTaskId(4001)->task_state, TaskState::Complete);
  EXPECT_THAT(combat.walks_by_game, ElementsAre(true));
}

TEST_F(TaskCtrlTest, TheTalkReplyPicksTheWindowByTheFunctionMark) {
  struct Case {
    std::string page;
    std::string_view view;
  } cases[] = {{"$$special", ViewName::SpecialSpecialDialog},
               {"before$$after", ViewName::SpecialSpecialDialog},
               {"head<plain", ViewName::NpcDialog}};
  for (const Case& c : cases) {
    Push(SCNpcTalkAck{.is_open = 1, .obj_id = NPC, .talk_str = c.page});
    EXPECT_EQ(ctrl.GetOpenViewName(), c.view) << c.page;
    EXPECT_EQ(ctrl.GetNpcObjId(), NPC);
  }
}

TEST_F(TaskCtrlTest, ACloseMessageOrASceneChangeClosesTheDialogAndForgetsItsNpc) {
  Talk("head<hello<#BNBye/@CloseNpcDialog>");
  EXPECT_TRUE(dialog().IsOpen());
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_EQ(ctrl.GetNpcObjId(), 0);
  EXPECT_EQ(ctrl.GetOpenViewName(), "");

  Talk("head<hello<#BNBye/@CloseNpcDialog>");
  dialog().OnCloseHandler();  // Closed by the player: the NPC is still remembered.
  EXPECT_EQ(ctrl.GetNpcObjId(), NPC);
  Push(SCNpcTalkAck{.is_open = 0, .obj_id = NPC});
  EXPECT_EQ(ctrl.GetNpcObjId(), 0);
  Push(SCNpcTalkAck{.is_open = 0, .obj_id = NPC});  // Nothing remembered: nothing happens.
}

// The quest loop asks its NPC to talk; a window the player opens before the answer comes is not covered by
// the dialog (the loop asks again later), while a talk the player asked for opens over whatever is open.
TEST_F(TaskCtrlTest, TheQuestLoopsTalkAnsweredUnderAPlayersWindowStaysAwayAndThePlayersOwnOpens) {
  OwnedView<XuiBaseView> bag(ViewName::Bag);
  for (const bool by_quest_loop : {true, false}) {
    SCOPED_TRACE(by_quest_loop);
    if (by_quest_loop) {
      ctrl.SendQuestLoopNpcTalkReq(NPC);
    } else {
      ctrl.SendNpcTalkReq(NPC, "");
    }
    bag.Open();
    Push(SCNpcTalkAck{.is_open = 1, .obj_id = NPC, .talk_str = "head<hello"});
    EXPECT_EQ(dialog().IsOpen(), !by_quest_loop);
    bag.Close();
    dialog().Close();
    ui.Step();
  }
  // Without a window of the player's the loop's talk opens; once answered, a later page of the NPC opens
  // over a window all the same (a dialog's own buttons ask for it).
  ctrl.SendQuestLoopNpcTalkReq(NPC);
  Push(SCNpcTalkAck{.is_open = 1, .obj_id = NPC, .talk_str = "head<hello"});
  EXPECT_TRUE(dialog().IsOpen());
  dialog().Close();
  ui.Step();
  bag.Open();
  Push(SCNpcTalkAck{.is_open = 1, .obj_id = NPC, .talk_str = "head<again"});
  EXPECT_TRUE(dialog().IsOpen());
}

// The dialog that answers the loop's own talk came up under the player's finger: a tap beside it closes it
// without pressing anything, now or at the auto-press, reaches what lies under it, and puts the loop off for
// a minute, since the player has taken over. Beside a dialog the player asked for, a tap only closes it.
TEST_F(TaskCtrlTest, ATapBesideTheLoopsDialogClosesItUnpressedAndReachesTheScreenUnderIt) {
  struct Postpones : GuidePort {
    void DelayLastTaskTime(double seconds) override { delays.push_back(seconds); }
    std::vector<double> delays;
    Binding binding{*this};
  } guide;
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 20;
  int under_taps = 0;
  const auto under = Widget::create();
  under->setContentSize({2000, 2000});
  under->setTouchEnabled(true);
  under->addClickEventListener([&under_taps] { ++under_taps; });
  HandleRenderUnit->AddUi(under, -1);
  for (const bool by_quest_loop : {true, false}) {
    SCOPED_TRACE(by_quest_loop);
    under_taps = 0;
    guide.delays.clear();
    if (by_quest_loop) {
      ctrl.SendQuestLoopNpcTalkReq(NPC);
    } else {
      ctrl.SendNpcTalkReq(NPC, "");
    }
    server.Take<CSNpcTalkReq>();
    Talk("head<hello<#BNGo/@go_1>");
    ASSERT_TRUE(dialog().IsOpen());
    ASSERT_TRUE(dialog().IsAutoPressPending());
    Tap(Vec2{2, 2});
    ui.Step();
    EXPECT_FALSE(dialog().IsOpen());
    EXPECT_EQ(under_taps, by_quest_loop ? 1 : 0);
    EXPECT_EQ(guide.delays,
              by_quest_loop ? std::vector<double>{NpcDialogView::PLAYER_TAKES_OVER} : std::vector<double>{});
    ui.RunFor(NpcDialogView::AUTO_CLOSE_TIME + 0.5);
    EXPECT_THAT(SentFunctions(), IsEmpty());
  }

  // A tap on the loop's dialog itself acts as always: its only button's function goes out.
  ctrl.SendQuestLoopNpcTalkReq(NPC);
  server.Take<CSNpcTalkReq>();
  Talk("head<hello<#BNGo/@go_1>");
  Tap(dialog().ui.Get("layout_panel"));
  EXPECT_THAT(SentFunctions(), ElementsAre("go_1"));
  EXPECT_TRUE(dialog().IsOpen());
  EXPECT_EQ(under_taps, 0);
  EXPECT_THAT(guide.delays, IsEmpty());
  under->removeFromParent();
}

TEST_F(TaskCtrlTest, ButtonsEchoTheirFunctionToTheNpcAndTheCloseButtonStaysLocal) {
  Push(SCAcceptTaskList{.accept_list = {Quest(1, 0, 3)}});
  role.attrs[OBJ_ATTR::ACTOR_SEX] = 0;
  Talk("head<Take it<@QuestAwardDesc,1><#BNAccept/x@accept,1><#BNLater/@CloseNpcDialog>");
  EXPECT_EQ(dialog().GetDescription(), "Take it");
  ASSERT_EQ(dialog().GetButtons().size(), 2u);
  EXPECT_EQ(dialog().GetButtons()[0].label, "Accept");
  EXPECT_THAT(dialog().GetRewards(),
              ElementsAre(Field(&NpcDialogView::Reward::item_id, 501)));  // Sex 1 only.
  EXPECT_EQ(dialog().GetHighlightIndex(), 0u);
  EXPECT_EQ(dialog().GetArrowIndex(), 1u);
  dialog().PressButton(0);
  EXPECT_THAT(SentFunctions(), ElementsAre("accept,1"));
  dialog().PressButton(1);
  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_THAT(SentFunctions(), IsEmpty());
}

TEST_F(TaskCtrlTest, AButtonOfAnUnfinishedQuestContinuesTheQuestInsteadOfTalking) {
  Push(SCTaskListAck{.task_list = {Quest(1, 0, 3)}});
  Talk("head<Go on<@QuestAwardDesc,1><#BNGo/@commit_1>");
  dialog().PressButton(0);
  EXPECT_THAT(SentFunctions(), IsEmpty());
  EXPECT_TRUE(dialog().IsOpen());
}

// The quest giver's page holds a finished quest beside an unfinished one: each button acts for its own quest,
// whichever of them comes last on the page.
TEST_F(TaskCtrlTest, OnAPageOfSeveralQuestsEachButtonActsForItsOwnQuest) {
  Push(SCTaskListAck{.task_list = {Quest(7, 0, 3), Quest(4001, 70, 70, TaskType::Day)}});
  const std::string done_first =
      "head<d<@QuestAwardDesc,4001><#BNc/@commit_4001><@QuestAwardDesc,7><#BNg/@go_7>";
  const std::string done_last =
      "head<d<@QuestAwardDesc,7><#BNg/@go_7><@QuestAwardDesc,4001><#BNc/@commit_4001>";
  struct Case {
    const std::string& page;
    size_t pressed;
    std::vector<std::string> sent;
  } cases[] = {{done_first, 0, {"commit_4001"}},
               {done_first, 1, {}},
               {done_last, 1, {"commit_4001"}},
               {done_last, 0, {}}};
  for (const Case& c : cases) {
    Talk(c.page);
    dialog().PressButton(c.pressed);
    EXPECT_EQ(SentFunctions(), c.sent) << c.page << " button " << c.pressed;
    dialog().Close();
  }
}

TEST_F(TaskCtrlTest, TheOnlyButtonIsPressedAfterFiveSecondsUpToLevel69) {
  struct Case {
    int level;
    bool closes;
  } cases[] = {{69, true}, {70, false}};
  for (const Case& c : cases) {
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = c.level;
    Talk("head<bye<#BNBye/@CloseNpcDialog>");
    EXPECT_EQ(dialog().GetHighlightIndex(), std::nullopt);
    ui.RunFor(NpcDialogView::AUTO_CLOSE_TIME + 0.5);
    EXPECT_EQ(!dialog().IsOpen(), c.closes) << c.level;
    dialog().Close();
  }
}

// A window opened beside the dialog, by the player's tap while the dialog was still building or by itself,
// holds the auto-press back for as long as it is open: the press would take the quest line on under the
// player's eyes. Once it is closed the press counts its whole time again.
TEST_F(TaskCtrlTest, TheAutoPressWaitsForAWindowOfThePlayersToCloseAndThenCountsAfresh) {
  OwnedView<XuiBaseView> bag(ViewName::Bag);
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 20;
  ctrl.SendQuestLoopNpcTalkReq(NPC);
  server.Take<CSNpcTalkReq>();
  Talk("head<hello<#BNGo/@go_1>");
  ui.RunFor(1);
  bag.Open();
  ui.RunFor(NpcDialogView::AUTO_CLOSE_TIME * 3);
  EXPECT_THAT(SentFunctions(), IsEmpty());
  EXPECT_TRUE(dialog().IsOpen());
  EXPECT_TRUE(dialog().IsAutoPressPending());
  bag.Close();
  ui.RunFor(NpcDialogView::AUTO_CLOSE_TIME - 1);
  EXPECT_THAT(SentFunctions(), IsEmpty()) << "pressed before its whole time had passed with no window open";
  ui.RunFor(1 + NpcDialogView::HOLD_CHECK_TIME * 2);
  EXPECT_THAT(SentFunctions(), ElementsAre("go_1"));
  EXPECT_FALSE(dialog().IsAutoPressPending());
}

// Once the console lets the quest loop run at every level, the dialog presses for a role of any level too, so
// that the loop is not left before an open dialog.
TEST_F(TaskCtrlTest, TheAutoPressFollowsTheLevelsTheQuestLoopRunsAt) {
  struct EveryLevel : GuidePort {
    bool IsAutoTaskLevel(int) const override { return true; }
    Binding binding{*this};
  } every_level;
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 80;
  Talk("head<bye<#BNBye/@CloseNpcDialog>");
  ui.RunFor(NpcDialogView::AUTO_CLOSE_TIME + 0.5);
  EXPECT_FALSE(dialog().IsOpen());
}

// A page of several buttons, as the quest giver shows the hand-in of one quest beside the offer of another: the
// auto-press hands the finished quest in, else takes the offered main quest, else waits for the player.
TEST_F(TaskCtrlTest, OnAPageOfSeveralButtonsTheAutoPressTakesTheQuestLineOn) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 20;
  Push(SCTaskListAck{.task_list = {Quest(3, 5, 5)}});
  Push(SCAcceptTaskList{.accept_list = {Quest(2, 0, 1, TaskType::Day), Quest(4, 0, 3)}});
  struct Case {
    const char* page;
    std::vector<std::string> sent;
  } cases[] = {
      {"head<d<@QuestAwardDesc,2><#BNa/@accept_2><@QuestAwardDesc,3><#BNc/@commit_3>", {"commit_3"}},
      {"head<d<@QuestAwardDesc,2><#BNa/@accept_2><@QuestAwardDesc,4><#BNa/@accept_4>", {"accept_4"}},
      {"head<d<@QuestAwardDesc,2><#BNa/@accept_2><#BNBye/@CloseNpcDialog>", {}},
      {"head<d<#BNa/@f1><#BNb/@f2>", {}},
  };
  for (const Case& c : cases) {
    Talk(c.page);
    ui.RunFor(NpcDialogView::AUTO_CLOSE_TIME + 0.5);
    EXPECT_EQ(SentFunctions(), c.sent) << c.page;
    dialog().Close();
  }
}

TEST_F(TaskCtrlTest, TappingThePanelActsOnlyOnASingleButton) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 80;
  Talk("head<two<#BNa/@f1><#BNb/@f2>");
  dialog().TapPanel();
  EXPECT_THAT(SentFunctions(), IsEmpty());
  Talk("head<one<#BNa/@f1>");
  dialog().TapPanel();
  EXPECT_THAT(SentFunctions(), ElementsAre("f1"));
}

TEST_F(TaskCtrlTest, EntrustRequestsAndInfo) {
  ctrl.OnBookTaskOpReq(1, 8500, 0);
  ctrl.OnBookTaskRefreshStar(0, 8500);
  ASSERT_EQ(server.Take<CSBookTaskOp>().size(), 1u);
  ASSERT_EQ(server.Take<CSBookTaskRefreshStar>().size(), 1u);
  Push(SCBookTaskInfo{
      .task_id = 8500, .op_type = 1, .random_target_id = 0, .repeat_times = 0, .total_times = 3, .level = 2});
  EXPECT_EQ(ctrl.GetOpenViewName(), "");  // Operation 1 opens nothing.
  EXPECT_EQ(ctrl.Data().GetBookTaskInfo(8500)->level, 2);
  Push(SCBookTaskInfo{.task_id = 8500, .op_type = 0, .total_times = 3, .level = 2});
  EXPECT_EQ(ctrl.GetOpenViewName(), ViewName::BookTaskNpcDialog);
}

TEST_F(TaskCtrlTest, TheSubQuestCommitAndTheTalkRequestGoOutAsWritten) {
  TaskPort::Get().SendConmitSubTaskReq(300);
  TaskPort::Get().SendNpcTalkReq(NPC, "");
  const std::vector<CSConmitSubTaskReq> commits = server.Take<CSConmitSubTaskReq>();
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].task_id, 300);
  EXPECT_THAT(SentFunctions(), ElementsAre(""));
}

TEST_F(TaskCtrlTest, ThePortOpensTheQuickPanelAndTheTipBubblesOfItsCallers) {
  TaskPort::Get().OpenQuickPanel(2);
  EXPECT_TRUE(ctrl.GetQuickPanelHandle()->IsOpen());
  ctrl.CloseQuickPanel();
  // A take-on-equipment quest opens the panel with the set it was last given.
  TaskInfo quest = Quest(5, 0, 1);
  quest.targets[0].target_type = static_cast<uint8_t>(TaskTargetType::CountEquipTakeOn);
  Push(SCAddTask{.task_info = quest});
  ctrl.OnContinueTask(5);
  EXPECT_TRUE(ctrl.GetQuickPanelHandle()->IsOpen());
  EXPECT_EQ(ctrl.GetQuickPanelHandle()->GetDataType(), 2);

  const int row = 0;
  TaskPort::Get().SetTaskTips(&row, false, "x", 0, 0);
  EXPECT_EQ(ctrl.GetTaskTips(&row), nullptr);
  TaskPort::Get().SetTaskTips(&row, true, "去找村长", 360, 390);
  ASSERT_NE(ctrl.GetTaskTips(&row), nullptr);
  EXPECT_TRUE(ctrl.GetTaskTips(&row)->IsOpen());
  EXPECT_EQ(ctrl.GetTaskTips(&row)->GetRecord().y, 390);
  TaskPort::Get().SetTaskTips(&row, false, "", 0, 0);
  EXPECT_FALSE(ctrl.GetTaskTips(&row)->IsOpen());
}

TEST_F(TaskCtrlTest, ThePageDrawsItsRewardsHighlightAndArrowAndTheNextPageStartsClean) {
  Push(SCAcceptTaskList{.accept_list = {Quest(1, 0, 3)}});
  role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 20;
  Talk("head<Take it<@QuestAwardDesc,1><#BNAccept/x@accept,1><#BNLater/@CloseNpcDialog>");
  const auto& cells = dialog().GetRewardCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].cell->GetItem()->item_id, 502);
  EXPECT_EQ(cells[1].count->getString(), "x1");
  EXPECT_TRUE(cells[1].cell->GetView()->isVisible());
  const auto& buttons = dialog().GetButtons();
  ASSERT_TRUE(dialog().GetHighlightEffect());
  EXPECT_EQ(dialog().GetHighlightEffect()->getParent(), buttons[0].node.get());
  EXPECT_TRUE(dialog().GetHighlightEffect()->isVisible());
  ASSERT_TRUE(dialog().GetGuideArrow());
  EXPECT_EQ(dialog().GetGuideArrow()->getParent(), buttons[1].node.get());
  EXPECT_GT(dialog().GetGuideArrow()->getNumberOfRunningActions(), 0);  // It bobs.

  // A page without rewards whose only button closes: nothing of the last page shows.
  const auto* effect = dialog().GetHighlightEffect().get();
  Talk("head<bye<#BNBye/@CloseNpcDialog>");
  for (const auto& shown : cells) {
    EXPECT_FALSE(shown.cell->GetView()->isVisible());
    EXPECT_FALSE(shown.count->isVisible());
  }
  EXPECT_FALSE(dialog().GetHighlightEffect()->isVisible());
  EXPECT_EQ(dialog().GetHighlightEffect()->getParent(), nullptr);
  EXPECT_EQ(dialog().GetGuideArrow()->getParent(), dialog().GetButtons()[0].node.get());

  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 31;  // Too old for the arrow; the effect is made only once.
  Talk("head<Take it<@QuestAwardDesc,1><#BNAccept/x@accept,1>");
  EXPECT_EQ(cells.size(), 2u);
  EXPECT_TRUE(cells[0].cell->GetView()->isVisible());
  EXPECT_EQ(dialog().GetHighlightEffect().get(), effect);
  EXPECT_TRUE(dialog().GetHighlightEffect()->isVisible());
  EXPECT_FALSE(dialog().GetGuideArrow()->isVisible());
}

// The node's own box on the screen.
Rect ScreenBox(const Node& node) {
  const Vec2 low = node.convertToWorldSpace({0, 0});
  const Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
  return {low, Size{high.x - low.x, high.y - low.y}};
}

TEST_F(TaskCtrlTest, ThePageShowsItsTextAndLabelledButtonsAndNamesItsRewards) {
  FakeItems items;
  items.Deliver(501, 1, "回春药");  // 502 arrives later.
  Push(SCAcceptTaskList{.accept_list = {Quest(1, 3, 3)}});
  role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  Talk("npc5<少侠，今日无事。<@QuestAwardDesc,1><#BN完成任务/b@commit_1><#BN离开/b@CloseNpcDialog>");

  const Node& window = *dialog().GetRootNode();
  const Rect box = ScreenBox(window);
  const XRichText& text = dialog().ui.Rich("rich_desc");
  EXPECT_EQ(text.getString(), "少侠，今日无事。");
  EXPECT_TRUE(ShowsText("少侠，今日无事。", &window));
  EXPECT_TRUE(box.intersectsRect(ScreenBox(text)));

  const auto& buttons = dialog().GetButtons();
  ASSERT_EQ(buttons.size(), 2u);
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.label);
    EXPECT_EQ(button.node->getImage().path(), ResPath::GetNpcDialog("btn_option"));
    EXPECT_TRUE(ShowsText(button.label, &window));
    EXPECT_LE(button.node->getTitleLabel()->getTextSize().width, button.node->getContentSize().width);
    const Rect shown = ScreenBox(*button.node);
    EXPECT_TRUE(shown.x >= box.x && shown.maxX() <= box.maxX()) << shown.x << " " << shown.maxX();
  }

  const auto& cells = dialog().GetRewardCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].count->getString(), "回春药x2");
  EXPECT_EQ(cells[1].count->getString(), "x1");
  items.Deliver(502, 1, "新手剑");
  EXPECT_EQ(cells[1].count->getString(), "新手剑x1");
  EXPECT_FALSE(ScreenBox(*cells[0].count).intersectsRect(ScreenBox(*cells[1].count)));
}

}  // namespace
}  // namespace ostrel::test

#include "client/game/task/view/SpecialNpcDialogView.h"

namespace ostrel::test {
namespace {

TEST_F(TaskCtrlTest, TheSpecialWindowTakesTwoButtonsAndTheLastMarkWinsTheSecond) {
  Push(SCNpcTalkAck{
      .is_open = 1, .obj_id = NPC, .talk_str = "x$$Come backTIME:Opens in /59<#BNGo/@go><#BNA/@a><#BNB/@b>"});
  SpecialNpcDialogView& special = *ctrl.GetSpecialSpecialDialogView();
  ui.FinishLoading(special);
  ui.Step();
  EXPECT_EQ(special.GetDescription(), "Come back");
  EXPECT_EQ(special.GetFirstLabel(), "Go");
  EXPECT_EQ(special.GetSecondLabel(), "B");
  EXPECT_EQ(special.GetButtonMarks(), 3);
  EXPECT_TRUE(special.IsSecondShown());
  EXPECT_EQ(special.GetCountdownText(), "Opens in 59秒");
  EXPECT_FALSE(special.IsCountdownRed());  // Not the reincarnation NPC.
  special.PressFirst();
  EXPECT_THAT(SentFunctions(), ElementsAre("go"));
  special.PressSecond();  // Only the reincarnation NPC asks for its second function.
  EXPECT_THAT(SentFunctions(), IsEmpty());
  EXPECT_EQ(special.GetConfirm(), nullptr);
}

}  // namespace
}  // namespace ostrel::test

#include "client/game/task/view/TransmitNpcDialogView.h"

namespace ostrel::test {
namespace {

std::vector<TransmitArea> Areas() {
  return {{.title = "城镇",
           .btn_list = {{.scene_id = 0, .btn_name = "村", .func_name = "go_1", .level = 0, .circle = 0},
                        {.scene_id = 2, .btn_name = "城", .func_name = "go_2", .level = 50}}},
          {.title = "野外",
           .btn_list = {{.scene_id = 0, .btn_name = "林", .func_name = "go_3", .level = 0, .circle = 1}}}};
}

TEST_F(TaskCtrlTest, DestinationsShowTheirRequirementAndTheCurrentSceneDoesNothing) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 49;
  Push(SCTransmitNpcDialog{.obj_id = NPC, .area_list = Areas()});
  TransmitNpcDialogView& view = *ctrl.GetTransmitNpcDialogView();
  ui.FinishLoading(view);
  ui.Step();
  EXPECT_EQ(ctrl.GetOpenViewName(), ViewName::TransmitNpcDialog);
  // Each area's name is drawn on the strip left above its destinations.
  EXPECT_TRUE(ShowsOnTop("城镇"));
  EXPECT_TRUE(ShowsOnTop("野外"));
  const auto records = RecordingCanvas::Capture();
  const auto town =
      std::ranges::find_if(records, [](const auto& record) { return record.content == "城镇"; });
  ASSERT_NE(town, records.end());
  EXPECT_GE(town->bounds.y, ScreenBox(*view.GetDestinations()[0].node).maxY());
  using S = TransmitNpcDialogView::Shade;
  const auto& destinations = view.GetDestinations();
  ASSERT_EQ(destinations.size(), 3u);
  EXPECT_EQ(destinations[0].shade, S::Current);  // Scene 0 is where the role stands.
  EXPECT_EQ(destinations[1].requirement, "(50级)");
  EXPECT_EQ(destinations[1].shade, S::Locked);
  EXPECT_EQ(destinations[2].shade,
            S::Locked);  // The last area ignores the current scene; circle 1 is missing.
  EXPECT_EQ(destinations[2].requirement, "(1转)");
  for (const auto& destination : destinations) {  // Each on a button that its label fits.
    EXPECT_EQ(destination.node->getImage().path(), ResPath::GetNpcDialog("btn_option"));
    EXPECT_LE(destination.node->getTitleLabel()->getTextSize().width,
              destination.node->getContentSize().width);
  }
  view.Tap(0);
  EXPECT_THAT(SentFunctions(), IsEmpty());
  view.Tap(2);
  EXPECT_THAT(SentFunctions(), ElementsAre("go_3"));
  EXPECT_TRUE(view.IsOpen());

  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 50;
  Push(SCTransmitDialog{.area_list = Areas()});  // The transport stone's list.
  ui.Step();
  EXPECT_EQ(view.GetDestinations()[1].shade, S::Reachable);
  view.Tap(1);
  const std::vector<CSTransmitStoneReq> stone = server.Take<CSTransmitStoneReq>();
  ASSERT_EQ(stone.size(), 1u);
  EXPECT_EQ(stone[0].area_index, 1);
  EXPECT_EQ(stone[0].btn_index, 2);
  EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace ostrel::test

namespace ostrel::test {
namespace {

TEST_F(TaskCtrlTest, AQuestListThatCountsMoreThanItCarriesIsDroppedAndChangesNothing) {
  Push(SCTaskListAck{.task_list = {Quest(1, 0, 3)}});
  // result 0, then a count of 65535 quests in three bytes.
  server.PushBytes(SCTaskListAck::MSG_TYPE, std::string("\x00\xff\xff\x01\x00\x00", 6));
  ui.Step();
  ASSERT_EQ(ctrl.Data().GetTaskList().size(), 1u);
  EXPECT_EQ(ctrl.Data().GetTaskList()[0]->task_id, 1);
}

}  // namespace
}  // namespace ostrel::test
