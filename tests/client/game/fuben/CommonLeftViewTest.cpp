/*
 * Plays the game server towards the dungeon panel at the left of the screen and checks what the
 * panel then shows, sends and asks of other parts of the client. A pushed record goes through the
 * controller into its stored data and the panel's widgets; presses come back as messages to the
 * server, as calls on the fake ports or as a confirmation dialog. Scene changes and a new
 * connection arrive as global events and can open or close the same panel without a record.
 * Widgets can be read once loading is finished, so tests that do not use the fixture's push helper
 * finish it themselves.
 */
#include "client/game/fuben/fuben_view/CommonLeftView.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/fuben/CommonLeftViewConfig.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/CombatPort.h"
#include "client/ports/EscortPort.h"
#include "client/ports/MainuiPort.h"
#include "client/ports/ScenePort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "support/Bytes.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// Starting time of the wall clock; tests move the clock to points relative to it.
constexpr double T = 1'700'000'000;

class FakeScene : public ScenePort {
 public:
  int GetSceneId() const override { return scene_id; }
  void ContinueEscort() override { ++continued; }
  void StopEscort() override { ++stopped; }
  int scene_id = 1;
  int continued = 0, stopped = 0;
};

// Keeps what a walk order was made of, so a test can compare it afterwards. The fifth argument of
// MoveToPos is dropped and cannot be checked here.
class FakeCombat : public CombatPort {
 public:
  void MoveToPos(int scene, int x, int y, int range, int) override { moves.push_back({scene, x, y, range}); }
  void SetMoveEndType(MoveEndType type) override { end_type = type; }
  void SetMoveParam1(int id) override { npc = id; }
  std::vector<std::vector<int>> moves;
  MoveEndType end_type = MoveEndType::Normal;
  int npc = 0;
};

class FakeEscort : public EscortPort {
 public:
  int64_t GetEscortHandle() const override { return handle; }
  int64_t handle = 0;
};

// N and S each set one field of a parameter and leave the other at its default, as a record's
// parameter is used either as a number or as a text.
LeftViewParam N(uint32_t number) {
  return {.number = number};
}
LeftViewParam S(std::string text) {
  return {.text = std::move(text)};
}

class CommonLeftViewTest : public testing::Test {
 protected:
  // The body runs after the members are constructed, so ctrl already exists when the clock is set
  // to T.
  CommonLeftViewTest() { WallClock::Instance->SetTime(T); }

  // Delivers the record and then completes the panel's loading, so the widgets can be read as soon
  // as this returns.
  void Push(CommonLeftViewInfo info) {
    server.Push(SCCommonLeftViewInfo{.info = std::move(info)});
    ui.FinishLoading(Panel());
  }
  CommonLeftView& Panel() { return ctrl.GetCommonLeftView(); }
  // Take removes the messages it returns, so a second call reports just the presses made since the
  // first.
  std::vector<std::pair<int, int>> Sent() {
    std::vector<std::pair<int, int>> sent;
    for (const auto& press : server.Take<CSComLeftViewOnClkBtn>())
      sent.emplace_back(press.viewType, press.btnIndex);
    return sent;
  }
  // A record for the floor view, type 2, with floor number 3 and two texts. The tests use open
  // state 1 to open the panel, 0 to close it and -1 to refresh a panel that is already open.
  static CommonLeftViewInfo Floor(int8_t open = 1) {
    return {.viewType = 2, .openState = open, .remainTime = 5, .params = {N(3), S("已击杀"), S("未获得")}};
  }

  // Members are built in this order and destroyed in reverse. Each binding must follow the fake it
  // refers to, and ctrl stays last so that it is destroyed while the server and the ports still
  // exist.
  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeItems items;
  FakeScene scene;
  ScenePort::Binding scene_binding{scene};
  FakeCombat combat;
  CombatPort::Binding combat_binding{combat};
  FakeEscort escort;
  EscortPort::Binding escort_binding{escort};
  // The dungeon tables are empty, but no panel configuration is passed, and the tests rely on the
  // rows the controller then has by itself.
  FubenCtrl ctrl{FubenTables{}};
};

