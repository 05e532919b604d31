// The older role window's skill and skill-bar pages, over the real game options.

#include <gmock/gmock.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/game/bag/BagCtrl.h"
#include "client/game/common/TabIndex.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/SkillBarDrops.h"
#include "client/game/roleold/OlderSkillBarPage.h"
#include "client/game/roleold/OlderSkillPage.h"
#include "client/game/roleold/OlderSkillRules.h"
#include "client/game/roleold/RoleView.h"
#include "client/game/setting/SettingCtrl.h"
#include "client/game/setting/SettingData.h"
#include "client/game/skill/SkillData.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XPageView.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/LoginRig.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using test::TextOf;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int CISHA = 2;   // Profession 1's first skill (client index 1): level 3 needs 300, level 4 600.
constexpr int BANYUE = 3;  // Its second (client index 2).

constexpr SkillBarEntry Skill(int id) {
  return {static_cast<int>(SKILL_BAR_TYPE::SKILL), id};
}
constexpr SkillBarEntry Item(int id) {
  return {static_cast<int>(SKILL_BAR_TYPE::ITEM), id};
}

using Bar = std::array<std::optional<SkillBarEntry>, SKILL_BAR_COUNT>;

// The bar as the options hold it.
Bar BarOf(const SettingCtrl& settings) {
  // Slots count from 1 in the options and from 0 in the array, so slot 1 lands in bar[0].
  Bar bar;
  for (int slot = 1; slot <= SKILL_BAR_COUNT; ++slot) bar[slot - 1] = settings.GetOneShowSkill(slot);
  return bar;
}

// What the drag layer reports when a drag ends, in its order: the dragged side's completion, then the hit
// side's drop.
struct Gesture {
  enum Kind { DROP_ON_SLOT, SLOT_ON_SLOT, SLOT_ON_NOTHING, SLOT_ON_PANEL } kind;
  int from = 0;                             // The dragged slot.
  int to = 0;                               // The slot dropped on.
  std::optional<SkillBarEntry> entry = {};  // What a panel's cell stands for.
  std::string area = {};
  bool is_weak = false;
};

// Turns a gesture into the calls that the drag layer would make, without any widgets.
// OlderSlotDragComplete speaks for the slot being dragged and OlderSlotHit for the slot under the
// finger; only a drag from slot to slot needs both.
void Play(const Gesture& gesture, const SettingCtrl& settings) {
  switch (gesture.kind) {
    case Gesture::DROP_ON_SLOT:
      return OlderSlotHit(gesture.to, gesture.area, gesture.entry);
    case Gesture::SLOT_ON_SLOT: {
      // Both entries are read before either call. The completion can already write the target's
      // entry into the dragged slot, and reading afterwards would then hand the wrong entry to the
      // hit.
      const std::optional<SkillBarEntry> dragged = settings.GetOneShowSkill(gesture.from);
      const std::optional<SkillBarEntry> target = settings.GetOneShowSkill(gesture.to);
      OlderSlotDragComplete(gesture.from, true, gesture.is_weak, target);
      return OlderSlotHit(gesture.to, std::string(AREA_SHOW_SKILL), dragged);
    }
    case Gesture::SLOT_ON_NOTHING:
      return OlderSlotDragComplete(gesture.from, false, gesture.is_weak, std::nullopt);
    case Gesture::SLOT_ON_PANEL:
      return OlderSlotDragComplete(gesture.from, true, gesture.is_weak, gesture.entry);
  }
}

