/*
 * Opens the mind page inside the role window and the task window beside it, and checks what they
 * draw and send. What a mind shows depends on the worn pieces: without one the activation panel
 * appears, with one the upgrade panel, whose costs and next level come from the small table. Bag
 * contents feed the activation cost and the task counts. After changing the worn or server state,
 * a test must refresh the page and step the UI before it reads the widgets.
 */
#include "client/game/mind/MindPage.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mind/MindSysCtrl.h"
#include "client/game/mind/MindTaskView.h"
#include "client/game/role/view/RoleNewView.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/ManifestLabel.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

// The attack mind has two levels, 3201 leading to 3202, and the defence mind just 3211. A next id
// of -1 marks the top level. Both tasks take level 70 pieces, but the first needs three of any
// type and the second one weapon.
constexpr std::string_view TABLE = R"({
  "TaskInfo": [
    {"index": 1, "consumeNum": 3, "consumeLevel": [0, 70], "consumeType": [0], "award": [{"count": 5}], "desc": "三件"},
    {"index": 2, "consumeNum": 1, "consumeLevel": [0, 70], "consumeType": [1], "award": [{"count": 9}], "desc": "一件"}],
  "WuSoul": [[[{"nowId": 3201, "nextLevelId": 3202, "level": 0, "firstID": 3201, "consume": [{"count": 50}]},
               {"nowId": 3202, "nextLevelId": -1, "level": 1, "consume": [{"count": 80}]}]]],
  "DefenseSoul": [[[{"nowId": 3211, "nextLevelId": -1, "level": 0, "firstID": 3211, "consume": [{"count": 9}]}]]]})";

// The bag and the worn pieces are set up before the controller, and the view, made last, is
// destroyed first.
class MindPageTest : public testing::Test {
 protected:
  // Each mind item gets a single attribute, so a list built from one holds exactly one row.
  MindPageTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    items.Deliver(3201, 1, "武魂").attr_list = {{9, 10}};
    items.Deliver(3202, 1, "武魂+1").attr_list = {{9, 20}};
    items.Deliver(3211, 1, "守魂").attr_list = {{9, 5}};
    WithConds(items.Deliver(1001, 1, "七十级剑"), 1, 70, 0);
  }
  // Fails any test that left an error in the log, even when its own checks passed. It runs before
  // the members are destroyed, so the log can still be read.
  ~MindPageTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  // The cast holds because the view was made by the role window's own factory function.
  RoleNewView& View() { return static_cast<RoleNewView&>(*view_); }
  MindPage& Page() { return static_cast<MindPage&>(*View().GetPage(TabIndex::role_mind)); }
  void Open() {
    ViewManager::Instance->Open(ViewName::Role, TabIndex::role_mind);
    ui.FinishLoading(View());
    ui.Step();
  }
  // The flush asks for the page to be redrawn, and the step carries it out.
  void Refresh() {
    View().Flush(TabIndex::role_mind);
    ui.Step();
  }
  std::string Rich(std::string_view name) { return TextOf(View().ui.Rich(name)); }
  // Changing the tab is followed by a refresh, so the caller reads the widgets of the new type.
  void ShowType(int type) {
    Page().GetTabbar()->ChangeToIndex(type);
    Refresh();
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  MindSysCtrl ctrl{MindTables::FromJson(*Json::Parse(TABLE))};
  std::unique_ptr<XuiBaseView> view_ = MakeRoleNewView();
};

TEST_F(MindPageTest, AnUnactivatedMindShowsWhatActivationGivesAndCosts) {
  // One piece of 1325 covers the attack mind's activation, shown as 1/1, and is enough to raise
  // the reminder.
  bag.Put(0, ItemRecord{.item_id = 1325, .num = 1});
  Open();
  EXPECT_TRUE(View().ui.Layout("layout_activity_mind").isVisible());
  EXPECT_FALSE(View().ui.Layout("layout_upgrade_mind").isVisible());
  EXPECT_THAT(Rich("rich_consum_activity"), HasSubstr("1/1"));
  EXPECT_EQ(Page().GetActivityList()->GetDataList().size(), 1u);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::MindUp), 1);
  Tap(View().ui.Button("btn_activity_mind"));
  EXPECT_THAT(server.Take<CSMindUpgradeReq>(), ElementsAre(Field(&CSMindUpgradeReq::mindType, 1)));
}

TEST_F(MindPageTest, TheActivationPanelsPicturesNameTheMind) {
  Open();
  const std::vector<std::string> names = Language::List("Role", "MindGroup");
  ASSERT_EQ(names.size(), 2u);
  for (const int type : {1, 2}) {
    SCOPED_TRACE(type);
    ShowType(type);
    // Types start at 1 and the list at 0, hence the shift. Comparing labels instead of paths
    // catches a picture that belongs to the other mind.
    const std::string& name = names[type - 1];
    EXPECT_EQ(ManifestLabel(View().ui.Image("img_title").getTexturePath()), name);
    EXPECT_THAT(ManifestLabel(View().ui.Image("img_desc").getTexturePath()), HasSubstr(name));
  }
}

