/*
 * Runs the activity controller against a fake server, whose heartbeat sets the clock, and against
 * recorders that stand in for the scene and combat ports. The tests cover the calendar icon with
 * its countdown, the join button, the delayed escort walk, the effects for gained experience, the
 * end of activities and the contents of the guide panels. Time passes only through the test
 * interface, so delays are checked by running a little less or more than their length. The
 * download reward window is tested at the end with the same fixture.
 */
#include "client/game/activity/ActivityCtrl.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <vector>

#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/game/activity/ActivityOpenRemindView.h"
#include "client/game/activity/ActivityPanels.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/common/ViewName.h"
#include "client/game/compack/CompPackCtrl.h"
#include "client/game/compack/CompPackView.h"
#include "client/game/fuben/fuben_view/TaskGuideRow.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Json.h"
#include "engine/widgets/XImage.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr int64_t DAY = 86400;
// A whole number of days, so that a number of seconds added to it is the time of day.
constexpr int64_t MIDNIGHT = 400 * DAY;  // In mini time: a midnight of the server's zone.
// 14:45, the start of activity 3 in the table below.
constexpr int64_t BOSS = 14 * 3600 + 45 * 60;

// Activities 3 and 2 have deliveries that work. 9001 and 9002 do not: one names 99999 as its
// window, the other has 8x where a number belongs. The opening times do not overlap, so a time of
// day picks out one activity.
StdActivityCfg Cfg() {
  return StdActivityCfg::Read(*Json::Parse(R"({
    "3": {"id": 3, "limitLevel": 70, "Delivery": "moveto,82,3",
          "tOpenTime": {"weeks": [0], "times": [["14", "45", "15", "15"]]}},
    "2": {"id": 2, "Delivery": "OpenView,90,2", "tOpenTime": {"weeks": [0], "times": [["16", "00", "16", "30"]]}},
    "9001": {"id": 9001, "Delivery": "OpenView,99999", "tOpenTime": {"weeks": [0], "times": [["12", "00", "12", "20"]]}},
    "9002": {"id": 9002, "Delivery": "moveto,8x,3", "tOpenTime": {"weeks": [0], "times": [["13", "00", "13", "20"]]}}
  })"));
}

// Records movement orders instead of carrying them out. A walk is marked as the game's own if it
// is ordered while GiveQuestLoopOrders runs its callback, which happens within the call.
struct Moves : ScenePort, CombatPort {
  void FlyTo(int kind, int value_1, int value_2) override { flights.push_back({kind, value_1, value_2}); }
  void MoveToPos(int scene_id, int x, int y, int, int) override {
    // Both lists grow together, so the mark at an index belongs to the walk at the same index.
    walks.push_back({scene_id, x, y});
    walks_by_game.push_back(by_game);
  }
  void GiveQuestLoopOrders(const std::function<void()>& give) override {
    by_game = true;
    give();
    by_game = false;
  }
  std::vector<std::array<int, 3>> flights, walks;
  bool by_game = false;
  std::vector<bool> walks_by_game;  // Whether each walk was given as the game's own, not the player's.
};

// The window of a link, which keeps the parameter it is given.
class LinkedView : public XuiBaseView {
 public:
  // It is registered under the name Mail, which is the window that the delivery of activity 2
  // leads to.
  LinkedView() : XuiBaseView(ViewName::Mail) {}
  std::vector<std::string> param;

 protected:
  void OnFlush(const FlushParams& params, int) override {
    // A flush without this entry leaves the parameter received earlier in place.
    if (const auto* given = params["param"].Find(ActivityView::PARAM)) param = *given;
  }
};

