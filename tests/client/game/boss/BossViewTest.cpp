/*
 * Runs the boss window against a fake server and checks what its tabs request, list and draw. A
 * test opens the window on a tab, pushes boss lists, and reads the rows, the text lines, the drops
 * and the model of the selected boss. Selecting a row changes what the details show and where the
 * go button leads. Requests are emptied as they are read, so a check sees only those sent since
 * the one before.
 */
#include "client/game/boss/BossView.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/systool/GameMath.h"
#include "engine/AnimateSprite.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/common/Colors.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/widgets/TabbarBtn.h"
#include "client/manager/ViewManager.h"
#include "client/ports/GuidePort.h"
#include "client/ports/MonthCardPort.h"
#include "client/systool/EventSystem.h"
#include "client/utils/TimeUtil.h"
#include "engine/base/Json.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// Wild bosses 1 (drops: 11 for all, 12 for profession 2, 13 for profession 1) and 2; personal bosses 203
// (dungeon 12), 204 (reached by travel) and 205 (month card 1); VIP boss 85, which asks level 70.
BossTables Tables() {
  // The first argument holds the boss lists by type, the second the monsters by boss id, and the
  // soul configuration stays empty. A drop without a job is for every profession. Boss 203 alone
  // has a dungeon, and 205 alone asks for a month card, so each personal boss takes a different
  // course.
  return BossTables::FromJson(
      *Json::Parse(R"({
    "BossChallengeConfig": [
      {"bossType": 1, "bosses": [
        {"bossId": 1, "sortIndex": 1, "noticeLevel": [0, 50], "award": [{"id": 11, "count": 1},
          {"id": 12, "count": 1, "job": 2}, {"id": 13, "count": 1, "job": 1}]},
        {"bossId": 2, "sortIndex": 2}]},
      {"bossType": 2, "bosses": [{"bossId": 203, "fubenID": 12}, {"bossId": 204}, {"bossId": 205, "monthCardVip": 1}]},
      {"bossType": 3, "bosses": [{"bossId": 85, "sortIndex": 1, "noticeLevel": [0, 70]}]}],
    "BossMapPoint": {}})"),
      *Json::Parse(
          R"({"1": {"name": "甲", "level": 50, "modelid": 1075}, "2": {"name": "乙", "level": 60, "modelid": 1076},
                                                "203": {"name": "丙", "level": 1}, "204": {"name": "丁", "level": 1},
                                                "205": {"name": "戊", "level": 1},
                                                "85": {"name": "魔龙教主", "level": 70, "modelid": 1085}})"));
}

// The sheet of a monster standing and facing down, as the boss models show it.
std::string StandingSheet(int model_id) {
  // Sheets are stored by a sheet number, not by the direction itself, and directions may share one
  // by mirroring. The number therefore has to be looked up. The expected path is built with the
  // same helpers for each model.
  const int down_sheet = GameMath::GetResDirNumAndFlipFlag(GameMath::DirDown).dir_number;
  return ResPath::GetMonsterAnimPath(model_id, SceneObjState::Stand, down_sheet).path;
}

// Builds one list as the server sends it, from pairs of boss id and seconds until the boss
// returns; 0 seconds means that it is alive now. The casts are needed because braces do not accept
// a narrowing int. The remaining count is the same for each boss of the list.
BossKind Kind(int type, std::vector<std::pair<int, uint32_t>> bosses, uint8_t remain = 2) {
  BossKind kind{.boss_type = static_cast<uint8_t>(type)};
  for (const auto& [id, seconds] : bosses) {
    kind.bosses.push_back(
        {.bossId = static_cast<uint16_t>(id), .refresh_time = seconds, .remain_count = remain});
  }
  return kind;
}

// Counts the player's own orders, which hold the quest loop back.
class FakeGuide : public GuidePort {
 public:
  void OnPlayerOrder() override { ++orders; }
  int orders = 0;

