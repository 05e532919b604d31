// The older role window, built by the test after the controllers, against the real server: its pages show
// and answer the tabs, while the window named Role stays the live one.

#include <gmock/gmock.h>

#include <algorithm>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/role/view/RoleRuleTips.h"
#include "client/game/roleold/OlderInnerPage.h"
#include "client/game/roleold/OlderIntroPage.h"
#include "client/game/roleold/OlderSkillPage.h"
#include "client/game/roleold/RoleView.h"
#include "client/game/roleold/WingEvolPage.h"
#include "client/game/roleold/WingFaZhenPage.h"
#include "client/game/roleold/WingImagePage.h"
#include "client/game/tips/AttrdanTip.h"
#include "client/game/wing/older/SelectFaZhen.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/popups/DescTip.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr int FEATHER = 6101;       // The wing evolution's material.
constexpr int CIRCLE_STONE = 6301;  // The magic circle's.

class OlderRoleWindowRoadTest : public test::WorldRoadFixture {
 protected:
  void OpenOlder(std::optional<int> index = {}) {
    view.emplace();
    view->Open(index);
    Await([this] { return view->IsLoaded(); }, "the older role window");
    client->RunFor(0.5);
  }
  void TapTab(int index) {
    Node* tab = view->Tabs().GetToggleByIndex(index).node;
    Require(tab != nullptr, "the tab");
    TapWhenReachable(*tab, "the tab");
    Await([this, index] { return view->GetShowIndex() == index && view->IsPageBuilt(index); }, "the page");
  }

  // The wing evolution as the server keeps it, set up by its test control.
  void SetWingEvolution(Json state) { server.Control("game/wing_evol/set", state.Set("role", "Hero")); }
  // The controller, which asks the server for the wing evolution's info.
  void MakeWings() { wings.emplace(); }
  void GiveItem(int item_id, int num) {
    server.Control("game/give_item",
                   Json::Object({{"role_id", static_cast<int64_t>(RoleData::Instance->role_vo.RoleId())},
                                 {"item_id", item_id},
                                 {"num", num}}));
  }

  std::optional<WingCtrl> wings;  // Before the window, whose wing tabs use it.
  std::optional<OwnedView<RoleView>> view;
};

