/*
 * Opens the rune window through the ViewManager over a fake server, role, item source and bag,
 * then checks what it shows and which requests its buttons send. The controller owns the view and
 * the data, so tests push replies or fill the bag and read the widgets. Data has to be in place
 * before Open, or be followed by a step of the UI. Vessels count from 1 in the view and from 0 in
 * the messages.
 */
#include "client/game/rune/RuneView.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/rune/RuneCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLoadingBar.h"
#include "support/FakeEquipment.h"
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
using testing::SizeIs;

ItemRecord Rune(uint64_t series, uint16_t item_id, int64_t num = 1) {
  return {.series = {series}, .item_id = item_id, .num = num};
}

class RuneViewTest : public testing::Test {
 protected:
  RuneViewTest() {
    for (uint16_t id : {2201, 2202, 2203, 2211}) items.Deliver(id, 1, "符文");
  }
  // Fails a test that logged an error, even if its own checks passed.
  ~RuneViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  RuneView& View() { return ctrl.View(); }
  void Open(int page = TabIndex::rune_wear) {
    ViewManager::Instance->Open(ViewName::RuneView, page);
    // Loading must be finished before the widgets are read; the steps after it let the page fill
    // them.
    ui.FinishLoading(View());
    ui.Step();
    ui.Step();
  }
  std::string Shown(std::string_view name) { return TextOf(View().ui.Get(name)); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  RuneCtrl ctrl;
};

TEST_F(RuneViewTest, AnUnreportedVesselShowsEmptyHolesLevelZeroAndItsFirstNeed) {
  Open();
  EXPECT_EQ(View().ShownVessel(), 1);
  for (int hole = 1; hole <= 8; ++hole) EXPECT_FALSE(View().ui.Image("img_rune_" + std::to_string(hole)).isVisible());
  // Without a report the essence counts as 0, and 400 is the need at level 0.
  EXPECT_EQ(Shown("lbl_prop_text"), "0/400");
  EXPECT_THAT(TextOf(View().ui.Get("rich_active_attr")), testing::HasSubstr("未激活"));
  EXPECT_THAT(View().AttrList()->GetAllItems(), IsEmpty());
}

TEST_F(RuneViewTest, TheProgressAndTheWornAttributesFollowTheVessel) {
  server.Push(SCGetRuneInfo{.runeInfo = {{0, {.holeList = {{0, 2201}, {1, 2202}}, .vesselLevel = 0, .runePithyCount = 150}}}});
  Open();
  EXPECT_EQ(Shown("lbl_prop_text"), "150/400");
  // 150 * 100 / 400 is 37.5, and the fraction is cut off.
  EXPECT_EQ(View().ui.Progress("prog9_rune_prop").getPercent(), 37);
  EXPECT_TRUE(View().ui.Image("img_rune_1").isVisible());
  EXPECT_TRUE(View().ui.Image("img_rune_2").isVisible());
  EXPECT_FALSE(View().ui.Image("img_rune_3").isVisible());
  const std::vector<RuneAttrLine> lines = RuneView::WornAttrs(ctrl.Data().GetOneVesselInfo(1));
  ASSERT_THAT(lines, SizeIs(2));  // Two attribute types, the higher first.
  EXPECT_THAT(RuneAttrItem::Markup(lines[0]), testing::HasSubstr(":  {wordcolor;fff7d8;"));
}

TEST_F(RuneViewTest, ANeedOfZeroShowsZeroPercent) {
  // A need of 0 must not reach the division, so it gives 0 percent.
  EXPECT_EQ(RuneView::Percent(150, 0), 0);
  EXPECT_EQ(RuneView::Percent(150, 400), 37);
  EXPECT_EQ(RuneView::Percent(400, 400), 100);
}

TEST_F(RuneViewTest, SevenRunesMakeThreeRowsAndAClickWearsOne) {
  for (int cell = 0; cell < 7; ++cell) bag.items[cell] = Rune(10 + cell, 2201);
  // The strip lists only the runes of the shown vessel, so this one is left out and seven remain.
  bag.items[7] = Rune(99, 2211);  // Another vessel's.
  Open();
  std::vector<size_t> sizes;
  for (RuneBagRender* row : View().RuneStrip()->GetAllItems()) {
    // Rows without data are skipped, since they stand for no runes.
    if (row->Data() != nullptr) sizes.push_back(row->Data()->runes.size());
  }
  EXPECT_THAT(sizes, ElementsAre(3, 3, 1));
  // Rows count from 1 and cells from 0, so this is the seventh rune, with series 10 + 6 = 16.
  Tap(View().RuneStrip()->GetItemAt(3)->GetCell(0)->GetView());
  EXPECT_THAT(server.Take<CSRuneWear>(), ElementsAre(Field(&CSRuneWear::seriesNum, Identity{16})));
  Tap(View().ui.Button("btn_one_upgrade"));
  // The view shows vessel 1, which the request names 0.
  EXPECT_THAT(server.Take<CSRuneUpgrade>(), ElementsAre(Field(&CSRuneUpgrade::index, 0)));
}

TEST_F(RuneViewTest, OpeningAlwaysShowsTheFirstVessel) {
  Open();
  // Leaves the first vessel, so that the reopened window has something to reset.
  View().VesselList()->SelectIndex(2);
  EXPECT_EQ(View().ShownVessel(), 2);
  View().Close();
  ui.Step();
  Open();
  EXPECT_EQ(View().ShownVessel(), 1);
}

TEST_F(RuneViewTest, PickingForCuttingMovesTheRuneAndABagChangeClearsThePicks) {
  bag.items[0] = Rune(1, 2201, 2);
  bag.items[1] = Rune(2, 2211);
  Open(TabIndex::rune_bag);
  ASSERT_NE(View().BagGrid(), nullptr);
  EXPECT_THAT(View().BagGrid()->GetDataList(), SizeIs(2));
  ctrl.PutOneRuneDataInCutUpList(Rune(1, 2201, 2));
  ui.Step();
  EXPECT_THAT(View().BagGrid()->GetDataList(), SizeIs(1));
  EXPECT_THAT(View().StorageGrid()->GetDataList(), SizeIs(1));
  // One stack of two runes at 100 essence each.
  EXPECT_THAT(TextOf(View().ui.Get("rich_duihuan_num")), testing::HasSubstr("200"));

  Tap(View().ui.Button("btn_click_cut_out"));
  EXPECT_THAT(server.Take<CSRuneChangePithy>(), ElementsAre(Field(&CSRuneChangePithy::seriesNum, Identity{1})));

  // The server has not answered the cut, so rune 1 is still in the bag. The change drops the picks
  // and rebuilds the list, which gives three stacks: the two old ones and this one.
  bag.Put(2, Rune(3, 2202));
  ui.Step();
  EXPECT_THAT(View().StorageGrid()->GetDataList(), IsEmpty());
  EXPECT_THAT(View().BagGrid()->GetDataList(), SizeIs(3));
}

TEST_F(RuneViewTest, ACellOfTheCutPageOpensTheTipWithItsButtons) {
  bag.items[0] = Rune(1, 2201);
  Open(TabIndex::rune_bag);
  ui.Step();
  Tap(View().BagGrid()->GetCell(0)->GetView());
  ASSERT_THAT(items.tips, SizeIs(1));
  // The origin passed to the tip tells it that the rune can be put in for cutting.
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_RUNE_PUTIN);
}

}  // namespace
}  // namespace ostrel::test