 private:
  Binding binding_{*this};
};

// The fakes stand before the controller, so that they exist when it is built and outlive it.
class BossViewTest : public testing::Test {
 protected:
  // Level 60 lies between the 50 asked by boss 1 and the 70 asked by boss 85, so one role shows
  // both a met and an unmet condition. Profession 1 decides which drops are listed.
  BossViewTest() {
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 60;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
  }
  // Pushes the lists and steps twice, so that the rows and details are read after the window has
  // had time to redraw and not straight from the push.
  void Lists(std::vector<BossKind> kinds) {
    server.Push(SCBossInfoNew{.kinds = std::move(kinds)});
    ui.Step();
    ui.Step();
  }
  // The view has to finish loading before it is stepped; its nodes can be read only after that.
  void Open(int tab) {
    ViewManager::Instance->Open(ViewName::Boss, tab);
    ui.FinishLoading(View());
    ui.Step();
    ui.Step();
  }
  BossView& View() { return ctrl.View(); }
  // Returns the asked boss types in the order sent and empties them. A second call without new
  // requests gives an empty list.
  std::vector<int> Requested() {
    std::vector<int> types;
    for (const CSBossInfoReq& request : server.Take<CSBossInfoReq>()) types.push_back(request.boss_type);
    return types;
  }
  // Positions count from 1, as they do when a row is fetched from the list.
  void Select(int position) {
    View().BossList()->SelectIndex(position);
    ui.Step();
  }
  XText& Line(std::string_view name) { return View().ui.Text(name); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeGuide guide;
  BossCtrl ctrl{Tables()};
};

TEST_F(BossViewTest, OpeningOnThePersonalTabAndClickingItAskForThePersonalList) {
  Open(TabIndex::boss_personal);
  EXPECT_EQ(View().ShownTab(), BossView::PERSONAL_TAB);
  // Opening may ask for further types, so only the presence of these two is demanded. Type 2 is
  // the personal list.
  EXPECT_THAT(Requested(), testing::IsSupersetOf({0, 2}));
  View().Tabs()->SelectIndex(1);
  ui.Step();
  // Tab 1 sends no request of its own, so those found after the next selection come from the
  // personal tab.
  EXPECT_TRUE(Requested().empty());
  View().Tabs()->SelectIndex(BossView::PERSONAL_TAB);
  ui.Step();
  ui.Step();
  // The number of requests is left open, but there must be at least one. An empty list would
  // satisfy the check of each type by itself.
  EXPECT_THAT(Requested(), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(2)));
  View().Tabs()->SelectIndex(BossView::ELITE_TAB);
  ui.Step();
  ui.Step();
  EXPECT_THAT(Requested(), testing::Contains(7));

  // Fires the reminder event for the personal list with a count of 1, and the tab button must take
  // up the red dot from it.
  GlobalEventSystem->Fire(OtherEventType::REMIND_CAHANGE, RemindName::BossPersonal, 1);
  ui.Step();
  ASSERT_NE(View().Tabs()->GetToggle(BossView::PERSONAL_TAB), nullptr);
  EXPECT_TRUE(View().Tabs()->GetToggle(BossView::PERSONAL_TAB)->HasRemind());
}

