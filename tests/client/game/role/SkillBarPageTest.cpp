/*
 * Checks how skills and items get on and off the skill bar, first through the free drop functions
 * and then through the built page. The drop tests need just the fake settings: they fill its bar,
 * call a drop function and read the bar back. The page tests log in, learn two skills, open the
 * role window on the skill bar tab and compare slots, skill list and item grid with the data.
 * Slots count from 1 and the bar array from 0, so slot 3 is bar[2]. After a tap or a server
 * message the ui has to run for a moment before the page is read.
 */
#include "client/game/role/view/SkillBarPage.h"

#include <gmock/gmock.h>

#include "../skill/SkillFakes.h"
#include "client/events/SettingEventType.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/role/view/SkillBarDrops.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "engine/widgets/XImage.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::Each;
using testing::Eq;
using testing::IsEmpty;
using testing::Optional;

// An entry is a type together with an id, so a skill and an item with the same number are
// different entries.
constexpr SkillBarEntry Skill(int id) {
  return {static_cast<int>(SKILL_BAR_TYPE::SKILL), id};
}

// The drops, on the options' placement rule.
class SkillBarDropsTest : public testing::Test {
 protected:
  // The drop functions take no settings argument; what they change is read back from this object.
  test::FakeSettings settings_;
};

// A skill holds one slot at a time. Skill 7 starts in slot 6 (bar[5]); dropping it on slot 3 fills
// bar[2] and must empty bar[5], or it would sit on the bar twice.
TEST_F(SkillBarDropsTest, AListSkillDroppedOnASlotLeavesItsOldSlot) {
  settings_.bar[5] = Skill(7);
  DropOnSlot(3, Skill(7));
  EXPECT_FALSE(settings_.bar[5]);
  EXPECT_THAT(settings_.bar[2], Optional(Skill(7)));
}

TEST_F(SkillBarDropsTest, ASlotOntoAHigherFilledSlotSwapsAndOntoALowerOneReplaces) {
  settings_.bar[0] = Skill(2);
  settings_.bar[2] = Skill(3);
  // The arguments run: source slot, dragged entry, whether it landed on something, whether the
  // drag was cut short, the entry found there and its slot. Here slot 1 goes onto the higher slot
  // 3, so skills 2 and 3 change places.
  SlotDragEnded(1, Skill(2), true, false, Skill(3), 3);
  EXPECT_THAT(settings_.bar[0], Optional(Skill(3)));
  EXPECT_THAT(settings_.bar[2], Optional(Skill(2)));

  // This starts from the swapped bar: slot 3 now holds skill 2 and slot 1 skill 3. Moving down
  // overwrites the target and leaves the source slot empty, so there is no swap back.
  SlotDragEnded(3, Skill(2), true, false, Skill(3), 1);
  EXPECT_THAT(settings_.bar[0], Optional(Skill(2)));
  EXPECT_FALSE(settings_.bar[2]);  // Skill 3 has left the bar.
}

TEST_F(SkillBarDropsTest, ASlotReleasedOverNothingEmptiesOnlyAfterAFullDrag) {
  settings_.bar[1] = Skill(4);
  // With the fourth argument true the release does not count as a full drag and the slot keeps its
  // skill. The same call with false empties it.
  SlotDragEnded(2, Skill(4), false, true, std::nullopt, std::nullopt);
  EXPECT_THAT(settings_.bar[1], Optional(Skill(4)));
  SlotDragEnded(2, Skill(4), false, false, std::nullopt, std::nullopt);
  EXPECT_FALSE(settings_.bar[1]);
}

// A skill in the list has no slot number, hence the empty last argument. The source slot takes
// that skill unless a lower slot already holds it: skill 5 in slot 1 blocks slot 4, while skill 6,
// which is on no slot, replaces skill 4 there.
TEST_F(SkillBarDropsTest, ASlotDroppedOnAListSkillTakesItUnlessItSitsLower) {
  settings_.bar[0] = Skill(5);
  settings_.bar[3] = Skill(4);
  SlotDragEnded(4, Skill(4), true, false, Skill(5), std::nullopt);  // Skill 5 is in slot 1: nothing.
  EXPECT_THAT(settings_.bar[3], Optional(Skill(4)));
  SlotDragEnded(4, Skill(4), true, false, Skill(6), std::nullopt);
  EXPECT_THAT(settings_.bar[3], Optional(Skill(6)));
}

TEST_F(SkillBarDropsTest, TheSourcesStandForTheirEntries) {
  EXPECT_THAT(EntryOfSource(AnyValue(SkillRecord{.skill_id = 9})), Optional(Skill(9)));
  EXPECT_THAT(EntryOfSource(AnyValue(ItemRecord{.item_id = 70})),
              Optional(SkillBarEntry{static_cast<int>(SKILL_BAR_TYPE::ITEM), 70}));
  // A source without a value gives no entry, which differs from an entry with id 0.
  EXPECT_EQ(EntryOfSource({}), std::nullopt);
}