TEST_F(MindPageTest, ADefenceMindAtLevelZeroShowsNoNumber) {
  // The defence mind is read from slot 30, while the attack mind in the next test uses slot 29.
  worn.Wear(30, ItemRecord{.item_id = 3211});
  Open();
  ShowType(DenfenseMind);
  EXPECT_TRUE(View().ui.Layout("layout_upgrade_mind").isVisible());
  ASSERT_NE(Page().GetLevelNumber(), nullptr);
  // With no number to make room for, the name sits exactly on its placeholder.
  EXPECT_EQ(View().ui.Image("img_mind_upgrade_name").getPosition().x, View().ui.Ph("ph_mind_name_pos")->x);
  EXPECT_TRUE(View().ui.Image("img_looking").isVisible());  // Its only level is the top.
}

TEST_F(MindPageTest, TheUpgradePanelShowsBothLevelsTheCostAndTheWearFlag) {
  worn.Wear(29, ItemRecord{.item_id = 3201});
  role.attrs[OBJ_ATTR::PROP_ACTOR_GOD_SOUL] = 30;
  Open();
  EXPECT_TRUE(View().ui.Layout("layout_upgrade_mind").isVisible());
  EXPECT_THAT(Rich("rich_cost_mind"), HasSubstr("30/50"));
  EXPECT_FALSE(View().ui.Image("img_looking").isVisible());
  // The second list belongs to the next level, here the one attribute of 3202.
  EXPECT_EQ(Page().GetUpgradeList(2)->GetDataList().size(), 1u);
  EXPECT_FALSE(View().ui.Image("img_tick").isVisible());

  // 30 of the 50 needed are at hand, yet the press is still sent.
  Tap(View().ui.Button("btn_mind_upgrade"));
  EXPECT_EQ(server.Take<CSMindUpgradeReq>().size(), 1u);
  Tap(View().ui.Button("btn_click_wearMind"));  // No flag told yet: wear it.
  // The flags are listed by type, attack first, so this marks the attack mind as worn and the next
  // press asks for the opposite, 0.
  server.Push(SCMindWearInfo{.mind_wear_info = {1, 0}});
  Refresh();
  EXPECT_TRUE(View().ui.Image("img_tick").isVisible());
  Tap(View().ui.Button("btn_click_wearMind"));
  EXPECT_THAT(server.Take<CSGetMindWear>(),
              ElementsAre(Field(&CSGetMindWear::flat, 1), Field(&CSGetMindWear::flat, 0)));

  worn.Wear(29, ItemRecord{.item_id = 3202});  // The top: the next level's list gives way to its image.
  Refresh();
  EXPECT_TRUE(View().ui.Image("img_looking").isVisible());
  EXPECT_FALSE(Page().GetUpgradeList(2)->GetView()->isVisible());
}

TEST_F(MindPageTest, TaskRowsShowTheirHandInButtonOnlyWithEnoughPieces) {
  // Three cells with one sword each: the count has to add up across cells, and the same swords
  // serve both tasks.
  bag.Put(0, ItemRecord{.item_id = 1001, .num = 1});
  bag.Put(1, ItemRecord{.item_id = 1001, .num = 1});
  bag.Put(2, ItemRecord{.item_id = 1001, .num = 1});
  MindTaskView& tasks = ctrl.TaskView();
  ViewManager::Instance->Open(ViewName::MindTask);
  ui.FinishLoading(tasks);
  ui.Step();
  ASSERT_EQ(tasks.GetList()->GetCount(), 2);
  // Three swords: more than task 2 needs, which comes first; exactly what task 1 needs, still with its button.
  const MindTaskRender& surplus = *tasks.GetList()->GetItemAt(1);
  const MindTaskRender& exact = *tasks.GetList()->GetItemAt(2);
  EXPECT_EQ(surplus.Data()->index, 2);
  EXPECT_THAT(TextOf(exact.ui.Rich("rich_title_text")), HasSubstr("(3/3)"));
  EXPECT_TRUE(exact.ui.Button("btn_duihuan").isVisible());

  // Marks the first task as handed in, which moves it behind the second.
  server.Push(SCMindTaskInfo{.mind_task_info = {1, 0}});
  ui.RunFor(0.1);  // The window's refresh, then the rows' own.
  // The row is fetched again by its place, because the refresh may have changed what stands there.
  const MindTaskRender& done = *tasks.GetList()->GetItemAt(2);
  EXPECT_EQ(done.Data()->index, 1);
  EXPECT_EQ(done.Data()->state, 1);

  EXPECT_FALSE(done.ui.Button("btn_duihuan").isVisible());
  EXPECT_TRUE(done.ui.Image("img_state").isVisible());
  // The first row now holds task 2, and the request names the task's number, not its row.
  Tap(tasks.GetList()->GetItemAt(1)->ui.Button("btn_duihuan"));
  EXPECT_THAT(server.Take<CSOPMindTask>(), ElementsAre(Field(&CSOPMindTask::index, 2)));
}

}  // namespace
}  // namespace ostrel::test
