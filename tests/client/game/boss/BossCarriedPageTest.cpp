/*
 * Checks the boss window's pages for bosses that can be fought now, for field bosses and for
 * personal dungeons. Small tables replace the packaged ones: BossData groups the field-boss rows
 * into kinds, the server's refresh times decide which places are alive, and each page draws the
 * selected kind or dungeon. Build opens the window when needed and builds one page; the tests then
 * read its widgets, or call its click and change handlers directly and look at the requests sent.
 */
#include "client/game/boss/BossCarriedPage.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/systool/GameMath.h"
#include "engine/AnimateSprite.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/common/Colors.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenData.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/popups/QuickBuy.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using Kind = BossCarriedPage::Kind;

// Wild bosses 1, 2, 3 stand in scenes 6, 9 and 12. Field-boss kind 1 has boss 1 in scene 6 (reached by
// request) and boss 2 in scene 9 (reached through NPC 5's transport point 7); kind 2 boss 3; kind 199 has
// boss 1 again, but in scene 99 where it is not; kind 200 is no field-boss kind.
BossTables Tables() {
  // The monster table gives levels and models, while the pages take their names from the
  // field-boss or dungeon rows. Boss 2 has no modelid, and boss 203 belongs to a dungeon.
  BossTables tables = BossTables::FromJson(*Json::Parse(R"({
    "BossChallengeConfig": [{"bossType": 1, "bosses": [{"bossId": 1}, {"bossId": 2}, {"bossId": 3}]}],
    "BossMapPoint": {"1": {"1": {"sceneId": 6, "pos": [1, 1]}, "2": {"sceneId": 9, "pos": [1, 1]},
                           "3": {"sceneId": 12, "pos": [1, 1]}}}})"),
                                           *Json::Parse(R"({"1": {"name": "甲", "level": 40, "modelid": 1075},
                                              "2": {"name": "乙", "level": 50}, "3": {"name": "丙", "level": 60, "modelid": 1077},
                                              "203": {"name": "丁", "level": 62, "modelid": 1203}})"),
                                           Json());
  // Several rows leave out fields on purpose of the cases below: only the first has award and
  // drop, and the last has no BossId and must be dropped with a log line.
  tables.ModBossConfig = BossTables::ReadModBossConfig(*Json::Parse(R"({"ModBossConfig": [
    {"type": 1, "BossId": 1, "BossName": "甲王", "Time": 1800, "award": [{"id": 0, "count": 10}],
     "drop": [[{"id": 13, "count": 5, "bind": 0}], [{"id": 12, "count": 1, "bind": 1}]],
     "cs_index": 0, "npc_id": 0, "scene_id": 6, "scene_name": "六"},
    {"type": 1, "BossId": 2, "BossName": "乙王", "Time": 60, "cs_index": 7, "npc_id": 5, "scene_id": 9,
     "scene_name": "九"},
    {"type": 2, "BossId": 3, "BossName": "丙王", "Time": 3600, "scene_id": 12, "scene_name": "十二"},
    {"type": 200, "BossId": 3, "BossName": "不算", "scene_id": 12},
    {"type": 199, "BossId": 1, "BossName": "远甲", "scene_id": 99, "scene_name": "九十九"},
    {"type": 1, "BossName": "no id"}]})"));
  return tables;
}

// Dungeon 10 asks level 62 and costs nothing; dungeon 14 asks circle 3 and two of item 678.
FubenTables Fubens() {
  // A needItem count of 0 means that entering is free, even though the item is named. Dungeon 14
  // has no needLevel and is bound to the circle instead.
  return FubenTables::FromJson(Json(), *Json::Parse(R"({"fubenList": [
    {"fubenId": 10, "bossId": 203, "fubenName": "羊魔", "needItem": {"id": 678, "count": 0}, "needLevel": 62,
     "drops": [{"id": 11, "count": 1, "bind": 1}, {"id": 70, "count": 1, "bind": 0}]},
    {"fubenId": 14, "bossId": 207, "fubenName": "魔狼", "needItem": {"id": 678, "count": 2}, "circle": 3}]})"),
                               Json(), Json(), Json());
}