class ActivityCtrlTest : public testing::Test {
 protected:
  ActivityCtrlTest() {
    // Level 70 just meets the limit of activity 3. The entity id is the key under which the
    // download reward remembers a claim.
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 70;
    role.attrs[OBJ_ATTR::ENTITY_ID] = 42;
  }
  // The seconds count from midnight. Frames that run afterwards move the clock on from here.
  void At(int64_t seconds) {
    server.Push(SCHeartBeatAck{.server_time = static_cast<uint32_t>(MIDNIGHT + seconds)});
  }
  const ActivityCtrl::IconShow& Icon() { return ctrl.GetIconShow(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  TimeCtrl time;
  // Gives a default answer to every check of whether a function is open. The subscription is a
  // member so that it lasts as long as the test.
  Subscription unlocked =
      ViewManager::Instance->RegisterCheckFunOpen([](auto...) { return FunOpenAnswer{}; });
  ActivityCtrl ctrl{Cfg()};
  std::unique_ptr<LinkedView> linked = NewView<LinkedView>();
  Moves moves;
  // The bindings refer to moves, so they are declared after it and are destroyed before it.
  ScenePort::Binding scene_binding{moves};
  CombatPort::Binding combat_binding{moves};
};

TEST_F(ActivityCtrlTest, TheIconIsIdleUntilTheLastFiveMinutes) {
  // One second before the countdown's five minutes begin.
  At(BOSS - 301);
  EXPECT_EQ(ctrl.GetActivityRemindNum(), 0);
  EXPECT_EQ(Icon(), ActivityCtrl::IconShow{});
  EXPECT_FALSE(ctrl.IsCountingDown());
}

TEST_F(ActivityCtrlTest, TheCountdownTicksToZeroAndTurnsToOpen) {
  At(BOSS - 300);
  // An activity that is about to start is not counted; the number rises to 1 when it has opened.
  EXPECT_EQ(ctrl.GetActivityRemindNum(), 0);
  EXPECT_EQ(Icon().image, "56");
  EXPECT_EQ(Icon().text, "05:00");
  EXPECT_EQ(Icon().color, COLOR3B::COLOR_FF3934);
  EXPECT_TRUE(ctrl.IsCountingDown());
  At(BOSS - 2);
  // A little over a second, so that one tick falls within the run. Two such runs take the clock
  // from 2 to 1 and then to the opening.
  ui.RunFor(1.05);
  EXPECT_EQ(Icon().text, "00:01");
  ui.RunFor(1.05);
  EXPECT_EQ(Icon().text, "已开启");
  // The colour is optional, and the open state has none, so the red of the countdown must be gone.
  EXPECT_FALSE(Icon().color);
  EXPECT_FALSE(ctrl.IsCountingDown());
  EXPECT_EQ(ctrl.GetActivityRemindNum(), 1);
}

TEST_F(ActivityCtrlTest, AnActivityWithoutAPictureShowsTheCalendarsPicture) {
  EXPECT_EQ(ActivityCtrl::IconImageOf(2), "43");
  EXPECT_EQ(ActivityCtrl::IconImageOf(std::nullopt), "43");
  EXPECT_EQ(ActivityCtrl::IconImageOf(14), "82");
  // Ten seconds into activity 2, one of those without a picture of their own.
  At(16 * 3600 + 10);
  // The result is dropped because the call is made for the icon, which it brings up to date.
  ctrl.GetActivityRemindNum();
  EXPECT_EQ(Icon().image, "43");
  EXPECT_EQ(Icon().text, "已开启");
}

TEST_F(ActivityCtrlTest, BeforeTheClockIsSetTheIconStaysAsItIs) {
  // No heartbeat has arrived, so there is no time of day to compare the opening times with.
  EXPECT_EQ(ctrl.GetActivityRemindNum(), 0);
  EXPECT_EQ(Icon(), ActivityCtrl::IconShow{});
}

TEST_F(ActivityCtrlTest, TheJoinButtonActsOnTheDeliveryAndAlwaysCloses) {
  struct Case {
    int64_t at;
    int tab;
    std::vector<std::array<int, 3>> flights;
    std::string_view opened;
  };
  // At 14:35 activity 3 is next, and its delivery flies to NPC 82 in scene 3. 11:00 comes before
  // 9001, and 12:30 lies between 9001 and 9002; neither delivery may move the role or open a
  // window. At 16:10 activity 2 is running and opens its linked window.
  for (const Case& c :
       {Case{BOSS - 600, 1, {{TelePort::enTpToNpcAtSameScene, 82, 3}}, ""}, Case{11 * 3600, 2, {}, ""},
        Case{12 * 3600 + 1800, 2, {}, ""}, Case{16 * 3600 + 600, 1, {}, ViewName::Mail}}) {
    // The recorder is shared by all cases, so flights of the case before would be counted again.
    moves.flights.clear();
    At(c.at);
    ViewManager::Instance->Open(ViewName::Activity, c.tab);
    ui.FinishLoading(ctrl.View());
    ui.RunFor(0.1);
    ASSERT_TRUE(ctrl.View().GetCurrentRow());
    ctrl.View().OnClickJoinBtn();
    ui.RunFor(0.1);
    EXPECT_EQ(moves.flights, c.flights) << c.at;
    // Closing does not depend on the delivery: it is expected after the two broken ones as well.
    EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Activity)) << c.at;
    EXPECT_EQ(ViewManager::Instance->IsOpen(ViewName::Mail), !c.opened.empty()) << c.at;
  }
  // This is the last field of "OpenView,90,2", handed to the window as its parameter.
  EXPECT_THAT(linked->param, testing::ElementsAre("2"));
}

