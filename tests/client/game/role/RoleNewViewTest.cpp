/*
 * Tests the role window on a connected client, from opening and switching pages to the text of
 * single attribute rows. The window is opened through ViewManager and found there by name, so the
 * tests go through the same registry as the game. Values are written to RoleData::Instance; an
 * open page notes the changes it shows and redraws its lists in the next frame, which is why a
 * step follows each write. The text and row builders are also called directly, without a window.
 */
#include "client/game/role/view/RoleNewView.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/help/HelpCtrl.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/view/IntroPage.h"
#include "client/game/role/view/RoleAttrRows.h"
#include "client/manager/ViewManager.h"
#include "client/ports/GuildPort.h"
#include "engine/AnimateSprite.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/HostileNames.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using namespace OBJ_ATTR;

class RoleNewViewTest : public test::LoginRig {
 protected:
  // role_ctrl_ is a member and so already exists when this body connects.
  RoleNewViewTest() { Connect(); }
  // Any error logged during a test fails it here, even when the test itself never looks at the
  // log. The members are still alive while this runs.
  ~RoleNewViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  // Ask for the page each time instead of keeping the reference: pages are released some time
  // after the window closes and are built anew when it opens again.
  IntroPage& Intro() { return static_cast<IntroPage&>(*View().GetPage(TabIndex::role_intro)); }
  // Without a page the window picks its own, the intro page. The nodes can be looked up once
  // loading has finished, and the step runs a frame on them.
  void Open(std::optional<int> page = {}) {
    ViewManager::Instance->Open(ViewName::Role, page);
    ui.FinishLoading(View());
    ui.Step();
  }
  static void Set(int slot, double value) { RoleData::Instance->SetAttr(slot, value); }

  RoleCtrl role_ctrl_;
};

TEST_F(RoleNewViewTest, OpensOnTheIntroPageWithBothAttributeLists) {
  Open();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::role_intro);
  // Has to hold before Intro() is used, which dereferences the page.
  ASSERT_TRUE(View().IsPageBuilt(TabIndex::role_intro));
  ASSERT_NE(Intro().GetMainList(), nullptr);
  EXPECT_EQ(Intro().GetMainList()->GetDataList().size(), 11u);
  EXPECT_EQ(Intro().GetSecondaryList()->GetDataList().size(), 2u);
  EXPECT_EQ(View().GetTabbar().GetCurSelectIndex(), TabIndex::role_intro);
}

// The box of a node on the screen.
Rect ScreenBox(const Node& node) {
  // Converts two opposite corners, so the positions and scales of all parent nodes are counted in.
  // The result is the node's box as long as nothing above it is rotated.
  const Vec2 low = node.convertToWorldSpace({0, 0});
  const Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST_F(RoleNewViewTest, TheRolesNameLiesClearOfTheBattlePowerAndItsGlow) {
  Open();
  const Node& page = View().ui.Get("layout_role_intro");
  const NodePtr found = test::FindByName("label_role_name", &page);
  ASSERT_NE(found, nullptr);
  const Node& name = *found;
  // This is an entry of the layout, not a node, so its position is relative to the page and has to
  // be converted before it can be compared with a box on the screen.
  const UiConfig power = View().ui.Ph("ph_battle_power");
  ASSERT_TRUE(power);
  const Vec2 low = page.convertToWorldSpace({power->x, power->y});
  EXPECT_FALSE(ScreenBox(name).intersectsRect({low.x, low.y, power->w, power->h}));
  // The glow stands centred on the battle power's row; its sheet is the generated art's.
  const auto glows = test::FindAll<AnimateSprite>(&page);
  // Without any glow the loop below would pass without checking a thing.
  ASSERT_FALSE(glows.empty());
  for (const auto& glow : glows) {
    const Rect box = glow->getBoundingBox();
    // A box without width could not overlap the name, which would make the next check meaningless.
    EXPECT_GT(box.width, 0);
    EXPECT_FALSE(
        ScreenBox(name).intersectsRect({page.convertToWorldSpace({box.x, box.y}).x,
                                        page.convertToWorldSpace({box.x, box.y}).y, box.width, box.height}));
  }
}

// Every button of the skill, wardrobe and title pages says what it does, drawn where a player reads it.
TEST_F(RoleNewViewTest, ThePagesButtonsReadWhatTheyDo) {
  const struct {
    int page;
    std::string_view button, title;
  } cases[] = {{TabIndex::role_skill, "btn_skill_toselect", "技能栏"},
               {TabIndex::role_wordrobe, "btn_wordrobe_upgrade", "升级"},
               {TabIndex::role_wordrobe, "btn_wordrobe_total", "总属性"},
               {TabIndex::role_title, "btn_title_shuoming", "说明"},
               {TabIndex::role_title, "btn_title_right", "佩戴"}};
  for (const auto& c : cases) {
    // The window stays open between the cases, so after the first one this only switches its page.
    Open(c.page);
    EXPECT_EQ(test::TextOf(View().ui.Get(c.button)), c.title) << c.button;
    EXPECT_TRUE(test::ShowsOnTop(c.title)) << c.button;
  }
}

TEST_F(RoleNewViewTest, TheIntroPagesBecomeStrongerButtonOpensTheHelpWindow) {
  HelpCtrl help;
  Open();
  EXPECT_EQ(test::TextOf(View().ui.Get("btn_be_strong")), "变强");
  EXPECT_TRUE(test::ShowsOnTop("变强"));
  test::Tap(View().ui.Get("btn_be_strong"));
  ui.Step();
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Help));
  // A tap beside the guide closes it, back to the role window.
  ui.FinishLoading(*ViewManager::Instance->GetView(ViewName::Help));
  // A point close to the corner of the screen, away from the guide.
  test::Tap(Vec2{4, 4});
  ui.Step();
  EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Help));
  EXPECT_TRUE(View().IsOpen());
}