// Each pair is a boss id and the seconds until it appears again; 0 means that it is alive now.
BossKind Wild(std::vector<std::pair<int, uint32_t>> bosses) {
  BossKind kind{.boss_type = BOSS_TYPE::WILD};
  for (const auto& [id, seconds] : bosses)
    kind.bosses.push_back({.bossId = static_cast<uint16_t>(id), .refresh_time = seconds});
  return kind;
}

std::vector<int> Types(const std::vector<FieldBossGroup>& groups) {
  std::vector<int> types;
  for (const FieldBossGroup& group : groups) types.push_back(group.type);
  return types;
}

// The sheet of a monster standing and facing down, as the boss models show it.
std::string StandingSheet(int model_id) {
  // The sheet number is asked from GameMath, since a direction need not have a sheet of its own.
  // The flip flag is not part of the path and is left out.
  const int down_sheet = GameMath::GetResDirNumAndFlipFlag(GameMath::DirDown).dir_number;
  return ResPath::GetMonsterAnimPath(model_id, SceneObjState::Stand, down_sheet).path;
}

class BossCarriedPageTest : public testing::Test {
 protected:
  BossCarriedPageTest() {
    // The refresh times are counted from this moment.
    clock.SetTime(1'700'000'000);
    // Two levels below what dungeon 10 asks, so its condition starts out unmet.
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 60;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
  }
  // Pushes the wild list together with an empty personal one. The times count from the push, so a
  // later call replaces the earlier state.
  void Lists(std::vector<std::pair<int, uint32_t>> bosses) {
    server.Push(SCBossInfoNew{.kinds = {Wild(std::move(bosses)), {.boss_type = BOSS_TYPE::PERSON}}});
  }
  // The window is opened and loaded on the first call of a test only; a further call builds the
  // page again in the open window, with the data of that moment.
  BossCarriedPage& Build(Kind kind) {
    if (!ctrl.View().IsOpen()) {
      ViewManager::Instance->Open(ViewName::Boss, TabIndex::boss_wild);
      ui.FinishLoading(ctrl.View());
      ui.Step();
    }
    BossCarriedPage* page = ctrl.View().BuildCarriedPage(kind);
    // An ASSERT cannot stand in a function that returns a value, so a missing page is reported
    // here without leaving the function.
    EXPECT_NE(page, nullptr);
    ui.Step();
    return *page;
  }
  UiNodes& Ui() { return ctrl.View().ui; }
  XButton& SceneButton(int i) { return Ui().Button("btn_can_kill_" + std::to_string(i)); }
  std::string Text(std::string_view name) { return Ui().Text(name).getString(); }
  std::vector<std::pair<int, bool>> Drops(BossCarriedPage& page) {
    std::vector<std::pair<int, bool>> drops;
    for (const BaseCell* cell : page.DropList()->GetAllItems()) {
      // Cells without an item are skipped. The amount must be 1 whatever the table says: item 13
      // has a count of 5 there.
      if (const auto item = cell->GetItem()) drops.push_back({item->item_id, item->is_bind});
      if (const auto item = cell->GetItem()) EXPECT_EQ(item->num, 1);
    }
    return drops;
  }
  BossData& Data() { return ctrl.Data(); }

  TestUi ui;
  WallClock clock;
  ConnectedGameServer server;
  FakeRole role;
  ItemData items{ItemData::Requests{}};
  // The time source always returns 0, so no dungeon time passes during a test.
  FubenData fubens{Fubens(), [] { return 0.0; }};
  OwnedView<QuickBuy> quick_buy;
  // Declared last, so the server, role, items and dungeons exist before the controller and outlive
  // it. The constructor body sets the role's attributes only after the controller is built.
  BossCtrl ctrl{Tables()};
};

TEST_F(BossCarriedPageTest, FieldBossKindsGatherTheirRowsUpToKind199WithTheFirstRowDescribingThem) {
  const std::vector<FieldBossGroup>& groups = Data().GetWildBossList();
  // Kind 199 is the last one taken in. The row of type 200 and the row without a BossId make no
  // group.
  EXPECT_THAT(Types(groups), ElementsAre(1, 2, 199));
  // Kind 1 has two rows. Name and time come from the first, and the second adds only its place to
  // the points.
  EXPECT_EQ(groups[0].param.BossName, "甲王");
  EXPECT_EQ(groups[0].param.Time, 1800);
  EXPECT_THAT(groups[0].points,
              ElementsAre(AllOf(Field(&FieldBossPoint::boss_id, 1), Field(&FieldBossPoint::scene_id, 6),
                                Field(&FieldBossPoint::npc_id, 0), Field(&FieldBossPoint::scene_name, "六")),
                          AllOf(Field(&FieldBossPoint::boss_id, 2), Field(&FieldBossPoint::cs_index, 7),
                                Field(&FieldBossPoint::npc_id, 5))));
  EXPECT_THAT(groups[1].points, ElementsAre(Field(&FieldBossPoint::boss_id, 3)));
  // Compares addresses: a second call has to return the same list, so the reference held above
  // stays valid.
  EXPECT_EQ(&Data().GetWildBossList(), &groups);  // Built once.
  EXPECT_TRUE(ui.log.Contains("field-boss row without BossId"));
}

TEST_F(BossCarriedPageTest, AKindCanBeFoughtWhileABossOfItsPlacesIsAliveInThatPlace) {
  Lists({{1, 0}, {2, 60}, {3, 30}});
  const int64_t start = WallClock::Now();
  const struct {
    int64_t later;
    std::vector<int> types;
    // Boss 3 returns after 30 seconds and brings in kind 2; boss 2 returns after 60 and makes the
    // second place of kind 1 alive. A boss counts as alive at the very second its time runs out.
    bool second_alive;
  } cases[] = {{0, {1}, false}, {30, {1, 2}, false}, {60, {1, 2}, true}, {600, {1, 2}, true}};
  for (const auto& c : cases) {
    const std::vector<FieldBossGroup> can_kill = Data().GetCanKillBossList(start + c.later, 0);
    EXPECT_EQ(Types(can_kill), c.types) << c.later;
    // The lines below index the first group, which needs a list that is not empty.
    ASSERT_FALSE(can_kill.empty());
    EXPECT_TRUE(can_kill[0].points[0].is_can_kill) << c.later;
    EXPECT_EQ(can_kill[0].points[1].is_can_kill, c.second_alive) << c.later;
  }
  // Boss 1 lives in scene 6, not in the scene 99 of kind 199.
  EXPECT_FALSE(Data().GetWildBossList()[2].points[0].is_can_kill);
}

TEST_F(BossCarriedPageTest, TheCanKillPageShowsTheKindAndAButtonForEachAlivePlace) {
  Lists({{1, 0}, {2, 60}, {3, 0}});
  BossCarriedPage& page = Build(Kind::CanKill);
  // Kinds 1 and 2 each have a living boss. Kind 199 is missing although boss 1 lives, because its
  // row names another scene.
  EXPECT_EQ(page.List()->GetCount(), 2);
  EXPECT_EQ(Text("boss_name"), "甲王");
  EXPECT_EQ(Text("lbl_boss_level"), "40" + Language::Text("Common", "Ji"));
  // The count of the award with id 0.
  EXPECT_EQ(Text("lbl_jifen"), "10");
  // 1800 seconds in the table are shown as 30 minutes.
  EXPECT_EQ(Text("lbl_flush_time"), "30" + Language::Text("Common", "TimeList", "min"));
  EXPECT_TRUE(SceneButton(1).isVisible());
  EXPECT_EQ(SceneButton(1).getTitleText(), "六");
  EXPECT_FALSE(SceneButton(2).isVisible());  // Boss 2 waits.
  EXPECT_FALSE(SceneButton(3).isVisible());  // No third place.
  // The table has two inner drop lists, and this role of profession 1 sees the first alone, so
  // item 12 does not appear.
  EXPECT_THAT(Drops(page), ElementsAre(std::pair{13, false}));
  EXPECT_TRUE(Ui().Layout("layout_can_kill").isVisible());
  EXPECT_FALSE(Ui().Button("btn_personal_enter").isVisible());
}

TEST_F(BossCarriedPageTest, ASceneButtonTakesTheNpcTransportWhenThePlaceHasOneAndAsksForTheSceneOtherwise) {
  Lists({{1, 0}, {2, 0}});
  BossCarriedPage& page = Build(Kind::CanKill);
  // Place 1 has npc_id 0, so the request names the kind and the boss and leaves the way there to
  // the server.
  page.OnClickScene(1);
  const auto enter = server.Take<CSGetInBossSceneReq>();
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].boss_type, 1);
  EXPECT_EQ(enter[0].boss_id, 1);
  EXPECT_TRUE(server.Take<CSQuicklyTransmitReq>().empty());

  // Place 2 has NPC 5, and its cs_index 7 is sent as the transport index. Each click sends one
  // kind of request and never both.
  page.OnClickScene(2);
  const auto transport = server.Take<CSQuicklyTransmitReq>();
  ASSERT_EQ(transport.size(), 1u);
  EXPECT_EQ(transport[0].index, 7);
  EXPECT_TRUE(server.Take<CSGetInBossSceneReq>().empty());

  page.OnClickScene(3);  // No third place: nothing is sent.
  EXPECT_TRUE(server.Take<CSGetInBossSceneReq>().empty());
  EXPECT_TRUE(server.Take<CSQuicklyTransmitReq>().empty());
}