// The first row is selected as the window opens, before the rows have built their layouts: its frame comes
// with the layout, over the row's own background.
TEST_F(ActivityCtrlTest, TheFirstRowShowsItsSelectFrameOnceBuilt) {
  At(BOSS - 600);
  ViewManager::Instance->Open(ViewName::Activity, 1);
  ui.FinishLoading(ctrl.View());
  ui.RunFor(0.1);
  // Selecting the row before its layout exists must not look up the background, which would log an
  // error with its name.
  EXPECT_THAT(ui.log.Errors(), testing::Not(testing::Contains(testing::HasSubstr("img_cur_bg"))));
  ASSERT_NE(ctrl.View().GetRowList(), nullptr);
  const ActTypeRender* first = ctrl.View().GetRowList()->GetItemAt(1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->IsSelect());
  const auto images = FindAll<XImage>(first->GetView().get());
  // The frame is recognised by its texture among all images of the row, and only a visible one
  // counts.
  const auto frame = std::ranges::find_if(images, [](const std::shared_ptr<XImage>& image) {
    return image->isVisible() && image->getTexturePath().ends_with("img9_109.png");
  });
  ASSERT_NE(frame, images.end());
  ASSERT_TRUE(first->ui.Has("img_cur_bg"));
  EXPECT_EQ((*frame)->getPosition(), first->ui.Image("img_cur_bg").getPosition());
}

TEST_F(ActivityCtrlTest, ASecondCartNoticeWithinTheDelayCancelsTheMove) {
  const SCMoveToEsCarNear notice{.scene_id = 16, .pos_x = 30, .pos_y = 40};
  // The two notices arrive without a frame between them, so the second one meets the first one's
  // pending move and removes it.
  server.Push(notice);
  server.Push(notice);
  EXPECT_FALSE(ctrl.IsEscortMovePending());
  ui.RunFor(0.5);
  EXPECT_TRUE(moves.walks.empty());
  // A single notice after the cancelled pair works again: the cancellation leaves nothing behind
  // that would block the next move.
  server.Push(notice);
  ui.RunFor(0.5);
  EXPECT_THAT(moves.walks, testing::ElementsAre(std::array<int, 3>{16, 30, 40}));
  // The notice's walk is the game's own: the escort NPC's talk at its end stays away from a player's window.
  EXPECT_THAT(moves.walks_by_game, testing::ElementsAre(true));
}

// The effects that fly from beneath the screen's centre, by their tag on the interface root.
std::vector<const Node*> GainEffects() {
  // These pointers do not own the nodes. They may be used only until frames run again, as an
  // effect is removed when it lands.
  std::vector<const Node*> flying;
  for (const NodePtr& child : RenderUnit::Instance->GetUiRoot()->getChildren())
    if (child->getTag() == ActivityCtrl::GAIN_EFFECT_ZORDER) flying.push_back(child.get());
  return flying;
}

