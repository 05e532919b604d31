/*
 * Gives records to an item cell and checks what it draws by listing the visible pictures and texts
 * of its view. The fixture delivers the configurations of a sword and a stone, with the pictures 7
 * and 8, and the tests change what the fake item data answers before they hand the cell a record.
 * TearDown fails on any logged error, so a test that provokes one has to clear the log. With
 * SetIsUseStepCalc the record is drawn by a later step, and several tests set a state in between.
 */
#include "client/gameui/widgets/BaseCell.h"

#include <gmock/gmock.h>

#include "client/events/MainUIEventType.h"
#include "protocolcommon/records/ItemRecord.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/ProgressTimer.h"
#include "support/FakeItems.h"
#include "support/Notices.h"
#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

constexpr int SWORD = 100;
constexpr int STONE = 500;
constexpr int FIRST_OPEN_ITEM = 228;

class BaseCellTest : public testing::Test {
 protected:
  BaseCellTest() {
    ItemConfigRecord& sword = items_.Deliver(SWORD, 7);
    sword.type = 1;
    // This condition is what shows as prof_2 among the pictures.
    sword.conds = {{UseCondition::ucJob, 2}};
    items_.Deliver(STONE, 8);
    // Only items listed here show their durability in place of a count.
    items_.transfer_stones = {STONE};
    cell_->SetPosition(200, 200);
    HandleRenderUnit->AddUi(view_);
  }

  void TearDown() override { EXPECT_THAT(ui_.log.Errors(), IsEmpty()); }

  std::vector<std::string> Pictures() const { return test::VisiblePictures(*view_); }
  std::string Texts() const {
    std::string texts;
    for (const std::string& text : test::VisibleTexts(view_.get())) texts += text;
    return texts;
  }

  test::TestUi ui_;
  test::FakeItems items_;
  std::unique_ptr<BaseCell> cell_ = std::make_unique<BaseCell>();
  // Shares the view, so it remains on screen after a test has destroyed the cell. It must be
  // declared after cell_.
  NodePtr view_ = cell_->GetView();
};

TEST_F(BaseCellTest, TheCountText) {
  // From 10000 on the count is given in 万 and cut, not rounded: 99999 gives 9万. A count is shown
  // only above the threshold, so 1 needs a threshold of 0. The sword ignores durability and
  // prefers showInitialText. For the stone durability wins, divided by 1000, so 1500 gives 1.5;
  // but 1000 itself falls back to the count of 5.
  const struct {
    CellItem item;
    std::string_view text;
    double threshold = 1;
  } cases[] = {
      {{.item_id = SWORD, .num = 99999}, "9万"},
      {{.item_id = SWORD, .num = 10000}, "1万"},
      {{.item_id = SWORD, .num = 9999}, "9999"},
      {{.item_id = SWORD, .num = 1}, ""},
      {{.item_id = SWORD, .num = 1}, "1", 0},
      {{.item_id = SWORD, .num = 5, .durability = 3000, .showInitialText = "1/5"}, "1/5"},
      {{.item_id = STONE, .num = 5, .durability = 1500, .showInitialText = "1/5"}, "1.5"},
      {{.item_id = STONE, .durability = 3000}, "3"},
      {{.item_id = STONE, .num = 5, .durability = 1000}, "5"},
  };
  for (const auto& [item, text, threshold] : cases) {
    cell_->SetHideNumTxtLessNum(threshold);
    cell_->SetData(item);
    EXPECT_EQ(Texts(), text);
  }
}

TEST_F(BaseCellTest, ReadsHeldItemsAndTheAwardRowsOfTables) {
  // A table row with type 3 and id 0 is looked up here and becomes the stone.
  items_.virtual_items[3] = STONE;
  ItemRecord held;
  held.item_id = STONE;
  held.num = 4;
  const struct {
    // A table row without "bind" counts as bound and shows lock_1, while a bind of 0 shows none.
    // An office_level of 11 draws picture 10 in place of the stone's own 8. A record that has just
    // an icon shows no count, even with num 9.
    AnyValue record;
    std::vector<std::string> pictures;
    std::string_view text;
  } cases[] = {
      {held, {"cell_100", "8"}, "4"},
      {Json::Parse(R"({"id": 500, "count": 2})"), {"cell_100", "8", "lock_1"}, "2"},
      {Json::Parse(R"({"type": 3, "id": 0, "count": 6, "bind": 0, "superscript": 5, "effect": 920})"),
       {"cell_100", "8", "superscript_5", "effect_ui_920"},
       "6"},
      {CellItem{.item_id = STONE, .is_bind = false, .office_level = 11}, {"cell_100", "10"}, ""},
      {CellItem{.num = 9, .icon = 3}, {"cell_100", "3"}, ""},
  };
  for (const auto& [record, pictures, text] : cases) {
    cell_->SetData(record);
    EXPECT_EQ(Pictures(), pictures);
    EXPECT_EQ(Texts(), text);
  }
}