TEST_F(RoleNewViewTest, TheBarSelectionPageStandsUnderTheSkillsTab) {
  Open(TabIndex::role_skill_select);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::role_skill_select);
  // The page shown and the tab selected differ here: the selection page has no tab of its own, and
  // TabOf maps it to the skills tab.
  EXPECT_EQ(View().GetTabbar().GetCurSelectIndex(), TabIndex::role_skill);
  EXPECT_EQ(RoleNewView::TabOf(TabIndex::role_skill_select), TabIndex::role_skill);
}

TEST_F(RoleNewViewTest, AnAttributeChangeRedrawsOnlyTheListsThatShowIt) {
  Open();
  // Opening has already drawn the lists, so the later checks count from these numbers instead of
  // from zero.
  const int main = Intro().MainListDraws();
  const int secondary = Intro().SecondaryListDraws();
  Set(ACTOR_GOLD, 500);  // In neither list.
  ui.Step();
  EXPECT_EQ(Intro().MainListDraws(), main);
  EXPECT_EQ(Intro().SecondaryListDraws(), secondary);

  // Maximum health has no row of its own but is the right half of the health row, so a change to
  // it has to mark the main list.
  Set(CREATURE_MAX_HP, 900);  // The second of a pair counts.
  Set(ACTOR_GOLD, 600);       // A later change of the same frame keeps the earlier one.
  ui.Step();
  // Two writes before one step give a single redraw, because writing only marks a list and the
  // frame draws it.
  EXPECT_EQ(Intro().MainListDraws(), main + 1);
  EXPECT_EQ(Intro().SecondaryListDraws(), secondary);

  Set(ACTOR_CRIT_RATE_REDUC, 250);
  ui.Step();
  EXPECT_EQ(Intro().MainListDraws(), main + 1);
  EXPECT_EQ(Intro().SecondaryListDraws(), secondary + 1);
}

TEST_F(RoleNewViewTest, ClosingForLongerThanTheDelayReleasesAndRebuildsThePages) {
  Open();
  View().Close();
  // Six seconds is longer than the window waits before it releases its pages.
  ui.RunFor(6);
  EXPECT_FALSE(View().IsPageBuilt(TabIndex::role_intro));
  Open();
  EXPECT_TRUE(View().IsPageBuilt(TabIndex::role_intro));
  EXPECT_EQ(Intro().GetMainList()->GetDataList().size(), 11u);
}

// The text lines, read when the page is built.

