/*
 * Drives the whole equipment window through taps, server pushes and bag changes, and checks what
 * it draws and which requests it sends. The fixture joins a controller on small tables with fake
 * role, items, bag, worn pieces and server; a test typically fills these, opens a page, lets
 * frames run and then takes the gathered requests. Wash results that the player has not decided on
 * are shared state: they live in the controller's data, and the close guard, the wash page and the
 * window's opening react to them. Since pages load and refresh over frames, a check made before
 * the loading is finished or a frame has run would see old or absent nodes.
 */
#include "client/game/equipment/view/EquipmentView.h"

#include <gmock/gmock.h>

#include "EquipTablesFixture.h"
#include "client/game/common/NodeName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/ComposePage.h"
#include "client/game/equipment/view/ReincarnationSelectEquip.h"
#include "client/game/equipment/view/StrengthenPage.h"
#include "client/game/equipment/view/WashChangePage.h"
#include "client/game/equipment/view/WashPage.h"
#include "client/game/other/OtherCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/popups/NumKeypad.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Drawn.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int STONE = 1073;       // The material of slot 0's first level.
constexpr int FINE_STONE = 1074;  // Of its second.
constexpr int TOP_STONE = 1075;   // Of its third.
constexpr int WASH_STONE = 1080;  // Two per primary wash.
constexpr int HELMET = 228;       // Washable (item type 3).

// (type, sign, value) packed as the server sends a wash line.
int32_t Line(int type, int value) {
  return WashAttr{.type = type, .value = value}.Pack();
}

// The controller is declared after the fakes, so it is constructed when they exist and destroyed
// before them. The item configurations are delivered in the constructor body, with the controller
// already listening.
class EquipmentViewTest : public testing::Test {
 protected:
  EquipmentViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 20;
    // The last two numbers are the level and the circle condition. A circle above zero matters for
    // washing: the bag test below gives a hat circle 0 and expects it to be left out.
    WithConds(items.Deliver(HELMET, 3, "头盔"), 3, 80, 3);
    // TOP_STONE has no configuration yet. Tests that reach the third level deliver it themselves,
    // and one of them checks what the page shows before it arrives.
    items.Deliver(STONE, 7, "强化石");
    items.Deliver(FINE_STONE, 7, "精炼石");
  }
  // Turns an error logged during a test body into a failure of that test, whatever its own checks
  // found.
  ~EquipmentViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  EquipmentView& View() {
    return static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment));
  }
  EquipmentData& Data() { return ctrl.Data(); }
  // The cast is unchecked, so the index and the Page type have to belong together. The accessors
  // below pair them once for the tests.
  template <class Page>
  Page& PageOf(int index) {
    return static_cast<Page&>(*View().GetPage(index));
  }
  StrengthenPage& Strengthen() { return PageOf<StrengthenPage>(TabIndex::equipment_qianghua); }
  WashPage& Wash() { return PageOf<WashPage>(TabIndex::equipment_washstone); }
  ComposePage& Compose() { return PageOf<ComposePage>(TabIndex::equipment_compose); }
  // Positions in the compose lists count from 1. This accessor fits the tabs that use the position
  // list; the reincarnation tab hides that list and shows its own, read by the next accessor.
  ComposeEquiptPosRender& Row(int position) {
    return *static_cast<ComposeEquiptPosRender*>(Compose().GetPosList()->GetItemAt(position));
  }
  ReincarnationEquipRender& ReincarnRow(int position) {
    return *static_cast<ReincarnationEquipRender*>(Compose().GetReincarnList()->GetItemAt(position));
  }
  WashChangePage& WashChange() { return PageOf<WashChangePage>(TabIndex::equipment_wash_change); }

  // Without a page the window picks its own, the strengthen page. A page given here counts as
  // opening on it, which differs from tapping its tab: the tap clears the transfer picks and the
  // opening keeps them.
  void Open(std::optional<int> page = {}) {
    ViewManager::Instance->Open(ViewName::Equipment, page);
    ui.FinishLoading(View());
    ui.Step();
  }
  // Works before the window is open as well, since the controller keeps the levels and the page
  // reads them when it is shown.
  void SetLevels(std::vector<StrengthenEntry> levels) {
    server.Push(SCEquipstrengthenInfo{.strengthen_list = std::move(levels)});
    ui.Step();
  }
  std::string Shown(std::string_view name) { return TextOf(View().ui.Get(name)); }
  // operatorType 1 reports new lines that wait for the player's decision. Series 7 belongs to no
  // piece worn in these tests, so the default exercises the guard alone; tests of the wash page
  // pass the series of the selected piece.
  void Pending(std::vector<int32_t> values, Identity series = {7}) {
    server.Push(SCEquipAppraisalInfo{.series = series, .operatorType = 1, .attr_value = std::move(values)});
    ui.Step();
  }
  // For use once something has made the guard ask. The alert loads like a window, so its buttons
  // can be tapped only after the loading is finished.
  Alert& Prompt() {
    Alert* alert = View().Guard().GetAlert();
    EXPECT_NE(alert, nullptr);
    ui.FinishLoading(*alert);
    return *alert;
  }
  // Covers both ways of not being shown: no alert made yet, and an alert that exists but is
  // closed.
  bool PromptShown() {
    Alert* alert = View().Guard().GetAlert();
    return alert != nullptr && alert->IsOpen();
  }

  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  EquipmentCtrl ctrl{EquipTables(SmallTables()), MakeEquipmentView};
  int unlock_questions = 0;
};

// The shell.

TEST_F(EquipmentViewTest, OpensOnTheStrengthenPageAndAsksForTheLevels) {
  EXPECT_EQ(View().OnGetUiNode(NodeName::QianghuaWeapon).node, nullptr);  // Nothing is built yet.
  Open();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::equipment_qianghua);
  EXPECT_THAT(server.Take<CSEquipStrengthen>(),
              ElementsAre(Field(&CSEquipStrengthen::type, EQUIP_POS_STRENG_OPTYPE::GET_INFO)));
  EXPECT_EQ(View().OnGetUiNode(NodeName::QianghuaWeapon).node, Strengthen().GetCell(0)->GetView().get());
  EXPECT_NE(View().OnGetUiNode("equipment_washstone").node, nullptr);  // A tab toggle by its page name.
}