TEST_F(CommonLeftViewTest, TheGivenRowsReadFromTheTable) {
  const CommonLeftViewConfig& config = ctrl.LeftViewConfig();
  ASSERT_EQ(config.ViewConfig().size(), 20u);
  const LeftViewRow& exp = *config.Find(LeftViewType::ExpFB);
  EXPECT_THAT(exp.sceneIdList, ElementsAre(130));
  EXPECT_EQ(exp.title, "经验副本");
  // The three parameters fill the text in order: 5 kills, wave 3, 120 experience. The limits 20
  // and 10 are not in the record, so they have to come from the client's side.
  EXPECT_EQ(FormatLeftViewDesc(exp, {.viewType = 1, .params = {N(5), N(3), N(120)}}),
            " 击杀小怪：5/20{newline} 当前波数：3/10{newline} 获得经验：120万");
  const LeftViewRow& floor = *config.Find(LeftViewType::ShenWeiHuanJing);
  EXPECT_EQ(floor.sceneIdList.size(), 10u);
  EXPECT_EQ(FormatLeftViewDesc(floor, Floor()),
            " 当前层数：3{newline} BOSS:已击杀{newline} 通行证：未获得{newline}");
  // A button's client action is a variant; get_if gives null when another kind of action is
  // stored, hence the check before path is used.
  const auto* path = std::get_if<LeftFindPath>(&floor.clickBtnClient.at(2));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->npc, 90);
  // View types run from 1 to 20 here, so 0 and 21 are the nearest values outside the range.
  EXPECT_FALSE(config.IsValid(0));
  EXPECT_FALSE(config.IsValid(21));
}

TEST_F(CommonLeftViewTest, AFloorShowsTheAwardsOfItsSceneOnly) {
  const LeftViewRow& floor = *ctrl.LeftViewConfig().Find(LeftViewType::ShenWeiHuanJing);
  // The same record is used for both scenes. Item 999 comes 6 times in scene 117 and 20 times in
  // scene 124, which shows that the scene id chooses the awards.
  for (const auto& [scene_id, count] : {std::pair(117, 6), std::pair(124, 20)}) {
    const std::vector<Json> awards = ChooseLeftViewAwards(floor, Floor(), scene_id);
    // The size is asserted before indexing, and the scene id in the message tells which pass of
    // the loop failed.
    ASSERT_EQ(awards.size(), 2u) << scene_id;
    EXPECT_EQ(awards[0]["id"].AsInt(), 964);
    EXPECT_EQ(awards[1]["id"].AsInt(), 999);
    EXPECT_EQ(awards[1]["count"].AsInt(), count);
    EXPECT_EQ(awards[0]["bind"].AsInt(), 1);
  }
}

TEST_F(CommonLeftViewTest, ADescriptionWithTooFewParametersIsLoggedAndLeftStanding) {
  // Two placeholders but one parameter: the first becomes 4 and the second stays in the text as it
  // was.
  const LeftViewRow row{.descrite = "%d/%d", .paramList = {"n"}};
  EXPECT_EQ(FormatLeftViewDesc(row, {.params = {N(4)}}), "4/%d");
  EXPECT_FALSE(ui.log.Lines().empty());
  // With six names listed, even the parameter that was given is not filled in; the whole text is
  // returned unchanged.
  const LeftViewRow six{.descrite = "%d", .paramList = {"n", "n", "n", "n", "n", "n"}};
  EXPECT_EQ(FormatLeftViewDesc(six, {.params = {N(1)}}), "%d");
}

TEST_F(CommonLeftViewTest, TheTimeRowUsesUnitsAboveAnHourAndMinutesBelow) {
  // 3601 seconds are 1 hour, 0 minutes and 1 second, with the zero minutes written out. 65 seconds
  // become 01:05, and a negative rest is shown as zero.
  EXPECT_EQ(LeftViewTimeText(3601), "1时0分1秒");
  EXPECT_EQ(LeftViewTimeText(65), "01:05");
  EXPECT_EQ(LeftViewTimeText(-3), "00:00");
}

TEST_F(CommonLeftViewTest, AServerRecordOpensThePanelAndFillsItsRowsAndCountdown) {
  scene.scene_id = 117;
  Push(Floor());
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_EQ(Panel().GetViewType(), 2);
  EXPECT_EQ(Panel().ui.Text("txt_title").getString(), "神威幻境");
  // The table's {newline} marks have become real line breaks by the time the text is in the
  // widget.
  EXPECT_EQ(Panel().ui.Rich("rich_descride").getString(), " 当前层数：3\n BOSS:已击杀\n 通行证：未获得\n");
  // The floor view has two buttons and uses the btn_2 widgets; btn_1_1 serves views with a single
  // button and must stay hidden.
  EXPECT_FALSE(Panel().ui.Button("btn_1_1").isVisible());
  EXPECT_TRUE(Panel().ui.Button("btn_2_2").isVisible());
  EXPECT_EQ(Panel().ui.Button("btn_2_2").getTitleText(), "前往下层");
  EXPECT_FALSE(Panel().ui.Image("img_draw").isVisible());
  EXPECT_EQ(Panel().GetAwardList()->GetDataList().size(), 2u);
  EXPECT_EQ(Panel().ui.Text("txt_remain_time").getString(), "00:05");

  // The clock and the timers are moved separately: SetTime changes the time that is read, RunFor
  // lets the timer tick. The extra 0.05 makes sure a one-second tick has passed.
  WallClock::Instance->SetTime(T + 1);
  ui.RunFor(1.05);
  EXPECT_EQ(Panel().ui.Text("txt_remain_time").getString(), "00:04");
  // The clock jumps four seconds while about one second of ticks runs. Reaching 00:00 shows that
  // the rest is worked out from the clock, 5 - 5 = 0, and not by counting ticks; at zero the
  // countdown also ends.
  WallClock::Instance->SetTime(T + 5);
  ui.RunFor(1.05);
  EXPECT_EQ(Panel().ui.Text("txt_remain_time").getString(), "00:00");
  EXPECT_FALSE(Panel().HasCountDown());

  // The claimed mark follows the latest record: it appears with the flag set and goes again when
  // the next refresh comes without it.
  CommonLeftViewInfo claimed = Floor(-1);
  claimed.isShowGetAward = 1;
  Push(claimed);
  EXPECT_TRUE(Panel().ui.Image("img_draw").isVisible());
  Push(Floor(-1));
  EXPECT_FALSE(Panel().ui.Image("img_draw").isVisible());
}