TEST_F(RoleNewViewTest, TheIntroLinesFallBackForMissingValues) {
  struct Case {
    double prof;
    std::string want;
  };
  // Professions 0 and 9 have no name of their own and read like the warrior.
  for (const Case& c : {Case{0, "职业：战士"}, Case{2, "职业：法师"}, Case{9, "职业：战士"}}) {
    Set(ACTOR_PROF, c.prof);
    EXPECT_EQ(MakeIntroLines().prof, c.want) << c.prof;
  }
  Set(ACTOR_CIRCLE, 0);
  Set(CREATURE_LEVEL, 0);
  // A level of 0 is shown as 1, while a circle of 0 is shown as it is.
  EXPECT_EQ(MakeIntroLines().level, "等级：0转1级");
  Set(ACTOR_CIRCLE, 3);
  Set(CREATURE_LEVEL, 85);
  EXPECT_EQ(MakeIntroLines().level, "等级：3转85级");
}

// The guild's record as the guild feature keeps it.
struct FakeGuild : GuildPort {
  std::string GetGuildName() const override { return name; }
  std::string GetMyGuildPos() const override { return position; }
  std::string name, position;
  // Makes this object the guild port for as long as it lives. It is declared last so that it is
  // bound after the strings exist and released before they are gone.
  Binding binding{*this};
};

TEST_F(RoleNewViewTest, TheGuildLinesNameTheGuildOfItsRecordOrElseOfTheRolesAndThePosition) {
  FakeGuild guild;
  // The guild record is empty here, so the role's own guild name is asked; a single space counts
  // as no guild, just like "".
  for (const std::string name : {"", " "}) {
    RoleData::Instance->role_vo.guild_name = name;
    EXPECT_EQ(MakeIntroLines().guild, "行会：无") << '"' << name << '"';
  }
  RoleData::Instance->role_vo.guild_name = "青龙会";  // Before the guild record arrives.
  EXPECT_EQ(MakeIntroLines().guild, "行会：青龙会");
  guild.name = "白虎堂";
  guild.position = "会长";
  // The record's name now wins, although the role still carries 青龙会.
  EXPECT_EQ(MakeIntroLines().guild, "行会：白虎堂");
  EXPECT_EQ(MakeIntroLines().guild_pos, "职位：会长");
}

// The guild's line is drawn as markup: a guild's name that spells markup shows as it was typed.
TEST_F(RoleNewViewTest, TheGuildLineShowsAHostileNameAsPlainText) {
  FakeGuild guild;
  for (const std::string& name : test::HostileNames()) {
    if (name.empty()) continue;  // No guild: the line names none.
    // Has to be set before the window opens, since the line is read while the page is built.
    guild.name = name;
    Open();
    EXPECT_EQ(test::DrawnPlain(View().ui.Rich("rich_role_guild")), "行会：" + name) << name;
    View().Close();
    ui.RunFor(6);  // The page is released, and built again with the next name.
  }
}

// The rows.

TEST_F(RoleNewViewTest, TheRowsShowTheirValuesByLook) {
  Set(CREATURE_HP, 120);
  Set(CREATURE_MAX_HP, 300);
  Set(CREATURE_PHYSICAL_ATTACK_MIN, 5);
  Set(CREATURE_PHYSICAL_ATTACK_MAX, 9);
  // Rates are stored in ten-thousandths, so 1234 reads "12.34%".
  Set(ACTOR_CRIT_RATE, 1234);
  Set(ACTOR_PK_VALUE, 7);
  const RoleData& data = *RoleData::Instance;
  // The indexes below rely on the order of the rows: 0 is health, 3 physical attack, 8 the
  // critical rate and 10, the last of the eleven, the PK value. A row inserted in between shifts
  // them.
  const auto& rows = MainAttrRows();
  EXPECT_EQ(AttrRowValue(rows[0], data), "120/300");
  EXPECT_EQ(AttrRowValue(rows[3], data), "5-9");
  EXPECT_EQ(AttrRowValue(rows[8], data), "12.34%");
  EXPECT_EQ(AttrRowValue(rows[10], data), "7");
  EXPECT_EQ(AttrRowName(rows[0]), "生命");
  // 120 of 300 fills 0.4 of the bar.
  EXPECT_DOUBLE_EQ(AttrRowFill(rows[0], data), 0.4);
  EXPECT_DOUBLE_EQ(AttrRowFill(rows[1], data), 0);  // No maximum: no division.
  EXPECT_DOUBLE_EQ(AttrRowFill(rows[3], data), 0);  // No bar.
}

}  // namespace
}  // namespace ostrel
