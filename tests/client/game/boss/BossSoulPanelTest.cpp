/*
 * Drives the soul page of the boss window through a real controller and view, with a fake role,
 * server and shop standing around them. A test sets role attributes, opens the window, lets it
 * load and step, and then acts on the page by touches or by direct calls. Results are read from
 * the window's nodes, from the panel's own state and from the requests the fake server or shop
 * took in. Frames advance only when a test steps or runs the UI, so anything timed or drawn later
 * needs such a call before it is checked.
 */
#include "client/game/boss/BossSoulPanel.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/boss/BossSoulPage.h"
#include "client/game/common/Colors.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/shop/ShopData.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

// Grade 1 point 1 costs 10000 and adds 7 of attribute 9; point 2 costs 12000 and adds 12. The mall sells the
// soul-energy offers 30021, 30019 (for bound gold) and 30020 among others, and 30019 a second time.
BossTables Tables() {
  // Only the third argument, the soul configuration, has content here. Its single grade lists two
  // points, which is enough for the costs and gains read below, while page and grade arithmetic
  // works from the soul count alone.
  BossTables tables = BossTables::FromJson(Json::Object(), Json::Object(), *Json::Parse(R"({
    "soulLayers": [[{"consumeEnergy": 10000, "addAttrs": [[{"type": 9, "value": 7}]]},
                    {"consumeEnergy": 12000, "addAttrs": [[{"type": 9, "value": 12}]]}]],
    "ExChangeEneryCfg": {"everyDayTims": 3, "consumeLevel": 1,
                         "DataConfig": [{"level": 90, "giveEnery": 562500}]}})"));
  // The offers are deliberately neither sorted by id nor unique. Offer 101 is no soul offer and
  // must be skipped, and the second 30019 lacks the buyOnceCount of 2 that the first one carries,
  // so a purchase reveals which of the two was kept.
  tables.ShopCommon = ShopData::ReadClass(*Json::Parse(R"([{"items": [
    {"id": 30021, "item": 903, "buyOnceCount": 5, "price": [{"type": 3, "price": 50}]},
    {"id": 101, "item": 6001, "price": [{"type": 3, "price": 20}]},
    {"id": 30019, "item": 901, "buyOnceCount": 2, "price": [{"type": 2, "price": 10, "bind": true}]},
    {"id": 30020, "item": 902, "price": [{"type": 3, "price": 30, "bind": false}]},
    {"id": 30019, "item": 901, "price": [{"type": 2, "price": 10}]}]}])"),
                                          "common");
  return tables;
}

// Records each purchase as a pair of offer id and count instead of carrying it out. The binding is
// declared after the list, so it is destroyed before the list it could still lead to.
class FakeShop : public ShopPort {
 public:
  void BuyAndUseItemFromStore(int buy_id, int count) override { bought.push_back({buy_id, count}); }
  std::vector<std::pair<int, int>> bought;
  Binding binding{*this};
};

// Members are built from top to bottom and destroyed in reverse, so the controller comes last: the
// UI, server, role, shop and item data it works with exist before it and outlive it. Keep that
// order when adding a member.
class BossSoulPanelTest : public testing::Test {
 protected:
  // Runs after all members are built, so the controller exists before these attributes are set.
  // Profession 1 matches the one attribute list in the tables, and level 90 matches their one
  // exchange row.
  BossSoulPanelTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 90;
  }
  // Sets the count and energy before opening, so that the page is built from them. The window must
  // finish loading and step before the page is asked for. A test may call this again to show other
  // values in the same window.
  BossSoulPanel& Build(int count, int energy = 0) {
    role.attrs[OBJ_ATTR::ACTOR_SOUL1] = count;
    role.attrs[OBJ_ATTR::ACTOR_ENERGY] = energy;
    ViewManager::Instance->Open(ViewName::Boss, TabIndex::boss_wild);
    ui.FinishLoading(ctrl.View());
    ui.Step();
    BossSoulPanel* panel = ctrl.View().BuildSoulPage();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  UiNodes& Ui() { return ctrl.View().ui; }

  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  FakeRole role;
  FakeShop shop;
  ItemData items{ItemData::Requests{}};
  BossCtrl ctrl{Tables()};
};