TEST_F(EquipmentViewTest, ChoosingTheTransferTabClearsThePicksButOpeningOnItDoesNot) {
  // With no pick so far, this one becomes the source. It is made before the window opens, so the
  // page has to read it from the controller's data.
  ctrl.SetWashChangeEquip({.series = {1}, .item_id = HELMET});
  Open(TabIndex::equipment_wash_change);
  EXPECT_TRUE(Data().GetWashChangeEquip());
  ASSERT_NE(WashChange().GetSourceCell(), nullptr);
  EXPECT_TRUE(WashChange().GetSourceCell()->GetData());

  // The page is left first, so that the tap below is a real change of tab.
  View().ChangeToIndex(TabIndex::equipment_qianghua);
  ui.FinishLoading(View());
  Tap(View().GetTabbar().GetToggleByIndex(TabIndex::equipment_wash_change).node);
  ui.FinishLoading(View());
  ui.Step();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::equipment_wash_change);
  EXPECT_FALSE(Data().GetWashChangeEquip());
  EXPECT_FALSE(WashChange().GetSourceCell()->GetData());
}

// A page the window does not offer has no tab and no layout: opening on it shows the strengthen page with
// its tab lit, not an empty frame under the last page's tab.
TEST_F(EquipmentViewTest, OpeningOnAPageWithoutATabShowsTheStrengthenPage) {
  for (const int page : {TabIndex::equipment_stone, TabIndex::equipment_appraisal}) {
    // Starts from another page in each round, so that ending on the strengthen page is a change
    // and not what was shown before.
    Open(TabIndex::equipment_wash_change);
    Open(page);
    EXPECT_EQ(View().GetShowIndex(), TabIndex::equipment_qianghua) << page;
    EXPECT_TRUE(View().IsPageBuilt(TabIndex::equipment_qianghua)) << page;
  }
}

// Each tab, chosen by its toggle with a strengthened and washed helmet worn, draws its page's cells and texts
// where nothing of the window covers them.
TEST_F(EquipmentViewTest, EveryTabDrawsItsPageOnTop) {
  // The smith line makes the helmet a washed piece and level 5 is set for its slot, so the
  // strengthen, wash and transfer pages have something to draw.
  const ItemRecord helmet{.series = {5}, .item_id = HELMET, .smith_1 = Line(5, 60)};
  worn.Wear(0, helmet);
  const std::string worn_icon = "res/xui/item/3.png";
  const struct {
    int tab;
    std::vector<std::string> shown;  // Texts and pictures that the page draws.
  } cases[] = {
      {TabIndex::equipment_qianghua, {"+5"}},
      {TabIndex::equipment_compose, {"装备合成", "合成"}},
      {TabIndex::equipment_wraithstone, {"在装备部位上镶嵌魂石，提升属性", "购买灵石"}},
      {TabIndex::equipment_washstone, {worn_icon, "身上装备"}},
      {TabIndex::equipment_wash_change, {worn_icon, "请选择原装备"}},
  };
  Open();
  SetLevels({{.slot = 0, .strengthen_level = 5}});
  DrawnLook look;
  for (const auto& c : cases) {
    Tap(View().GetTabbar().GetToggleByIndex(c.tab).node);
    ui.FinishLoading(View());
    ui.RunFor(1);  // Grids make their cells over frames.
    ASSERT_EQ(View().GetShowIndex(), c.tab);
    const std::vector<RecordingCanvas::Record> drawn = CaptureOf(*View().GetRootNode());
    EXPECT_THAT(look.FindCovered(drawn), IsEmpty()) << c.tab;
    for (const std::string& shown : c.shown) {
      // A record matches by its text or by its picture's name, so one list of expected strings can
      // hold both. The first match is the one examined.
      const auto found = std::ranges::find_if(drawn, [&](const RecordingCanvas::Record& record) {
        return record.content == shown || PictureName(record) == shown;
      });
      ASSERT_NE(found, drawn.end()) << c.tab << " draws no " << shown;
      EXPECT_TRUE(look.IsContent(*found)) << Describe(*found);
    }
  }
}

TEST_F(EquipmentViewTest, ALockedTabTellsWhyInsteadOfShowingItsPage) {
  // Registered before opening, so the questions asked while the window builds its tabs are counted
  // too. The answer refuses the wraithstone tab with a reason and allows the rest by default.
  const Subscription check =
      ViewManager::Instance->RegisterCheckFunOpen([this](std::string_view, std::optional<int> index, bool) {
        ++unlock_questions;
        return index == TabIndex::equipment_wraithstone
                   ? FunOpenAnswer{.allowed = false, .reason = "八十级开启"}
                   : FunOpenAnswer{};
      });
  Open();
  EXPECT_GT(unlock_questions, 0);
  Tap(View().GetTabbar().GetToggleByIndex(TabIndex::equipment_wraithstone).node);
  ui.Step();
  // The refused tap leaves the earlier page in place.
  EXPECT_EQ(View().GetShowIndex(), TabIndex::equipment_qianghua);
}

// The close guard.

TEST_F(EquipmentViewTest, ClosingWithPendingResultsAsksAndOkKeepsTheWindowOpen) {
  Open();
  Pending({Line(5, 60)});
  Tap(View().ui.Get("btn_close_window"));
  ASSERT_TRUE(PromptShown());
  Tap(Prompt().ui.Get("btn_OK"));
  EXPECT_TRUE(View().IsOpen());
  // OK keeps the new lines, which is opType 2; discarding them sends 1. The request carries the
  // series from the server's report, though no such piece is worn.
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrReplace>(),
              ElementsAre(AllOf(Field(&CSEquipAppraisalAttrReplace::opType, 2),
                                Field(&CSEquipAppraisalAttrReplace::equip_series, Identity{7}))));
  EXPECT_TRUE(Data().HasTempAppraisalAttrVal());  // Until the server's next report.
}