TEST_F(BossCarriedPageTest, AnEmptyCanKillListHidesTheButtonsAndClearsTheDetail) {
  Lists({{1, 0}});
  Build(Kind::CanKill);
  ASSERT_EQ(Text("boss_name"), "甲王");
  // Boss 1 now waits 90 seconds, so no kind is left. The page is built again over widgets still
  // filled by the first build, which have to be emptied.
  Lists({{1, 90}});
  BossCarriedPage& page = Build(Kind::CanKill);
  EXPECT_EQ(page.List()->GetCount(), 0);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(SceneButton(i).isVisible()) << i;
  for (std::string_view name : {"boss_name", "lbl_boss_level", "lbl_jifen", "lbl_flush_time"})
    EXPECT_EQ(Text(name), "") << name;
  EXPECT_TRUE(page.DropList()->GetAllItems().empty());
  EXPECT_FALSE(page.Model()->GetSprite().isVisible());
  // With no kind selected there is no place to enter, so the click has to be ignored.
  page.OnClickScene(1);
  EXPECT_TRUE(server.Take<CSGetInBossSceneReq>().empty());
}

TEST_F(BossCarriedPageTest, TheFieldBossPageListsEveryKindWithTheScenesOfItsFirstPlaces) {
  BossCarriedPage& page = Build(Kind::Wild);
  // No boss list was pushed: this page shows all kinds, alive or not.
  EXPECT_EQ(page.List()->GetCount(), 3);
  EXPECT_EQ(Text("boss_name"), "甲王");
  EXPECT_EQ(Text("lbl_wild_boss_1"), "六");
  EXPECT_EQ(Text("lbl_wild_boss_2"), "九");
  EXPECT_EQ(Text("lbl_wild_boss_3"), "");
  EXPECT_FALSE(Ui().Layout("layout_can_kill").isVisible());
  // The model is that of the boss in the kind's first place, boss 1 with model 1075.
  EXPECT_EQ(page.Model()->GetSprite().getAnimatePath(), StandingSheet(1075));
  EXPECT_EQ(page.Model()->GetSprite().getFrameInterval(), FrameTime::RoleStand);
  // Rows count from 1, so this is kind 2. It has a single place, and the second scene label must
  // lose the text of kind 1.
  page.SelectRow(2);
  EXPECT_EQ(page.Model()->GetSprite().getAnimatePath(), StandingSheet(1077));
  EXPECT_EQ(Text("boss_name"), "丙王");
  EXPECT_EQ(Text("lbl_wild_boss_1"), "十二");
  EXPECT_EQ(Text("lbl_wild_boss_2"), "");
  EXPECT_EQ(Text("lbl_jifen"), "");  // The kind gives no points.
  EXPECT_TRUE(page.DropList()->GetAllItems().empty());
}

