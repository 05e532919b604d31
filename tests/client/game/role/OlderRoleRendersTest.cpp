/*
 * Hands data rows to a set of role renders and reads back the widgets they build: texts, colours,
 * pictures, visibility and greyness. Child, TextOf and PictureOf find the widgets by name, so
 * those names are part of what is tested. What a render asks of other systems, such as fashion
 * flags, wing progress or the opening of a window, comes from small fakes that the tests fill in.
 * After each test the fixture also requires an empty error log.
 */
#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/Globals.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/older/FashionItemRender.h"
#include "client/game/role/view/older/HuobiItemRender.h"
#include "client/game/role/view/older/SkillLearnItemRender.h"
#include "client/game/role/view/older/WingLookRenders.h"
#include "client/game/skill/SkillData.h"
#include "client/game/vo/GameVoManager.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using test::TestUi;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int CISHA = 2;  // A skill of profession 1 with an icon and a name.

// A widget that the render built under a name; a missing one fails the test.
template <class T>
T& Child(const BaseRender& render, std::string_view name) {
  // A widget of another type counts as absent too, since the cast then gives null. The view goes
  // on owning the widget, so the returned reference is good only while the render keeps it.
  T* node = dynamic_cast<T*>(render.GetView()->getChildByName(name).get());
  // A function that returns a reference cannot use ASSERT, which needs a void function. GoogleTest
  // turns the exception into a failure of the running test.
  if (node == nullptr) throw std::runtime_error("no widget " + std::string(name));
  return *node;
}
std::string TextOf(const BaseRender& render, std::string_view name) {
  return Child<XText>(render, name).getString();
}
std::string PictureOf(const BaseRender& render, std::string_view name) {
  return Child<XImage>(render, name).getTexturePath();
}

class OlderRoleRendersTest : public testing::Test {
 protected:
  // The body of a destructor runs before the members are destroyed, so ui and its log are still
  // there. Errors logged while the members go down come too late for this check.
  ~OlderRoleRendersTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  TestUi ui;
  GameVoManager records;
  // Built from records, which must therefore stay declared above it.
  RoleData role{records};
  SkillData skills;
};

TEST_F(OlderRoleRendersTest, ASkillSlotShowsItsArrowAndEffectByLearnStatusLevelAndName) {
  struct Case {
    std::string name;
    int learn_status;
    int level;
    bool arrow;
    bool effect;
  };
  // The two marks follow different rules: the arrow goes by the name and status, the effect by the
  // level as well. Status 20000 shows both at level 0 but only the arrow at level 2, and 20010
  // shows only the arrow even at level 0.
  for (const Case& c : {
           Case{"skill", 20000, 0, true, true},    // Learnable and not learnt.
           Case{"skill", 40000, 0, true, true},    // Any multiple of 20000.
           Case{"skill", 20000, 2, true, false},   // Learnable, already learnt.
           Case{"skill", 20010, 0, true, false},   // Can be raised, not learnable.
           Case{"skill", 20005, 0, false, false},  // Another status from 20000 on.
           Case{"skill", 10000, 0, false, false},  // Below 20000.
           Case{"skill", 10100, 0, false, false},
           Case{"grid", 20000, 0, false, false},  // Only a render named "skill" shows them.
       }) {
    // The slot carries no level of its own; the render takes it from the skill data, so the list
    // has to be replaced before the row is set.
    skills.SetSkillList({{.skill_id = CISHA, .skill_level = static_cast<uint8_t>(c.level)}});
    SkillLearnItemRender render;
    // The name takes part in the decision about arrow and effect, so it is in place before the
    // data arrives.
    render.SetName(c.name);
    render.SetData(SkillLearnSlot{.skill_id = CISHA, .learn_status = c.learn_status});
    const std::string where = c.name + " " + std::to_string(c.learn_status) + " " + std::to_string(c.level);
    EXPECT_EQ(PictureOf(render, "img_icon"), ResPath::GetSkillIcon(skills.GetSkillIconId(CISHA).value()))
        << where;
    EXPECT_EQ(TextOf(render, "lbl_name"), skills.GetSkillCfg(CISHA)->name) << where;
    EXPECT_EQ(TextOf(render, "lbl_level"), "LV." + std::to_string(c.level)) << where;
    EXPECT_EQ(Child<XText>(render, "lbl_level").getColor(), COLOR3B::YELLOW) << where;
    const XImage& arrow = Child<XImage>(render, "img_arrow");
    EXPECT_EQ(arrow.isVisible(), c.arrow) << where;
    EXPECT_EQ(arrow.getNumberOfRunningActions() > 0, c.arrow) << where;  // It bounces while shown.
    // The effect may not have been created at all, so null and hidden both count as not shown.
    const AnimateSprite* effect = render.GetLearnEffect();
    EXPECT_EQ(effect != nullptr && effect->isVisible(), c.effect) << where;
    // A failed EXPECT does not end the test, so the pointer is checked again before it is used.
    if (effect != nullptr && c.effect) {
      EXPECT_EQ(effect->getAnimatePath(), ResPath::GetEffectUiAnimPath(3117).path) << where;
      EXPECT_DOUBLE_EQ(effect->getFrameInterval(), 0.1) << where;
      EXPECT_EQ(effect->getLoops(), COMMON_CONSTS::MAX_LOOPS) << where;  // Endless.
    }
  }
  // Gives weight to the name checks above, which an empty name in the configuration would let an
  // empty label pass.
  EXPECT_FALSE(skills.GetSkillCfg(CISHA)->name.empty());
}