TEST_F(EquipmentViewTest, ADiscardAtClosingClosesAndDismissingDecidesNothing) {
  Open();
  Pending({Line(5, 60)});
  // This is the player's way of closing, which passes through the guard. Calling Close directly
  // skips the question.
  View().OnCloseHandler();
  Prompt().OnCloseHandler();  // Its close button or a tap outside.
  EXPECT_TRUE(View().IsOpen());
  EXPECT_TRUE(Data().HasTempAppraisalAttrVal());
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrReplace>(), IsEmpty());

  View().OnCloseHandler();  // Asked again.
  ASSERT_TRUE(PromptShown());
  Tap(Prompt().ui.Get("btn_cancel"));
  EXPECT_FALSE(View().IsOpen());
  // A discard drops the pending lines on the client at once. Keeping them is different: there the
  // data stays until the server reports again.
  EXPECT_FALSE(Data().HasTempAppraisalAttrVal());
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrReplace>(),
              ElementsAre(Field(&CSEquipAppraisalAttrReplace::opType, 1)));
}

TEST_F(EquipmentViewTest, ResultsPendingFromAnEarlierVisitAreAskedForOnOpeningAndAfterARelease) {
  // Reported before the window exists. The lines sit in the controller's data and not in the view,
  // so they are still there on opening and after the release further down.
  Pending({Line(5, 60)}, {42});
  Open(TabIndex::equipment_qianghua);
  EXPECT_TRUE(PromptShown());  // Showing any page asks.
  Prompt().OnCloseHandler();
  View().Close();  // Another feature's close does not ask.
  // Runs past the delay after which a closed window is released, so the next opening builds
  // everything anew.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  EXPECT_FALSE(View().IsLoaded());

  Open(TabIndex::equipment_qianghua);
  Prompt().OnCloseHandler();
  View().OnCloseHandler();
  Tap(Prompt().ui.Get("btn_OK"));
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrReplace>(),
              ElementsAre(Field(&CSEquipAppraisalAttrReplace::equip_series, Identity{42})));
}

// The strengthen page.

TEST_F(EquipmentViewTest, ShowsTheSelectedSlotsLevelAttributesAndCost) {
  // The texts are substrings to look for, not whole labels. An empty material or coin means that
  // the label shows no cost.
  struct Case {
    int level;
    int lit_stars;
    std::string cur, next, material, coin;
    bool enabled;
  };
  // One stone covers the first level's need of one, hence 1/1. The other two stones are missing
  // from the bag, hence 0/5 and 0/3.
  bag.Put(0, {.series = {90}, .item_id = STONE, .num = 1});
  items.Deliver(TOP_STONE, 8, "高级强化石");
  Open();
  // The order is part of the test: the levels rise on one open page, so the last case also proves
  // that the cost written by the case before it is cleared.
  for (const Case& c : std::vector<Case>{
           {0, 0, "无", "10", "强化石 1/1", "1000", true},
           {1, 1, "10", "20", "精炼石 0/5", "2000", true},  // Too few: the not-enough form, still enabled.
           {2, 2, "20", "30", "高级强化石 0/3", "0", true},
           {3, 3, "30", "已达最高等级", "", "", false},  // The top blanks what the lower level cost.
       }) {
    SCOPED_TRACE(c.level);
    SetLevels({{.slot = 0, .strengthen_level = static_cast<uint16_t>(c.level)}});
    EXPECT_THAT(Shown("rich_cur_attr"), HasSubstr(c.cur));
    EXPECT_THAT(Shown("rich_next_attr"), HasSubstr(c.next));
    EXPECT_THAT(Shown("rich_need_material"), HasSubstr(c.material));
    EXPECT_THAT(Shown("rich_need_species"), HasSubstr(c.coin));
    // HasSubstr with an empty string matches whatever the label shows, so the blanked cost needs
    // this exact comparison.
    if (c.material.empty()) EXPECT_EQ(Shown("rich_need_material"), "");
    EXPECT_EQ(View().ui.Button("btn_streng").isEnabled(), c.enabled);
    EXPECT_EQ(Strengthen().GetCurCell()->Data()->strengthen_level, c.level);
    // The lit stars are recognised by their picture. Their number equals the slot's level in these
    // cases.
    EXPECT_EQ(std::ranges::count_if(Strengthen().GetStars(),
                                    [](const auto& star) {
                                      return star->getTexturePath() == "res/xui/equipment/star_0_select.png";
                                    }),
              c.lit_stars);
  }
}

TEST_F(EquipmentViewTest, ALevelChangeSeenOnThePagePlaysTheEffectOnce) {
  Open();
  SetLevels({{.slot = 0, .strengthen_level = 1}});
  EXPECT_EQ(View().GetPlayEff(), nullptr);  // The first list after showing the page is no change.
  // The result carries the new level itself. Going from 1 to 2 on the shown page is a change, so
  // the effect is made.
  server.Push(SCEquipstrengthenResult{.result = 1, .data_list = {{.slot = 0, .strengthen_level = 2}}});
  ui.Step();
  ASSERT_NE(View().GetPlayEff(), nullptr);
  // Hidden by hand so that a second playing would show: the next list repeats level 2, and the
  // effect must stay hidden.
  View().GetPlayEff()->setVisible(false);
  SetLevels({{.slot = 0, .strengthen_level = 2}});
  EXPECT_FALSE(View().GetPlayEff()->isVisible());

  server.Push(SCEquipstrengthenResult{.result = 0});
  ui.Step();
  EXPECT_TRUE(ShowsText("很遗憾，强化失败了", &View().ui.Get("btn_streng")));
}