TEST_F(BossCarriedPageTest, ThePersonalPageTellsConditionAndCostAndEntersTheDungeon) {
  BossCarriedPage& page = Build(Kind::Personal);
  ASSERT_EQ(page.List()->GetCount(), 2);
  EXPECT_EQ(Text("boss_name"), "羊魔");
  EXPECT_EQ(Text("lbl_boss_level"), "62" + Language::Text("Common", "Ji"));
  EXPECT_EQ(Text("lbl_personal_req"), Language::Format("Role", "XXJi", 62));
  EXPECT_EQ(Ui().Text("lbl_personal_req").getColor(), COLOR3B::COLOR_FF3934);  // Level 60 of 62.
  EXPECT_FALSE(Ui().Layout("layout_personal_cost").isVisible());
  // The cost of 0 hides the cost panel, and the text says that there is none.
  EXPECT_EQ(Ui().Rich("rich_personal_cost").getString(), Language::Text("Common", "No"));
  EXPECT_THAT(Drops(page), ElementsAre(std::pair{11, true}, std::pair{70, false}));
  // The role is still at level 60 of 62: the page only colours the condition, and the request goes
  // out all the same.
  page.OnClickEnter();
  const auto enter = server.Take<CSGEnterFubenReq>();
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].fuben_id, 10);

  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 62;
  // The handler is called by hand after the direct write to the role. Level 62 of 62 is enough, so
  // the limit itself counts as met.
  page.OnLevelChange();
  EXPECT_EQ(Ui().Text("lbl_personal_req").getColor(), COLOR3B::COLOR_1CF21C);
}

