/*
 * Checks the city war: when the next one starts, who holds the posts of the winning guild, and how
 * the window and the side panel follow the server's messages. Messages pushed by the fake server
 * go through the controller into its data, and the tests read them back from there or from the
 * widgets. The calendar tests pass in a fixed moment instead of running a clock. A group of older
 * handlers gets nothing from pushed messages and is called by hand. All the tests share one
 * configuration, set globally by the fixture and cleared after each test.
 */
#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/events/SceneEventType.h"
#include "client/game/citywar/CityWarConfig.h"
#include "client/game/time/ServerCalendar.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/other/OtherData.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/RoleViewMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "support/DeviceTimeZone.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using namespace SOCIAL_MASK_DEF;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int64_t WEDNESDAY = 1704211200;  // 2024-01-03 00:00 at UTC+8, a Wednesday.
constexpr int64_t DAY = 86400;
constexpr int64_t HOUR = 3600;
constexpr int PALACE = 5;
constexpr int CITY = 4;

// The war starts at 20:00 on weekdays 3 and 6, and also on the second day of a server and the
// third day after a merge. now_hour is the hour in which the text says that the war is running.
HcCityWarConfig Config() {
  // Builds one award list for each of five posts. The first item's id tells the set and the post,
  // 100 to 104 for the first awards and 200 to 204 for the later ones. Item 900 is for job 2, so a
  // role of profession 1 must not see it.
  const auto awards = [](int first_item) {
    std::vector<Json> lists;
    for (int post = 0; post < 5; ++post) {
      lists.push_back(Json::Array({Json::Object({{"type", 0}, {"id", first_item + post}, {"count", 1}}),
                                   Json::Object({{"type", 0}, {"id", 900}, {"count", 1}, {"job", 2}})}));
    }
    return lists;
  };
  return {.huangGongId = PALACE,
          .shachengId = CITY,
          .now_hour = 22,
          .starHour = 20,
          .starWeek = {3, 6},
          .openServerDay = 2,
          .combineServerDay = 3,
          .firstawards = awards(100),
          .afterawards = awards(200)};
}

// Reports whatever scene the test has put in scene_id and records teleports instead of making
// them.
struct FakeScene : ScenePort {
  int GetSceneId() const override { return scene_id; }
  void QuickTelepot(int index) override { teleports.push_back(index); }
  int scene_id = 1;
  std::vector<int> teleports;
  Binding binding{*this};
};

// A winner of base profession 1 in plain looks; the role id matters just where a test has to tell
// two leaders apart.
CastleWarWinner Winner(const std::string& name, int pos, uint32_t role_id = 0) {
  return {
      .role_id = role_id, .name = name, .pos = static_cast<uint8_t>(pos), .job = 1, .model = 0, .wuqi = 0};
}

class WangChengZhengBaTest : public testing::Test {
 protected:
  WangChengZhengBaTest() { HcCityWarConfig::Set(Config()); }
  // The configuration is global, so it is taken away here and cannot leak into another test.
  ~WangChengZhengBaTest() override { HcCityWarConfig::Set(std::nullopt); }

  WangChengZhengBaData& Data() { return ctrl.Data(); }
  // Sets the two counts that decide between the first days' rule and the weekly one: days since
  // the server opened and days since it was merged.
  void Days(int open_day, int combined_day) {
    other.SetOpenServerDays(SCOpenServerDays{.open_server_day = static_cast<uint16_t>(open_day),
                                             .combined_server_day = static_cast<uint16_t>(combined_day)});
  }
  void EnterScene(int scene_id) {
    // The port has to report the new scene before the event goes out, since a listener may ask for
    // it while handling the event.
    scene.scene_id = scene_id;
    GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, scene_id, 0, 0);
    ui.Step();
  }
  void OpenWindow() {
    ViewManager::Instance->Open(ViewName::WangChengZhengBa);
    // The widgets can be read once loading has finished; the step after it lets the window settle.
    ui.FinishLoading(ctrl.View());
    ui.Step();
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeScene scene;
  // Has to stand above role_data, which is built from it.
  GameVoManager records;
  RoleData role_data{records};
  TimeCtrl time;
  OtherData other;
  WangChengZhengBaCtrl ctrl;
};