TEST_F(BossSoulPanelTest, ThePageOfTheCurrentGradeShowsItsPointsTitleAndEnergy) {
  // A grade has 12 points, so 15 is all of grade 1 plus 3 points of grade 2. The page opened is
  // therefore 2, and the title tells point 3 and not the total of 15.
  BossSoulPanel& panel = Build(15, 5000);
  EXPECT_EQ(panel.ShownPage(), 2);
  const std::vector<int> effects = BossSoulPage::PointEffects(2, 15);
  // Compares as many entries as the computed list holds. The panel's drawn effects must agree with
  // what the page's own rule gives for page 2 at count 15.
  EXPECT_TRUE(std::equal(effects.begin(), effects.end(), panel.PointEffects().begin()));
  EXPECT_EQ(Ui().Rich("rich_sh_name").getString(),
            BossData::GetSoulName(2) + "(3" + Language::Text("Common", "Ji") + ")");
  EXPECT_EQ(Ui().Text("lbl_boss_jifen").getString(), "5000");
  EXPECT_TRUE(Ui().Button("btn_sh_prev").isVisible());
  EXPECT_TRUE(Ui().Button("btn_sh_next").isVisible());

  // Page 3 would need 24 points, and the role has 15. A refused turn returns false and leaves the
  // shown page alone.
  EXPECT_FALSE(panel.TurnTo(3));  // Grade 2 is not full.
  EXPECT_EQ(panel.ShownPage(), 2);
  EXPECT_TRUE(panel.TurnTo(1));
  EXPECT_FALSE(Ui().Button("btn_sh_prev").isVisible());
  // All 12 points of grade 1 lie within the count of 15, so none of them is shown as next or as
  // not yet reached.
  EXPECT_THAT(std::vector(panel.PointEffects().begin(), panel.PointEffects().end()),
              Each(BossSoulPage::ACTIVE_EFFECT));
}

// The page's help button stands beside the window's close button, leaving all of it to a tap.
TEST_F(BossSoulPanelTest, TheHelpButtonLeavesTheCloseButtonFree) {
  Build(15);
  // Gives a node's rectangle in world coordinates. The two buttons hang under different parents,
  // so their local positions could not be compared directly.
  const auto on_screen = [](const Node& node) {
    return node.getNodeToWorldTransform().apply(Rect{{}, node.getContentSize()});
  };
  const Node& close = Ui().Get("btn_close_window");
  EXPECT_TRUE(on_screen(close).intersection(on_screen(Ui().Get("btn_sh_tips"))).isEmpty());
  // Checked before the tap, so that a covered button fails here and is not mistaken for a window
  // that refuses to close.
  ASSERT_TRUE(IsReachable(close));
  Tap(close);
  ui.Step();
  EXPECT_FALSE(ctrl.View().IsOpen());
}

TEST_F(BossSoulPanelTest, ASwipeTurnsToAPageWhoseGradesBeforeAreFullAndElseSpringsBack) {
  // Count 12 fills grade 1 exactly and so opens page 2. Turning back to page 1 gives the first
  // swipe a page to move on to.
  BossSoulPanel& panel = Build(12, 20000);
  panel.TurnTo(1);
  const Vec2 centre = ScreenCenterOf(Ui().Layout("layout_sh_page"));
  // The finger travels twice dx, from one side of the centre to the other: 200 for a swipe of 100,
  // and 40 for one of 20. A positive dx moves left. The run afterwards outlasts the spring, so
  // that the next swipe starts from a page at rest.
  const auto swipe = [&](double dx) {
    Drag(centre + Vec2{dx, 0}, centre - Vec2{dx, 0});
    ui.RunFor(SwipeArea::SPRING_SECONDS + 0.1);
  };
  swipe(100);  // To the left: the next page.
  EXPECT_EQ(panel.ShownPage(), 2);
  // The notice must be absent after the allowed turn. Otherwise the check after the refused one
  // could be met by a notice shown earlier.
  EXPECT_THAT(notices.Shown(), Not(Contains(Language::Text("Boss", "NextShouHunError"))));
  swipe(100);  // Grade 2 has no point yet.
  EXPECT_EQ(panel.ShownPage(), 2);
  EXPECT_THAT(notices.Shown(), Contains(Language::Text("Boss", "NextShouHunError")));
  EXPECT_EQ(ScreenCenterOf(Ui().Image("img_sh_bg")), centre);  // The page has sprung back.

  swipe(-100);
  EXPECT_EQ(panel.ShownPage(), 1);
  swipe(-100);  // Before the first page: only a spring back.
  EXPECT_EQ(panel.ShownPage(), 1);
  swipe(20);  // Too short for a swipe.
  EXPECT_EQ(panel.ShownPage(), 1);
}