TEST_F(BaseCellTest, WaitsOnceForAnUnknownConfiguration) {
  cell_->SetData(CellItem{.item_id = SWORD});
  cell_->SetData(CellItem{.item_id = 9, .num = 3});
  // Item 10 is not the one awaited, so the cell must stay empty, without the sword from before.
  items_.Deliver(10);
  EXPECT_THAT(Pictures(), ElementsAre("cell_100"));
  EXPECT_EQ(Texts(), "");
  items_.Deliver(9, 20);
  EXPECT_EQ(Texts(), "3");
  // The first delivery ended the wait, so picture 20 stays although the configuration now names
  // 21.
  items_.Deliver(9, 21);
  EXPECT_THAT(Pictures(), Contains("20"));
}

TEST_F(BaseCellTest, AMissingIconShowsTheStandIn) {
  cell_->SetData(CellItem{.icon = 3});
  cell_->SetData(CellItem{.icon = 60000});
  EXPECT_THAT(Pictures(), ElementsAre("cell_100", "0"));
  // The missing picture leaves an error in the log, which TearDown would reject.
  ui_.log.Clear();
}

TEST_F(BaseCellTest, EquipmentMarksDependOnTheGridAndGoWithTheItem) {
  items_.better = items_.with_gems = {SWORD};
  const CellItem sword{.item_id = SWORD, .is_bind = false, .slot_strength = 13};
  // Without a grid name the sword shows its job mark. In the equipment grid that gives way to the
  // strength, +13, and in the storage grid the job mark returns together with orn_102 and
  // uparrow_green2, but without the strength.
  cell_->SetData(sword);
  EXPECT_THAT(Pictures(), ElementsAre("cell_100", "7", "prof_2"));

  cell_->SetName(GRID_TYPE_EQUIP);
  // Draws the same record again, now by the rules of the new grid name.
  cell_->Flush();
  EXPECT_THAT(Pictures(), ElementsAre("cell_100", "7"));
  EXPECT_EQ(test::FindByText("+13")->getColor(), COLOR3B::BLUE);

  cell_->SetName(GRID_TYPE_STORAGE);
  cell_->SetSkinStyle({.cell_desc = "武器"});
  // The hint from cell_desc stands in an empty cell only. It must give way to the sword and return
  // after either way of emptying.
  const std::function<void()> ways_to_empty[] = {[&] { cell_->SetData({}); }, [&] { cell_->ClearData(); }};
  for (const auto& empty : ways_to_empty) {
    cell_->SetData(sword);
    EXPECT_THAT(Pictures(), UnorderedElementsAre("cell_100", "7", "prof_2", "orn_102", "uparrow_green2"));
    EXPECT_EQ(Texts(), "");
    empty();
    EXPECT_THAT(Pictures(), ElementsAre("cell_100"));
    EXPECT_EQ(Texts(), "武器");
  }
}

TEST_F(BaseCellTest, TheArrowDoesNotDriftWithRefreshes) {
  cell_->SetUpFlagIconVisible(true, true);
  // The arrow was added last, so it is the last image found.
  const NodePtr arrow = test::FindAll<XImage>(view_.get()).back();
  // Each refresh comes while the arrow is moving. If one took the arrow's present place as its new
  // middle, the error would add up over ten rounds and leave the 3 units around 45. Every second
  // round also empties the cell.
  for (int i = 0; i < 10; ++i) {
    cell_->SetData(CellItem{.item_id = STONE});
    ui_.RunFor(0.3);
    EXPECT_NEAR(arrow->getPositionY(), 45, 3.01);
    if (i % 2 == 1) cell_->ClearData();
  }
}