TEST_F(EquipmentViewTest, TheCostWaitsForTheMaterialsConfiguration) {
  Open();
  // The step after level 2 takes TOP_STONE, whose name is not known yet, so the cost stays blank
  // instead of showing a half-filled text.
  SetLevels({{.slot = 0, .strengthen_level = 2}});
  EXPECT_EQ(Shown("rich_need_material"), "");
  // The arrival of the configuration alone refreshes the cost; neither the level nor the bag
  // changes in between.
  items.Deliver(TOP_STONE, 8, "高级强化石");
  ui.Step();
  EXPECT_THAT(Shown("rich_need_material"), HasSubstr("高级强化石"));
}

TEST_F(EquipmentViewTest, TheButtonStrengthensTheSelectedSlotWithTheTick) {
  bag.Put(0, {.series = {90}, .item_id = STONE, .num = 1});
  Open();
  // Opening the page has already sent a request for the levels. Taking it here leaves just the
  // requests caused by the taps.
  server.Take<CSEquipStrengthen>();
  Tap(View().ui.Get("btn_streng"));
  Tap(View().ui.Get("btn_nohint_checkbox"));
  // The tick stays on the page and is read at the moment of the tap: the first request carries 0
  // and this one 1, for the same slot.
  Tap(View().ui.Get("btn_streng"));
  EXPECT_THAT(server.Take<CSEquipStrengthen>(), ElementsAre(AllOf(Field(&CSEquipStrengthen::slot, 0),
                                                                  Field(&CSEquipStrengthen::is_use_gold, 0)),
                                                            Field(&CSEquipStrengthen::is_use_gold, 1)));
}

// Without the stone the button says so and asks nothing; with the tick the ingots make up for it, and where
// the stones have a price the player is asked it first.
TEST_F(EquipmentViewTest, WithoutTheStoneTheButtonSaysSoUnlessIngotsMakeUpForIt) {
  Open();
  // Level 0 needs one STONE and the bag is empty. This stone has no price here, so with the tick
  // the request goes out without a question.
  SetLevels({{.slot = 0, .strengthen_level = 0}});
  server.Take<CSEquipStrengthen>();
  Tap(View().ui.Get("btn_streng"));
  ui.Step();
  EXPECT_TRUE(ShowsText("强化石不足，无法强化"));
  EXPECT_FALSE(ShowsText("很遗憾，强化失败了"));
  EXPECT_THAT(server.Take<CSEquipStrengthen>(), IsEmpty());
  Tap(View().ui.Get("btn_nohint_checkbox"));
  Tap(View().ui.Get("btn_streng"));
  EXPECT_THAT(server.Take<CSEquipStrengthen>(), ElementsAre(Field(&CSEquipStrengthen::is_use_gold, 1)));

  // The third level takes three top stones at 7 ingots each.
  items.Deliver(TOP_STONE, 8, "高级强化石");
  // Three stones at 7 ingots are 21, the sum the question must name. With a known price the tick
  // no longer sends at once; the request waits for OK.
  SetLevels({{.slot = 0, .strengthen_level = 2}});
  Tap(View().ui.Get("btn_streng"));
  EXPECT_THAT(server.Take<CSEquipStrengthen>(), IsEmpty());
  Alert* prompt = Strengthen().GetFillConfirm();
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(ui.RunUntil([&] { return prompt->IsLoaded(); }));
  // The question as its lines are drawn, wrapped where the box ends.
  std::string question;
  // A wrapped question is drawn as several text records. Joining them in drawing order gives back
  // the sentence, which no single record need contain.
  for (const RecordingCanvas::Record& record : CaptureOf(*prompt->GetRootNode())) {
    if (record.kind == RecordingCanvas::Kind::TEXT) question += record.content;
  }
  EXPECT_THAT(question, HasSubstr("高级强化石不足，是否花费21元宝补足并强化？"));
  Tap(prompt->ui.Get("btn_OK"));
  EXPECT_THAT(server.Take<CSEquipStrengthen>(), ElementsAre(Field(&CSEquipStrengthen::is_use_gold, 1)));
}

TEST_F(EquipmentViewTest, ChangingTheSlotMovesCopiesAndIgnoresTapsMeanwhile) {
  // Sent before the window opens. Slots 0 and 5 get different levels, so the move between them
  // could be mistaken for a change of level if the page compared the shown levels alone.
  SetLevels({{.slot = 0, .strengthen_level = 2}, {.slot = 5, .strengthen_level = 1}});
  Open();
  Strengthen().OnClickQianghuaCell(*Strengthen().GetCell(5));
  EXPECT_TRUE(Strengthen().IsMoving());
  // The move to slot 5 is still running, so this tap must neither redirect it nor be remembered:
  // after the move slot 5 is selected, not 9.
  Strengthen().OnClickQianghuaCell(*Strengthen().GetCell(9));  // Ignored.
  ui.RunFor(StrengthenPage::MOVE_SECONDS + 0.1);
  EXPECT_FALSE(Strengthen().IsMoving());
  EXPECT_EQ(Strengthen().GetSelectedSlot(), 5);
  EXPECT_EQ(Strengthen().GetCurCell()->GetSlot(), 5);
  EXPECT_TRUE(Strengthen().GetCell(5)->IsSelect());
  EXPECT_EQ(View().GetPlayEff(), nullptr);      // A change of slot is no change of level.
  EXPECT_EQ(Strengthen().GetCell(4), nullptr);  // The decoration has no slot.
}

// The wash page.