TEST_F(OlderRoleWindowRoadTest, ItsTabsShowItsPagesWhileTheRoleNameKeepsTheLiveWindow) {
  EnterWithNewRole();
  ASSERT_EQ(RoleCtrl::GetRoleView(), nullptr);
  OpenOlder();
  EXPECT_EQ(RoleCtrl::GetRoleView(), &*view);
  EXPECT_EQ(view->GetShowIndex(), TabIndex::role_intro);
  EXPECT_TRUE(view->IsPageBuilt(TabIndex::role_intro));
  // The window's own intro page: eight pairs, nine single attributes, and bonus icons that open their tips.
  const auto* intro = static_cast<const OlderIntroPage*>(view->GetPage(TabIndex::role_intro));
  EXPECT_EQ(intro->GetMainList()->GetDataList().size(), 8u);
  EXPECT_EQ(intro->GetSecondaryList()->GetDataList().size(), 9u);
  TapWhenReachable(view->ui.Get("img_gem"), "the gem bonus icon");
  Await([] { return ViewManager::Instance->IsOpen(ViewName::RoleRule); }, "the rule tips");
  EXPECT_EQ(ViewManager::Instance->GetView(ViewName::RoleRule)->GetShowIndex(), RoleRuleTipsView::StoneSuit);
  ViewManager::Instance->Close(ViewName::RoleRule);
  client->RunFor(0.3);
  TapWhenReachable(view->ui.Button("btn_be_strong"), "the help button");
  Await([] { return ViewManager::Instance->IsOpen(ViewName::Help); }, "the help window");
  ViewManager::Instance->Close(ViewName::Help);
  client->RunFor(0.3);

  TapTab(TabIndex::role_skill);
  const auto* skills = static_cast<const OlderSkillPage*>(view->GetPage(TabIndex::role_skill));
  EXPECT_TRUE(skills->GetSelectSkillId().has_value());
  TapWhenReachable(view->ui.Button("btn_skill_toselect"), "the skill bar button");
  Await([this] { return view->GetShowIndex() == TabIndex::role_skill_select; });
  EXPECT_EQ(view->Tabs().GetCurSelectIndex(), TabIndex::role_skill) << "the skill tab stays marked";

  TapTab(TabIndex::role_inner);
  ASSERT_NE(static_cast<const OlderInnerPage*>(view->GetPage(TabIndex::role_inner))->GetBar(), nullptr);
  TapWhenReachable(view->ui.Button("btn_inner_uplevel"), "the upgrade button");
  Await([this] { return server.Output().find("CSInnerUpgradeReq") != std::string::npos; }, "the request");

  TapTab(TabIndex::role_zhuansheng);
  TapTab(TabIndex::role_ls_title);
  EXPECT_EQ(view->GetCurSelectTitle(), 1);

  // The role's head opens the live window, which holds the name Role.
  view->Close();
  test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role, "the role's head");
  EXPECT_NE(dynamic_cast<RoleNewView*>(ViewManager::Instance->GetView(ViewName::Role)), nullptr);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(OlderRoleWindowRoadTest, AnAttributeChangeReachesOnlyThePagesThatShowIt) {
  EnterWithNewRole();
  OpenOlder(TabIndex::role_skill_select);
  EXPECT_EQ(view->GetShowIndex(), TabIndex::role_skill_select);
  EXPECT_EQ(view->Tabs().GetCurSelectIndex(), TabIndex::role_skill);
  for (const int page :
       {TabIndex::role_zhuansheng, TabIndex::role_ls_title, TabIndex::role_inner, TabIndex::role_intro}) {
    TapTab(page);
  }
  client->RunFor(0.5);
  const size_t before = view->FlushedPages().size();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_MAX_HP, 4321}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_MAX_HP) == 4321; });
  client->RunFor(0.2);
  const std::vector<int> flushed(view->FlushedPages().begin() + static_cast<std::ptrdiff_t>(before),
                                 view->FlushedPages().end());
  EXPECT_THAT(flushed, Contains(TabIndex::role_intro));
  EXPECT_THAT(flushed, Not(Contains(TabIndex::role_zhuansheng)));
  EXPECT_THAT(flushed, Not(Contains(TabIndex::role_ls_title)));

  // A head-title change reaches the title pages too.
  TapTab(TabIndex::role_ls_title);
  client->RunFor(0.2);
  const size_t shown = view->FlushedPages().size();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_HEAD_TITLE, 3}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_HEAD_TITLE) == 3; });
  client->RunFor(0.2);
  EXPECT_THAT(std::vector<int>(view->FlushedPages().begin() + static_cast<std::ptrdiff_t>(shown),
                               view->FlushedPages().end()),
              Contains(TabIndex::role_ls_title));
}