TEST_F(WangChengZhengBaTest, TheNextStartComesFromTheServerCalendarWhateverTheDeviceZone) {
  // A device eleven hours behind the server sees another day and hour at every moment below.
  DeviceTimeZone device("XYZ3");
  struct Case {
    int64_t at;
    std::string text;
  };
  // Before 20:00 on a war day that same day is named, so Saturday 19:59 still gives Saturday.
  // After it the next war day is taken, past the end of the week if need be: Saturday 21:00 gives
  // Wednesday. The last case lies in hour 22, the configured now_hour.
  for (const Case& c :
       {Case{WEDNESDAY + DAY + 10 * HOUR, "下次开启：周六 20:00"},           // Thursday 10:00.
        Case{WEDNESDAY + DAY + 21 * HOUR, "下次开启：周六 20:00"},           // Thursday 21:00.
        Case{WEDNESDAY + 3 * DAY + 20 * HOUR - 60, "下次开启：周六 20:00"},  // Saturday 19:59.
        Case{WEDNESDAY + 3 * DAY + 21 * HOUR, "下次开启：周三 20:00"},       // Saturday 21:00.
        Case{WEDNESDAY + 19 * HOUR, "下次开启：周三 20:00"},                 // Wednesday 19:00.
        Case{WEDNESDAY + 22 * HOUR + 5, "攻城战正在进行中"}}) {              // The war's hour.
    EXPECT_EQ(Data().GetNextGcStartTimeStr(c.at), c.text) << c.at - WEDNESDAY;
  }
}

TEST_F(WangChengZhengBaTest, TheServerZoneIsASetting) {
  GLOBAL_CONFIG.param_list.Set("server_utc_offset_hours", 0);
  // Wednesday 19:00 at UTC+8 is 11:00 at UTC; still before the start, the same day.
  EXPECT_EQ(ServerCalendar::At(WEDNESDAY + 19 * HOUR).hour, 11);
  // At UTC+8 this moment is 23:00 and the Wednesday start would be over. With the offset at 0 it
  // is 15:00, so Wednesday is still ahead.
  EXPECT_EQ(Data().GetNextGcStartTimeStr(WEDNESDAY + 23 * HOUR), "下次开启：周三 20:00");  // 15:00 UTC.
  GLOBAL_CONFIG.param_list.Set("server_utc_offset_hours", 99);  // Out of range: the default zone.
  EXPECT_EQ(ServerCalendar::UtcOffsetSeconds(), 8 * HOUR);
  // Removing the setting brings the default zone back. There the constant is midnight on weekday
  // 3; at UTC it would still be Tuesday afternoon.
  GLOBAL_CONFIG.param_list.Erase("server_utc_offset_hours");
  EXPECT_EQ(ServerCalendar::At(WEDNESDAY).weekday, 3);
}

TEST_F(WangChengZhengBaTest, TheFirstDaysStartTodayAndGiveTheFirstAwards) {
  const int64_t thursday_ten = WEDNESDAY + DAY + 10 * HOUR;
  // Day 2 matches openServerDay, so the war is today although Thursday is not one of the weekdays.
  Days(2, 0);
  EXPECT_EQ(Data().GetNextGcStartTimeStr(thursday_ten), "今日20:00开启攻城战");
  // The same day count picks the award set, and 100 is the first item of the first set.
  EXPECT_EQ(WangChengZhengBaData::GetGongChengWarAwardList()->at(0).At(0)["id"].AsInt(), 100);
  // The opening day no longer matches but the merge day does, and the text then says so.
  Days(9, 3);
  EXPECT_EQ(Data().GetNextGcStartTimeStr(thursday_ten), "今日20:00开启攻城战（合服）");
  // At 21:00 the day's start is past, so the special day no longer counts and the weekly calendar
  // gives Saturday.
  EXPECT_EQ(Data().GetNextGcStartTimeStr(thursday_ten + 11 * HOUR),
            "下次开启：周六 20:00");  // Past the start.
  // Neither count matches now, so the later awards apply, which begin at 200.
  Days(9, 0);
  EXPECT_EQ(WangChengZhengBaData::GetGongChengWarAwardList()->at(0).At(0)["id"].AsInt(), 200);
  HcCityWarConfig config = Config();
  // With no weekday configured and no special day there is no next start to name.
  config.starWeek.clear();
  HcCityWarConfig::Set(config);
  EXPECT_EQ(Data().GetNextGcStartTimeStr(thursday_ten), "无");
}