TEST_F(EquipmentViewTest, WashingNeedsASelectedPieceAndSendsThePagesChoices) {
  worn.Wear(2, {.series = {5}, .item_id = HELMET, .smith_1 = Line(5, 60)});
  // A primary wash takes two of these and the bag has one, which gives the 1/2 below.
  bag.Put(3, {.series = {30}, .item_id = WASH_STONE, .num = 1});
  Open(TabIndex::equipment_washstone);
  EXPECT_THAT(Shown("rich_primary"), HasSubstr("1/2"));  // Too few; the request goes out all the same.
  ASSERT_NE(Wash().GetWornGrid(), nullptr);
  // Cell 0 is marked on opening although nothing is worn there. A marked cell is therefore not a
  // selected piece, and the first tap on the button sends nothing.
  EXPECT_TRUE(Wash().GetWornGrid()->GetCell(0)->IsSelect());
  EXPECT_FALSE(Wash().GetSelected());
  Tap(View().ui.Get("btn_wash"));
  EXPECT_THAT(server.Take<CSEquipAppraisal>(), IsEmpty());
  EXPECT_THAT(notices.Shown(), testing::Contains("请选择需要洗练的装备"));

  Wash().SelectWashCellCallBack(*Wash().GetWornGrid()->GetCell(2));
  EXPECT_THAT(TextOf(View().ui["layout_cur_attr_txt_1"].Get("rich_attr")), HasSubstr("60"));
  EXPECT_FALSE(View().ui.Image("img_not_wash").isVisible());
  // This tick becomes is_use_gold in the request. The item index of 1 is the primary stone, which
  // is the page's choice when nothing else is set.
  Tap(View().ui.Get("btn_cost"));
  Tap(View().ui.Get("btn_wash"));
  EXPECT_THAT(
      server.Take<CSEquipAppraisal>(),
      ElementsAre(AllOf(Field(&CSEquipAppraisal::item_index, 1), Field(&CSEquipAppraisal::is_use_gold, 1),
                        Field(&CSEquipAppraisal::equip_series, Identity{5}))));
}

TEST_F(EquipmentViewTest, PendingLinesShowWithMarksByTheStonesRule) {
  // The piece has two lines, 60 and 90, against four pending ones. That lets the rows be checked
  // both with and without an old line beside them.
  worn.Wear(2, {.series = {5}, .item_id = HELMET, .smith_1 = Line(5, 60), .smith_2 = Line(5, 90)});
  Open(TabIndex::equipment_washstone);
  Wash().SelectWashCellCallBack(*Wash().GetWornGrid()->GetCell(2));
  // Row 1 holds 2000, the top of its range, against 60. Row 3 has no old line to beat, so even 10
  // earns the mark. The fourth value is left out, as the first stone works on three lines.
  Pending({Line(5, 2000), Line(5, 80), Line(5, 10), Line(5, 10)}, {5});
  const auto row = [&](int line) -> const NodeMap& {
    return View().ui["layout_alone_wash_attr_" + std::to_string(line)];
  };
  const auto row_shown = [&](int line) {
    return View().ui.Layout("layout_alone_wash_attr_" + std::to_string(line)).isVisible();
  };
  EXPECT_THAT(TextOf(row(1).Get("lbl_appr_attr")), HasSubstr("(满)"));  // The highest roll of its line.
  EXPECT_TRUE(row(1).Image("img_flag").isVisible());
  EXPECT_TRUE(row(3).Image("img_flag").isVisible());  // Against no line at all.
  EXPECT_THAT(std::vector({row_shown(1), row_shown(2), row_shown(3), row_shown(4)}),
              ElementsAre(true, true, true, false));
  // While lines are shown as pending, the button that takes them replaces the one that washes
  // again.
  EXPECT_FALSE(View().ui.Button("btn_wash").isVisible());
  EXPECT_TRUE(View().ui.Button("btn_change").isVisible());

  Wash().HookStateChange();  // To the higher stone: asks, and switches anyway.
  EXPECT_TRUE(PromptShown());
  Prompt().OnCloseHandler();
  Wash().SelectCurAttrRadioHandler(2);
  Wash().UpdateEquipWashAttrList();
  EXPECT_THAT(std::vector({row_shown(1), row_shown(2), row_shown(3), row_shown(4)}),
              ElementsAre(false, true, false, false));
  EXPECT_EQ(Wash().GetSelectStone(), 2);

  // A packed zero is a report without a visible line. The wash button comes back, but the data
  // still counts as pending, so the two must not be derived from each other.
  Pending({0}, {5});  // Pending though nothing shows.
  EXPECT_TRUE(View().ui.Button("btn_wash").isVisible());
  EXPECT_TRUE(Data().HasTempAppraisalAttrVal());
  // operatorType 2 reports that the decision is done, and with it the pending state ends.
  server.Push(SCEquipAppraisalInfo{.series = {5}, .operatorType = 2});
  ui.Step();
  EXPECT_FALSE(Data().HasTempAppraisalAttrVal());
}

TEST_F(EquipmentViewTest, WhilePendingAPickAsksAndTheSelectionStays) {
  // Two washable pieces, so that the tap on the other one is a valid pick and is held back by the
  // pending lines alone.
  worn.Wear(2, {.series = {5}, .item_id = HELMET});
  worn.Wear(0, {.series = {6}, .item_id = HELMET});
  Open(TabIndex::equipment_washstone);
  Wash().SelectWashCellCallBack(*Wash().GetWornGrid()->GetCell(2));
  Pending({Line(5, 70)}, {5});
  Tap(Wash().GetWornGrid()->GetCell(0)->GetView());
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(Wash().GetSelected()->series, Identity{5});

  // The same prompt serves picking and closing. Here a pick raised it, so the discard does not
  // close the window, while after a close attempt it does.
  Tap(Prompt().ui.Get("btn_cancel"));  // Keeps the old lines; the window stays.
  EXPECT_TRUE(View().IsOpen());
  EXPECT_FALSE(View().ui.Layout("layout_alone_wash_attr_1").isVisible());
  // The refused pick was not stored for later; it takes a second tap, which now goes through.
  Tap(Wash().GetWornGrid()->GetCell(0)->GetView());
  EXPECT_EQ(Wash().GetSelected()->series, Identity{6});
}