TEST_F(OlderRoleWindowRoadTest, TheEvolutionTabUpgradesOnceOrAutomaticallyUntilTheWindowCloses) {
  EnterWithNewRole();
  SetWingEvolution(Json::Object({{"jinhua", 5},
                                 {"jinhua_bless", 40},
                                 {"pills", Json::Array({Json::Object({{"id", 7801}, {"count", 2}})})}}));
  MakeWings();
  const WingEvolData& data = wings->Evol().Data();
  Await([&data] { return data.GetJinHua() == 5; }, "the server's info");
  OpenOlder(TabIndex::role_wj);
  auto& tab = *static_cast<WingEvolPage*>(view->GetPage(TabIndex::role_wj));
  ASSERT_TRUE(view->IsPageBuilt(TabIndex::role_wj));
  client->RunFor(0.3);
  EXPECT_EQ(view->ui.Text("label_wing_name_jj").getString(), "青翼");
  EXPECT_EQ(view->ui.Text("lbl_process_text").getString(), "40/100");
  EXPECT_EQ(tab.LitStars(), 5);

  // The material's count stands beside its cell, which shows the feather that the count counts.
  EXPECT_EQ(view->ui.Text("lbl_stuff").getString(), "0/1");
  Await(
      [this] {
        return std::ranges::any_of(test::CaptureOf(view->ui.Layout("layout_wing_jinjie")),
                                   [](const RecordingCanvas::Record& record) {
                                     return record.kind == RecordingCanvas::Kind::IMAGE &&
                                            test::PictureName(record) == "res/xui/item/6101.png";
                                   });
      },
      "the feather in the material's cell");

  // The pill button lists the wing's pills in the description tip.
  TapWhenReachable(view->ui.Get("layout_btn_wingattrdan"), "the pill button");
  Await([] { return DescTip::Instance != nullptr && DescTip::Instance->IsLoaded(); }, "the pill tip");
  EXPECT_EQ(DescTip::Instance->GetContent(), BuildAttrdanContent({{7801, 2}}));
  DescTip::Instance->Close();
  client->RunFor(0.3);

  // Without the feather the server refuses and says why; with it one attempt adds its bless.
  TapWhenReachable(view->ui.Button("btn_uppevol"), "the upgrade button");
  Await([] { return test::ShowsText("材料不足"); }, "the refusal");
  EXPECT_EQ(view->ui.Text("lbl_process_text").getString(), "40/100");
  GiveItem(FEATHER, 20);
  TapWhenReachable(view->ui.Button("btn_uppevol"), "the upgrade button");
  Await([this] { return view->ui.Text("lbl_process_text").getString() == "50/100"; },
        "the bless of one attempt");

  // The automatic mode asks for a pack of attempts, which fills the bless: the new level ends it.
  TapWhenReachable(view->ui.Button("btn_autouppevol"), "the automatic button");
  Alert* confirm = tab.GetAlert();
  ASSERT_NE(confirm, nullptr);
  Await([confirm] { return confirm->IsLoaded(); });
  TapWhenReachable(confirm->ui.Button("btn_OK"), "the confirmation");
  EXPECT_TRUE(tab.IsAutoUpgrade());
  EXPECT_FALSE(view->ui.Button("btn_uppevol").isEnabled());
  Await([&data] { return data.GetJinHua() == 6; }, "the next level");
  EXPECT_FALSE(tab.IsAutoUpgrade());
  EXPECT_TRUE(view->ui.Button("btn_uppevol").isEnabled());
  EXPECT_EQ(view->ui.Text("lbl_process_text").getString(), "0/100");
  EXPECT_EQ(tab.LitStars(), 6);

  // Closing ends the automatic mode: the answer of the request under way sends no other.
  tab.OnConfirmAutoUppHandler();
  view->Close();
  EXPECT_FALSE(tab.IsAutoUpgrade());
  Await([&data] { return data.GetJinHuaBless() == 50; }, "the answer of the pack under way");
  client->RunFor(1);
  EXPECT_EQ(data.GetJinHuaBless(), 50);
  EXPECT_EQ(data.GetJinHua(), 6);

  // The last level disables both buttons.
  view->Open(TabIndex::role_wj);
  Await([this] { return view->IsOpen() && view->IsPageBuilt(TabIndex::role_wj); });
  SetWingEvolution(Json::Object({{"jinhua", 30}, {"jinhua_bless", 0}}));
  Await([&data] { return data.GetJinHua() == 30; }, "the last level");
  EXPECT_FALSE(view->ui.Button("btn_autouppevol").isEnabled());
  EXPECT_EQ(view->ui.Text("lbl_process_text").getString(), "-/-");
  EXPECT_EQ(tab.LitStars(), WingEvolPage::STARS);
}

