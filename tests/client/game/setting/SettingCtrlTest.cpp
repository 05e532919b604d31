/*
 * Checks how the settings list is filled, changed, saved and announced. The list is a map from
 * slot numbers to packed integers: the skill bar, bit sets for auto-cast and check boxes, and
 * pairs of small numbers. The fake server delivers lists and records the saves, while the
 * fixture's subscriptions count the events. Some changes are sent at once and others stay in
 * memory, so many tests check the requests as well as the values.
 */
#include "client/game/setting/SettingCtrl.h"

#include <gmock/gmock.h>

#include "client/events/SettingEventType.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/systool/EventSystem.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::SizeIs;

class SettingCtrlTest : public testing::Test {
 protected:
  SettingCtrlTest() {
    // The controller is already built at this point, so events from its construction are not
    // counted.
    bar_changes_ = GlobalEventSystem->Bind(SettingEventType::SKILL_BAR_CHANGE, [this] { ++bar_changes; });
    auto_changes_ = GlobalEventSystem->Bind(SettingEventType::AUTO_SKILL_CHANGE, [this](int index, bool on) {
      auto_changes.emplace_back(index, on);
    });
    box_changes_ = GlobalEventSystem->Bind(SettingEventType::SYSTEM_SETTING_CHANGE,
                                           [this](int box, int on) { box_changes.emplace_back(box, on); });
  }
  // Builds a message with just the given slots, so a test can leave some out and see what becomes
  // of them. The map key and the entry's own index are kept equal.
  void Arrive(std::map<uint8_t, int32_t> slots) {
    SCGameSetData data;
    for (const auto& [slot, value] : slots) data.save_list[slot] = {.index = slot, .value = value};
    server.Push(data);
  }
  SettingData& Data() { return settings.Data(); }

  TestUi ui;
  ConnectedGameServer server;
  SettingCtrl settings;
  int bar_changes = 0;
  std::vector<std::pair<int, bool>> auto_changes;
  std::vector<std::pair<int, int>> box_changes;

 private:
  // Declared after the counters and vectors, so the subscriptions are destroyed before what their
  // handlers write to.
  Subscription bar_changes_, auto_changes_, box_changes_;
};

TEST_F(SettingCtrlTest, TheFirstRunListComesFromTheDefaults) {
  // 1073741823 is 2^30 - 1, the auto-cast bits of the skills 1 to 30 all set.
  EXPECT_EQ(Data().GetDataByIndex(8), 1073741823);
  EXPECT_EQ(Data().GetDataByIndex(9), 19448576);
  EXPECT_EQ(Data().GetSoundData(), std::pair(5, 60));
  // Slots 11 to 13 hold percent × 256 + entry: 80 × 256 + 3 = 20483, 50 × 256 + 1 = 12801 and 30 ×
  // 256 + 1 = 7681.
  EXPECT_EQ(Data().GetDataByIndex(11), 20483);  // 80 %, the third entry: the healing potion a new role has.
  EXPECT_EQ(Data().GetDataByIndex(12), 12801);
  EXPECT_EQ(Data().GetDataByIndex(13), 7681);
  EXPECT_EQ(Data().GetDataByIndex(14), 1);
  // An unset skill slot is absent from the list, unlike a cleared one, which stays with the value
  // 0.
  EXPECT_FALSE(Data().GetSettingData().contains(0));
  EXPECT_TRUE(settings.GetCheckBoxState(9));
  EXPECT_FALSE(settings.GetCheckBoxState(1));
  // Entry 1 of slot 14 means level 50; entry 3, chosen below, means 70.
  EXPECT_EQ(Data().GetEquipPickUpLv(), 50);

  Data().BaseReturnDefault();
  EXPECT_EQ(Data().GetSoundData(), std::pair(60, 5));
  Data().SetDownBoxData(14, 3, 0);
  EXPECT_EQ(Data().GetDataByIndex(8), 1073741823);
  EXPECT_EQ(Data().GetEquipPickUpLv(), 70);
  settings.ChangeAutoSkillSetting({{3, false}});
  EXPECT_EQ(Data().GetDataByIndex(14), 3);
}