TEST_F(BossViewTest, TheTimeLineTellsAliveOrTheMinutesLeft) {
  Open(TabIndex::boss_wild);
  // Zero seconds reads as alive in green, and any wait is red with its time. The cases 61 and 120
  // lie around the step from one minute to two.
  const struct {
    uint32_t seconds;
    std::string text;
    Color3B color;
  } cases[] = {
      {0, Language::Text("Boss", "FreshEnd"), COLOR3B::COLOR_1CF21C},
      {61, Language::Format("Boss", "FreshTime", TimeUtil::FormatMinStr(61, true)), COLOR3B::COLOR_FF3934},
      {120, Language::Format("Boss", "FreshTime", TimeUtil::FormatMinStr(120, true)), COLOR3B::COLOR_FF3934}};
  // Each round pushes new lists into the same open window, so the line must also change from the
  // alive text to a waiting one.
  for (const auto& c : cases) {
    Lists({Kind(1, {{1, c.seconds}}), Kind(2, {})});  // A second kind lets every tab refresh.
    EXPECT_EQ(Line("txt_time").getString(), c.text) << c.seconds;
    EXPECT_EQ(Line("txt_time").getColor(), c.color) << c.seconds;
  }
  // Guards the table itself: if both times were formatted alike, the two waiting cases would prove
  // no more than one.
  EXPECT_NE(TimeUtil::FormatMinStr(61, true), TimeUtil::FormatMinStr(120, true));
}

TEST_F(BossViewTest, AMonthCardBossShowsItsRemainingCount) {
  Open(TabIndex::boss_personal);
  // The refresh time is 0, which for a wild boss reads as alive. For a month card boss the
  // remaining count takes that line instead, and a count of 0 turns it red.
  Lists({Kind(2, {{205, 0}}, 0)});
  EXPECT_EQ(Line("txt_time").getString(), Language::Format("Boss", "remainCount", 0));
  EXPECT_EQ(Line("txt_time").getColor(), COLOR3B::COLOR_FF3934);
  EXPECT_EQ(Line("txt_need_level").getColor(), COLOR3B::COLOR_FF3934);  // The card is not held.
}

TEST_F(BossViewTest, ThePersonalBossOfADungeonIsEnteredAndOthersAreTravelledTo) {
  Open(TabIndex::boss_personal);
  // Boss 204 is pushed first and is thus the first row, selected without a click, although the
  // configuration names 203 before it. Having no dungeon, it is reached by travel.
  Lists({Kind(2, {{204, 0}, {203, 0}})});
  View().OnClickGoto();
  ASSERT_EQ(server.Take<CSFlyBossScene>().size(), 1u);
  // The second row is boss 203, whose fubenID 12 turns the same button into a request to enter
  // that dungeon.
  Select(2);
  View().OnClickGoto();
  const auto enter = server.Take<CSGEnterFubenReq>();
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].fuben_id, 12);
  // The first travel request was taken above, so an empty list proves that entering a dungeon does
  // not send a travel request as well.
  EXPECT_TRUE(server.Take<CSFlyBossScene>().empty());
  // Both ways there are the player's own: the quest loop leaves the role to the player after each.
  EXPECT_EQ(guide.orders, 2);
}

TEST_F(BossViewTest, DropsForAnotherProfessionAreLeftOut) {
  Open(TabIndex::boss_wild);
  Lists({Kind(1, {{1, 0}, {2, 0}}), Kind(2, {})});
  std::vector<int> ids;
  for (const BaseCell* cell : View().DropList()->GetAllItems()) {
    // A cell may hold no item, so only filled ones are counted.
    if (const auto item = cell->GetItem()) ids.push_back(item->item_id);
  }
  // Item 11 names no profession and item 13 names the role's own. Item 12 is for profession 2 and
  // leaves no trace, while the order of the others is kept.
  EXPECT_THAT(ids, ElementsAre(11, 13));
  // Confirms that the drops above are those of boss 1, the first row, selected when the lists
  // arrived.
  EXPECT_EQ(View().SelectData()->bossId, 1);
}

TEST_F(BossViewTest, TheModelIsTheSelectedBossesMonsterStandingFacingDown) {
  Open(TabIndex::boss_wild);
  Lists({Kind(1, {{1, 0}, {2, 0}}), Kind(2, {})});
  ASSERT_NE(View().Model(), nullptr);
  // The reference is held across the selection below. The same sprite must therefore be given the
  // new sheet, and not be replaced by another one.
  const AnimateSprite& sprite = View().Model()->GetSprite();
  EXPECT_EQ(sprite.getAnimatePath(), StandingSheet(1075));
  EXPECT_EQ(sprite.getFrameInterval(), FrameTime::RoleStand);
  // The model hangs in its own layout of the window, which gives it its place there.
  EXPECT_EQ(sprite.getParent(), &View().ui.Layout("layout_boss_model"));
  Select(2);
  EXPECT_EQ(sprite.getAnimatePath(), StandingSheet(1076));
}