class OlderSkillDropsTest : public testing::Test {
 protected:
  // Loads a whole bar the way the server delivers it. Every slot is sent, with 0 for an empty one,
  // so nothing from the previous bar survives. The message counts slots from 0, whereas
  // GetOneShowSkill counts from 1.
  void Fill(const Bar& bar) {
    SCGameSetData data;
    for (uint8_t slot = 0; slot < SKILL_BAR_COUNT; ++slot) {
      // Type and id share one number: item 979 is sent as the item type times 1000000, plus 979.
      // The id therefore has to stay below 1000000, or it would run into the type.
      const int32_t value = bar[slot] ? bar[slot]->type * 1000000 + bar[slot]->id : 0;
      data.save_list[slot] = {.index = slot, .value = value};
    }
    server.Push(data);
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  // Declared last, so it is built once the UI and the connected server exist and is destroyed
  // before them.
  SettingCtrl settings;
};

// Runs each gesture on a freshly filled bar. The cases show that a skill sits in one slot only and
// that a drop moves it to a lower slot but not to a higher one. Swapping depends on this. From
// slot 1 to 3, the completion brings skill 3 down to slot 1, and the hit then puts skill 2 in slot
// 3. From slot 3 to 1, the completion changes nothing because skill 3 already sits lower; the hit
// moves skill 2 down and skill 3 is gone.
TEST_F(OlderSkillDropsTest, EveryDropFollowsTheRulesOfTheOlderPage) {
  const std::string skills(AREA_SELECT_SKILL);
  const std::string bag(AREA_SKILL_BAG);
  const struct {
    const char* what;
    Bar before;
    Gesture gesture;
    // Slots left out of a list are empty, so a short list also checks that the rest of the bar
    // holds nothing.
    Bar after;
  } cases[] = {
      {"a skill onto an empty slot",
       {},
       {Gesture::DROP_ON_SLOT, 0, 3, Skill(7), skills},
       {std::nullopt, std::nullopt, Skill(7)}},
      {"a skill already in slot 2 onto slot 5 stays put",
       {std::nullopt, Skill(7)},
       {Gesture::DROP_ON_SLOT, 0, 5, Skill(7), skills},
       {std::nullopt, Skill(7)}},
      {"a skill already in slot 2 onto slot 1 moves",
       {std::nullopt, Skill(7)},
       {Gesture::DROP_ON_SLOT, 0, 1, Skill(7), skills},
       {Skill(7)}},
      {"a bag item replaces a slot's skill",
       {std::nullopt, std::nullopt, std::nullopt, Skill(3)},
       {Gesture::DROP_ON_SLOT, 0, 4, Item(979), bag},
       {std::nullopt, std::nullopt, std::nullopt, Item(979)}},
      {"a drop of another area places nothing", {}, {Gesture::DROP_ON_SLOT, 0, 2, Skill(7), "bag"}, {}},
      {"a drop without an entry places nothing",
       {Skill(4)},
       {Gesture::DROP_ON_SLOT, 0, 1, std::nullopt, skills},
       {Skill(4)}},
      {"a slot onto a higher filled slot swaps",
       {Skill(2), std::nullopt, Skill(3)},
       {Gesture::SLOT_ON_SLOT, 1, 3},
       {Skill(3), std::nullopt, Skill(2)}},
      {"a slot onto a lower filled slot moves and the other leaves the bar",
       {Skill(3), std::nullopt, Skill(2)},
       {Gesture::SLOT_ON_SLOT, 3, 1},
       {Skill(2)}},
      {"a slot onto an empty slot moves",
       {std::nullopt, Skill(5)},
       {Gesture::SLOT_ON_SLOT, 2, 6},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, Skill(5)}},
      {"a slot dragged off onto nothing empties",
       {std::nullopt, Skill(5)},
       {Gesture::SLOT_ON_NOTHING, 2},
       {}},
      {"a slot moved a little and let go over nothing stays",
       {std::nullopt, Skill(5)},
       {.kind = Gesture::SLOT_ON_NOTHING, .from = 2, .is_weak = true},
       {std::nullopt, Skill(5)}},
      {"a slot let go over a panel skill takes that skill",
       {std::nullopt, std::nullopt, std::nullopt, Skill(4)},
       {Gesture::SLOT_ON_PANEL, 4, 0, Skill(6)},
       {std::nullopt, std::nullopt, std::nullopt, Skill(6)}},
      {"a slot let go over a panel skill that sits lower keeps its own",
       {Skill(6), std::nullopt, std::nullopt, Skill(4)},
       {Gesture::SLOT_ON_PANEL, 4, 0, Skill(6)},
       {Skill(6), std::nullopt, std::nullopt, Skill(4)}},
  };
  for (const auto& c : cases) {
    // All cases share one SettingCtrl, so the bar has to be set again before each gesture.
    Fill(c.before);
    Play(c.gesture, settings);
    EXPECT_THAT(BarOf(settings), ElementsAreArray(c.after)) << c.what;
  }
}

