/*
 * Checks the revive window from death to revival. A death, made of HP 0 and the server's answer,
 * opens it with the killer, the seconds and the free revives; HP above 0 closes it, while a button
 * just sends a request. What the window offers depends on the scene, the revive price from the
 * server, the items in the bag and the free count. Tests that die more than once revive the role
 * in between, so that the next fall is a death again.
 */
#include "client/game/fuhuo/FuhuoCtrl.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/game/fuhuo/FuhuoView.h"
#include "client/ports/ScenePort.h"
#include "client/systool/EventSystem.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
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
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int WARFARE_SCENE = 170;
constexpr int CAMP_WAR_SCENE = 114;

struct FakeScene final : ScenePort {
  int GetSceneId() const override { return scene_id; }
  int scene_id = 1;
  // The fake binds itself as the scene port, so a test just writes scene_id.
  Binding binding{*this};
};

class FuhuoCtrlTest : public testing::Test {
 protected:
  // Written into attrs rather than through SetAttr: the role simply starts alive, with no change
  // reported.
  FuhuoCtrlTest() { role.attrs[OBJ_ATTR::CREATURE_HP] = 100; }
  // An error logged during a test fails it, so a test that expects one has to clear the log before
  // it ends.
  ~FuhuoCtrlTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  FuhuoView& View() { return ctrl.GetFuhuoView(); }
  // The role falls, and the server says who killed it.
  void Die(int seconds = 30, int free_count = 0) {
    // HP 0 comes before the answer. Loading then has to finish, and a frame to run, before the
    // window's texts are read.
    role.SetAttr(OBJ_ATTR::CREATURE_HP, 0);
    server.Push(SCFuhuoAck{.killer_name = "鬼王",
                           .auto_fuhuo_time = static_cast<uint32_t>(seconds),
                           .free_fuhuo_count = static_cast<uint8_t>(free_count)});
    ui.FinishLoading(View());
    ui.Step();
  }
  // Slot 0 is written anew, so the held count is replaced, not added to.
  void HoldReviveItems(int64_t num) { bag.Put(0, ItemRecord{.series = {1}, .item_id = 989, .num = num}); }
  std::string Tips() { return View().ui.Rich("rich_tips").getString(); }
  std::string ItemLine() { return View().ui.Rich("rich_item").getString(); }
  Color3B CountColour() {
    // The counter is the last run of the line; std::get throws if that run is not text.
    const auto& runs = View().ui.Rich("rich_item").getElements();
    return std::get<XRichElementText>(runs.back()).color;
  }
  std::vector<REALIVE_TYPE> Sent() {
    std::vector<REALIVE_TYPE> types;
    // Take hands the requests over and removes them, so a call returns what was sent since the
    // last one.
    for (const CSFuhuoReq& req : server.Take<CSFuhuoReq>()) types.push_back(req.fuhuo_type);
    return types;
  }
  void TapBoth() {
    Tap(View().ui.Button("btn_fuhuo_here"));
    Tap(View().ui.Button("btn_fuhuo_home"));
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeScene scene;
  FuhuoCtrl ctrl{FuhuoTables{.yuanbao = 20,
                             .warfare_scene_id = WARFARE_SCENE,
                             .camp_war_scene_id = CAMP_WAR_SCENE,
                             .camp_war_relive_need_yb = 50}};
};

TEST_F(FuhuoCtrlTest, DeathOpensTheWindowWithTheKillerAndACountdownThatStopsAtZero) {
  Die(2);
  ASSERT_TRUE(View().IsOpen());
  EXPECT_THAT(Tips(), HasSubstr("鬼王"));
  EXPECT_THAT(Tips(), HasSubstr("2秒"));
  // The extra 0.05 carries the run past the one-second tick. The 3 seconds after it go well beyond
  // the 2 given, and the text holds at 0.
  ui.RunFor(1.05);
  EXPECT_THAT(Tips(), HasSubstr("1秒"));
  ui.RunFor(3);
  EXPECT_THAT(Tips(), HasSubstr("0秒"));
  EXPECT_TRUE(View().IsOpen());  // Only the revival closes it.

  role.SetAttr(OBJ_ATTR::CREATURE_HP, 100);
  EXPECT_FALSE(View().IsOpen());
  EXPECT_EQ(View().GetKillerName(), "");
  EXPECT_FALSE(View().IsCountingDown());
}

TEST_F(FuhuoCtrlTest, AnHpChangeThatIsNeitherDeathNorRevivalLeavesTheWindowAlone) {
  // From 100 to 40 the role neither dies nor revives. Below, the zero belongs to another
  // attribute, so the dead role's window must not react.
  role.SetAttr(OBJ_ATTR::CREATURE_HP, 40);
  EXPECT_FALSE(View().IsOpen());
  Die();
  role.SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 0);
  EXPECT_TRUE(View().IsOpen());
}

