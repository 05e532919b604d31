// The older role window, built by the test after the controllers, against the real server: its pages show
// and answer the tabs, while the window named Role stays the live one.

#include <gmock/gmock.h>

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
#include "client/protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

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
  wings.emplace();
  WingEvol& evol = wings->Evol();
  evol.OnSwingInfo(
      {.select_jinhua_img = 5, .jinhua = 5, .jinhua_bless = 40, .shuxingdan_list = {{7801, 2}}, .grade = 1});
  OpenOlder(TabIndex::role_wj);
  auto& tab = *static_cast<WingEvolPage*>(view->GetPage(TabIndex::role_wj));
  ASSERT_TRUE(view->IsPageBuilt(TabIndex::role_wj));
  client->RunFor(0.3);
  EXPECT_EQ(view->ui.Text("label_wing_name_jj").getString(), "青翼");
  EXPECT_EQ(view->ui.Text("lbl_process_text").getString(), "40/100");
  EXPECT_EQ(tab.LitStars(), 5);

  // The pill button lists the wing's pills in the description tip.
  TapWhenReachable(view->ui.Get("layout_btn_wingattrdan"), "the pill button");
  Await([] { return DescTip::Instance != nullptr && DescTip::Instance->IsLoaded(); }, "the pill tip");
  EXPECT_EQ(DescTip::Instance->GetContent(), BuildAttrdanContent({{7801, 2}}));
  DescTip::Instance->Close();
  client->RunFor(0.3);

  TapWhenReachable(view->ui.Button("btn_uppevol"), "the upgrade button");
  EXPECT_TRUE(client->log.Contains("CSWingPromoteJinghua has no message yet: is_auto_buy 0 repeat_times 1"));

  TapWhenReachable(view->ui.Button("btn_autouppevol"), "the automatic button");
  Alert* confirm = tab.GetAlert();
  ASSERT_NE(confirm, nullptr);
  Await([confirm] { return confirm->IsLoaded(); });
  TapWhenReachable(confirm->ui.Button("btn_OK"), "the confirmation");
  EXPECT_TRUE(tab.IsAutoUpgrade());
  EXPECT_FALSE(view->ui.Button("btn_uppevol").isEnabled());
  EXPECT_EQ(client->log.Count("is_auto_buy 1 repeat_times 5"), 1);
  evol.OnUppEvolOptResult(1);
  EXPECT_EQ(client->log.Count("is_auto_buy 1 repeat_times 5"), 2);

  // Closing ends the automatic mode: a later result sends nothing.
  view->Close();
  EXPECT_FALSE(tab.IsAutoUpgrade());
  evol.OnUppEvolOptResult(1);
  EXPECT_EQ(client->log.Count("is_auto_buy 1 repeat_times 5"), 2);

  // A new level ends it too; the last level disables both buttons.
  view->Open(TabIndex::role_wj);
  Await([this] { return view->IsOpen() && view->IsPageBuilt(TabIndex::role_wj); });
  tab.OnConfirmAutoUppHandler();
  evol.OnSwingInfo({.select_jinhua_img = 6, .jinhua = 6, .grade = 1});
  EXPECT_FALSE(tab.IsAutoUpgrade());
  EXPECT_TRUE(view->ui.Button("btn_uppevol").isEnabled());
  evol.OnSwingInfo({.select_jinhua_img = 30, .jinhua = 30, .grade = 1});
  EXPECT_FALSE(view->ui.Button("btn_autouppevol").isEnabled());
  EXPECT_EQ(view->ui.Text("lbl_process_text").getString(), "-/-");
  EXPECT_EQ(tab.LitStars(), WingEvolPage::STARS);
}

TEST_F(OlderRoleWindowRoadTest, TheMagicCircleTabUpgradesUntilTheWindowClosesAndOpensTheSelector) {
  EnterWithNewRole();
  wings.emplace();
  WingEvol& evol = wings->Evol();
  evol.OnSwingInfo({.select_jinhua_img = 5, .jinhua = 5, .grade = 3, .use_grade = 1, .grade_bless_val = 20});
  OpenOlder(TabIndex::role_wf);
  ASSERT_TRUE(view->IsPageBuilt(TabIndex::role_wf));
  auto& tab = *static_cast<WingFaZhenPage*>(view->GetPage(TabIndex::role_wf));
  EXPECT_EQ(view->ui.Text("label_wing_name_fz").getString(), "初阶法阵");
  EXPECT_EQ(view->ui.Text("lbl_process_text_fz").getString(), "20/50");
  EXPECT_EQ(tab.LitStars(), 3);

  TapWhenReachable(view->ui.Button("btn_autouppfz"), "the automatic button");
  Alert* confirm = tab.GetAlert();
  ASSERT_NE(confirm, nullptr);
  Await([confirm] { return confirm->IsLoaded(); });
  TapWhenReachable(confirm->ui.Button("btn_OK"), "the confirmation");
  const std::string automatic = "CSWingFaZhenUpgrade has no message yet: auto_buy 1 repeat_times 3";
  EXPECT_EQ(client->log.Count(automatic), 1);
  client->RunFor(0.6);
  evol.OnUppFaZhenOptResult(1);
  client->RunFor(0.6);
  EXPECT_EQ(client->log.Count(automatic), 2) << "the next request a row's wait later";

  // Closing ends it and cancels the request still waiting.
  evol.OnUppFaZhenOptResult(1);
  view->Close();
  EXPECT_FALSE(tab.IsAutoUpFaZhen());
  client->RunFor(1);
  EXPECT_EQ(client->log.Count(automatic), 2);

  // The selector, from the tab's button, wears a look reached.
  view->Open(TabIndex::role_wf);
  Await([this] { return view->IsOpen() && view->IsPageBuilt(TabIndex::role_wf); });
  client->RunFor(0.3);
  TapWhenReachable(view->ui.Layout("layout_btn_fazhen"), "the selector button");
  SelectFaZhen& selector = wings->FaZhenView();
  Await([&selector] { return selector.IsLoaded() && selector.HasList(); }, "the selector");
  client->RunFor(0.3);
  EXPECT_EQ(selector.GetSelectImageId(), 1);
  TapWhenReachable(selector.ui.Button("btn_huanhua"), "the use button");
  EXPECT_TRUE(client->log.Contains("CSWingUseGrade has no message yet: grade 1"));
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