// The time left is 3600 seconds less the seconds gone in this hour: 30:15 gone leaves 1785, shown
// as 29:45. Exactly on the hour a full 60:00 is shown and not zero.
TEST_F(WangChengZhengBaTest, TheTimeLeftRunsToTheNextFullServerHour) {
  struct Case {
    int64_t seconds_into_hour;
    std::string text;
  };
  for (const Case& c : {Case{30 * 60 + 15, "29:45"}, Case{30 * 60, "30:00"}, Case{59 * 60 + 59, "00:01"},
                        Case{0, "60:00"}, Case{59 * 60, "01:00"}}) {
    EXPECT_EQ(WangChengZhengBaData::GetGcWarEndTime(WEDNESDAY + 20 * HOUR + c.seconds_into_hour), c.text);
  }
}

TEST_F(WangChengZhengBaTest, TheLeaderSlotsTakeTheFirstOfEachPosition) {
  // Before any message the slots exist but are marked as null, so a caller has to look at isNull
  // before using a record.
  for (const GcWinSlot& slot : Data().GetGcWarWinInfoList()) EXPECT_TRUE(slot.isNull);
  EXPECT_EQ(Data().GetChengZhuInfo(), std::nullopt);
  // Five slots in fixed order: the leader, the assistant, then three for GUILD_TANGEZHU. The first
  // to arrive keeps the slot, so boss stays and boss2 is dropped, t4 finds the three places taken,
  // and m has a post without a slot.
  server.Push(
      SCGongChengWarWinInfo{.guild_name = "青龙",
                            .win_guild_list = {Winner("t1", GUILD_TANGEZHU), Winner("boss", GUILD_LEADER, 7),
                                               Winner("t2", GUILD_TANGEZHU), Winner("boss2", GUILD_LEADER, 8),
                                               Winner("m", GUILD_COMMON), Winner("t3", GUILD_TANGEZHU),
                                               Winner("t4", GUILD_TANGEZHU)}});
  std::vector<std::string> shown;
  for (const GcWinSlot& slot : Data().GetGcWarWinInfoList())
    shown.push_back(slot.isNull ? "-" : slot.record.name);
  EXPECT_THAT(shown, ElementsAre("boss", "-", "t1", "t2", "t3"));
  // The id tells that this is boss, 7, and not boss2, 8.
  EXPECT_EQ(Data().GetChengZhuInfo().value().role_id, 7u);
  EXPECT_EQ(Data().GetGcWinGuildName(), "青龙");

  server.Push(
      SCGongChengWarWinInfo{.guild_name = "白虎", .win_guild_list = {Winner("a", GUILD_ASSIST_LEADER)}});
  EXPECT_EQ(Data().GetChengZhuInfo(), std::nullopt);  // Replaced whole; no leader now.
  EXPECT_TRUE(Data().GetGcWarWinInfoList()[0].isNull);
  // The assistant has the second slot even when there is no leader; the others do not move up.
  EXPECT_EQ(Data().GetGcWarWinInfoList()[1].record.name, "a");
}

TEST_F(WangChengZhengBaTest, WarInformationWithoutAnOccupierIsIgnored) {
  EXPECT_EQ(Data().GongChengWarInfo().first, "");
  server.Push(SCGongChengWarInfo{.occupy_name = "青龙", .guild_name_list = {"青龙", "白虎"}});
  // Nothing of this message is taken over, neither the empty name nor its guild list.
  server.Push(SCGongChengWarInfo{.occupy_name = "", .guild_name_list = {"朱雀"}});
  EXPECT_EQ(Data().GongChengWarInfo().first, "青龙");
  EXPECT_THAT(Data().GongChengWarInfo().second, ElementsAre("青龙", "白虎"));
  // An empty list from a message that names an occupier does count, and clears the guilds.
  server.Push(SCGongChengWarInfo{.occupy_name = "白虎"});  // A count of 0: no guilds.
  EXPECT_THAT(Data().GongChengWarInfo().second, IsEmpty());
}

