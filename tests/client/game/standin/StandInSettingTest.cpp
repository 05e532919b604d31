#include "client/game/standin/StandInSetting.h"

#include <gmock/gmock.h>

#include "client/events/SettingEventType.h"
#include "client/protocolcommon/protocol/PlayerStateMessages.h"
#include "client/systool/EventSystem.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::SizeIs;

class StandInSettingTest : public testing::Test {
 protected:
  StandInSettingTest() {
    listening = GlobalEventSystem->Bind(SettingEventType::SKILL_BAR_CHANGE, [this] { ++changes; });
  }
  void Arrive(std::map<uint8_t, int32_t> slots) {
    SCGameSetData data;
    for (const auto& [slot, value] : slots) data.save_list[slot] = {.index = slot, .value = value};
    server.Push(data);
  }
  // The value of an option slot in the last save.
  int32_t Saved(uint8_t slot) {
    // Take hands over the saves received so far and removes them, so a later call sees only newer
    // ones.
    const std::vector<CSGameOptionsSaveReq> saves = server.Take<CSGameOptionsSaveReq>();
    EXPECT_FALSE(saves.empty());
    // EXPECT_FALSE does not end the function, so this return keeps back() from being called on an
    // empty vector.
    if (saves.empty()) return -1;
    const auto found = saves.back().save_list.find(slot);
    // A slot missing from the save reads as 0, the same as one saved empty.
    return found != saves.back().save_list.end() ? found->second.value : 0;
  }

  TestUi ui;
  ConnectedGameServer server;
  StandInSetting settings;
  Subscription listening;
  int changes = 0;
};

TEST_F(StandInSettingTest, TheServersSlotsAreTheBarAndTheAutoCastBits) {
  EXPECT_TRUE(settings.GetAutoSkillSetting(3));  // Every flag is on before the options arrive.
  // A bar value is the entry's first number times 1000000 plus its second: 2000006 is {2, 6} and
  // 1000980 is {1, 980}. The bits 101 turn on flags 1 and 3. Three slots in one message still fire
  // one event.
  Arrive({{0, 2000006}, {2, 1000980}, {8, 0b101}});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(settings.GetOneShowSkill(1), (SkillBarEntry{2, 6}));
  EXPECT_EQ(settings.GetOneShowSkill(2), std::nullopt);
  EXPECT_EQ(settings.GetOneShowSkill(3), (SkillBarEntry{1, 980}));
  EXPECT_EQ(settings.GetOneShowSkill(9), std::nullopt);
  EXPECT_TRUE(settings.GetAutoSkillSetting(1));
  EXPECT_FALSE(settings.GetAutoSkillSetting(2));
  EXPECT_TRUE(settings.GetAutoSkillSetting(3));
  // Flags are numbered from 1, so 0 names none and reads as off.
  EXPECT_FALSE(settings.GetAutoSkillSetting(0));

  settings.ChangeAutoSkillSetting({{2, true}, {1, false}});
  // Starting from 101, flag 2 is set and flag 1 cleared, while flag 3 was not named and stays,
  // which gives 110.
  EXPECT_EQ(Saved(8), 0b110);
}

TEST_F(StandInSettingTest, AnAutomaticPlacementKeepsALowerSlotAndMovesAHigherOneAndEverySaveGoesOut) {
  Arrive({{0, 2000003}, {5, 2000004}});
  settings.SetOneShowSkill(SkillBarEntry{2, 3}, 2, false);  // Already in slot 1: stays.
  EXPECT_EQ(settings.GetOneShowSkill(2), std::nullopt);
  EXPECT_EQ(settings.GetOneShowSkill(1), (SkillBarEntry{2, 3}));
  EXPECT_THAT(server.Take<CSGameOptionsSaveReq>(), SizeIs(0));
  settings.SetOneShowSkill(SkillBarEntry{2, 4}, 2, false);  // From slot 6 down to slot 2.
  EXPECT_EQ(settings.GetOneShowSkill(2), (SkillBarEntry{2, 4}));
  EXPECT_EQ(settings.GetOneShowSkill(6), std::nullopt);
  EXPECT_EQ(Saved(1), 2000004);
  // With true, the skill leaves slot 1 for slot 8, a move the automatic placement refused above.
  // The old slot is emptied, so a skill is never on the bar twice.
  settings.SetOneShowSkill(SkillBarEntry{2, 3}, 8, true);  // The player's own placement moves it up too.
  EXPECT_EQ(settings.GetOneShowSkill(1), std::nullopt);
  EXPECT_EQ(Saved(7), 2000003);
  settings.SetOneShowSkill(std::nullopt, 8, false);
  EXPECT_EQ(Saved(7), 0);
  // One event each for the arrival, the move to slot 2, the move to slot 8 and the clearing of
  // slot 8. The placement that changed nothing fired none.
  EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace ostrel::test