TEST_F(CommonLeftViewTest, TheFloorButtonsLeaveOrWalkToTheNpcWithoutSending) {
  scene.scene_id = 117;
  Push(Floor());
  // Button 1 is left to the server: the press goes out as view type 2, button 1. Reading it here
  // also empties the queue for the next check.
  Panel().OnClickBtn(1);
  EXPECT_THAT(Sent(), ElementsAre(std::pair(2, 1)));
  Panel().OnClickBtn(2);
  EXPECT_TRUE(Sent().empty());
  // Button 2 is handled by the client alone, as a walk within scene 117. The end type and the NPC
  // id are set as well, so that arriving leads on to NPC 90, the one in the table's row.
  EXPECT_THAT(combat.moves, ElementsAre(std::vector<int>{117, 32, 95, 1}));
  EXPECT_EQ(combat.end_type, MoveEndType::NpcTask);
  EXPECT_EQ(combat.npc, 90);
}

TEST_F(CommonLeftViewTest, AClosingRecordOfAnotherTypeIsIgnoredWhole) {
  Push(Floor());
  // The type differs from the open panel's, so the record must neither close the panel nor replace
  // the stored data; the same close with type 2 does close it.
  Push({.viewType = 3, .openState = 0, .params = {N(9)}});
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_EQ(ctrl.Data().GetCommonLeftViewData().info.viewType, 2);
  Push(Floor(0));
  EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(CommonLeftViewTest, GivingUpAnEscortStopsFollowingAtOnceAndSendsOnlyOnConfirm) {
  Push({.viewType = LeftViewType::Escort, .openState = 1, .params = {S("护送中")}});
  // Following stops at the press itself, before the dialog is answered. The dialog is left
  // unanswered here, so nothing may have been sent.
  Panel().OnClickBtn(1);
  EXPECT_EQ(scene.stopped, 1);
  ASSERT_NE(Panel().GetAlert(), nullptr);
  EXPECT_TRUE(Sent().empty());
  Panel().OnClickBtn(2);
  EXPECT_EQ(scene.continued, 0);  // No cart.
  // A nonzero handle means there is a cart to follow; with 0 the same press did nothing.
  escort.handle = 77;
  Panel().OnClickBtn(2);
  EXPECT_EQ(scene.continued, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CommonLeftViewTest, AGuildBossThatIsNotAloneOpensWithoutAsking) {
  // The text parameter "0" makes button 2 send its press directly, without creating a dialog. The
  // 6 in the expected pair is this view's type.
  Push({.viewType = LeftViewType::GuildBoss1, .openState = 1, .params = {S("0")}});
  Panel().OnClickBtn(2);
  EXPECT_THAT(Sent(), ElementsAre(std::pair(6, 2)));
  EXPECT_EQ(Panel().GetAlert(), nullptr);
}

TEST_F(CommonLeftViewTest, ArrivingInAListedSceneOpensThePanelAndLeavingItCloses) {
  // The scene port and the event are given the same scene, the port first, so it already answers
  // 130 while the event is handled. No record has been pushed; the scene alone opens the panel.
  scene.scene_id = 130;
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 1, 130);
  ui.FinishLoading(Panel());
  EXPECT_TRUE(Panel().IsOpen());
  // The scene has already opened the panel, so this record refreshes it with open state -1 and
  // starts a 60 second countdown, which must be gone after leaving.
  Push({.viewType = 1, .openState = -1, .remainTime = 60, .params = {N(1), N(2), N(3)}});
  EXPECT_EQ(Panel().ui.Button("btn_1_1").getTitleText(), "退出");
  scene.scene_id = 2;
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 130, 2);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(Panel().HasCountDown());
}