TEST_F(BaseCellTest, BagCellsPlaySpecialEffects) {
  cell_->SetName(GRID_TYPE_BAG);
  // The effect of this kind is held back until is_ball_full is set.
  items_.special_effects[STONE] = {29, ItemSpecialEffect::Kind::EXP_BALL};
  cell_->SetData(CellItem{.item_id = STONE});
  items_.Deliver(STONE);
  EXPECT_THAT(Pictures(), Not(Contains("effect_ui_29")));
  items_.is_ball_full = true;
  // Setting the flag notifies nobody, so another delivery is needed to make the cell look again.
  items_.Deliver(STONE);
  EXPECT_THAT(Pictures(), Contains("effect_ui_29"));

  items_.Deliver(FIRST_OPEN_ITEM);
  cell_->SetData(CellItem{.item_id = FIRST_OPEN_ITEM});
  EXPECT_THAT(Pictures(), Contains("effect_ui_42"));
  GlobalEventSystem->Fire(MainUIEventType::BAG_CLOSE);
  EXPECT_THAT(Pictures(), Not(Contains("effect_ui_42")));
  // Drawing the item again must not bring back an effect that ended with the closing of the bag.
  cell_->Flush();
  EXPECT_THAT(Pictures(), Not(Contains("effect_ui_42")));
}

TEST_F(BaseCellTest, AClickOpensTheTipAndCallsBackUnlessLocked) {
  const test::Notices notices;
  int clicks = 0;
  cell_->SetClickCallBack([&](BaseRender&) { ++clicks; });
  cell_->SetItemTipFrom(ItemTipFrom::FROM_BAG);
  cell_->SetData(CellItem{.item_id = STONE});
  cell_->SetNewFlagIconVisible(true);
  test::Tap(view_);
  ASSERT_EQ(items_.tips.size(), 1U);
  EXPECT_EQ(items_.tips[0].item.item_id, STONE);
  EXPECT_EQ(items_.tips[0].from, ItemTipFrom::FROM_BAG);
  EXPECT_THAT(Pictures(), Not(Contains("new_item_flag")));

  // Without tips the click still reaches the callback, which accounts for the second of the two
  // clicks.
  cell_->SetIsShowTips(false);
  test::Tap(view_);
  cell_->SetIsShowTips(true);
  // A locked cell answers with a notice alone: neither the number of tips nor that of clicks
  // grows.
  cell_->SetIsLock(true, {}, CellLockType::MARK);
  test::Tap(view_);
  ui_.Step();
  EXPECT_THAT(Pictures(), Contains("cell_lock"));
  EXPECT_THAT(notices.Shown(), ElementsAre("物品已锁定"));
  EXPECT_EQ(items_.tips.size(), 1U);
  EXPECT_EQ(clicks, 2);
}

TEST_F(BaseCellTest, AClosedCellShowsNoItemUntilItIsOpened) {
  cell_->SetData(CellItem{.item_id = SWORD});
  cell_->SetSelect(true);
  EXPECT_THAT(Pictures(), Contains("cell_select_bg"));
  // Closing the cell drops both its record and the selection.
  cell_->SetOpen(false);
  EXPECT_FALSE(cell_->GetData());
  cell_->SetData(CellItem{.item_id = STONE, .is_bind = false});
  EXPECT_THAT(Pictures(), ElementsAre("cell_100", "cell_unopen"));
  // The stone given to the closed cell was kept, so opening draws it without another SetData. The
  // selection does not return.
  cell_->SetOpen(true);
  EXPECT_THAT(Pictures(), ElementsAre("cell_100", "8"));
}

TEST_F(BaseCellTest, ABareStyleHidesTheFrameTheHintAndTheBoundMark) {
  cell_->SetSkinStyle({.bg_ta = "res/xui/common/orn_100.png"});
  EXPECT_THAT(Pictures(), ElementsAre("cell_100", "orn_100"));
  // A style replaces the one before it, so orn_100 goes as well. n_vis hides the frame and the
  // lock_1 that a bound stone would show.
  cell_->SetSkinStyle({.n_vis = true});
  cell_->SetData(CellItem{.item_id = STONE, .is_bind = true});
  EXPECT_THAT(Pictures(), ElementsAre("8"));
  cell_->ClearData();
  EXPECT_THAT(Pictures(), IsEmpty());
}