// Two conditions have to hold together, war state 1 and a scene that is the palace or the city.
// They change independently, so the panel is checked again on each message and each scene change.
TEST_F(WangChengZhengBaTest, TheSidePanelIsOpenWhileTheWarRunsAndTheRoleIsInAWarScene) {
  GongChengWarLeftInfo& panel = ctrl.LeftInfo();
  EnterScene(PALACE);  // No state yet.
  EXPECT_FALSE(panel.IsOpen());
  EnterScene(1);
  server.Push(SCGongChengWarState{.state = 1});
  EXPECT_FALSE(panel.IsOpen());  // Not in a war scene.
  EnterScene(PALACE);
  // Entering the palace has opened the panel; its texts and list can be read after loading.
  ui.FinishLoading(panel);
  ui.Step();
  EXPECT_TRUE(panel.IsOpen());
  server.Push(SCGongChengWarInfo{.occupy_name = "青龙", .guild_name_list = {"青龙", "白虎"}});
  ui.Step();
  EXPECT_EQ(TextOf(panel.ui.Get("txt_occupy_name")), "青龙");
  EXPECT_EQ(panel.GuildList()->GetCount(), 2);
  EXPECT_TRUE(panel.HasTimer());
  // Going from one war scene to the other leaves the panel open.
  EnterScene(CITY);
  EXPECT_TRUE(panel.IsOpen());
  // The end of the war closes the panel at once and takes its timer with it.
  server.Push(SCGongChengWarState{.state = 0});
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_FALSE(panel.HasTimer());
  // The role is still in the city, so the new state alone is enough to open the panel again.
  server.Push(SCGongChengWarState{.state = 1});
  EXPECT_TRUE(panel.IsOpen());
  EnterScene(1);
  EXPECT_FALSE(panel.IsOpen());
}

TEST_F(WangChengZhengBaTest, TheSidePanelTimerStopsAfterAnHour) {
  EnterScene(CITY);
  server.Push(SCGongChengWarState{.state = 1});
  ui.FinishLoading(ctrl.LeftInfo());
  // Long enough for the timer to tick and write the time.
  ui.RunFor(1.5);
  EXPECT_FALSE(TextOf(ctrl.LeftInfo().ui.Get("txt_time")).empty());
  // Together with the 1.5 seconds above this goes past the last tick. The war state is still 1 and
  // the role is still in the city, so it is the count of ticks that ends the timer.
  ui.RunFor(GongChengWarLeftInfo::MAX_TICKS, 0.5);
  EXPECT_FALSE(ctrl.LeftInfo().HasTimer());
}

TEST_F(WangChengZhengBaTest, TheWindowAsksForTheWinnersAndShowsTheirFigures) {
  // Sets the main role's base profession before the window is built, since the award lists are
  // filtered by it.
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
  OpenWindow();
  // Opening the window sends the request by itself, exactly once.
  EXPECT_THAT(server.Take<CSGetGcWinInfo>(), SizeIs(1));
  CastleWarWinner leader = Winner("城主<b>", GUILD_LEADER, 7);
  leader.job = 12;  // Base profession 2.
  server.Push(SCGongChengWarWinInfo{.guild_name = "青龙", .win_guild_list = {leader}});
  ui.Step();
  GongChengWarView& view = ctrl.View();
  // The name reaches the label as it came, angle brackets included.
  EXPECT_EQ(TextOf(view.ui.Get("txt_name_1")), "城主<b>");
  EXPECT_EQ(TextOf(view.ui.Get("txt_win_name")), "青龙");
  EXPECT_TRUE(view.Figure(1)->GetRootNode()->isVisible());
  // Slots without a winner hide their figure and show an empty name, so nothing stale is left
  // standing.
  for (int slot = 2; slot <= 5; ++slot) {
    EXPECT_FALSE(view.Figure(slot)->GetRootNode()->isVisible()) << slot;
    EXPECT_EQ(TextOf(view.ui.Get("txt_name_" + std::to_string(slot))), "");
  }
  Tap(view.ui.Button("btn_goto"));
  EXPECT_THAT(scene.teleports, ElementsAre(4));

  view.Close();
  // Past the release delay the closed window is taken down, so opening it again builds a new one.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  OpenWindow();
  EXPECT_THAT(server.Take<CSGetGcWinInfo>(), SizeIs(1));  // A new build asks again.
  // Figures are numbered from 1 to 5, and a number outside gives null.
  EXPECT_NE(view.Figure(5), nullptr);
  EXPECT_EQ(view.Figure(6), nullptr);
}