TEST_F(BossViewTest, APersonalRowShowsTheRedDotExactlyWhenItsBossIsWorthAVisit) {
  Open(TabIndex::boss_personal);
  // The reminder arrives before the list, so it has to be kept and applied when the rows are made.
  // The flags belong to boss ids, not positions: 204 comes first here but is the second row.
  server.Push(SCPsBossRemind{.remind_list = {{.bossId = 204, .flag = 1}, {.bossId = 203, .flag = 0}}});
  Lists({Kind(2, {{203, 0}, {204, 0}})});
  EXPECT_FALSE(View().BossList()->GetItemAt(1)->ShowsRemind());
  EXPECT_TRUE(View().BossList()->GetItemAt(2)->ShowsRemind());
  // The row's state and the image drawn for it are checked separately, since one could change
  // without the other.
  EXPECT_TRUE(View().BossList()->GetItemAt(2)->ui.Image("img_remind").isVisible());
}

// The can-kill tab lists every boss alive now of the kinds that join it, whatever level it asks: one above
// the role's is listed with its condition in red, and a boss still waiting is not listed.
TEST_F(BossViewTest, TheCanKillTabListsTheAliveBossesAndTellsALevelAboveTheRolesInRed) {
  Open(TabIndex::boss_can_kill);
  // Boss 2 has 300 seconds to wait and drops out. Boss 85 is alive and stays, though it asks for
  // level 70 and the role has 60.
  Lists({Kind(1, {{1, 0}, {2, 300}}), Kind(2, {}), Kind(3, {{85, 0}})});
  std::vector<std::string> names;
  // Fetching a position past the last row gives null, which ends the loop without the number of
  // rows being known.
  for (int position = 1; const BossTypeRender* row = View().BossList()->GetItemAt(position); ++position)
    names.push_back(row->ui.Text("lbl_name").getString());
  EXPECT_THAT(names, ElementsAre("甲", "魔龙教主"));
  EXPECT_EQ(Line("txt_need_level").getString(), Language::Format("Boss", "needLevel", 0, 50));
  EXPECT_EQ(Line("txt_need_level").getColor(), COLOR3B::COLOR_1CF21C);  // The role's 60 reaches 50.
  // The second row is boss 85. As 60 is below 70, its condition turns red, while the row itself
  // remains selectable.
  Select(2);
  EXPECT_EQ(Line("txt_need_level").getString(), Language::Format("Boss", "needLevel", 0, 70));
  EXPECT_EQ(Line("txt_need_level").getColor(), COLOR3B::COLOR_FF3934);
}

// No page of the window lies over the close button of its frame.
TEST_F(BossViewTest, EveryPageLeavesTheFramesCloseButtonInSight) {
  // The same window is opened on one tab after another, so a page left over from an earlier tab
  // would also be caught lying over the button.
  for (const int tab : {TabIndex::boss_can_kill, TabIndex::boss_wild, TabIndex::boss_personal,
                        TabIndex::boss_keji, TabIndex::boss_elite, TabIndex::boss_shouhun}) {
    Open(tab);
    ASSERT_TRUE(View().IsOpen()) << tab;
    EXPECT_TRUE(DrawsOnTop(View().ui.Get("btn_close_window"))) << tab;
  }
  // The last tab is still open here. Tapping shows that the button not only is drawn on top but
  // also receives the touch.
  Tap(View().ui.Get("btn_close_window"));
  ui.Step();
  EXPECT_FALSE(View().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