TEST_F(BossSoulPanelTest, ASwipeThatBeginsOnAPointTurnsThePageWithoutClickingIt) {
  BossSoulPanel& panel = Build(12, 20000);
  panel.TurnTo(1);
  // With the background at index 0, the index of an image equals the number of its point.
  const auto points = FindAll<XImage>(&Ui().Layout("layout_sh_page"));  // The background, then the points.
  ASSERT_GT(points.size(), 1u);
  const Vec2 from = ScreenCenterOf(*points[7]);  // Point 7, in the middle of the page and under no button.
  Drag(from, from - Vec2{120, 0});
  EXPECT_EQ(panel.ShownPage(), 2);
  // At count 12 point 7 is not the next one to activate, so a stray click would show as an open
  // tip rather than as a request. The tip may never have been created, hence the null case.
  EXPECT_TRUE(server.Take<CSActSoulReq>().empty());
  EXPECT_TRUE(ctrl.SoulTips() == nullptr || !ctrl.SoulTips()->IsOpen());
}

TEST_F(BossSoulPanelTest, TheEnergyIsRedWhileItCannotPayTheNextPoint) {
  // The first point costs 10000. An energy of 9999 is one short and red, while exactly 10000 is
  // enough, so the comparison includes the price itself.
  Build(0, 9999);
  EXPECT_EQ(Ui().Text("lbl_boss_jifen").getColor(), COLOR3B::COLOR_FF3934);
  Build(0, 10000);
  EXPECT_EQ(Ui().Text("lbl_boss_jifen").getColor(), COLOR3B::COLOR_1CF21C);
}

TEST_F(BossSoulPanelTest, AFullGradeTurnsToTheNextPageAfterAWhile) {
  // Count 11 leaves one point of grade 1 open. Raising it to 12 fills the grade, but the flush
  // must leave page 1 in place so that the player sees it full. Only when TURN_SECONDS have passed
  // does page 2 appear, with its first point, count 13, marked as next.
  BossSoulPanel& panel = Build(11);
  role.attrs[OBJ_ATTR::ACTOR_SOUL1] = 12;
  panel.Flush(false);
  EXPECT_EQ(panel.ShownPage(), 1);
  ui.RunFor(BossSoulPanel::TURN_SECONDS + 0.1);
  EXPECT_EQ(panel.ShownPage(), 2);
  EXPECT_EQ(panel.PointEffects()[0], BossSoulPage::NEXT_EFFECT);
}

TEST_F(BossSoulPanelTest, ClickingTheNextPointActivatesIt) {
  // Count 1 makes point 2 the next, and 20000 covers its cost of 12000.
  BossSoulPanel& panel = Build(1, 20000);
  panel.OnClickPoint(2);
  panel.OnClickPoint(2);  // Sent once until the soul count changes.
  // Taking the requests also empties them, so each later check counts only what was sent since the
  // one before.
  EXPECT_EQ(server.Take<CSActSoulReq>().size(), 1u);
  // The role's count stays 1 here; the call alone lifts the block. Point 2 is thus still the next
  // point, and clicking it sends one more request.
  panel.OnSoulChange();
  panel.OnClickPoint(2);
  EXPECT_EQ(server.Take<CSActSoulReq>().size(), 1u);
  panel.OnClickPoint(5);  // Not the next point: its tip only.
  EXPECT_TRUE(server.Take<CSActSoulReq>().empty());
  ASSERT_NE(ctrl.SoulTips(), nullptr);
  EXPECT_TRUE(ctrl.SoulTips()->IsOpen());
}

TEST_F(BossSoulPanelTest, ANewPointShowsItsGainsForAWhile) {
  // At count 1 nothing is newly gained, so the line has the value 7 without an arrow.
  BossSoulPanel& panel = Build(1);
  ASSERT_EQ(panel.AttrLines().size(), 1u);
  EXPECT_THAT(panel.AttrLines()[0], HasSubstr("：7"));
  EXPECT_THAT(panel.AttrLines()[0], Not(HasSubstr("↑")));
  role.attrs[OBJ_ATTR::ACTOR_SOUL1] = 2;
  panel.OnSoulChange();
  // The line shows the new point's value, 12, and not a sum of both points, which would be 19. The
  // gain is the difference from the point before: 12 - 7 = 5.
  EXPECT_THAT(panel.AttrLines()[0], HasSubstr("：12 {wordcolor;1eff00;↑5}"));
  // The gain leaves by itself once its time is over, while the value stays.
  ui.RunFor(BossSoulPanel::GAIN_SECONDS + 0.1);
  EXPECT_THAT(panel.AttrLines()[0], Not(HasSubstr("↑")));
  EXPECT_THAT(panel.AttrLines()[0], HasSubstr("：12"));
}