TEST_F(ActivityCtrlTest, TheSeclusionsGainsFlyAsOneToThreeEffectsThatAreGoneOnLanding) {
  // Returns how many effects one refresh started. They are counted before time runs, since none
  // may be left afterwards.
  const auto gain = [&](uint32_t exp) {
    server.Push(
        SCRefreActivityData{.act_data_t = {.act_id = DAILY_ACTIVITY_TYPE::BI_GUAN, .total_exp = exp}});
    const size_t flying = GainEffects().size();
    ui.RunFor(1.6);  // The longest flight is 1.5 seconds.
    EXPECT_THAT(GainEffects(), testing::IsEmpty()) << exp;
    return flying;
  };
  EXPECT_EQ(gain(0), 0u);  // Nothing gained yet.
  // Sent without the helper so that the effect can be examined while it is still flying.
  server.Push(
      SCRefreActivityData{.act_data_t = {.act_id = DAILY_ACTIVITY_TYPE::BI_GUAN, .total_exp = 50000}});
  ASSERT_THAT(GainEffects(), testing::SizeIs(1));
  const Size screen = RenderUnit::Instance->GetSize();
  EXPECT_EQ(GainEffects()[0]->getPosition(), (Vec2{screen.width / 2 - 30, screen.height / 2 - 195}));
  ui.RunFor(1.6);
  // The number of effects grows just above 50000 and just above 100000: 50000 gives one, 50001 and
  // 100000 give two, 100001 gives three.
  EXPECT_EQ(gain(50001), 2u);
  EXPECT_EQ(gain(100000), 2u);
  EXPECT_EQ(gain(100001), 3u);
  EXPECT_EQ(gain(0), 1u);  // After a gain, an empty refresh still shows one.
  // Each refresh carries a gain that is added to the sum: 50000 + 50001 + 100000 + 100001 =
  // 300002.
  EXPECT_EQ(ctrl.Data().FindGuideData(DAILY_ACTIVITY_TYPE::BI_GUAN)->total_exp, 300002);
}

TEST_F(ActivityCtrlTest, TheOpeningReminderGlowsWithItsEffect) {
  ViewManager::Instance->Open(ViewName::ActOpenRemind);
  ui.FinishLoading(ctrl.RemindView());
  const NodePtr effect = ctrl.RemindView().ui.Layout("layout_act_open_remind").getChildByTag(100);
  ASSERT_TRUE(effect);
  EXPECT_NE(dynamic_cast<AnimateSprite*>(effect.get()), nullptr);
  EXPECT_DOUBLE_EQ(effect->getScale(), 1.1);
}

TEST_F(ActivityCtrlTest, AnExitWithoutARefreshOnlyClears) {
  // Activity 77 has no row in the configuration, so both its start and its end must work without
  // one.
  server.Push(SCRefreActivityData{.act_data_t = {.act_id = 77}});
  EXPECT_TRUE(ctrl.Data().IsOnActivity(77));
  server.Push(SCExitActivity{.act_id = 77});
  EXPECT_FALSE(ctrl.Data().IsOnActivity(77));
  // The opposite case: activity 3 is configured, but no refresh ever started it.
  server.Push(SCExitActivity{.act_id = 3});
  EXPECT_FALSE(ctrl.Data().IsOnActivity(3));
}

TEST_F(ActivityCtrlTest, ANewConnectionEndsTheActivitiesOfTheLastEntry) {
  server.Push(
      SCRefreActivityData{.act_data_t = {.act_id = DAILY_ACTIVITY_TYPE::YA_SONG, .esc_left_time = 600}});
  ASSERT_TRUE(ctrl.Data().IsOnActivity(DAILY_ACTIVITY_TYPE::YA_SONG));
  // The event alone is not enough. With false the running activity is kept, and with true it is
  // ended.
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_CONNECTED, false);
  EXPECT_TRUE(ctrl.Data().IsOnActivity(DAILY_ACTIVITY_TYPE::YA_SONG));
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_CONNECTED, true);
  EXPECT_FALSE(ctrl.Data().IsOnActivity(DAILY_ACTIVITY_TYPE::YA_SONG));
}

