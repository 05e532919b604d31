/*
 * Checks the older role window: its intro page, what an attribute change redraws, the bonus icons
 * and the pages that new item configurations refresh, then its attribute page. The window belongs
 * to the fixture and is opened directly, while the rule tips it opens are found through the view
 * manager. Redraws are checked with counters: a test notes them, makes one change and compares the
 * difference. The attribute page gets a small window of its own, which builds it when the layout
 * has loaded and releases it with the window.
 */
#include "client/game/roleold/RoleView.h"

#include <gmock/gmock.h>

#include "../skill/SkillFakes.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/view/RoleRuleTips.h"
#include "client/game/roleold/OlderAttrPage.h"
#include "client/game/roleold/OlderIntroPage.h"
#include "client/game/skill/SkillTables.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using namespace OBJ_ATTR;
using testing::ElementsAre;
using testing::IsEmpty;

class OlderRoleViewTest : public test::LoginRig {
 protected:
  OlderRoleViewTest() { Connect(); }
  ~OlderRoleViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  OlderIntroPage& Intro() { return static_cast<OlderIntroPage&>(*view_.GetPage(TabIndex::role_intro)); }
  // Without a page the window opens on its intro page. The extra step gives the freshly loaded
  // page a frame to draw.
  void Open(std::optional<int> page = {}) {
    view_.Open(page);
    ui.FinishLoading(view_);
    ui.Step();
  }
  static void Set(int slot, double value) { RoleData::Instance->SetAttr(slot, value); }

  RoleCtrl role_ctrl_;
  BagCtrl bag_;
  test::FakeSettings settings_;
  // Declared last, so it is destroyed first, while the controllers and settings it may use still
  // exist.
  OwnedView<RoleView> view_;
};

// The digits that a number bar shows.
size_t ShownDigits(const NumberBar& bar) {
  size_t shown = 0;
  // Images that a shorter number does not need are hidden, not removed, so just the visible ones
  // count.
  for (const auto& image : test::FindAll<XImage>(bar.GetView().get())) shown += image->isVisible() ? 1 : 0;
  return shown;
}

TEST_F(OlderRoleViewTest, TheIntroPageShowsEightPairsNineSinglesAndTheCapability) {
  Set(ACTOR_BATTLE_POWER, 12345);
  Open();
  ASSERT_EQ(view_.GetShowIndex(), TabIndex::role_intro);
  ASSERT_NE(Intro().GetMainList(), nullptr);
  EXPECT_EQ(Intro().GetMainList()->GetDataList().size(), 8u);
  EXPECT_EQ(Intro().GetSecondaryList()->GetDataList().size(), 9u);
  ASSERT_NE(Intro().GetCapability(), nullptr);
  // 12345 has five digits.
  EXPECT_EQ(ShownDigits(*Intro().GetCapability()), 5u);
  EXPECT_NE(Intro().GetRoleInfo(), nullptr);
  // Nothing strengthened, inlaid or of a suit: all three icons are grey.
  for (const char* icon : {"img_qianghua", "img_gem", "img_equip"}) {
    EXPECT_TRUE(view_.ui.Get(icon).isGrey()) << icon;
  }
}

TEST_F(OlderRoleViewTest, AnAttributeChangeRedrawsOnlyWhatShowsItAndAlwaysTheIcons) {
  struct Case {
    int slot;
    int main;
    int secondary;
    int capability;
  };
  Open();
  // Each of the first three attributes belongs to one part of the page: maximum hit points to the
  // main list, the PK value to the secondary list, battle power to the capability. Luck belongs to
  // none of them, which shows that the icons are updated even then.
  for (const Case& c : {Case{CREATURE_MAX_HP, 1, 0, 0}, Case{ACTOR_PK_VALUE, 0, 1, 0},
                        Case{ACTOR_BATTLE_POWER, 0, 0, 1}, Case{CREATURE_LUCK, 0, 0, 0}}) {
    // Opening has already drawn everything, so the counters are not at 0 and only their increase
    // counts.
    const int main = Intro().MainListDraws();
    const int secondary = Intro().SecondaryListDraws();
    const int capability = Intro().CapabilityDraws();
    const int icons = Intro().AdditionUpdates();
    // Adding 7 makes sure that the value really changes, whatever it was before.
    Set(c.slot, RoleData::Instance->GetAttr(c.slot) + 7);
    ui.Step();
    EXPECT_EQ(Intro().MainListDraws() - main, c.main) << c.slot;
    EXPECT_EQ(Intro().SecondaryListDraws() - secondary, c.secondary) << c.slot;
    EXPECT_EQ(Intro().CapabilityDraws() - capability, c.capability) << c.slot;
    EXPECT_EQ(Intro().AdditionUpdates() - icons, 1) << c.slot;
  }
  Set(ACTOR_BATTLE_POWER, 987);
  ui.Step();
  EXPECT_EQ(ShownDigits(*Intro().GetCapability()), 3u);
}

TEST_F(OlderRoleViewTest, EachBonusIconOpensTheRuleTipsOnItsBonusPage) {
  Open();
  struct Case {
    const char* icon;
    int page;
  };
  for (const Case& c :
       {Case{"img_qianghua", RoleRuleTipsView::EquipUp}, Case{"img_gem", RoleRuleTipsView::StoneSuit},
        Case{"img_equip", RoleRuleTipsView::EquipSuit}}) {
    test::Tap(view_.ui.Get(c.icon));
    ui.Step();
    XuiBaseView* tips = ViewManager::Instance->GetView(ViewName::RoleRule);
    // The pointer is tested first, as IsOpen cannot be asked of a missing view. A failure ends the
    // test here, before the pointer is used below.
    ASSERT_TRUE(tips != nullptr && tips->IsOpen()) << c.icon;
    EXPECT_EQ(tips->GetShowIndex(), c.page) << c.icon;
    // Closed again so that the next icon has to open the tips itself; otherwise tips left open by
    // the previous icon could pass the check.
    ViewManager::Instance->Close(ViewName::RoleRule);
    ui.Step();
  }
}