TEST_F(BossSoulPanelTest, ThePanelsTakeTurnsAndTheExchangeAsksTheServer) {
  BossSoulPanel& panel = Build(0);
  EXPECT_EQ(panel.ShownChild(), BossSoulPanel::FIGHT);
  Tap(Ui().Button("btn_sh_quick_buy"));
  EXPECT_EQ(panel.ShownChild(), BossSoulPanel::QUICK_BUY);
  EXPECT_TRUE(Ui().Layout("layout_sh_quick_buy").isVisible());
  EXPECT_FALSE(Ui().Layout("layout_sh_fight").isVisible());
  Tap(Ui().Button("btn_sh_buy_back"));
  EXPECT_EQ(panel.ShownChild(), BossSoulPanel::FIGHT);

  panel.ShowChild(BossSoulPanel::EXCHANGE);
  // The exchange costs consumeLevel, so level 90 would become 90 - 1 = 89. The energy comes from
  // the row for level 90.
  EXPECT_EQ(Ui().Text("lbl_sh_after_level").getString(), "89");
  EXPECT_EQ(Ui().Text("lbl_sh_give_energy").getString(), "562500");
  EXPECT_EQ(Ui().Text("lbl_sh_times").getString(), "3/3");
  // The role's level has a row of its own in the exchange table, which is what lets the request go
  // out.
  Tap(Ui().Button("btn_sh_exchange"));
  EXPECT_EQ(server.Take<CSExchangeSoulEnergy>().size(), 1u);
}

TEST_F(BossSoulPanelTest, TheQuickBuyPanelSellsTheFirstThreeSoulOffersAndBuysForUse) {
  role.attrs[OBJ_ATTR::ACTOR_BIND_GOLD] = 70;
  // Only item 903 is known at first. The row of item 901 thus has to wait for its configuration,
  // and both states can be seen in one list.
  items.AddItemConfig({{.item_id = 903, .name = "大魂晶", .show_quality = 4}});
  BossSoulPanel& panel = Build(0);
  panel.ShowChild(BossSoulPanel::QUICK_BUY);
  ui.Step();
  EXPECT_EQ(Ui().Text("lbl_sh_bind_gold").getString(), "70");
  // Asserted because rows are dereferenced below. Five offers are configured, yet three rows
  // remain without offer 101 and the repeated 30019.
  ASSERT_EQ(panel.ShopList().GetCount(), 3);
  std::vector<int> ids;
  for (const SoulShopRender* row : panel.ShopList().GetAllItems()) ids.push_back(row->Data()->id);
  // The rows keep the order of the configuration, in which 30021 stands before 30019.
  EXPECT_THAT(ids, testing::ElementsAre(30021, 30019, 30020));

  // Rows are counted from 1, so this is offer 30021, which sells item 903 for 50.
  SoulShopRender& known = *panel.ShopList().GetItemAt(1);
  EXPECT_EQ(known.ui.Text("lbl_name").getString(), "大魂晶");
  EXPECT_EQ(known.ui.Text("lbl_price").getString(), "50");
  EXPECT_FALSE(known.IsWaiting());
  SoulShopRender& waiting = *panel.ShopList().GetItemAt(2);
  EXPECT_TRUE(waiting.IsWaiting());  // Item 901 is not known yet.
  EXPECT_EQ(waiting.ui.Text("lbl_name").getString(), "");
  // The arrival of the configuration fills the waiting row in place: the same row object is read
  // again after the step.
  items.AddItemConfig({{.item_id = 901, .name = "小魂晶"}});
  ui.Step();  // The list's rows redraw on the step pool.
  EXPECT_FALSE(waiting.IsWaiting());
  EXPECT_EQ(waiting.ui.Text("lbl_name").getString(), "小魂晶");
  EXPECT_TRUE(waiting.ui.Image("img_cost").isVisible());

  Tap(waiting.ui.Button("btn_buy"));
  // The count 2 is the buyOnceCount of the first 30019 offer, and the id passed on is that of the
  // offer, not item 901.
  EXPECT_THAT(shop.bought, testing::ElementsAre(std::pair{30019, 2}));
}

}  // namespace
}  // namespace ostrel::test