TEST_F(OlderRoleRendersTest, ASkillSlotGivenAnUnlearnableStatusLaterStopsItsArrowAndEffect) {
  SkillLearnItemRender render;
  render.SetName("skill");
  render.SetData(SkillLearnSlot{.skill_id = CISHA, .learn_status = 20000});
  // Has to hold before going on, because the last line of the test dereferences the effect.
  ASSERT_NE(render.GetLearnEffect(), nullptr);
  render.SetData(SkillLearnSlot{.skill_id = CISHA, .learn_status = 10000});
  EXPECT_FALSE(Child<XImage>(render, "img_arrow").isVisible());
  // Hiding the arrow is not enough: its bounce has to end too, or an invisible widget would go on
  // running an action.
  EXPECT_EQ(Child<XImage>(render, "img_arrow").getNumberOfRunningActions(), 0);
  // The effect made for the first row is kept and only hidden, so the pointer is still valid here.
  EXPECT_FALSE(render.GetLearnEffect()->isVisible());
}

TEST_F(OlderRoleRendersTest, AnUnopenedSkillSlotPromisesInRedAndTakesNoTouchButShowsNothingInAnAuditBuild) {
  SkillLearnItemRender render;
  render.SetName("skill");
  // Skill id 0 marks the unopened slot. Status 20000 would light the arrow and the effect on a
  // real skill, so this also shows that the id takes precedence.
  render.SetData(SkillLearnSlot{.skill_id = 0, .learn_status = 20000});
  EXPECT_EQ(PictureOf(render, "img_icon"), ResPath::GetRole("skill_unopen"));
  EXPECT_TRUE(Child<XImage>(render, "img_icon").isVisible());
  EXPECT_EQ(TextOf(render, "lbl_name"), "敬请期待");
  EXPECT_EQ(Child<XText>(render, "lbl_name").getColor(), COLOR3B::RED);
  EXPECT_FALSE(Child<XText>(render, "lbl_level").isVisible());
  EXPECT_FALSE(Child<XImage>(render, "img_arrow").isVisible());
  // Null and not just hidden: a render that has had no learnable skill has not created the effect.
  EXPECT_EQ(render.GetLearnEffect(), nullptr);
  EXPECT_FALSE(render.GetView()->isTouchEnabled());

  // The flag is global, so its old value is kept and put back directly after SetData. Doing so
  // before the checks matters, since Child() can throw and would otherwise leave the flag on for
  // later tests.
  const bool was_audit = std::exchange(IS_AUDIT_VERSION, true);
  render.SetData(SkillLearnSlot{.skill_id = 0});
  IS_AUDIT_VERSION = was_audit;
  EXPECT_FALSE(Child<XImage>(render, "img_icon").isVisible());
  EXPECT_EQ(TextOf(render, "lbl_name"), "");
}