TEST_F(EquipmentViewTest, TheBagTabListsWashablePiecesOnly) {
  ItemConfigRecord& low = items.Deliver(229, 3, "布帽");
  // The hat has the helmet's item type, but circle 0 instead of 3. That keeps it out of the list,
  // which then holds one piece.
  WithConds(low, 3, 10, 0);  // No circle condition.
  bag.Put(0, {.series = {11}, .item_id = HELMET});
  bag.Put(1, {.series = {12}, .item_id = 229});
  Open(TabIndex::equipment_washstone);
  Wash().OnSelectInnerTab(TabIndex::washstone_bag);
  ASSERT_NE(Wash().GetBagList(), nullptr);
  ASSERT_EQ(Wash().GetBagList()->GetCount(), 1);
  Tap(Wash().GetBagList()->GetItemAt(1)->GetView());
  EXPECT_EQ(Wash().GetSelected()->series, Identity{11});
  // A tap in this list selects the piece and opens no item tip, unlike a tap in the transfer
  // page's grid.
  EXPECT_THAT(items.tips, IsEmpty());
}

// The wash-transfer page.

TEST_F(EquipmentViewTest, TransferPicksComeThroughTipsAndTheButtonSendsThem) {
  const ItemRecord source{.series = {1}, .item_id = HELMET, .smith_1 = Line(5, 60)};
  const ItemRecord target{.series = {2}, .item_id = HELMET};
  bag.Put(0, source);
  bag.Put(1, target);
  Open(TabIndex::equipment_wash_change);
  EXPECT_EQ(Shown("equip_wash_change_name"), "请选择原装备");
  EXPECT_THAT(Shown("rich_wash_change_cost"), HasSubstr("0/1"));
  ui.RunFor(1);  // The grid's cells are made over frames.
  // The tap opens a tip and picks nothing by itself. The tip's origin is what tells it to offer
  // putting the piece in.
  Tap(WashChange().GetGrid()->GetCell(0)->GetView());
  ASSERT_EQ(items.tips.size(), 1U);
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_WASH_CHANGE_PUTIN);

  ctrl.SetWashChangeEquip(source);  // What the tip's put-in button calls.
  ui.Step();
  EXPECT_EQ(Shown("equip_wash_change_name"), "请选择目标装备");
  // With a source but no target the request would be incomplete, so the button sends nothing.
  Tap(View().ui.Get("btn_wash_change_equip"));
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrShift>(), IsEmpty());
  // The same call as for the source. As the source is already set, the piece becomes the target,
  // and the preview can be filled.
  ctrl.SetWashChangeEquip(target);
  ui.Step();
  EXPECT_TRUE(WashChange().GetPreviewCell()->GetData());
  Tap(WashChange().GetPreviewCell()->GetView());
  EXPECT_EQ(items.tips.back().from, ItemTipFrom::FROM_WASH_CHANGE_WEAR_OFF);

  // The cost shows 0/1, so the transfer material is missing and the ingots tick stands in for it.
  Tap(View().ui.Get("btn_wash_change_cost"));
  Tap(View().ui.Get("btn_wash_change_equip"));
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrShift>(),
              ElementsAre(AllOf(Field(&CSEquipAppraisalAttrShift::target_series, Identity{2}),
                                Field(&CSEquipAppraisalAttrShift::original_series, Identity{1}),
                                Field(&CSEquipAppraisalAttrShift::is_use_gold, 1))));
  // The server's report of the finished transfer empties the picks. Sending the request does not
  // show that by itself.
  server.Push(SCEquipAppraisalShiftInfo{.series = {2}});
  ui.Step();
  EXPECT_FALSE(WashChange().GetSourceCell()->GetData());
}

// The compose page.

TEST_F(EquipmentViewTest, ComposeOpensOnTheFirstPageAndSuitAndTheButtonFollowsTheBag) {
  WithConds(items.Deliver(500, 3, "项链"), 1, 55, 1);
  // One necklace of the two that the row needs, so its button starts disabled.
  bag.Put(0, {.series = {40}, .item_id = 500, .num = 1});
  Open(TabIndex::equipment_compose);
  ASSERT_NE(Compose().GetTabbar(), nullptr);
  EXPECT_EQ(Compose().GetTabbar()->GetCurSelectIndex(), TabIndex::compose_view_equip);
  EXPECT_EQ(Data().GetEQComposeTabbarIndex(), TabIndex::compose_view_equip);
  EXPECT_EQ(Data().GetEQComposeSuitIndex(), 1);
  ASSERT_EQ(Compose().GetPosList()->GetCount(), 2);
  EXPECT_EQ(TextOf(Row(1).ui.Get("lbl_needCount")), "X2");
  EXPECT_FALSE(Row(1).ui.Button("btn_change").isEnabled());  // One piece short.

  bag.Put(1, {.series = {41}, .item_id = 500, .num = 1, .smith_1 = Line(5, 60)});  // Washed pieces count too.
  ui.RunFor(1);
  EXPECT_TRUE(Row(1).ui.Button("btn_change").isEnabled());
  EXPECT_THAT(TextOf(Row(1).ui.Get("rich_lbl_has")), HasSubstr("2"));
  // One of the two necklaces is washed, yet the request goes out without a question. The advance
  // tab in the next test asks in that case.
  Tap(Row(1).ui.Get("btn_change"));
  EXPECT_THAT(server.Take<CSEQCompose>(),
              ElementsAre(AllOf(Field(&CSEQCompose::composeType, 1), Field(&CSEQCompose::composeSuit, 1),
                                Field(&CSEQCompose::composeIndex, 1))));
}