TEST_F(FuhuoCtrlTest, TheButtonsSendTheirTypeExceptOnTheWarfareFieldWhereBothReviveInPlace) {
  struct Case {
    int scene_id;
    FuhuoViewType type;
    std::vector<REALIVE_TYPE> sent;  // By the in-place button, then by the revive-point one.
    bool right_block;
    Vec2 left_block;
  };
  const Case cases[] = {
      {1,
       FuhuoViewType::NormalFuhuo,
       {REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD, REALIVE_TYPE::REALIVE_TYPE_BACK_HOME},
       true,
       {98, 68}},
      // The in-place button is hidden with its block; the revive-point button revives in place.
      {WARFARE_SCENE, FuhuoViewType::WarfareFuhuo, {REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD}, false, {168, 68}},
      {CAMP_WAR_SCENE,
       FuhuoViewType::CampWarFuhuo,
       {REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD, REALIVE_TYPE::REALIVE_TYPE_BACK_HOME},
       true,
       {98, 68}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene_id);
    // Set before the death, since the window takes its kind from the scene when it opens.
    scene.scene_id = c.scene_id;
    Die();
    EXPECT_EQ(View().GetFuhuoType(), c.type);
    EXPECT_EQ(View().ui.Layout("layout_right").isVisible(), c.right_block);
    // Where the block's lower-left corner is drawn, whatever point of it its position names.
    EXPECT_EQ(View().ui.Layout("layout_left").getBoundingBox().origin(), c.left_block);
    // On the warfare field the right block is hidden, so only the second tap lands, and the left
    // block stands 70 further right, at 168 instead of 98.
    TapBoth();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_TRUE(View().IsOpen());  // No answer is awaited.
    role.SetAttr(OBJ_ATTR::CREATURE_HP, 100);
    ui.RunFor(6);  // Past the release of the closed window's nodes.
  }
}

TEST_F(FuhuoCtrlTest, TheCampWarShowsItsGoldPriceInsteadOfTheItems) {
  scene.scene_id = CAMP_WAR_SCENE;
  // The item is configured, so its line is hidden because of the scene and not for want of its
  // name.
  items.Deliver(989, 1, "复活石");
  Die();
  EXPECT_THAT(View().ui.Text("txt_right").getString(), HasSubstr("50"));
  EXPECT_FALSE(View().ui.Rich("rich_item").isVisible());
  EXPECT_TRUE(View().ui.Text("txt_free_count").isVisible());
  EXPECT_EQ(View().ui.Text("txt_free_count").getColor(), COLOR3B::RED);
}

TEST_F(FuhuoCtrlTest, TheItemLineCountsTheRevivesItemsAgainstThePrice) {
  struct Case {
    std::optional<uint32_t> price;  // 139/94, if it came.
    int64_t held;
    const char* counter;
    bool enough;
    const char* gold;  // The gold line, when it shows.
  };
  // The price stays in the controller once pushed, so the case without one has to come first. With
  // price 3 and 1 held, 2 are missing, at 20 gold each: 40.
  const Case cases[] = {
      {std::nullopt, 0, "(0/0)", true, nullptr},
      {3, 3, "(3/3)", true, nullptr},
      {3, 1, "(1/3)", false, "40"},
  };
  items.Deliver(989, 1, "复活石");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    if (c.price) server.Push(SCPlaceReliveConsumeDouble{.place_relive_consume_double = *c.price});
    HoldReviveItems(c.held);
    Die();
    EXPECT_EQ(ItemLine(), std::string("复活石") + c.counter);
    EXPECT_EQ(CountColour() == Color3B(0x1C, 0xF2, 0x1C), c.enough);
    const XText& gold = View().ui.Text("txt_need_yb");
    EXPECT_EQ(gold.isVisible(), c.gold != nullptr);
    if (c.gold != nullptr) EXPECT_THAT(gold.getString(), HasSubstr(c.gold));
    EXPECT_TRUE(View().ui.Text("txt_desc").isVisible());
    role.SetAttr(OBJ_ATTR::CREATURE_HP, 100);
  }
  EXPECT_EQ(ctrl.GetPlaceReliveConsumeDouble(), 3);
}

