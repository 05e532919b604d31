/*
 * Opens the special-slot window over a faked role, items, worn pieces and server, and checks what
 * it shows and sends as level, currency and worn piece change. The ids in its small JSON tables
 * match the items the fixture delivers, so labels and list lengths can be worked out by hand.
 * State set before Open is read while the page is built; a change to the fakes while the window is
 * open is read back after ui.Step. Which steps the preview lists is checked apart, through a
 * static function that needs no window.
 */
#include "client/game/compose/ComposeView.h"

#include <gmock/gmock.h>

#include "client/events/OtherEventType.h"
#include "client/game/common/NodeName.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/compose/ComposeCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using namespace TabIndex;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int FIRST = 3001, SECOND = 3002, TOP = 3003;

// One chain of three pieces, where consume is the price of reaching the entry it stands in: with
// 3001 worn the window asks for the 50 of 3002. The first entry has none, so activating is free
// and shows 0 / 0. The single activeLevels entry is the role level the first page asks for.
constexpr std::string_view STOVE = R"({
  "Lingyu": [{"award": {"id": 3001}}, {"award": {"id": 3002}, "consume": [{"count": 50}]},
             {"award": {"id": 3003}, "consume": [{"count": 90}]}],
  "activeLevels": [10],
  "GotoGetStuff": [[{"str": "打怪", "goToType": 2, "sceneId": 2, "pos": {"x": 3, "y": 4}}]]})";
constexpr std::string_view STORE = R"([{"items": [{"id": 7, "item": 965, "price": [{"price": 30}], "dayLimit": 5}]}])";

class ComposeViewTest : public testing::Test {
 protected:
  // Level 10 just meets activeLevels, so a test has to lower it to see the slot refused. Deliver
  // returns the stored item by reference, which lets the attributes be filled in afterwards.
  ComposeViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 10;
    items.Deliver(FIRST, 1, "一阶灵玉").attr_list = {{9, 10}};
    items.Deliver(SECOND, 1, "二阶灵玉").attr_list = {{9, 20}};
    items.Deliver(TOP, 1, "三阶灵玉").attr_list = {{9, 30}};
    items.Deliver(965, 1, "青龙魂礼包");
  }
  ~ComposeViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  ComposeView& View() { return ctrl.View(); }
  // Without a page the window opens on compose_lingyu.
  void Open(std::optional<int> page = {}) {
    ViewManager::Instance->Open(ViewName::Compose, page);
    ui.FinishLoading(View());
    ui.Step();
  }
  std::string Shown(std::string_view name) { return View().ui.Text(name).getString(); }
  XButton& Button(std::string_view name) { return View().ui.Button(name); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeWorn worn;
  ComposeCtrl ctrl{ComposeTables::FromJson(*Json::Parse(STOVE), Json(), *Json::Parse(STORE))};
};

TEST_F(ComposeViewTest, AnEmptySlotOffersItsActivationInGreenOnceTheLevelIsReached) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 9;
  Open();
  EXPECT_EQ(View().GetShowIndex(), compose_lingyu);
  EXPECT_TRUE(Button("btn_activate").isVisible());
  EXPECT_FALSE(Button("btn_upgrade").isVisible());
  EXPECT_EQ(Shown("txt_grade"), "未激活");
  EXPECT_EQ(Shown("txt_stuff_desc"), "角色10级可激活灵玉");
  EXPECT_EQ(View().ui.Text("txt_stuff_desc").getColor(), COLOR3B::COLOR_FF3934);
  EXPECT_EQ(Shown("txt_percent"), "0 / 0");

  // The level changes while the window is closed, so the green text shows that a second Open reads
  // the role afresh.
  View().Close();
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 10);
  Open();
  EXPECT_EQ(View().ui.Text("txt_stuff_desc").getColor(), COLOR3B::COLOR_1CF21C);
  Tap(Button("btn_activate"));
  EXPECT_THAT(server.Take<CSForgingEquipReq>(), ElementsAre(Field(&CSForgingEquipReq::equip_type, 1)));
}