TEST_F(ActivityCtrlTest, ADeathInTheCampBattleCountsDownAndRevivesAtHome) {
  // The countdown is shown through the manager's Instance, so a manager has to exist before it
  // starts.
  UiInstanceMgr popups;
  server.Push(SCRefreActivityData{.act_data_t = {.act_id = DAILY_ACTIVITY_TYPE::ZHEN_YING}});
  // The question and the countdown go through the port, the way code outside the activity module
  // reaches them.
  ASSERT_TRUE(DailyActivityPort::Get().IsOnActivity(DAILY_ACTIVITY_TYPE::ZHEN_YING));
  DailyActivityPort::Get().ShowZhenyingFuhuoCountdown();
  EXPECT_NE(UiInstanceMgr::Instance->GetCountdownView(ActivityData::ZHENYING_COUNTDOWN), nullptr);
  // The two runs lie on either side of three seconds, 2.9 and 3.1 in total. The request must not
  // leave early and must leave once.
  ui.RunFor(2.9);
  EXPECT_TRUE(server.Take<CSFuhuoReq>().empty());
  ui.RunFor(0.2);
  const std::vector<CSFuhuoReq> sent = server.Take<CSFuhuoReq>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fuhuo_type, REALIVE_TYPE::REALIVE_TYPE_BACK_HOME);
  // The exit notice removes the countdown at once.
  server.Push(SCExitActivity{.act_id = DAILY_ACTIVITY_TYPE::ZHEN_YING});
  EXPECT_EQ(UiInstanceMgr::Instance->GetCountdownView(ActivityData::ZHENYING_COUNTDOWN), nullptr);
}

TEST_F(ActivityCtrlTest, TheEscortPanelDropsItsDoubleLineWhenTheDoubleTimeEnds) {
  // The two times differ so that a mix-up shows: the panel's timer must take the escort's 600
  // seconds and not the activity's 10.
  const ActivityPanelState escort{.act_id = DAILY_ACTIVITY_TYPE::YA_SONG,
                                  .act_left_time = 10,
                                  .car_name = "金车",
                                  .esc_left_time = 600,
                                  .is_double = 1};
  StdActivityCfg cfg = Cfg();
  // The table above has no escort row. The index operator creates one, and it has to happen before
  // the configuration is moved into the data.
  cfg.records[DAILY_ACTIVITY_TYPE::YA_SONG].id = DAILY_ACTIVITY_TYPE::YA_SONG;
  const ActivityData data(std::move(cfg));
  const TaskGuideTable doubled = ActivityPanels::MakePanel(data, escort, true);
  EXPECT_FALSE(doubled.contains(std::string(OTHER_TASK_GUIDE::LEFT)));
  // As gives null if the cell holds another type, so the pointer is checked before its use.
  const TaskGuideRow* row = doubled.at(std::string(OTHER_TASK_GUIDE::RIGHT)).render_data.As<TaskGuideRow>();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->texts.contains("double"));
  EXPECT_NE(row->texts.at("award").content.find("双倍"), std::string::npos);
  EXPECT_EQ(row->texts.at("time").timer, 600);
  EXPECT_FALSE(row->btns.contains("out_act"));
  EXPECT_EQ(row->btns.at("tips").path,
            "part_100");  // The name that the render finds among the common images.
  // The same escort without the double flag: the extra line disappears and the award text names
  // the ordinary reward.
  const ActivityPanelState plain{.act_id = DAILY_ACTIVITY_TYPE::YA_SONG, .esc_left_time = 600};
  const TaskGuideTable panel = ActivityPanels::MakePanel(data, plain, true);
  const TaskGuideRow* plain_row =
      panel.at(std::string(OTHER_TASK_GUIDE::RIGHT)).render_data.As<TaskGuideRow>();
  ASSERT_NE(plain_row, nullptr);
  EXPECT_FALSE(plain_row->texts.contains("double"));
  EXPECT_EQ(plain_row->texts.at("award").content, "护送奖励：普通");
}