TEST_F(FuhuoCtrlTest, AFreeReviveReplacesTheItemLineAndNeedsNoGold) {
  items.Deliver(989, 1, "复活石");
  // None of the 2 needed items is held, so without the free revive the gold line would show.
  server.Push(SCPlaceReliveConsumeDouble{.place_relive_consume_double = 2});
  Die(30, 1);
  EXPECT_TRUE(View().ui.Text("txt_free_count").isVisible());
  EXPECT_FALSE(View().ui.Rich("rich_item").isVisible());
  EXPECT_FALSE(View().ui.Text("txt_need_yb").isVisible());
  EXPECT_FALSE(View().ui.Text("txt_desc").isVisible());
}

TEST_F(FuhuoCtrlTest, TheItemLineWaitsForTheItemsConfigurationAndFollowsTheBag) {
  server.Push(SCPlaceReliveConsumeDouble{.place_relive_consume_double = 2});
  Die();
  // The price is known, but the line stays empty until the item's configuration brings its name;
  // the open window then refreshes by itself, and again as the bag changes.
  EXPECT_EQ(ItemLine(), "");
  items.Deliver(989, 1, "复活石");
  EXPECT_EQ(ItemLine(), "复活石(0/2)");
  HoldReviveItems(2);
  EXPECT_EQ(ItemLine(), "复活石(2/2)");
  EXPECT_FALSE(View().ui.Text("txt_need_yb").isVisible());
  bag.Remove(0);
  EXPECT_EQ(ItemLine(), "复活石(0/2)");
  EXPECT_TRUE(View().ui.Text("txt_need_yb").isVisible());
}

TEST_F(FuhuoCtrlTest, EnteringDeadGoesBackToTheRevivePointWithoutTheWindow) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  // A living role's record asks for nothing; one with HP 0 sends the request at once.
  EXPECT_THAT(Sent(), IsEmpty());
  role.attrs[OBJ_ATTR::CREATURE_HP] = 0;
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(Sent(), ElementsAre(REALIVE_TYPE::REALIVE_TYPE_BACK_HOME));
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(FuhuoCtrlTest, TheMainRolesNextRecordClosesAnOpenWindow) {
  Die();
  // Changed without SetAttr, so the window closes on the role's record and not on a change of HP.
  role.attrs[OBJ_ATTR::CREATURE_HP] = 100;
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_FALSE(View().IsOpen());
  EXPECT_THAT(Sent(), IsEmpty());
}

// The dead role leaves the window by a revive: the back key neither closes it nor asks whether to end the
// game; the chosen revive goes to the server, and the revival it brings closes the window.
TEST_F(FuhuoCtrlTest, OnlyTheRevivalTheButtonsAskForClosesTheWindow) {
  ClientCmdCtrl console;
  Die();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_FALSE(View().CanPlayerClose());
  EXPECT_TRUE(View().HasExitButton());
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  ui.Step();
  EXPECT_TRUE(View().IsOpen());
  EXPECT_FALSE(ShowsText("是否退出游戏"));
  EXPECT_THAT(Sent(), IsEmpty());
  Tap(View().ui.Button("btn_fuhuo_home"));
  EXPECT_THAT(Sent(), ElementsAre(REALIVE_TYPE::REALIVE_TYPE_BACK_HOME));
  // The request is out, but the window waits for the HP to rise.
  EXPECT_TRUE(View().IsOpen());
  role.SetAttr(OBJ_ATTR::CREATURE_HP, 100);
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(FuhuoCtrlTest, ASecondControllerIsRefused) {
  FuhuoCtrl second;
  // The first controller stays the instance. The log is cleared at the end because the fixture's
  // destructor fails on an error left in it.
  EXPECT_EQ(FuhuoCtrl::Instance, &ctrl);
  EXPECT_TRUE(ui.log.Contains("[FuhuoCtrl] attempt to create singleton twice!"));
  ui.log.Clear();
}

}  // namespace
}  // namespace ostrel::test