TEST(OlderSkillRulesTest, TheLastConditionOfAKindCountsAndAnAbsentOneIsZero) {
  const SkillLevelCfg row{.spellConds = {{SKILL_CONDITION::MP, 10}, {SKILL_CONDITION::MP, 25}},
                          .trainConds = {{SKILL_CONDITION::LEVEL, 30}}};
  // The last argument picks the list: false reads spellConds and true reads trainConds. The two MP
  // entries are neither added up nor is the first one taken, so the result is 25, not 35 or 10.
  EXPECT_EQ(OlderCondValue(row, SKILL_CONDITION::MP, false), 25);
  EXPECT_EQ(OlderCondValue(row, SKILL_CONDITION::LEVEL, true), 30);
  EXPECT_EQ(OlderCondValue(row, SKILL_CONDITION::SLD, true), 0);
}

TEST(OlderSkillRulesTest, TheSpecialListGrowsAndTheNormalListGivesWay) {
  constexpr double ROW = 85;
  const struct {
    int special_count;
    // The special list takes 85 per skill but stops growing at two rows, and the normal list loses
    // the same amount. Two skills give 2 * 85 = 170 and 500 - 170 = 330; a third changes nothing.
    OlderSkillListHeights heights;
  } cases[] = {{0, {500, 0}}, {1, {415, 85}}, {2, {330, 170}}, {3, {330, 170}}};
  for (const auto& c : cases) {
    EXPECT_EQ(OlderSkillListHeightsFor(500, 85, ROW, c.special_count), c.heights) << c.special_count;
  }
  EXPECT_EQ(OlderSkillListHeightsFor(100, 40, ROW, 2).normal, 0);  // Never below 0.
}

TEST(OlderSkillRulesTest, TheRingStartsAtTheTopAndTurnsCounterClockwise) {
  const Vec2 center{200, 200};
  // The positions are fractional, so they are compared with a small tolerance instead of for
  // equality.
  const auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; };
  // With y pointing up, slot 1 is 160 above the center. Two slots further is a quarter turn, so
  // neighbours are 45 degrees apart and eight slots close the ring.
  EXPECT_TRUE(near(OlderRingSlotAt(1, center), {200, 360}));
  EXPECT_TRUE(near(OlderRingSlotAt(3, center), {40, 200}));
  EXPECT_TRUE(near(OlderRingSlotAt(5, center), {200, 40}));
  EXPECT_TRUE(near(OlderRingSlotAt(7, center), {360, 200}));
}

// The pages in the window, as a test builds it.
class OlderSkillPagesTest : public test::LoginRig {
 protected:
  // The profession has to be set before InitAllSkillList, because the list is built for the
  // profession held at that moment. A test that changes the profession must call it again.
  OlderSkillPagesTest() {
    Connect();
    RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_PROF, 1);
    skills_.InitAllSkillList();
  }
  // An error logged at any point of a test fails it here, even when its own checks passed. The
  // members, the window among them, still exist while this body runs.
  ~OlderSkillPagesTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  // Sets the learned skills and then empties the bar, so that a test starts from a known one. A
  // test that wants skills on the bar has to place them after this call.
  void Learn(std::vector<SkillRecord> records) {
    skills_.SetSkillList(records);
    for (int slot = 1; slot <= SKILL_BAR_COUNT; ++slot) settings_.SetOneShowSkill(std::nullopt, slot, true);
  }
  void Open(int index) {
    view_.Open(index);
    ui.FinishLoading(view_);
    ui.RunFor(0.5);
  }
  // The cast is not checked at run time, so the tab index and the page class must be kept in step.
  OlderSkillPage& SkillPage() { return static_cast<OlderSkillPage&>(*view_.GetPage(TabIndex::role_skill)); }
  OlderSkillBarPage& BarPage() {
    return static_cast<OlderSkillBarPage&>(*view_.GetPage(TabIndex::role_skill_select));
  }
  std::string Text(std::string_view name) { return TextOf(view_.ui.Get(name)); }
  // One number holds the auto-cast switches of the skills, with client index n on bit n - 1. A set
  // bit means that the skill is cast automatically.
  int AutoBits() { return settings_.Data().GetDataByIndex(HOT_KEY::AUTO_USE_SKILL); }

  RoleCtrl role_ctrl_;
  BagCtrl bag_;
  SettingCtrl settings_;
  SkillData skills_;
  // Declared after the controllers and the data, so the window is destroyed before them.
  OwnedView<RoleView> view_;
};

