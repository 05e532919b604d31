/*
 * Checks the material dungeon window: its list, the detail of the chosen dungeon, the cost of an
 * entry and the two buttons. The server's dungeon list arrives before the window opens, and the
 * window shows those of the material type. Normally the first button sweeps and the second enters;
 * while a sweep of the chosen dungeon awaits its reward, the second draws that reward for gold
 * instead. GetMaterialEntryCost is checked on its own, without a window.
 */
#include "client/game/fuben/fuben_view/MaterialFbView.h"

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Dungeons 20 and 21 of the material kind; 20 gives items 601, 602 and 603 and its gold draw costs 98.
FubenTables Tables() {
  FubenTables tables;
  tables.fuben = FubenTables::ReadFuBen(*Json::Parse(R"({
      "20": {"sceneID": 140, "fbname": "玉佩副本", "minLevel": 40,
             "enterCfg": {"consumes": [{"type": 0, "id": 1077, "count": 1}], "consumeTimes": 2},
             "passCfg": {"getAwardsType": [{"consumes": []}, {"consumes": [{"count": 98}]}],
                         "awards": [{"type": 0, "id": 601, "count": 1}, {"type": 0, "id": 602, "count": 2},
                                    {"type": 0, "id": 603, "count": 3}]}},
      "21": {"sceneID": 141, "fbname": "宝石副本", "minLevel": 50}})"));
  return tables;
}

TEST(MaterialEntryCostTest, PaidEntriesWithTheVipExtrasDecideWhetherTheNextEntryCosts) {
  FuBenRow row{.enter_consumes = {{.id = 1077, .count = 1}}, .consumeTimes = 2, .ConcVipTimes = {0, 1, 0}};
  struct Case {
    int rest;
    int consume_times;
    bool cards[3];
    // An entry is free while the entries left exceed consumeTimes plus the extras of the held
    // cards. Against a consumeTimes of 2, 3 left is free and 2 left costs. Against 1, the second
    // card adds 1, so 2 left is not more than 2 and costs; the first and third cards add 0, so 2
    // left is more than 1 and free.
    bool free;
  } cases[] = {{3, 2, {false, false, false}, true},
               {2, 2, {false, false, false}, false},
               {2, 1, {false, true, false}, false},
               {2, 1, {true, false, true}, true}};
  for (const Case& c : cases) {
    row.consumeTimes = c.consume_times;
    const MaterialEntryCost cost = GetMaterialEntryCost(row, c.rest, c.cards);
    EXPECT_EQ(cost.free, c.free) << c.rest << " " << c.consume_times;
    EXPECT_EQ(cost.needed, c.free ? 0 : 1);
    EXPECT_EQ(cost.item_id, 1077);
  }
}