// The page.
class SkillBarPageTest : public test::LoginRig {
 protected:
  // The body runs after all members are built, so the controllers and the settings exist before
  // the login. The skill list is initialised before the two learned skills are set on it.
  SkillBarPageTest() {
    Connect();
    RoleData::Instance->SetAttr(OBJ_ATTR::ACTOR_PROF, 1);
    skills_.InitAllSkillList();
    skills_.SetSkillList({{.skill_id = 2, .skill_level = 1}, {.skill_id = 3, .skill_level = 1}});
  }
  // Each test also fails if anything was logged as an error. The check runs while the fixture's
  // members are still alive.
  ~SkillBarPageTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  static RoleNewView& View() {
    // The cast is unchecked, so the view registered under this name has to be a RoleNewView.
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  SkillBarPage& Page() { return static_cast<SkillBarPage&>(*View().GetPage(TabIndex::role_skill_select)); }
  // The slots and lists can be read only after loading has finished, so a test calls this before
  // it asks the page for widgets.
  void Open() {
    ViewManager::Instance->Open(ViewName::Role, TabIndex::role_skill_select);
    ui.FinishLoading(View());
    ui.RunFor(0.5);
  }

  RoleCtrl role_ctrl_;
  BagCtrl bag_;
  // Declared before the skills, so it is built before them and outlives them; learning skills
  // writes to this bar.
  test::FakeSettings settings_;
  SkillData skills_;
};

TEST_F(SkillBarPageTest, ShowsTheSlotsAndTheLearnedAttackSkills) {
  settings_.bar = {};  // Learning placed the skills; only slot 1 holds one now.
  settings_.bar[0] = Skill(2);
  Open();
  ASSERT_NE(Page().GetSlot(1), nullptr);
  EXPECT_TRUE(Page().GetSlot(1)->icon->isVisible());
  EXPECT_FALSE(Page().GetSlot(2)->icon->isVisible());
  EXPECT_EQ(Page().GetSkills().size(), skills_.GetActSkillList().size());
  // Guards the size comparison above, which two empty lists would also pass.
  EXPECT_FALSE(Page().GetSkills().empty());
}

TEST_F(SkillBarPageTest, TheClearButtonEmptiesEverySlotAndReturnLeadsBack) {
  settings_.bar[0] = Skill(2);
  settings_.bar[7] = Skill(3);
  Open();
  test::Tap(&View().ui.Get("btn_skill_clearset"));
  ui.RunFor(0.2);
  // Looks at the whole bar, so slots filled by learning have to be emptied as well as the two set
  // here.
  EXPECT_THAT(settings_.bar, Each(Eq(std::nullopt)));
  EXPECT_FALSE(Page().GetSlot(1)->icon->isVisible());
  test::Tap(&View().ui.Get("btn_skill_return"));
  // Return switches to another tab, whose layout has to load before the shown index is read.
  ui.FinishLoading(View());
  ui.Step();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::role_skill);
}

TEST_F(SkillBarPageTest, TheItemGridSumsTheStacksOfABarItemAndFollowsTheBag) {
  const auto bag = [this](std::vector<ItemRecord> items) {
    server.Push(SCRoleBagItemList{.item_list = std::move(items)});
    ui.RunFor(0.2);
  };
  // Two stacks of item 979, 2 and 3, must become one record with 5. The series tells the stacks
  // apart; the grid groups by item_id.
  bag({{.series = {1}, .item_id = 979, .num = 2},
       {.series = {2}, .item_id = 979, .num = 3},
       {.series = {3}, .item_id = 561, .num = 1}});
  Open();
  ASSERT_NE(Page().GetItemGrid(), nullptr);
  const auto& records = Page().GetItemGrid()->GetDataList();
  ASSERT_EQ(records.size(), 1u);  // The potion is no bar item.
  EXPECT_EQ(records.at(0).As<ItemRecord>()->num, 5);
  EXPECT_FALSE(Page().GetItemGrid()->GetCell(0)->GetIsShowTips());
  bag({});
  // The list is fetched again instead of reusing the reference above, since the grid may have been
  // given new data.
  EXPECT_TRUE(Page().GetItemGrid()->GetDataList().empty());
}

TEST_F(SkillBarPageTest, AChangedBarRedrawsTheSlots) {
  settings_.bar = {};
  Open();
  EXPECT_FALSE(Page().GetSlot(4)->icon->isVisible());
  settings_.bar[3] = Skill(2);
  // Writing to the array announces nothing by itself; the page redraws its slots on this event.
  GlobalEventSystem->Fire(SettingEventType::SKILL_BAR_CHANGE);
  ui.RunFor(0.2);
  EXPECT_TRUE(Page().GetSlot(4)->icon->isVisible());
}

}  // namespace
}  // namespace ostrel