TEST_F(ActivityCtrlTest, TheCarnivalPanelShowsTheWaveItsCountdownAndTheTimeLeftItIsSent) {
  struct Case {
    std::vector<int32_t> params;
    int64_t act_left_time;
    const char* wave;
    double next_in;
    double left;
  };
  StdActivityCfg cfg = Cfg();
  cfg.records[DAILY_ACTIVITY_TYPE::YUAN_BAO].id = DAILY_ACTIVITY_TYPE::YUAN_BAO;
  const ActivityData data(std::move(cfg));
  // The parameters are the wave, the seconds until the next one and the time left, in this order.
  // With act_left_time at 0, the 600 can come only from the third. An empty list falls back to
  // wave 1, 20 seconds and nothing left.
  for (const Case& c : {Case{{3, 42, 600}, 0, "第3波", 42, 600}, Case{{}, 0, "第1波", 20, 0}}) {
    SCOPED_TRACE(c.wave);
    const ActivityPanelState state{
        .act_id = DAILY_ACTIVITY_TYPE::YUAN_BAO, .act_left_time = c.act_left_time, .params = c.params};
    const TaskGuideTable panel = ActivityPanels::MakePanel(data, state, true);
    const TaskGuideRow* row = panel.at(std::string(OTHER_TASK_GUIDE::RIGHT)).render_data.As<TaskGuideRow>();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->texts.at("wave").content.find(c.wave), std::string::npos);
    EXPECT_EQ(row->texts.at("next").timer, c.next_in);
    EXPECT_EQ(row->texts.at("time").timer, c.left);
  }
}

TEST(CompPackViewTest, TheProgressTextCountsMegabytes) {
  // 1048576 bytes make one unit, so the text shows 75 of 150. A total of zero, as before any
  // download, must give 0 percent and not a division by zero.
  EXPECT_EQ(CompPackView::ProgressText(75 * 1048576, 150 * 1048576), "50.00%    75.00/150.00Mb");
  EXPECT_EQ(CompPackView::ProgressText(0, 0), "0.00%    0.00/0.00Mb");
}

class CompPackTest : public ActivityCtrlTest {
 protected:
  // Seven rewards, one more than the window shows.
  CompPackCtrl pack{
      CompPackConfig::Read(*Json::Parse(R"({"awards": [{"id": 1, "bind": 1}, {"id": 2}, {"id": 3},
    {"id": 4}, {"id": 5}, {"id": 6}, {"id": 7}]})"))};
};

TEST_F(CompPackTest, OnlyAGrantStoresTheClaimForTheRole) {
  // The claim is read through static functions and looked up by the role's entity id, here 42 from
  // the base fixture.
  EXPECT_FALSE(CompPackData::IsGetAward());
  server.Push(SCCompPackGetAwardRet{.RetStat = 0});
  EXPECT_FALSE(CompPackData::IsGetAward());
  server.Push(SCCompPackGetAwardRet{.RetStat = 1});
  EXPECT_TRUE(CompPackData::IsGetAward());
  // The claim stored for 42 must not count for another role.
  role.attrs[OBJ_ATTR::ENTITY_ID] = 43;
  EXPECT_FALSE(CompPackData::IsGetAward());
  // An id of 0 stands for no role to store under, so saving reports failure.
  role.attrs[OBJ_ATTR::ENTITY_ID] = 0;
  EXPECT_FALSE(CompPackData::SaveGetAward());
}

TEST_F(CompPackTest, TheWindowShowsSixRewardsAndTheStoredProgress) {
  // The progress arrives while the window is closed. It has to be kept, because the window reads
  // it when it opens.
  pack.UpdateDownLoadProg(75 * 1048576, 150 * 1048576);
  pack.View().Open();
  ui.FinishLoading(pack.View());
  ui.RunFor(0.1);
  ASSERT_NE(pack.View().GetAwardList(), nullptr);
  EXPECT_EQ(pack.View().GetAwardList()->GetDataList().size(), 6u);
  EXPECT_EQ(pack.View().ui.Text("lbl_progress").getString(), "50.00%    75.00/150.00Mb");
  EXPECT_TRUE(pack.View().ui.Text("lbl_progress").isVisible());
}

}  // namespace
}  // namespace ostrel::test