class MaterialFbViewTest : public testing::Test {
 protected:
  MaterialFbViewTest() {
    // Dungeon 10 is of type 3, so the list leaves it out. Positions count from 1, which puts 20 at
    // position 1 and 21 at position 2.
    server.Push(SCFuBenEnterInfo{
        .fuben_list = {{.fuben_id = 20, .fuben_type = 2, .rest_enter_times = 3, .total_enter_times = 3},
                       {.fuben_id = 10, .fuben_type = 3},
                       {.fuben_id = 21, .fuben_type = 2, .rest_enter_times = 1, .total_enter_times = 2}}});
    View().Open();
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  MaterialFbView& View() { return ctrl.GetMaterialFbView(); }
  void Choose(int position) { View().GetList()->SelectIndex(position); }
  std::string Title(const char* button) { return View().ui.Button(button).getTitleText(); }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeItems items;
  FubenCtrl ctrl{Tables(), CommonLeftViewConfig{}};
};

TEST_F(MaterialFbViewTest, TheListHoldsTheMaterialDungeonsAndChoosingOneShowsItsDetail) {
  ASSERT_EQ(View().GetList()->GetDataList().size(), 2u);
  EXPECT_FALSE(View().ui.Layout("layout_into_fb").isVisible());
  const auto* row = dynamic_cast<FuBenlListRender*>(View().GetList()->GetItemAt(1));
  ASSERT_NE(row, nullptr);
  EXPECT_THAT(row->GetText()->getString(), HasSubstr("玉佩副本"));
  Choose(1);
  EXPECT_EQ(View().GetChosenId(), 20);
  EXPECT_TRUE(View().ui.Layout("layout_into_fb").isVisible());
  // 3 entries are left of 3, more than the consumeTimes of 2, so this entry is free.
  EXPECT_THAT(View().ui.Rich("rich_remind_text").getString(), HasSubstr("3/3"));
  EXPECT_THAT(View().ui.Rich("rich_remind_text").getString(), HasSubstr("0/0"));  // Free: needs none.
  std::vector<int> ids;
  for (const AnyValue& cell : View().GetAwardList()->GetDataList())
    ids.push_back(cell.As<CellItem>()->item_id);
  // The row's first award moves to the end: 601, 602, 603 are shown as 602, 603, 601.
  EXPECT_THAT(ids, ElementsAre(602, 603, 601));

  EXPECT_EQ(Title("btn_into1"), "扫荡");
  View().OnClickInto(1);
  EXPECT_THAT(server.Take<CSFastCompleteFuBenReq>(),
              ElementsAre(testing::AllOf(testing::Field(&CSFastCompleteFuBenReq::fuben_id, 20),
                                         testing::Field(&CSFastCompleteFuBenReq::operatorType, 1))));
  // Outside the draw state the second button enters the dungeon.
  View().OnClickInto(2);
  EXPECT_EQ(server.Take<CSGEnterFubenReq>().size(), 1u);
}

// The list's panel says what it lists, on its title bar.
TEST_F(MaterialFbViewTest, TheListPanelShowsItsTitle) {
  // Taken from what is drawn rather than from a widget's text, so a title that is set but not
  // painted would fail.
  const std::vector<RecordingCanvas::Record> drawn = CaptureOf(View().ui.Layout("layout_material_fb"));
  EXPECT_TRUE(std::ranges::any_of(drawn, [](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::TEXT && record.content == "材料副本";
  }));
}

TEST_F(MaterialFbViewTest, APendingSweepShowsTheDrawStateForItsOwnDungeonOnly) {
  // Dungeon 21 is chosen while the sweep answer names 20, so the buttons must stay in their normal
  // state until 20 is chosen.
  Choose(2);
  server.Push(SCFastCompleteFuBenRet{.fuben_id = 20, .rest_times = 2, .isFastCompleteFuBen = 20});
  EXPECT_FALSE(View().IsDrawState());
  EXPECT_EQ(Title("btn_into1"), "扫荡");
  EXPECT_FALSE(View().ui.Rich("rich_consume_tips").isVisible());
  Choose(1);
  EXPECT_TRUE(View().IsDrawState());
  EXPECT_EQ(Title("btn_into2"), "元宝领取");
  EXPECT_THAT(View().ui.Rich("rich_consume_tips").getString(), HasSubstr("98"));
  // The button that otherwise enters the dungeon now sends a sweep request, with the draw
  // operation and the gold draw as its kind.
  View().OnClickInto(2);
  const auto sent = server.Take<CSFastCompleteFuBenReq>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].operatorType, MaterialFbView::FasTCompleteDraw);
  EXPECT_EQ(sent[0].awardReat, FuBenDrawType::GoldDraw);
}

// The sweep's reward is paid for: its draw buttons come back after the window's nodes are released.
TEST_F(MaterialFbViewTest, APendingSweepOutlivesTheReleaseOfTheWindow) {
  server.Push(SCFastCompleteFuBenRet{.fuben_id = 20, .rest_times = 2, .isFastCompleteFuBen = 20});
  View().Close();
  // Runs past the delay after which a closed window's nodes are released; the check below makes
  // sure they are gone, so the draw state that returns cannot have survived in them.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  ASSERT_FALSE(View().IsLoaded());
  View().Open();
  ui.FinishLoading(View());
  ui.RunFor(0.1);
  Choose(2);
  EXPECT_EQ(Title("btn_into1"), "扫荡");  // Another dungeon's buttons.
  Choose(1);
  EXPECT_EQ(Title("btn_into2"), "元宝领取");
  EXPECT_TRUE(View().ui.Rich("rich_consume_tips").isVisible());
}

TEST_F(MaterialFbViewTest, EnteringAMaterialDungeonClosesTheWindow) {
  // No button is pressed here: the server's message alone closes the window.
  server.Push(SCIntoMaterialFBDataInfo{.fuben_id = 20, .fuben_type = 2, .restTime = 100});
  EXPECT_FALSE(View().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