TEST_F(OlderSkillPagesTest, TheSkillPageListsTheSkillsAndShowsTheSelectedOnesLevels) {
  Learn({{.skill_id = CISHA, .skill_level = 3, .skill_exp = 120}});
  Open(TabIndex::role_skill);
  ASSERT_NE(SkillPage().GetList(), nullptr);
  // The list also holds the skills that are not learned yet: only one was learned, but five are
  // shown.
  EXPECT_EQ(SkillPage().GetList()->GetDataList().size(), 5u);
  EXPECT_TRUE(SkillPage().GetSpecialList()->GetDataList().empty());
  // Without a special skill the special list folds away and the normal list keeps its height.
  EXPECT_EQ(SkillPage().GetSpecialList()->GetView()->getContentSize().height, 0);
  EXPECT_EQ(SkillPage().GetList()->GetView()->getContentSize().height, view_.ui.Ph("ph_skill_list")->h);

  // Nothing has been tapped yet, so the page picks the first skill by itself when it opens.
  EXPECT_EQ(SkillPage().GetSelectSkillId(), CISHA);
  EXPECT_EQ(Text("lbl_cur_skill_lv"), "Lv.3");
  EXPECT_EQ(Text("lbl_cur_skill_type"), "类型：物理攻击");
  EXPECT_EQ(Text("lbl_cur_skill_lv_need"), "15级");
  EXPECT_EQ(Text("lbl_cur_mp_need"), "无");
  // This is the need of the level 4 row, while the current need above comes from the level 3 row.
  EXPECT_EQ(Text("lbl_n_skill_lv_need"), "25级");
  // At level 3 the proficiency reads full, against its own level's need.
  EXPECT_EQ(TextOf(SkillPage().GetList()->GetItemAt(1)->ui.Get("lbl_skill_exp")), "300/300");
  EXPECT_EQ(TextOf(SkillPage().GetList()->GetItemAt(1)->ui.Get("lbl_skill_level")), "Lv.3");
  EXPECT_TRUE(view_.ui.Layout("layout_skill_auto_hook").isVisible());

  // An unlearned skill: nothing now, the level-1 row next.
  test::Tap(SkillPage().GetList()->GetItemAt(2)->GetView());
  ui.Step();
  EXPECT_EQ(SkillPage().GetSelectSkillId(), BANYUE);
  EXPECT_EQ(Text("lbl_cur_skill_lv"), "Lv.0");
  EXPECT_EQ(Text("lbl_cur_skill_lv_need"), "无");
  // The auto-cast box is offered for a learned skill only, so it goes away with this selection.
  EXPECT_FALSE(view_.ui.Layout("layout_skill_auto_hook").isVisible());
  EXPECT_EQ(TextOf(SkillPage().GetList()->GetItemAt(2)->ui.Get("lbl_skill_exp")), "0/100");
}

TEST_F(OlderSkillPagesTest, ASkillAtItsTopLevelHasNoNextLevel) {
  Learn({{.skill_id = CISHA, .skill_level = 5}});
  Open(TabIndex::role_skill);
  EXPECT_EQ(Text("lbl_n_skill_lv_need"), "已满级");
  EXPECT_EQ(Text("lbl_n_mp_need"), "无");
  // No experience was passed in, yet the bar reads full: at the top level both numbers are that
  // level's need.
  EXPECT_EQ(TextOf(SkillPage().GetList()->GetItemAt(1)->ui.Get("lbl_skill_exp")), "1000/1000");
}

