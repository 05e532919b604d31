/*
 * Checks the skill page and the rules behind its texts: proficiency, learn level, cooldown, the
 * automatic-use switch and the way to the skill bar. A test sets the skill's level and experience
 * with Learn, opens the role window on the skill tab and reads the labels. The fake settings hold
 * the automatic flags and record each change, so a tap can be followed from the button to the
 * stored flag and back to the row's text.
 */
#include "client/game/role/view/SkillPage.h"

#include <gmock/gmock.h>

#include "../skill/SkillFakes.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/role/view/SkillTabRules.h"
#include "client/game/skill/SkillData.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using test::Tap;
using test::TextOf;

constexpr int CISHA = 2;  // Profession 1's first skill: level 3 needs 300 proficiency, level 5 needs 1000.

class SkillPageTest : public test::LoginRig {
 protected:
  // No skill is learned here; a test that needs one calls Learn, most often before Open so that
  // the page is built from it.
  SkillPageTest() {
    Connect();
    RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_PROF, 1);
    skills_.InitAllSkillList();
  }
  ~SkillPageTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  SkillPage& Page() { return static_cast<SkillPage&>(*View().GetPage(TabIndex::role_skill)); }
  void Open() {
    ViewManager::Instance->Open(ViewName::Role, TabIndex::role_skill);
    ui.FinishLoading(View());
    ui.RunFor(0.5);
  }
  void Learn(int level, int exp) {
    skills_.SetSkillList({{.skill_id = CISHA, .skill_level = static_cast<uint8_t>(level), .skill_exp = exp}});
  }
  // List items count from 1, so this is the first row, the one of CISHA.
  std::string RowText(std::string_view name) { return TextOf(Page().GetList()->GetItemAt(1)->ui.Get(name)); }

  RoleCtrl role_ctrl_;
  test::FakeSettings settings_;
  SkillData skills_;
};

TEST_F(SkillPageTest, ProficiencyFollowsTheNextLevelsNeedAndIsFullAtTheTop) {
  EXPECT_EQ(GetSkillProficiency(skills_, CISHA), (SkillProficiency{0, 100, 0}));  // Not learned.
  Learn(2, 150);
  // Level 2 is measured against the need of level 3: 150 of 300 is 50 percent.
  EXPECT_EQ(GetSkillProficiency(skills_, CISHA), (SkillProficiency{150, 300, 50}));
  Learn(5, 40);
  // Level 5 is the top, so the 40 experience is ignored and the bar reads full at that level's own
  // need, 1000 of 1000.
  EXPECT_EQ(GetSkillProficiency(skills_, CISHA), (SkillProficiency{1000, 1000, 100}));
  // The level needed to learn the skill, not its current level: it stays 1 although the skill is
  // now at 5.
  EXPECT_EQ(GetSkillLearnLevel(skills_, CISHA), 1);
  EXPECT_EQ(GetSkillLearnLevel(skills_, 9999), 0);  // No configuration.
}

TEST_F(SkillPageTest, ListsTheProfessionsSkillsAndSelectsTheFirst) {
  Learn(2, 150);
  Open();
  ASSERT_NE(Page().GetList(), nullptr);
  // One skill is learned but five are listed, so the list also shows those not yet learned.
  EXPECT_EQ(Page().GetList()->GetDataList().size(), 5u);
  EXPECT_EQ(Page().GetSelectSkillId(), CISHA);
  EXPECT_EQ(RowText("lbl_skill_exp"), "150/300");
  EXPECT_TRUE(View().ui.Layout("layout_autoskill_hook").isVisible());
  EXPECT_TRUE(View().ui.Layout("layout_n_skill").isVisible());
}

TEST_F(SkillPageTest, ACooldownUnderASecondIsShownInTenths) {
  Learn(2, 150);  // Level 2 waits 1 second, level 3 0.9.
  Open();
  // Whole seconds carry no decimal, so 1 second reads "1秒" and not "1.0秒". Rounding to whole
  // seconds would hide the difference to the next level's 0.9.
  EXPECT_EQ(TextOf(View().ui.Get("rich_skill_cd")), "冷却时间：1秒");
  EXPECT_EQ(TextOf(View().ui.Get("rich_n_skill_cd")), "冷却时间：0.9秒");
}

TEST_F(SkillPageTest, TheSwitchFlipsTheSelectedSkillsFlagAndItsRowText) {
  Learn(5, 0);
  // The flags have an index of their own: CISHA has skill id 2 but flag 1, and the change recorded
  // below carries that 1 as well.
  settings_.auto_flags[1] = true;
  Open();
  EXPECT_TRUE(Page().IsAutoShown());
  EXPECT_FALSE(View().ui.Layout("layout_n_skill").isVisible());  // The last level has no next.
  Tap(&View().ui.Get("btn_nohint_checkbox"));
  ui.RunFor(0.5);
  EXPECT_FALSE(Page().IsAutoShown());
  EXPECT_THAT(settings_.auto_changes, ElementsAre(1));
  EXPECT_EQ(RowText("lbl_skill_auto"), "自动：关");
}

TEST_F(SkillPageTest, TheSwitchDoesNothingBeforeASelectionAndTheButtonLeadsToTheBar) {
  // The page object exists before the window is opened, so a click handler can run with no widgets
  // and no selection. It must then leave the settings alone.
  Page().OnClickSkillAuto();  // Nothing built, nothing selected.
  EXPECT_THAT(settings_.auto_changes, IsEmpty());
  Open();
  Tap(&View().ui.Get("btn_skill_toselect"));
  ui.FinishLoading(View());
  ui.Step();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::role_skill_select);
  // The skill bar page has no tab button of its own: the shown index moves on while the tab bar
  // keeps the skill tab marked.
  EXPECT_EQ(View().GetTabbar().GetCurSelectIndex(), TabIndex::role_skill);
}

}  // namespace
}  // namespace ostrel