TEST_F(OlderRoleWindowRoadTest, TheMagicCircleTabUpgradesUntilTheWindowClosesAndOpensTheSelector) {
  EnterWithNewRole();
  SetWingEvolution(Json::Object({{"jinhua", 5}, {"grade", 3}, {"use_grade", 1}, {"grade_bless_val", 20}}));
  MakeWings();
  const WingEvolData& data = wings->Evol().Data();
  Await([&data] { return data.GetFaZhenData().grade == 3; }, "the server's info");
  OpenOlder(TabIndex::role_wf);
  ASSERT_TRUE(view->IsPageBuilt(TabIndex::role_wf));
  auto& tab = *static_cast<WingFaZhenPage*>(view->GetPage(TabIndex::role_wf));
  EXPECT_EQ(view->ui.Text("label_wing_name_fz").getString(), "初阶法阵");
  EXPECT_EQ(view->ui.Text("lbl_process_text_fz").getString(), "20/50");
  EXPECT_EQ(tab.LitStars(), 3);

  // Three attempts of a pack fill 20 to 50: the new grade ends the automatic mode.
  GiveItem(CIRCLE_STONE, 40);
  TapWhenReachable(view->ui.Button("btn_autouppfz"), "the automatic button");
  Alert* confirm = tab.GetAlert();
  ASSERT_NE(confirm, nullptr);
  Await([confirm] { return confirm->IsLoaded(); });
  TapWhenReachable(confirm->ui.Button("btn_OK"), "the confirmation");
  Await([&data] { return data.GetFaZhenData().grade == 4; }, "the next grade");
  EXPECT_FALSE(tab.IsAutoUpFaZhen());
  EXPECT_EQ(view->ui.Text("lbl_process_text_fz").getString(), "0/50");

  // From 0 a pack of three reaches 30, and the next request, a row's wait later, the grade after.
  TapWhenReachable(view->ui.Button("btn_autouppfz"), "the automatic button");
  Await([confirm] { return confirm->IsLoaded(); });
  TapWhenReachable(confirm->ui.Button("btn_OK"), "the confirmation");
  Await([&data] { return data.GetFaZhenData().grade_bless_val == 30; }, "a pack of attempts");
  Await([&data] { return data.GetFaZhenData().grade == 5; }, "the next request");
  EXPECT_FALSE(tab.IsAutoUpFaZhen());

  // Closing ends it: the answer of the request under way sends no other.
  tab.OnConfirmAutoUppFaZhenHandler();
  view->Close();
  EXPECT_FALSE(tab.IsAutoUpFaZhen());
  Await([&data] { return data.GetFaZhenData().grade_bless_val == 30; }, "the answer under way");
  client->RunFor(1);
  EXPECT_EQ(data.GetFaZhenData().grade_bless_val, 30);

  // The selector, from the tab's button, wears a look reached: the server answers with the grade in use.
  SetWingEvolution(Json::Object({{"grade", 7}, {"grade_bless_val", 0}}));
  Await([&data] { return data.GetFaZhenData().grade == 7; }, "grade 7");
  view->Open(TabIndex::role_wf);
  Await([this] { return view->IsOpen() && view->IsPageBuilt(TabIndex::role_wf); });
  client->RunFor(0.3);
  TapWhenReachable(view->ui.Layout("layout_btn_fazhen"), "the selector button");
  SelectFaZhen& selector = wings->FaZhenView();
  Await([&selector] { return selector.IsLoaded() && selector.HasList(); }, "the selector");
  client->RunFor(0.3);
  EXPECT_EQ(selector.GetSelectImageId(), 1);
  const auto& rows = selector.Rows();
  const auto middle = std::ranges::find_if(rows, [](const auto& row) { return row.grade == 6; });
  ASSERT_NE(middle, rows.end());
  selector.OnSelectImageItemHandler(static_cast<int>(middle - rows.begin()) + 1);
  TapWhenReachable(selector.ui.Button("btn_huanhua"), "the use button");
  Await([&data] { return data.GetFaZhenData().use_grade == 6; }, "the grade in use");
  client->RunFor(0.3);
  EXPECT_EQ(selector.GetSelectImageId(), 6) << "the target is the grade in use";
  EXPECT_EQ(selector.ui.Text("lbl_wing_name").getString(), "中阶法阵");
  selector.Close();

  // The image tab lists the looks and previews the one in use.
  view->ChangeToIndex(TabIndex::role_wh);
  Await([this] { return view->IsPageBuilt(TabIndex::role_wh); }, "the image tab");
  client->RunFor(0.3);
  const auto& images = *static_cast<const WingImagePage*>(view->GetPage(TabIndex::role_wh));
  EXPECT_FALSE(images.Rows().empty());
  EXPECT_EQ(view->ui.Text("lbl_wing_name").getString(), "青翼");
  EXPECT_EQ(images.PreviewResId(), 101);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