TEST_F(OlderSkillPagesTest, TheAutoCastBoxFlipsTheSkillsBitAndSavesIt) {
  Learn({{.skill_id = CISHA, .skill_level = 1}, {.skill_id = BANYUE, .skill_level = 1}});
  Open(TabIndex::role_skill);
  // The whole number is kept as the baseline because bits of other skills may be set too.
  // Comparing against it proves that a tap changes one bit and leaves the others alone.
  const int all_on = AutoBits();
  ASSERT_EQ(all_on & 0b11, 0b11);
  XImage& hook = view_.ui["layout_skill_auto_hook"].Image("img_hook");
  EXPECT_TRUE(hook.isVisible());
  // Discards the saves sent during the setup, so that the count below covers the tap alone.
  server.Take<CSGameOptionsSaveReq>();

  test::Tap(view_.ui.Get("btn_nohint_checkbox"));
  ui.RunFor(0.2);
  EXPECT_FALSE(hook.isVisible());
  EXPECT_EQ(AutoBits(), all_on & ~1);  // Bit 0 for client index 1.
  EXPECT_EQ(server.Take<CSGameOptionsSaveReq>().size(), 1u);
  EXPECT_EQ(TextOf(SkillPage().GetList()->GetItemAt(1)->ui.Get("lbl_skill_auto")), "自动：关");

  // The box acts on the selected skill, so selecting the second one makes the next tap clear bit 1
  // while bit 0 stays off.
  test::Tap(SkillPage().GetList()->GetItemAt(2)->GetView());
  ui.RunFor(0.2);
  test::Tap(view_.ui.Get("btn_nohint_checkbox"));
  ui.RunFor(0.2);
  EXPECT_EQ(AutoBits(), all_on & ~0b11);  // Bit 1 for client index 2.
  test::Tap(view_.ui.Get("btn_nohint_checkbox"));
  ui.RunFor(0.2);
  EXPECT_EQ(AutoBits(), all_on & ~1);
  EXPECT_EQ(TextOf(SkillPage().GetList()->GetItemAt(2)->ui.Get("lbl_skill_auto")), "自动：开");
}

TEST_F(OlderSkillPagesTest, TheAutoCastBoxWithoutASelectedSkillStoresNothing) {
  RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_PROF, 0);  // No profession: no skills to list.
  skills_.InitAllSkillList();
  Open(TabIndex::role_skill);
  ASSERT_EQ(SkillPage().GetSelectSkillId(), std::nullopt);
  const int before = AutoBits();
  server.Take<CSGameOptionsSaveReq>();
  // Calls the handler directly, since it has to cope with a missing selection by itself. With no
  // skill there is no bit to flip, so neither the option nor the server may see a change.
  SkillPage().OnClickSkillAuto();
  ui.RunFor(0.2);
  EXPECT_EQ(AutoBits(), before);
  EXPECT_THAT(server.Take<CSGameOptionsSaveReq>(), IsEmpty());
}

TEST_F(OlderSkillPagesTest, TheButtonsLeadBetweenTheTwoPages) {
  Learn({{.skill_id = CISHA, .skill_level = 1}});
  Open(TabIndex::role_skill);
  test::Tap(view_.ui.Get("btn_skill_toselect"));
  ui.FinishLoading(view_);
  ui.Step();
  EXPECT_EQ(view_.GetShowIndex(), TabIndex::role_skill_select);
  // The skill-bar page is reached by a button and the tab bar keeps the skill tab selected, so the
  // shown index and the selected tab differ here on purpose.
  EXPECT_EQ(view_.Tabs().GetCurSelectIndex(), TabIndex::role_skill);
  test::Tap(view_.ui.Get("btn_skill_return"));
  ui.Step();
  EXPECT_EQ(view_.GetShowIndex(), TabIndex::role_skill);
}