// Flags of the test's choosing, keyed by (part type, index).
class FakeFashionFlags : public FashionActFlags {
 public:
  // A pair without an entry gives 0, so a test fills in only the flags it needs.
  int GetFashionActFlag(int part_type, int index) const override {
    const auto flag = flags.find({part_type, index});
    return flag != flags.end() ? flag->second : 0;
  }
  std::map<std::pair<int, int>, int> flags;
};

TEST_F(OlderRoleRendersTest, AFashionRowIsGreenWhenActivatedAndGreyWithAGreyCellOtherwise) {
  FakeFashionFlags flags;
  flags.flags[{1, 2}] = 1;
  flags.flags[{1, 3}] = 2;  // Only 1 counts as activated.
  // Index 2 has flag 1, index 3 has flag 2 and index 4 has no entry, which reads as 0. Only the
  // first is green.
  for (const auto& [index, active] : std::vector<std::pair<int, bool>>{{2, true}, {3, false}, {4, false}}) {
    FashionItemRender render(flags);
    render.SetData(FashionRow{.name = "霓裳",
                              .part_type = 1,
                              .index = index,
                              .active_stuff_id = 4001,
                              .maxhp = 300,
                              .gongji = 25,
                              .fangyu = 12});
    EXPECT_EQ(TextOf(render, "lbl_name"), "霓裳") << index;
    const Color3B colour = active ? COLOR3B::GREEN : COLOR3B::GRAY;
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"lbl_maxhp", "300"}, {"lbl_gongji", "25"}, {"lbl_fangyu", "12"}}) {
      EXPECT_EQ(TextOf(render, name), value) << index << name;
      EXPECT_EQ(Child<XText>(render, name).getColor(), colour) << index << name;
    }
    // Both assertions end the test on failure, because the lines after them use the cell and its
    // item.
    ASSERT_NE(render.GetCell(), nullptr);
    ASSERT_TRUE(render.GetCell()->GetItem().has_value());
    EXPECT_EQ(render.GetCell()->GetItem().value().item_id, 4001) << index;
    EXPECT_EQ(render.GetCell()->IsGray(), !active) << index;
  }
}

// Notes the windows asked for.
class FakeOpener : public ViewByCfgOpener {
 public:
  // Copies the name, as a string_view does not own its text and may outlive it once the call has
  // returned.
  void OpenViewNameByCfg(std::string_view name) override { opened.emplace_back(name); }
  std::vector<std::string> opened;
};

TEST_F(OlderRoleRendersTest, ACurrencyRowShowsItsIconAmountAndDescription) {
  // Only the coins are given a value. The gold case below depends on that: an amount that was not
  // set is shown as "0" and not as an empty label.
  role.SetAttr("coin", VoValue{int64_t{1234}});
  FakeOpener opener;
  struct Case {
    std::string key;
    std::string icon;
    std::string amount;
  };
  for (const Case& c : {Case{"coin", ResPath::GetCommon("coin"), "1234"},
                        Case{"gold", ResPath::GetCommon("glod"), "0"}}) {  // Gold is drawn as "glod".
    HuobiItemRender render(opener);
    render.SetData(HuobiRow{.key = c.key, .desc = "打怪获得", .open_panel = ""});
    EXPECT_EQ(PictureOf(render, "img_icon"), c.icon) << c.key;
    EXPECT_EQ(TextOf(render, "lbl_amount"), c.amount) << c.key;
    EXPECT_EQ(TextOf(render, "lbl_desc"), "打怪获得") << c.key;
    EXPECT_FALSE(Child<XButton>(render, "btn_go").isVisible()) << c.key;  // No window to go to.
  }
  EXPECT_THAT(opener.opened, IsEmpty());
}