TEST_F(WangChengZhengBaTest, ThePagesSwitchAsTheButtonsSay) {
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
  OpenWindow();
  GongChengWarView& view = ctrl.View();
  using Titles = std::pair<std::string, std::string>;
  // Each button switches between its own page and the first one, and its title says which way the
  // next tap goes: the page's name, or 返回 while that page is open.
  const auto titles = [&view] {
    return Titles{view.ui.Button("btn_desc").getTitleText(), view.ui.Button("btn_award").getTitleText()};
  };
  EXPECT_EQ(titles(), (Titles{"活动说明", "活动奖励"}));
  Tap(view.ui.Button("btn_award"));
  EXPECT_EQ(view.GetShowViewIndex(), GongChengWarView::AWARD_PAGE);
  EXPECT_TRUE(view.ui.Layout("layout_award").isVisible());
  EXPECT_EQ(titles(), (Titles{"活动说明", "返回"}));
  // The lists get their rows a little after the page is shown.
  ui.RunFor(0.1);
  ASSERT_EQ(view.WinAwardList()->GetCount(), 1);  // The row of profession 2 is left out.
  EXPECT_EQ(view.FailAwardList()->GetCount(), 1);

  // Opens the tips over the award page. They belong to that page, so changing to another page has
  // to hide them.
  view.OnClickAwardBox(3);
  EXPECT_TRUE(view.ui.Layout("layout_award_tips").isVisible());
  Tap(view.ui.Button("btn_desc"));  // Straight from the award page to the description.
  EXPECT_FALSE(view.ui.Layout("layout_award_tips").isVisible());
  EXPECT_EQ(view.GetShowViewIndex(), GongChengWarView::DESC_PAGE);
  EXPECT_EQ(titles(), (Titles{"返回", "活动奖励"}));
  // A second tap on the same button leads back to the first page, and both titles are as at the
  // start.
  Tap(view.ui.Button("btn_desc"));
  EXPECT_EQ(view.GetShowViewIndex(), GongChengWarView::SHOW_PAGE);
  EXPECT_EQ(titles(), (Titles{"活动说明", "活动奖励"}));
  EXPECT_TRUE(view.ui.Layout("layout_gc_show").isVisible());
  EXPECT_FALSE(view.ui.Layout("layout_desc").isVisible());
}

TEST_F(WangChengZhengBaTest, AnArrivingAwardItemRefreshesTheAwardPage) {
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
  OpenWindow();
  GongChengWarView& view = ctrl.View();
  // No day counts were set, so the later awards apply, and 200 is the first item among them.
  items.Deliver(200);  // Before the award page was ever filled: it fills now.
  ui.RunFor(0.1);
  EXPECT_EQ(view.WinAwardList()->GetCount(), 1);
  // Emptied by hand, so that any refresh would show as a new row. Item 555 is in no award list and
  // the page stays empty.
  view.WinAwardList()->SetDataList(std::vector<AnyValue>{});
  items.Deliver(555);  // No award names it.
  ui.RunFor(0.1);
  EXPECT_EQ(view.WinAwardList()->GetCount(), 0);
}

TEST_F(WangChengZhengBaTest, TheOlderPathIsNotTakenAndTheRewardReminderStaysAtZero) {
  // Both messages are pushed like the others, but the controller takes neither, so the values stay
  // unset and the reminder counts nothing.
  server.Push(SCSBKRewardMsg{.can_get_mark = 1});
  server.Push(SCSbkWarState{.state = 1});
  EXPECT_EQ(Data().GetSbkRewardMark(), std::nullopt);
  EXPECT_EQ(Data().GetSbkWarState(), std::nullopt);
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::WangChengZBReward), 0);
  ctrl.OnSBKRewardMsg(SCSBKRewardMsg{.can_get_mark = 1});  // Its handler, called by hand, counts the mark.
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::WangChengZBReward), 1);
}