TEST_F(BossCarriedPageTest, APersonalCostCountsTheBagAndOffersToBuyWhileItFallsShort) {
  items.SetDataList({{.series = {1}, .item_id = 678, .num = 1}});
  BossCarriedPage& page = Build(Kind::Personal);
  page.SelectRow(2);
  EXPECT_EQ(Text("lbl_personal_req"), Language::Format("Common", "ZhuanFormat", 3));
  EXPECT_TRUE(Ui().Layout("layout_personal_cost").isVisible());
  // The reference is kept across the bag change below, so the page has to refill this widget and
  // not replace it.
  const XRichText& cost = Ui().Rich("rich_personal_cost");
  EXPECT_EQ(cost.getString(), "2 " + Language::Format("Boss", "HaveXXNum", 1));
  // The element is read by index and as a text, so the count is checked first.
  ASSERT_EQ(cost.getElements().size(), 1u);
  EXPECT_EQ(std::get<XRichElementText>(cost.getElements()[0]).color, COLOR3B::COLOR_FF3934);
  EXPECT_TRUE(Ui().Button("btn_buy_item").isVisible());
  page.OnClickBuy();
  EXPECT_TRUE(quick_buy.IsOpen());

  // Two of two: having exactly the needed amount turns the text green and takes the buy button
  // away.
  items.SetDataList({{.series = {1}, .item_id = 678, .num = 2}});
  page.OnBagChange();
  EXPECT_EQ(cost.getString(), "2 " + Language::Format("Boss", "HaveXXNum", 2));
  EXPECT_EQ(std::get<XRichElementText>(cost.getElements()[0]).color, COLOR3B::COLOR_1CF21C);
  EXPECT_FALSE(Ui().Button("btn_buy_item").isVisible());
}

}  // namespace
}  // namespace ostrel::test