TEST_F(OlderRoleRendersTest, ACurrencyRowsButtonOpensItsWindowThroughTheFunctionUnlockOpener) {
  FakeOpener opener;
  HuobiItemRender render(opener);
  render.SetData(HuobiRow{.key = "coin", .desc = "商城购买", .open_panel = "Shop#2"});
  // A touch reaches the button only through the UI tree, so this test, unlike the others, places
  // the view and attaches it to the root.
  render.GetView()->setPosition(100, 100);
  RenderUnit::Instance->GetUiRoot()->addChild(render.GetView());
  const XButton& go = Child<XButton>(render, "btn_go");
  ASSERT_TRUE(go.isVisible());
  test::Tap(go);
  ui.Step();
  // The configured text arrives whole, "#2" included; the row does not split it.
  EXPECT_THAT(opener.opened, ElementsAre("Shop#2"));
  // Without this the root would go on holding the view after the render and the opener, both local
  // to the test, are gone.
  render.GetView()->removeFromParent();
}

TEST_F(OlderRoleRendersTest, LookRowsColourNamesByGradeAndStampAndGreyByState) {
  struct Case {
    WingLookRow row;
    Color3B name_colour;
    std::string stamp;  // "" for none.
    bool grey;
  };
  // The second and third rows share grade 7, yet is_special turns the third yellow instead of
  // orange. The stamp goes with is_jinghua, as stamp_5 for an active row and stamp_6 for an
  // inactive one. Greyness follows is_active alone.
  for (const Case& c : {
           Case{{.wing_name = "天使之翼", .is_active = true, .big_grade = 3, .res_id = 17},
                COLOR3B::BLUE,
                "",
                false},
           Case{
               {.wing_name = "天使之翼", .is_jinghua = true, .is_active = true, .big_grade = 7, .res_id = 17},
               COLOR3B::ORANGE,
               ResPath::GetCommon("stamp_5"),
               false},
           Case{{.wing_name = "幻影", .is_special = true, .is_active = true, .big_grade = 7, .res_id = 25},
                COLOR3B::YELLOW,
                "",
                false},
           Case{{.wing_name = "天使之翼", .is_jinghua = true, .big_grade = 9, .res_id = 30},
                COLOR3B::RED,
                ResPath::GetCommon("stamp_6"),
                true},
       }) {
    RoleWingItemRender render;
    render.SetData(c.row);
    const XImage& head = Child<XImage>(render, "img_picture");
    // The integer division drops the last digit: 17 gives head_1, 25 gives head_2 and 30 gives
    // head_3.
    EXPECT_EQ(head.getTexturePath(), ResPath::GetWing("head_" + std::to_string(c.row.res_id / 10)))
        << c.row.res_id;
    EXPECT_DOUBLE_EQ(head.getScaleX(), 1.3);
    EXPECT_EQ(head.isGrey(), c.grey) << c.row.big_grade;
    EXPECT_EQ(TextOf(render, "lbl_name"), c.row.wing_name);
    EXPECT_EQ(Child<XText>(render, "lbl_name").getColor(), c.name_colour) << c.row.big_grade;
    const XImage& stamp = Child<XImage>(render, "img_stamp");
    EXPECT_EQ(stamp.isVisible(), !c.stamp.empty()) << c.row.big_grade;
    if (!c.stamp.empty()) EXPECT_EQ(stamp.getTexturePath(), c.stamp);
  }

  // Here is_seleted decides whether there is a stamp, and is_active which one it is and whether
  // the picture is grey. So the second row is active but has no stamp, and the third is selected
  // but gets stamp_6. The res_id enters the path undivided: 2 gives fazhen_2.
  for (const auto& [row, stamp] : std::vector<std::pair<FaZhenLookRow, std::string>>{
           {{.name = "八卦阵", .is_seleted = true, .is_active = true, .show_grade = 5, .res_id = 2},
            ResPath::GetCommon("stamp_5")},
           {{.name = "八卦阵", .is_active = true, .show_grade = 5, .res_id = 2}, ""},
           {{.name = "八卦阵", .is_seleted = true, .show_grade = 5, .res_id = 3},
            ResPath::GetCommon("stamp_6")},
       }) {
    RoleFaZhenItemRender render;
    render.SetData(row);
    EXPECT_EQ(PictureOf(render, "img_picture"), ResPath::GetWing("fazhen_" + std::to_string(row.res_id)));
    EXPECT_EQ(Child<XImage>(render, "img_picture").isGrey(), !row.is_active);
    // One colour for all three rows, as each has show_grade 5.
    EXPECT_EQ(Child<XText>(render, "lbl_name").getColor(), COLOR3B::PURPLE);
    EXPECT_EQ(Child<XImage>(render, "img_stamp").isVisible(), !stamp.empty());
    if (!stamp.empty()) EXPECT_EQ(PictureOf(render, "img_stamp"), stamp);
  }
}