TEST_F(OlderRoleViewTest, ArrivedItemConfigsRefreshTheSkillBarOrTheReincarnationPage) {
  // Item 979 concerns the skill bar because slot 5 holds it; item 980, tried below, is on no slot.
  settings_.bar[4] = SkillBarEntry{static_cast<int>(SKILL_BAR_TYPE::ITEM), 979};
  const auto configs = [](std::initializer_list<int> ids) {
    std::vector<ItemConfigRecord> list;
    for (const int id : ids) list.push_back({.item_id = static_cast<uint16_t>(id)});
    return list;
  };
  EXPECT_THAT(RoleView::PagesForItemConfigs(configs({979})), ElementsAre(TabIndex::role_skill_select));
  EXPECT_THAT(RoleView::PagesForItemConfigs(configs({542})), ElementsAre(TabIndex::role_zhuansheng));
  // The skill bar page comes first although item 544 stands before 979, so the result does not
  // follow the order of the input.
  EXPECT_THAT(RoleView::PagesForItemConfigs(configs({544, 979})),
              ElementsAre(TabIndex::role_skill_select, TabIndex::role_zhuansheng));
  // 543 lies between 542 and 544 but refreshes nothing, so the reincarnation items are single ids
  // and not a range.
  EXPECT_THAT(RoleView::PagesForItemConfigs(configs({980, 543})), IsEmpty());
}

TEST_F(OlderRoleViewTest, AReincarnationItemsConfigReachesTheReincarnationPage) {
  Open(TabIndex::role_zhuansheng);
  // The list of flushed pages keeps growing, and opening has already added to it. Only what comes
  // after this position was caused by the new configuration.
  const size_t before = view_.FlushedPages().size();
  ItemData::Instance->AddItemConfig({{.item_id = 542}});
  ui.Step();
  EXPECT_THAT(std::vector<int>(view_.FlushedPages().begin() + static_cast<std::ptrdiff_t>(before),
                               view_.FlushedPages().end()),
              testing::Contains(TabIndex::role_zhuansheng));
}

// A window that gives the attribute page its layout, as no tab of the older window does.
class AttrWindow : public XuiBaseView {
 public:
  AttrWindow() {
    texture_path_list = {"res/xui/role.png", "res/xui/equipbg.png"};
    config_tab = {{"role_ui_cfg", "layout_attribute", {0}}};
  }
  // Built before the window's constructor body has run, so at that point it can do no more than
  // keep the reference.
  OlderAttrPage page{*this};

 protected:
  // The page's widgets exist from here until ReleaseCallBack, so Build must not run before the
  // layout has loaded.
  void LoadCallBack(int, int) override { page.Build(); }
  void ReleaseCallBack() override { page.Release(); }
};

// Inherits the login and the controllers but leaves the older role window closed; the attribute
// page is shown in window_ instead.
class OlderAttrPageTest : public OlderRoleViewTest {
 protected:
  OlderAttrPageTest() {
    window_.Open();
    ui.FinishLoading(window_);
    ui.Step();
  }
  OlderAttrPage& Page() { return window_.page; }

  OwnedView<AttrWindow> window_;
};

TEST_F(OlderAttrPageTest, ItListsEveryNamedAttributeUnderItsTitle) {
  ASSERT_NE(Page().GetList(), nullptr);
  EXPECT_EQ(Page().GetList()->GetDataList().size(), OlderAttrKeys().size());
  EXPECT_EQ(Page().GetKeys().front(), "max_hp");
  EXPECT_EQ(window_.ui.Text("lbl_title").getString(), "角色属性");
}

// Current hit points are shown in the row of their maximum, so "hp" redraws "max_hp". A name
// without a row must be ignored.
TEST_F(OlderAttrPageTest, OneAttributeRedrawsItsOwnRowAndHitPointsTheRowOfTheirMaximum) {
  struct Case {
    const char* changed;
    const char* redrawn;  // Null: no row.
  };
  for (const Case& c : {Case{"hp", "max_hp"}, Case{"max_hp", "max_hp"}, Case{"pk_value", "pk_value"},
                        Case{"no_such_attr", nullptr}}) {
    std::map<std::string, int> before;
    // All rows are noted, not just the expected one, so an extra redraw of any other row fails the
    // test too.
    for (const std::string& key : Page().GetKeys()) before[key] = Page().RowDraws(key);
    Page().FlushRoleAttrView(c.changed, 10);
    for (const std::string& key : Page().GetKeys()) {
      // The null test has to come first, because comparing a std::string with a null pointer is
      // undefined.
      const int expected = c.redrawn != nullptr && key == c.redrawn ? 1 : 0;
      EXPECT_EQ(Page().RowDraws(key) - before[key], expected) << c.changed << " " << key;
    }
  }
}

TEST_F(OlderAttrPageTest, TheRedNameRuleOpensTheDescriptionTip) {
  // The tip has to exist before the tap, which opens it and does not create it.
  OwnedView<DescTip> tip;
  test::Tap(window_.ui.Get("btn_redname_rule"));
  ui.Step();
  EXPECT_TRUE(tip.IsOpen());
}

}  // namespace
}  // namespace ostrel