TEST_F(EquipmentViewTest, AnAdvanceConsumingAWashedPieceAsksFirst) {
  // The line is in smith_2 with smith_1 empty, so a piece counts as washed by a line in a later
  // place too.
  bag.Put(0, {.series = {50}, .item_id = HELMET, .num = 3, .smith_2 = Line(5, 60)});
  Open(TabIndex::equipment_compose);
  Compose().GetTabbar()->SelectIndex(TabIndex::compose_view_Upgrade);
  ui.RunFor(1);  // The refresh is gathered into the next frames.
  EXPECT_EQ(Data().GetEQComposeTabbarIndex(), TabIndex::compose_view_Upgrade);
  ASSERT_EQ(Compose().GetPosList()->GetCount(), 2);
  Tap(Row(1).ui.Get("btn_change"));
  EXPECT_THAT(server.Take<CSEQCompose>(), IsEmpty());
  // The alert belongs to the row, not to the window's guard, and is loaded before its button can
  // be tapped. Nothing is sent until OK.
  ASSERT_NE(Row(1).GetAlert(), nullptr);
  ui.FinishLoading(*Row(1).GetAlert());
  Tap(Row(1).GetAlert()->ui.Get("btn_OK"));
  EXPECT_THAT(server.Take<CSEQCompose>(),
              ElementsAre(AllOf(Field(&CSEQCompose::composeType, 2), Field(&CSEQCompose::composeIndex, 1))));
}

TEST_F(EquipmentViewTest, StonesComposeManyThroughTheKeypadUpToTheFullSets) {
  // A set is three stones: 15 make five sets for the second row, and the 3 below make exactly one
  // for the first.
  bag.Put(0, {.series = {60}, .item_id = 4202, .num = 15});
  bag.Put(1, {.series = {61}, .item_id = 4201, .num = 3});
  Open(TabIndex::equipment_compose);
  Compose().GetTabbar()->SelectIndex(TabIndex::compose_view_wraithstone);
  ui.RunFor(1);
  ASSERT_EQ(Compose().GetPosList()->GetCount(), 2);
  Tap(Row(1).ui.Get("btn_change"));  // Exactly one set: no keypad.
  EXPECT_THAT(
      server.Take<CSSetWraithstonCompound>(),
      ElementsAre(AllOf(Field(&CSSetWraithstonCompound::suit, 2), Field(&CSSetWraithstonCompound::index, 1),
                        Field(&CSSetWraithstonCompound::count, 1))));
  Tap(Row(2).ui.Get("btn_change"));
  ASSERT_NE(Row(2).GetKeypad(), nullptr);
  // The keypad starts on the largest possible number, 15 / 3 = 5, so OK without typing would use
  // up the full sets.
  EXPECT_EQ(Row(2).GetKeypad()->GetNum(), 5);
  EXPECT_EQ(Row(2).GetComCount(), 5);
  ui.FinishLoading(*Row(2).GetKeypad());
  // One more than the stones allow. Confirming it sends nothing.
  Row(2).GetKeypad()->SetNum(6);
  Tap(Row(2).GetKeypad()->ui.Get("btn_num_ok"));
  EXPECT_THAT(server.Take<CSSetWraithstonCompound>(), IsEmpty());
}

TEST_F(EquipmentViewTest, AnotherComposePageStartsOnItsFirstSuitAndAReleaseStartsOnPageOne) {
  Open(TabIndex::equipment_compose);
  Compose().GetTabbar()->SelectIndex(TabIndex::compose_view_Upgrade2);
  ui.RunFor(1);
  EXPECT_EQ(Data().GetEQComposeSuitIndex(), 1);
  View().Close();
  // Long enough for the closed window to be released. The next opening then starts on the first
  // compose tab, and the remembered tab index in the data is set back with it.
  ui.RunFor(10);
  Open(TabIndex::equipment_compose);
  EXPECT_EQ(Compose().GetTabbar()->GetCurSelectIndex(), TabIndex::compose_view_equip);
  EXPECT_EQ(Data().GetEQComposeTabbarIndex(), TabIndex::compose_view_equip);
}

TEST_F(EquipmentViewTest, TheAddButtonOpensThePickerOnTheRowsTypeAndCircleAndAWashedPieceAsksFirst) {
  WithConds(items.Deliver(2300, 3, "转生头盔"), 3, 1, 8);
  // The same type and circle as the wanted helmet, so its id alone keeps it out. The next one
  // differs by its circle, 9 instead of 8.
  WithConds(items.Deliver(2070, 3, "不可合成"), 3, 1, 8);
  WithConds(items.Deliver(2301, 3, "九转头盔"), 3, 1, 9);
  bag.Put(0, {.series = {70}, .item_id = 2107, .num = 5});
  bag.Put(1, {.series = {71}, .item_id = 2070, .num = 1});
  bag.Put(2, {.series = {72}, .item_id = 2301, .num = 1});
  // The washed helmet comes before the plain one in the bag, so it is candidate 0 and the plain
  // one candidate 1.
  bag.Put(3, {.series = {73}, .item_id = 2300, .num = 1, .smith_1 = Line(5, 60)});
  bag.Put(4, {.series = {74}, .item_id = 2300, .num = 1});
  Open(TabIndex::equipment_compose);
  Compose().GetTabbar()->SelectIndex(TabIndex::compose_view_reincarnation);
  ui.RunFor(1);
  Tap(ReincarnRow(1).ui["layout_reinc_compose1"].Get("btn_add_equip"));
  ReincarnationSelectEquip* picker = ReincarnRow(1).GetPicker();
  ASSERT_NE(picker, nullptr);
  ui.FinishLoading(*picker);
  ui.Step();
  const auto candidates = picker->GetNeedShowEquipData();
  ASSERT_EQ(candidates.size(), 2u);  // Neither the refused id nor the other circle.
  EXPECT_EQ(candidates[0].series, Identity{73});

  picker->OnClickBtn();  // Nothing picked.
  EXPECT_TRUE(picker->IsOpen());
  // Grid cells count from 0, while the rows of the compose lists count from 1.
  picker->GetGrid()->SelectCellByIndex(0);
  picker->OnClickBtn();  // The washed piece asks first.
  ASSERT_NE(picker->GetAlert(), nullptr);
  ui.FinishLoading(*picker->GetAlert());
  EXPECT_FALSE(ReincarnRow(1).GetSelected());
  // Closing the question without an answer withdraws the pick: the row has no piece, and the
  // picker stays open for another choice.
  picker->GetAlert()->Close();
  EXPECT_TRUE(picker->IsOpen());

  picker->GetGrid()->SelectCellByIndex(1);
  // The plain helmet needs no question, so the click hands it to the row and closes the picker.
  // With five of the material in the bag, the row's button is then enabled.
  picker->OnClickBtn();
  EXPECT_FALSE(picker->IsOpen());
  ASSERT_TRUE(ReincarnRow(1).GetSelected());
  EXPECT_EQ(ReincarnRow(1).GetSelected()->series, Identity{74});
  EXPECT_TRUE(ReincarnRow(1).ui["layout_reinc_compose1"].Button("btn_reinc_change").isEnabled());
}