TEST_F(OlderSkillPagesTest, TheRingHoldsTheBarAndADragBetweenSlotsSwapsThem) {
  Learn({{.skill_id = CISHA, .skill_level = 1}, {.skill_id = BANYUE, .skill_level = 1}});
  // Has to follow Learn, which clears the whole bar.
  settings_.SetOneShowSkill(Skill(CISHA), 1, true);
  settings_.SetOneShowSkill(Skill(BANYUE), 3, true);
  Open(TabIndex::role_skill_select);
  const ShowSkillItem* first = BarPage().GetSlot(1);
  const ShowSkillItem* third = BarPage().GetSlot(3);
  ASSERT_NE(first, nullptr);
  const UiConfig ring = view_.ui.Ph("ph_show_skill");
  // The placeholder's y serves as the center of the ring, and slot 1 sits one radius straight
  // above it.
  EXPECT_DOUBLE_EQ(first->icon->getPosition().y - ring->y, OLDER_RING_RADIUS);
  EXPECT_TRUE(first->icon->isVisible());
  EXPECT_FALSE(BarPage().GetSlot(2)->icon->isVisible());
  ASSERT_NE(BarPage().GetSkillPanel(), nullptr);
  EXPECT_EQ(BarPage().GetSkillPanel()->GetDataList().size(), skills_.GetActSkillList().size());

  // Goes from a lower to a higher filled slot, which is the direction that swaps.
  test::Drag(test::ScreenCenterOf(*first->icon), test::ScreenCenterOf(*third->icon));
  ui.RunFor(0.2);
  EXPECT_EQ(settings_.GetOneShowSkill(1), Skill(BANYUE));
  EXPECT_EQ(settings_.GetOneShowSkill(3), Skill(CISHA));
  // The slot on the page must follow the options, not only the stored bar.
  EXPECT_EQ(BarPage().GetSlot(1)->entry, Skill(BANYUE));

  // A skill of the panel dropped on an empty slot below its own stays where it is.
  const BaseRender* cisha = BarPage().GetSkillPanel()->GetItemAt(1);
  ASSERT_NE(cisha, nullptr);
  ASSERT_EQ(cisha->GetData<SkillRecord>()->skill_id, CISHA);
  // The swap has left this skill in slot 3, and slot 6 is higher, so the drop is ignored. The icon
  // of an empty slot is hidden but still has a position to aim at.
  test::Drag(test::ScreenCenterOf(*static_cast<const CanSelectSkillItem*>(cisha)->GetIcon()),
             test::ScreenCenterOf(*BarPage().GetSlot(6)->icon));
  ui.RunFor(0.2);
  EXPECT_EQ(settings_.GetOneShowSkill(6), std::nullopt);
  EXPECT_EQ(settings_.GetOneShowSkill(3), Skill(CISHA));

  test::Tap(view_.ui.Get("btn_skill_clearset"));
  ui.RunFor(0.2);
  EXPECT_THAT(BarOf(settings_), ElementsAreArray(Bar{}));
  EXPECT_FALSE(BarPage().GetSlot(1)->icon->isVisible());
}

TEST_F(OlderSkillPagesTest, TheBagPanelShowsTheBarItemsAndItsModeOutlivesTheRelease) {
  Learn({{.skill_id = CISHA, .skill_level = 1}});
  Open(TabIndex::role_skill_select);
  EXPECT_FALSE(BarPage().IsOnSelectBag());
  test::Tap(view_.ui.Get("btn_skill_bag"));
  ui.Step();
  ASSERT_NE(BarPage().GetBagPanel(), nullptr);
  EXPECT_TRUE(BarPage().GetBagPanel()->GetView()->isVisible());
  EXPECT_FALSE(BarPage().GetSkillPanel()->GetView()->isVisible());
  EXPECT_EQ(BarPage().GetBagPanel()->GetMaxCellCount(), 25);

  view_.Close();
  // Closing alone does not free the widgets; that happens some time later, so the clock has to run
  // on. The page object itself outlives them, which is why BarPage() still works while its panel
  // is null.
  ui.RunFor(6);  // The window lets its widgets go.
  EXPECT_EQ(BarPage().GetBagPanel(), nullptr);
  Open(TabIndex::role_skill_select);
  // The chosen mode lives in the page object and not in a widget, so the reopened page builds the
  // bag panel at once. The skill panel is not built until it is wanted.
  EXPECT_TRUE(BarPage().IsOnSelectBag());
  ASSERT_NE(BarPage().GetBagPanel(), nullptr);
  EXPECT_EQ(BarPage().GetSkillPanel(), nullptr);
}

}  // namespace
}  // namespace ostrel