TEST_F(CommonLeftViewTest, AnEndedEscortLendsItsTitleToNoLaterPanel) {
  Push({.viewType = LeftViewType::Escort, .openState = 1, .remainTime = 900, .params = {S("护送中")}});
  Push({.viewType = LeftViewType::Escort, .openState = 0, .params = {S("")}});
  ASSERT_FALSE(Panel().IsOpen());
  scene.scene_id = 130;
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 1, 130);
  ui.FinishLoading(Panel());
  // Checked before a record for this view arrives, when leftover escort data could still be picked
  // up, and again after one.
  EXPECT_EQ(Panel().ui.Text("txt_title").getString(), "经验副本");
  EXPECT_FALSE(Panel().ui.Button("btn_2_1").isVisible());  // The escort's buttons are gone with it.
  EXPECT_EQ(Panel().ui.Button("btn_1_1").getTitleText(), "退出");
  Push({.viewType = 1, .openState = -1, .remainTime = 60, .params = {N(1), N(2), N(3)}});
  EXPECT_EQ(Panel().ui.Text("txt_title").getString(), "经验副本");
  EXPECT_EQ(Panel().ui.Button("btn_1_1").getTitleText(), "退出");
}

TEST_F(CommonLeftViewTest, ANewConnectionEndsThePanelOfTheLastEntrysRun) {
  Push({.viewType = LeftViewType::Escort, .openState = 1, .remainTime = 900, .params = {S("护送中")}});
  ASSERT_TRUE(Panel().IsOpen());
  ASSERT_TRUE(Panel().HasCountDown());
  // No closing record was sent. The event alone has to take down the panel and a countdown that
  // still had 900 seconds to run.
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_CONNECTED, true);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(Panel().HasCountDown());
  // The new entry's scene brings no escort back; the next scene with a panel shows its own.
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 1, 1);
  EXPECT_FALSE(Panel().IsOpen());
  scene.scene_id = 130;
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 1, 130);
  ui.FinishLoading(Panel());
  EXPECT_EQ(Panel().ui.Text("txt_title").getString(), "经验副本");
}

}  // namespace
}  // namespace ostrel::test

namespace ostrel::test {
namespace {

TEST_F(CommonLeftViewTest, TheCampBattleRankingOpensThePanelsRankPopupWithTheOwnRank) {
  // Pushed directly on the server, as the message is a ranking and not a panel record. The own
  // rank 7 is absent from the listed rows, so the label must be filled from my_rank.
  server.Push(
      SCFactionBattleList{.my_rank = 7,
                          .my_point = 120,
                          .faction_battle_list = {{.rank = 1, .point = 900, .camp = 1, .name = "甲"},
                                                  {.rank = 2, .point = 800, .camp = 9, .name = "乙"}}});
  CommonRank* rank = Panel().GetRankPopup();
  ASSERT_NE(rank, nullptr);
  EXPECT_TRUE(rank->IsOpen());
  EXPECT_EQ(rank->ui.Text("lab_my_rank").getString(), "7");
}

}  // namespace
}  // namespace ostrel::test

namespace ostrel::test {
namespace {

class FakeMainui : public MainuiPort {
 public:
  void SetStartSummonMageBtnTouch(bool enabled) override { touch.push_back(enabled); }
  std::vector<bool> touch;
};

TEST_F(CommonLeftViewTest, TheExperienceDungeonsSecondParameterLocksTheSummonButton) {
  FakeMainui mainui;
  // Bound for this test alone; the fixture itself has no main screen port.
  MainuiPort::Binding binding{mainui};
  // The second parameter decides: 1 disables the button, giving false, and 0 enables it, giving
  // true. The floor record has another type, so it adds no third call although its parameters are
  // of the same number.
  Push({.viewType = 1, .openState = 1, .params = {N(3), N(1), N(40)}});
  Push({.viewType = 1, .openState = -1, .params = {N(3), N(0), N(40)}});
  Push(Floor());
  EXPECT_THAT(mainui.touch, ElementsAre(false, true));
}

TEST_F(CommonLeftViewTest, ShortOrOverCountedRecordsAreDroppedAndChangeNothing) {
  Push(Floor());
  // A floor record that ends inside its texts, and a ranking that claims 65535 rows in a few bytes.
  server.PushBytes(SCCommonLeftViewInfo::MSG_TYPE, Bytes("02 01 00 00 05000000 09000000 1000 6162"));
  server.PushBytes(SCFactionBattleList::MSG_TYPE, Bytes("0100 02000000 ffff 0100"));
  // Floor number 3 from the first record is still stored, and no popup has been created, so both
  // messages were dropped before they changed anything.
  EXPECT_EQ(ctrl.Data().GetCommonLeftViewData().info.params.at(0).number, 3u);
  EXPECT_EQ(Panel().GetRankPopup(), nullptr);
  EXPECT_TRUE(Panel().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