// Slots missing from the message keep their earlier values, here the defaults of slots 8 and 14.
TEST_F(SettingCtrlTest, AReceivedListIsMergedAndSlotsAboveTheLastAreDropped) {
  Arrive({{3, 2000007}, {9, 1 << 5}, {17, 99}});
  EXPECT_EQ(bar_changes, 1);
  // Bar positions count from 1 and slots from 0, so position 4 is slot 3. The value is type ×
  // 1000000 + id, so 2000007 is type 2, id 7.
  EXPECT_EQ(settings.GetOneShowSkill(4), (SkillBarEntry{2, 7}));
  EXPECT_EQ(Data().GetDataByIndex(8), 1073741823);
  EXPECT_EQ(Data().GetDataByIndex(14), 1);
  EXPECT_FALSE(Data().GetSettingData().contains(17));
  EXPECT_TRUE(settings.GetCheckBoxState(6));
  // Slot 9 is replaced as a whole, not combined bit by bit: only bit 5, box 6, is left, and box 9
  // loses its default.
  EXPECT_FALSE(settings.GetCheckBoxState(9));
  EXPECT_TRUE(box_changes.empty());  // A received list fires no check-box change.
}

// Slot 2 is position 3, before the requested position 6, so the skill stays where it is and
// nothing is saved.
TEST_F(SettingCtrlTest, AnAutomaticPlacementBelowAnExistingOneIsRefusedButStillRedraws) {
  Arrive({{2, 2000007}});
  settings.SetOneShowSkill(SkillBarEntry{2, 7}, 6, false);
  EXPECT_THAT(server.Take<CSGameOptionsSaveReq>(), SizeIs(0));
  EXPECT_EQ(settings.GetOneShowSkill(6), std::nullopt);
  // One redraw comes from the received list, the other from the refused placement.
  EXPECT_EQ(bar_changes, 2);
}

// A skill placed by hand moves, and the move is two saves: the old slot goes to 0 first, then slot
// 5 gets the value. In this order no saved list holds the skill twice.
TEST_F(SettingCtrlTest, APlacementByHandClearsTheOtherSlotThenSetsTheTarget) {
  Arrive({{2, 2000007}});
  settings.SetOneShowSkill(SkillBarEntry{2, 7}, 6, true);
  const auto saves = server.Take<CSGameOptionsSaveReq>();
  ASSERT_THAT(saves, SizeIs(2));
  EXPECT_EQ(saves[0].save_list.at(2).value, 0);
  EXPECT_FALSE(saves[0].save_list.contains(5));
  EXPECT_EQ(saves[1].save_list.at(5).value, 2000007);
  EXPECT_EQ(saves[1].save_list.at(8).value, 1073741823);  // Every save is the whole list.
}

TEST_F(SettingCtrlTest, AnItemIsPlacedAndASlotCleared) {
  settings.SetOneShowSkill(SkillBarEntry{1, 979}, 1, true);
  EXPECT_EQ(Data().GetDataByIndex(0), 1000979);
  settings.SetOneShowSkill(std::nullopt, 1, true);
  EXPECT_EQ(Data().GetDataByIndex(0), 0);
  EXPECT_TRUE(Data().GetSettingData().contains(0));
  EXPECT_EQ(settings.GetOneShowSkill(1), std::nullopt);
  EXPECT_THAT(server.Take<CSGameOptionsSaveReq>(), SizeIs(2));
}