TEST_F(ComposeViewTest, TheUpgradeButtonFollowsTheCurrencyUpToTheTop) {
  // Written straight into the map because the window is not open yet. Later changes go through
  // Wear, whose effect the open window shows after a step.
  worn.worn[11] = ItemRecord{.item_id = FIRST};
  role.attrs[OBJ_ATTR::ACTOR_CHING_DRAGON] = 49;
  Open();
  EXPECT_EQ(Shown("txt_grade"), "一阶灵玉");
  EXPECT_EQ(Shown("txt_percent"), "49 / 50");
  EXPECT_FALSE(Button("btn_upgrade").isEnabled());

  role.SetAttr(OBJ_ATTR::ACTOR_CHING_DRAGON, 50);
  ui.Step();
  EXPECT_EQ(Shown("txt_percent"), "50 / 50");
  EXPECT_DOUBLE_EQ(View().ui.Progress("prog9_cl").getPercent(), 100);
  EXPECT_TRUE(Button("btn_upgrade").isEnabled());

  // The top piece has no entry after it, so there is no price: the numbers fall back to 0 / 0 and
  // the button stays disabled although 50 are held.
  worn.Wear(11, ItemRecord{.item_id = TOP});
  ui.Step();
  EXPECT_EQ(Shown("txt_stuff_desc"), "已升到最高级");
  EXPECT_EQ(Shown("txt_percent"), "0 / 0");
  EXPECT_FALSE(Button("btn_upgrade").isEnabled());
}

TEST_F(ComposeViewTest, ActivatingPlaysOneEffectAndUpgradingTheOther) {
  Open();
  // The window has to be open on the empty slot first, since the effect depends on the change:
  // from nothing to a piece is an activation, from one piece to another an upgrade.
  worn.Wear(11, ItemRecord{.item_id = FIRST});
  ui.Step();
  ASSERT_NE(View().GetEffect(), nullptr);
  EXPECT_THAT(View().GetEffect()->getAnimatePath(), testing::HasSubstr("901"));
  worn.Wear(11, ItemRecord{.item_id = SECOND});
  ui.Step();
  EXPECT_THAT(View().GetEffect()->getAnimatePath(), testing::HasSubstr("902"));
}

TEST_F(ComposeViewTest, TheLinkSwitchesToTheShopAndAPageChangeReturnsToThePreview) {
  Open();
  EXPECT_FALSE(View().IsShopOpen());
  // Nothing is worn and the preview starts at the second entry, so a chain of three gives two
  // rows.
  EXPECT_EQ(View().GetPreviewList()->GetCount(), 2);
  View().ChangeRightShow();
  EXPECT_TRUE(View().IsShopOpen());
  EXPECT_TRUE(View().ui.Layout("layout_quick_buy").isVisible());
  EXPECT_EQ(View().GetShopList()->GetCount(), 1);
  EXPECT_EQ(View().GetGotoList()->GetCount(), 1);
  // Moving to another page loads anew, so loading has to be finished again before the right side
  // is read.
  View().ChangeToIndex(compose_lingdun);
  ui.FinishLoading(View());
  ui.Step();
  EXPECT_FALSE(View().IsShopOpen());
  EXPECT_TRUE(View().ui.Layout("layout_right_show").isVisible());
}

TEST_F(ComposeViewTest, TabDotsKeepTheRemindsThatChangedWhileClosed) {
  // Fired before the window is first opened; the number has to wait under its own tab and leave
  // the other tabs at 0.
  GlobalEventSystem->Fire(OtherEventType::REMIND_CAHANGE, RemindName::LingDun, 1);
  Open();
  EXPECT_EQ(View().GetRemindTemp(compose_lingdun), 1);
  EXPECT_EQ(View().GetRemindTemp(compose_lingyu), 0);
}

TEST_F(ComposeViewTest, TheTutorialFindsTheActivateButton) {
  Open();
  EXPECT_EQ(View().OnGetUiNode(NodeName::ComposeActbtn).node, &Button("btn_activate"));
}

struct PreviewCase {
  std::string name;
  int worn;
  std::vector<std::pair<int, bool>> rows;  // (item, obtained)
};

// The preview leaves out the first step and runs to row 7 or to the row after the worn piece,
// whichever is later: worn at 3 it ends at 7, worn at 8 at 9. Rows up to the worn piece count as
// obtained. An id the chain lacks, such as 99, marks the whole list as obtained.
TEST(ComposePreviewRowsTest, StepsShownForThePieceWorn) {
  StoveChain chain;
  // Ids run from 1 to 10, so an id is also its row number in the cases below.
  for (int id = 1; id <= 10; ++id) chain.push_back({.award_id = id});
  const std::vector<PreviewCase> cases{
      {"nothing worn: rows 2 to 7", 0, {{2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}}},
      {"worn at 3: had up to it, then enough to fill six", 3,
       {{2, true}, {3, true}, {4, false}, {5, false}, {6, false}, {7, false}}},
      {"worn at 8: every step had is listed", 8,
       {{2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}, {9, false}}},
      {"a piece outside the chain: all had", 99,
       {{2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}, {9, true}, {10, true}}},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int, bool>> got;
    for (const ComposePreviewRow& row : ComposeView::PreviewRows(chain, compose_lingyu, c.worn))
      got.emplace_back(row.item_id, row.is_reward);
    EXPECT_EQ(got, c.rows);
  }
}

}  // namespace
}  // namespace ostrel::test