TEST_F(BaseCellTest, TheCountSwitchCoversTheTextAndTheImageNumber) {
  cell_->SetRightBottomTexVisible(false);
  cell_->SetData(CellItem{.item_id = STONE, .num = 3, .is_bind = false});
  // Set while the switch is off. The number is remembered and appears as g_plus and g_5 once the
  // switch is on.
  cell_->SetRightBottomImageNumText(5);
  EXPECT_EQ(Texts(), "");
  EXPECT_THAT(Pictures(), ElementsAre("cell_100", "8"));
  cell_->SetRightBottomTexVisible(true);
  EXPECT_EQ(Texts(), "3");
  EXPECT_THAT(Pictures(), ElementsAre("cell_100", "8", "g_plus", "g_5"));
}

TEST_F(BaseCellTest, TheCooldownMaskSweepsAndEndsWithTheCell) {
  ui_.Step();
  cell_->SetName(GRID_TYPE_BAG);
  // Takes the time of the end and the full length: one second left of two is 50 percent.
  cell_->SetCD(Status.NowTime + 1, 2);
  const auto mask = test::FindAll<ProgressTimer>().at(0);
  EXPECT_NEAR(mask->getPercentage(), 50, 0.01);
  ui_.RunFor(0.5);
  EXPECT_NEAR(mask->getPercentage(), 25, 4);
  ui_.RunFor(0.6);
  EXPECT_FALSE(mask->isVisible());

  cell_->SetCD(Status.NowTime + 1, 1);
  // Destroyed in the middle of a cooldown. Time then runs past its end, so anything still
  // scheduled would have to cope without the cell.
  cell_.reset();
  ui_.RunFor(1.1);
}

TEST_F(BaseCellTest, ACooldownOutlastsTheDrawingOfItsRecordButNotANewRecord) {
  cell_->SetName(GRID_TYPE_BAG);
  // Puts off the drawing to the next step, so the cooldown below is set before its record has been
  // drawn.
  cell_->SetIsUseStepCalc(true);
  cell_->SetData(CellItem{.item_id = SWORD});
  cell_->SetCD(Status.NowTime + 1, 2);  // Before the cell is drawn.
  ui_.Step();
  ASSERT_EQ(test::FindAll<ProgressTimer>().size(), 1U);
  const auto mask = test::FindAll<ProgressTimer>().front();
  EXPECT_TRUE(mask->isVisible());
  // Another drawing of the same record keeps the cooldown, whereas the new record further down
  // ends it.
  cell_->Flush();
  ui_.RunFor(0.5);
  EXPECT_TRUE(mask->isVisible());
  EXPECT_NEAR(mask->getPercentage(), 25, 4);

  cell_->SetData(CellItem{.item_id = STONE});
  ui_.Step();
  EXPECT_FALSE(mask->isVisible());
}

TEST_F(BaseCellTest, ALockShowsOnceTheIconIsDrawnAndOverRefreshes) {
  const auto is_grey = [](const BaseCell& cell) {
    return std::ranges::any_of(cell.GetView()->getChildren(), &Node::isGrey);
  };
  for (const CellLockType type : {CellLockType::GREY, CellLockType::MARK}) {
    // A new cell for each type, so that no lock is carried over from the type before.
    BaseCell cell;
    HandleRenderUnit->AddUi(cell.GetView());
    cell.SetIsUseStepCalc(true);
    cell.SetData(CellItem{.item_id = SWORD});
    cell.SetIsLock(true, {}, type);  // Before the cell is drawn.
    // The first round draws the sword and then sets the stone; the second checks that the lock has
    // survived the new record.
    for (int refresh = 0; refresh < 2; ++refresh) {
      ui_.Step();
      const bool is_mark = type == CellLockType::MARK;
      EXPECT_EQ(testing::Value(test::VisiblePictures(*cell.GetView()), Contains("cell_lock")), is_mark);
      EXPECT_EQ(is_grey(cell), !is_mark);
      cell.SetData(CellItem{.item_id = STONE});
    }
    // Unlike a new record, emptying the cell lifts the lock and the grey.
    cell.ClearData();
    EXPECT_FALSE(cell.GetIsLock());
    EXPECT_FALSE(is_grey(cell));
  }
}

}  // namespace
}  // namespace ostrel