// Skill n uses bit n - 1, so clearing skill 3 takes 4 from 31 and leaves 27. Skill 40 has no bit
// and changes nothing in the slot, yet it is announced. The whole batch makes one save.
TEST_F(SettingCtrlTest, AutoCastFlagsAreSavedAtOnceAndAnnounced) {
  Arrive({{8, 31}});
  settings.ChangeAutoSkillSetting({{3, false}, {40, true}});
  EXPECT_EQ(Data().GetDataByIndex(8), 27);
  EXPECT_THAT(server.Take<CSGameOptionsSaveReq>(), SizeIs(1));
  EXPECT_THAT(auto_changes, ElementsAre(Pair(3, false), Pair(40, true)));
  EXPECT_FALSE(settings.GetAutoSkillSetting(0));
  EXPECT_FALSE(settings.GetAutoSkillSetting(3));
  EXPECT_TRUE(settings.GetAutoSkillSetting(4));
  EXPECT_FALSE(settings.GetAutoSkillSetting(33));
}

// A change is announced at once, but slot 9 is rewritten only by SaveCheckBoxStateList. Box 1 is
// bit 0, so the value grows by 1. Even then nothing goes to the server.
TEST_F(SettingCtrlTest, CheckBoxesChangeInMemoryUntilSaved) {
  settings.ChangeCheckBoxState(1, true);
  EXPECT_THAT(box_changes, ElementsAre(Pair(1, 1)));
  EXPECT_EQ(Data().GetSoundData(), std::pair(5, 60));
  EXPECT_EQ(Data().GetDataByIndex(9), 19448576);
  Data().SaveCheckBoxStateList();
  EXPECT_EQ(Data().GetDataByIndex(9), 19448577);
  EXPECT_THAT(server.Take<CSGameOptionsSaveReq>(), SizeIs(0));
}

// The pair is packed as music × 256 + effects: 99 × 256 + 0 = 25344.
TEST_F(SettingCtrlTest, SoundPacksMusicHighAndEffectsLow) {
  Data().SetSoundData(99, 0);
  EXPECT_EQ(Data().GetDataByIndex(10), 25344);
  EXPECT_EQ(Data().GetSoundData(), std::pair(99, 0));
}

// Box 15 is on by default and comes back on; boxes 23 and 8 are off by default and keep the
// changed state. Slot 12 returns from entry 2 to entry 1 at 50 percent.
TEST_F(SettingCtrlTest, RestoringTheAssistDefaultsLeavesTheTeamBoxes) {
  Data().SetDownBoxData(12, 2, 50);
  EXPECT_EQ(Data().GetDataByIndex(12), 12802);
  settings.ChangeCheckBoxState(15, false);
  settings.ChangeCheckBoxState(23, true);
  settings.ChangeCheckBoxState(8, true);
  box_changes.clear();
  Data().AssistReturnDefault();
  Data().BaseReturnDefault();
  EXPECT_EQ(Data().GetRecHpDownBoxData()[1], (RecHpBoxData{1, 50}));
  EXPECT_TRUE(settings.GetCheckBoxState(15));
  EXPECT_TRUE(settings.GetCheckBoxState(23));
  EXPECT_TRUE(settings.GetCheckBoxState(8));
  // Restoring defaults announces no single boxes, so listeners to that event are not told.
  EXPECT_TRUE(box_changes.empty());
}

TEST_F(SettingCtrlTest, SkillsWithoutAnAutoCastToggle) {
  EXPECT_FALSE(settings.ShowSkillAutoSetting(16));
  EXPECT_FALSE(settings.ShowSkillAutoSetting(8));
  EXPECT_TRUE(settings.ShowSkillAutoSetting(7));
}

// The newest instance wins for both the controller and its data, and each logs the duplicate once.
TEST_F(SettingCtrlTest, ASecondControllerTakesOverWithItsOptions) {
  SettingCtrl second;
  EXPECT_EQ(SettingCtrl::Instance, &second);
  EXPECT_EQ(SettingData::Instance, &second.Data());
  EXPECT_EQ(ui.log.Count("[SettingCtrl] Attemp to create a singleton twice !"), 1);
  EXPECT_EQ(ui.log.Count("[SettingData] Attemp to create a singleton twice !"), 1);
}

}  // namespace
}  // namespace ostrel::test