TEST_F(EquipmentViewTest, AReincarnationCompositionNeedsAPickThatABagChangeDropsAndAnAdvanceCountsBoth) {
  // Has to exist for the advance at the end, whose question comes from this controller and not
  // from an alert of the row.
  OtherCtrl other;  // The shared wash prompt.
  bag.Put(0, {.series = {70}, .item_id = 2107, .num = 5});
  bag.Put(1, {.series = {71}, .item_id = 2109, .num = 2});
  Open(TabIndex::equipment_compose);
  Compose().GetTabbar()->SelectIndex(TabIndex::compose_view_reincarnation);
  ui.RunFor(1);
  ASSERT_EQ(Compose().GetSuitList()->GetCount(), 2);
  EXPECT_FALSE(Compose().GetPosList()->GetView()->isVisible());
  ASSERT_EQ(Compose().GetReincarnList()->GetCount(), 1);
  EXPECT_EQ(ReincarnRow(1).GetEquipAwardsData()->id, 2200);  // The role's profession.
  const NodeMap& compose = ReincarnRow(1).ui["layout_reinc_compose1"];
  EXPECT_FALSE(compose.Button("btn_reinc_change").isEnabled());  // Enough material, but nothing picked.
  EXPECT_FALSE(ReincarnRow(1).GetRemindVisible());  // No piece of its type and circle in the bag.

  // Sets the pick directly, as the picker would. The piece is not in the bag, which is why the
  // mark was still off.
  ReincarnRow(1).SetSelectItemData({.series = {72}, .item_id = 2300, .num = 1});
  EXPECT_TRUE(compose.Button("btn_reinc_change").isEnabled());
  EXPECT_FALSE(compose.Button("btn_add_equip").isVisible());
  Tap(compose.Get("btn_reinc_change"));
  EXPECT_THAT(server.Take<CSReincarnEquipCompose>(),
              ElementsAre(AllOf(Field(&CSReincarnEquipCompose::equip_series, Identity{72}),
                                Field(&CSReincarnEquipCompose::suit_index, 1),
                                Field(&CSReincarnEquipCompose::pos_index, 1))));
  // The new item is not the picked piece, and the pick is dropped all the same. After a bag change
  // the player has to pick again.
  bag.Put(2, {.series = {73}, .item_id = 2110, .num = 1});
  ui.RunFor(1);
  EXPECT_FALSE(ReincarnRow(1).GetSelected());
  WithConds(items.Deliver(2300, 3, "转生头盔"), 3, 1, 8);
  // A fitting helmet in the bag turns the mark on, but does not replace the pick: the button stays
  // disabled until a piece is chosen.
  bag.Put(5, {.series = {76}, .item_id = 2300, .num = 1});
  EXPECT_GT(Data().GetReincarnComposeRemind(), 0);
  ui.RunFor(1);
  EXPECT_TRUE(ReincarnRow(1).GetRemindVisible());
  EXPECT_FALSE(ReincarnRow(1).ui["layout_reinc_compose1"].Button("btn_reinc_change").isEnabled());

  Compose().GetSuitList()->SelectIndex(2);
  ui.RunFor(1);
  const NodeMap& advance = ReincarnRow(1).ui["layout_reinc_compose2"];
  EXPECT_TRUE(ReincarnRow(1).ui.Layout("layout_reinc_compose2").isVisible());
  EXPECT_EQ(ReincarnRow(1).GetAdvanceNeedItemId(), 2047);
  EXPECT_FALSE(advance.Button("btn_reinc_change").isEnabled());  // The piece is missing.
  // An advance takes its piece from the bag without a pick, so the arrival of this one, with the
  // material already there, is enough to enable the button.
  bag.Put(3, {.series = {74}, .item_id = 2047, .num = 1});
  ui.RunFor(1);
  EXPECT_TRUE(ReincarnRow(1).ui["layout_reinc_compose2"].Button("btn_reinc_change").isEnabled());
  Tap(ReincarnRow(1).ui["layout_reinc_compose2"].Get("btn_reinc_change"));
  EXPECT_THAT(server.Take<CSReincarnEquipAdvanced>(),
              ElementsAre(AllOf(Field(&CSReincarnEquipAdvanced::suit_index, 2),
                                Field(&CSReincarnEquipAdvanced::pos_index, 1))));

  // The bag now holds a plain copy and a washed one. The washed copy is enough to make the button
  // ask, although the plain one is still there.
  bag.Put(4, {.series = {75}, .item_id = 2047, .num = 1, .smith_1 = Line(5, 60)});
  ui.RunFor(1);
  Tap(ReincarnRow(1).ui["layout_reinc_compose2"].Get("btn_reinc_change"));  // A washed copy asks first.
  EXPECT_THAT(server.Take<CSReincarnEquipAdvanced>(), IsEmpty());
  // Found by its name across the shown nodes, as the row holds no alert for this question.
  Tap(FindByName("btn_OK"));
  EXPECT_THAT(server.Take<CSReincarnEquipAdvanced>(), testing::SizeIs(1));
}

}  // namespace
}  // namespace ostrel::test