TEST_F(OlderRoleRendersTest, ALookRowsSelectionSwapsItsBackground) {
  RoleWingItemRender render;
  render.SetData(WingLookRow{.wing_name = "天使之翼", .is_active = true, .big_grade = 1, .res_id = 10});
  EXPECT_EQ(PictureOf(render, "img_bg"), ResPath::GetCommon("toggle_116_normal"));
  render.SetSelect(true);
  EXPECT_EQ(PictureOf(render, "img_bg"), ResPath::GetCommon("toggle_116_select"));
  // Deselecting has to restore the normal picture, or a row would keep looking selected after the
  // selection has moved on.
  render.SetSelect(false);
  EXPECT_EQ(PictureOf(render, "img_bg"), ResPath::GetCommon("toggle_116_normal"));
}

// Progress of the test's choosing.
class FakeProgress : public WingProgress {
 public:
  // An empty optional means that no grade is reached. The getter below has no such state and gives
  // 0 instead.
  std::optional<int> GetJinHuaBigGrade() const override { return big_grade; }
  int GetFaZhenGrade() const override { return fazhen_grade; }
  std::optional<int> big_grade;
  int fazhen_grade = 0;
};

TEST_F(OlderRoleRendersTest, ShowCellsGreyLooksBeyondWhatIsReached) {
  FakeProgress progress;
  struct Case {
    std::optional<int> reached;
    int grade;
    bool grey;
  };
  // The reached grade itself is still in full colour: with 3 reached, 3 is plain and 4 is grey.
  // With nothing reached, even grade 1 is grey.
  for (const Case& c : {Case{3, 2, false}, Case{3, 3, false}, Case{3, 4, true}, Case{{}, 1, true}}) {
    progress.big_grade = c.reached;
    // Sets the same progress in both forms, nullopt for one render and 0 for the other, so a
    // single expected value serves the two.
    progress.fazhen_grade = c.reached.value_or(0);
    WingShowItemRender wing(progress);
    wing.SetData(WingShowEntry{.big_grade = c.grade, .res_id = 21});
    const std::string where = std::to_string(c.reached.value_or(-1)) + " " + std::to_string(c.grade);
    EXPECT_EQ(wing.GetView()->getContentSize(), (Size{200, 135}));
    ASSERT_NE(wing.GetPicture(), nullptr);
    // 21 / 10 = 2, the same division as in the wing rows, whereas the circle below uses its res_id
    // as it is.
    EXPECT_EQ(wing.GetPicture()->getTexturePath(), ResPath::GetWing("head_2"));
    // In a cell of 200 by 135 this is the middle across and 2.5 above the middle in height.
    EXPECT_EQ(wing.GetPicture()->getPosition(), (Vec2{100, 70}));
    EXPECT_EQ(wing.GetPicture()->isGrey(), c.grey) << where;
    const XImage& line = Child<XImage>(wing, "img_line");
    EXPECT_EQ(line.getTexturePath(), ResPath::GetCommon("line_103"));
    EXPECT_DOUBLE_EQ(line.getContentSize().width, 100);

    FzShowItemRender circle(progress);
    circle.SetData(FzShowEntry{.grade = c.grade, .res_id = 1});
    EXPECT_EQ(circle.GetPicture()->getTexturePath(), ResPath::GetWing("fazhen_1"));
    EXPECT_EQ(circle.GetPicture()->isGrey(), c.grey) << where;  // No grade reached is grade 0.
  }
}

}  // namespace
}  // namespace ostrel