TEST_F(WangChengZhengBaTest, TheOlderPathAsksForTheOfficersAndFilesTheirRecords) {
  // Three posts are filled in, but the assistant has no name, so two requests are expected and
  // none for an empty name.
  SCSbkBaseMsg base{.guild_name = "青龙"};
  base.officers[GUILD_LEADER] = {.role_id = 7, .role_name = "boss"};
  base.officers[GUILD_TANGZHU_FIR] = {.role_id = 8, .role_name = "elder"};
  base.officers[GUILD_ASSIST_LEADER] = {};
  ctrl.OnSbkBaseMsg(base);
  std::vector<std::string> asked;
  // Compared without order, because the order in which the officers are asked for is not part of
  // the rule.
  for (const CSGetOutLinePlayerInfo& request : server.Take<CSGetOutLinePlayerInfo>()) {
    EXPECT_EQ(request.show_type, OUT_LINE_SHOW_TYPE::GONG_CHENG);
    asked.push_back(request.role_name);
  }
  EXPECT_THAT(asked, testing::UnorderedElementsAre("boss", "elder"));
  // A null record is ignored.
  ctrl.OnSbkRoleVo(nullptr);
  SCOutlineRoleEquipList record;
  record.name = "elder";
  // The record carries a name and no post, so it is filed under the post of the officer with that
  // name. No record came for the leader, whose place stays null.
  ctrl.OnSbkRoleVo(&record);
  ASSERT_NE(Data().GetSbkRoleVo(GUILD_TANGZHU_FIR), nullptr);
  EXPECT_EQ(Data().GetSbkRoleVo(GUILD_LEADER), nullptr);

  server.Push(SCGongChengWarState{.state = 1});  // While the war runs the officers are stored empty.
  ctrl.OnSbkBaseMsg(base);
  EXPECT_TRUE(Data().GetSbkBaseMsg()->officers.empty());
  // The guild's name is still stored; just the officers are left out.
  EXPECT_EQ(Data().GetSbkBaseMsg()->guild_name, "青龙");
}

TEST_F(WangChengZhengBaTest, TheOlderSignUpListIsTheLastOneCarried) {
  ctrl.OnGongChengGuildList(SCGongChengGuildList{.is_sign_up = 1, .sign_up_guild_list = {"青龙"}});
  ctrl.OnSBKSignUpList(SCSBKSignUpList{});  // No day: kept.
  EXPECT_THAT(Data().GetSignUpGuildNameList(), ElementsAre("青龙"));
  // Of several days the last one in the message counts, so b and c replace the earlier list and a
  // is passed over.
  ctrl.OnSBKSignUpList(SCSBKSignUpList{
      .day_list = {{.day = 1, .guild_name_list = {"a"}}, {.day = 2, .guild_name_list = {"b", "c"}}}});
  EXPECT_THAT(Data().GetSignUpGuildNameList(), ElementsAre("b", "c"));
  // With the flag at 0 and no guild named, the list stays as it was.
  ctrl.OnGongChengGuildList(SCGongChengGuildList{.is_sign_up = 0});
  EXPECT_THAT(Data().GetSignUpGuildNameList(), ElementsAre("b", "c"));
}

// Follows the weekly rule again, now as month, day and weekday.
TEST_F(WangChengZhengBaTest, TheNextOpeningDateIsOnTheServerCalendar) {
  // The device is again eleven hours behind, so a date taken from its own clock would be wrong in
  // some of the cases.
  DeviceTimeZone device("XYZ3");
  struct Case {
    int64_t at;
    int month, day, weekday;
  };
  // From Wednesday 3 January at 19:00 the same day is given, on Thursday the Saturday, 6 January,
  // and after that Saturday's start the Wednesday, 10 January. Twenty-four days after the constant
  // is Saturday 27 January at midnight, before the start, so that day itself is given.
  for (const Case& c :
       {Case{WEDNESDAY + 19 * HOUR, 1, 3, 3}, Case{WEDNESDAY + DAY + 10 * HOUR, 1, 6, 6},
        Case{WEDNESDAY + 3 * DAY + 21 * HOUR, 1, 10, 3}, Case{WEDNESDAY + 24 * DAY, 1, 27, 6}}) {
    const std::optional<GcOpenDate> date = Data().GetNextOpenTimeDate(c.at);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(std::tuple(date->month, date->day, date->weekday), std::tuple(c.month, c.day, c.weekday))
        << (c.at - WEDNESDAY) / HOUR;
  }
}

}  // namespace
}  // namespace ostrel::test
