/*
 * Drives the rune controller with pushed replies and a fake bag, then reads its store and the
 * requests it sent. Replies, GetRuneInfo and the remind group number vessels from 0, but
 * GetOneVesselInfo counts from 1, so a reply for vessel 1 is read back as 2. Holes count from 0
 * everywhere here. For cutting, the store splits the bag's runes into those still in the bag list
 * and those picked, and each pick moves a stack across.
 */
#include "client/game/rune/RuneCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/systool/EventSystem.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

// Runes 2201 to 2208 fill the holes of vessel 0, 2211 to 2218 those of vessel 1; one yields 100 essence.
ItemRecord Rune(uint64_t series, uint16_t item_id, int64_t num = 1) {
  return {.series = {series}, .item_id = item_id, .num = num};
}

class RuneCtrlTest : public testing::Test {
 protected:
  RuneData& Data() { return ctrl.Data(); }

  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  FakeRole role;
  FakeBag bag;
  // Declared last, so it is built after the server, role and bag it works with.
  RuneCtrl ctrl;
};

TEST_F(RuneCtrlTest, EntryAsksForTheVesselsAndTheReplyFillsTheStore) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server.Take<CSRuneInfo>(), SizeIs(1));
  server.Push(SCGetRuneInfo{.runeInfo = {{1, {.holeList = {{0, 2211}, {4, 2215}}, .vesselLevel = 2, .runePithyCount = 150}}}});
  const RuneVesselView second = Data().GetOneVesselInfo(2);
  EXPECT_EQ(second.holeList[0], 2211);
  EXPECT_EQ(second.holeList[4], 2215);
  EXPECT_EQ(second.vesselLevel, 2);
  EXPECT_EQ(second.runePithyCount, 150);
  const RuneVesselView first = Data().GetOneVesselInfo(1);  // Not reported: empty, level 0.
  EXPECT_EQ(first.vesselLevel, 0);
  EXPECT_THAT(first.holeList, testing::Each(0));
}

TEST_F(RuneCtrlTest, AHoleOrVesselOutOfRangeIsDroppedWithALogLine) {
  // Only the bad hole is dropped from vessel 0, which keeps hole 3; vessel 40 is dropped whole.
  server.Push(SCGetRuneInfo{.runeInfo = {{0, {.holeList = {{3, 2204}, {9, 2201}}}}, {40, {.vesselLevel = 1}}}});
  EXPECT_THAT(Data().GetRuneInfo(), ElementsAre(Pair(0, Field(&RuneVesselState::holeList, ElementsAre(Pair(3, 2204))))));
  server.Push(SCRuneWear{.index = 200, .runeVessel = {{0, 2201}}, .runeVesselLevel = 1});
  server.Push(SCUpGradeRuneVessel{.runeVesselIndex = -1, .runeVesselLevel = 3});
  EXPECT_THAT(Data().GetRuneInfo(), SizeIs(1));
  EXPECT_EQ(ui.log.Count("names hole 9"), 1);
  EXPECT_EQ(ui.log.Count("names vessel 40"), 1);
  EXPECT_EQ(ui.log.Count("names vessel 200"), 1);
  EXPECT_EQ(ui.log.Count("names vessel -1"), 1);
}

TEST_F(RuneCtrlTest, AWearReplyReplacesTheWholeVesselAndNamesItFromZero) {
  server.Push(SCRuneWear{.index = 1, .runeVessel = {{0, 2211}, {1, 2212}}, .runeVesselLevel = 1, .runePithyCount = 5});
  // Leaves out hole 0, which must then read as empty. Merging the reply into the old holes would
  // keep 2211 there.
  server.Push(SCRuneWear{.index = 1, .runeVessel = {{1, 2212}}, .runeVesselLevel = 1, .runePithyCount = 5});
  const RuneVesselView vessel = Data().GetOneVesselInfo(2);
  EXPECT_EQ(vessel.holeList[0], 0);
  EXPECT_EQ(vessel.holeList[1], 2212);
  // An upgrade reply carries no holes, so the worn runes have to stay as they were.
  server.Push(SCUpGradeRuneVessel{.runeVesselIndex = 1, .runeVesselLevel = 2, .runePithyCount = 9});
  EXPECT_EQ(Data().GetOneVesselInfo(2).vesselLevel, 2);
  EXPECT_EQ(Data().GetOneVesselInfo(2).holeList[1], 2212);

  RuneCtrl::UpgradeOneRune(2, 1);
  EXPECT_THAT(server.Take<CSRuneUpgrade>(),
              ElementsAre(testing::AllOf(Field(&CSRuneUpgrade::opType, 2), Field(&CSRuneUpgrade::index, 1))));
}

TEST_F(RuneCtrlTest, TheWearRemindCountsUnwornRunesAndAnUnreportedVesselOnce) {
  bag.Put(0, Rune(1, 2201));
  bag.Put(1, Rune(2, 2202));
  bag.Put(2, Rune(3, 2203));
  EXPECT_EQ(Data().GetIsCanWear(), 1);  // Vessel 0 is not reported: once for the vessel.
  EXPECT_THAT(Data().GetRemindGroup(), testing::Contains(Pair(0, 1)));

  server.Push(SCGetRuneInfo{.runeInfo = {{0, {.holeList = {{0, 2201}}}}}});
  EXPECT_EQ(Data().GetIsCanWear(), 2);  // 2201 is worn already; 2202 and 2203 are not.
  bag.Put(3, Rune(4, 2203));
  EXPECT_EQ(Data().GetIsCanWear(), 3);  // Two stacks of one unworn rune count twice.
  bag.Put(4, Rune(5, 2211));
  // The three from vessel 0 plus one for vessel 1, which is not reported yet.
  EXPECT_EQ(Data().GetIsCanWear(), 4);
  EXPECT_THAT(Data().GetRemindGroup(), testing::Contains(Pair(1, 1)));
}

TEST_F(RuneCtrlTest, TheCuttingListHoldsSixteenAndATakenOutRuneGoesToTheEnd) {
  for (int cell = 0; cell < 18; ++cell) bag.items[cell] = Rune(100 + cell, 2201, 2);
  // The cells were written directly, so the lists are filled from the bag by hand here.
  Data().InitBagAndStorage();
  for (int pick = 0; pick < 16; ++pick) ctrl.PutOneRuneDataInCutUpList(Rune(100 + pick, 2201, 2));
  EXPECT_THAT(Data().GetRuneStorage(), SizeIs(16));
  // Sixteen stacks of two runes at 100 each make 3200.
  EXPECT_EQ(Data().GetCutEssence(), 16 * 2 * 100);

  // The seventeenth pick is refused: 18 - 16 = 2 stacks stay in the bag list and the player gets a
  // notice.
  ctrl.PutOneRuneDataInCutUpList(Rune(116, 2201, 2));
  EXPECT_THAT(Data().GetRuneStorage(), SizeIs(16));
  EXPECT_THAT(Data().GetRuneBag_CutOut(), SizeIs(2));
  EXPECT_THAT(notices.Shown(), ElementsAre(Language::Text("RuneView", "RuneCanNotPutIn")));

  ctrl.PutOneRuneDataOutOffList(Rune(103, 2201, 2));
  // The stack returns to the end of the list, not to its old place.
  EXPECT_EQ(Data().GetRuneBag_CutOut().back().series, Identity{103});
  // Accepted now, because taking one out has freed a place.
  ctrl.PutOneRuneDataInCutUpList(Rune(116, 2201, 2));
  EXPECT_THAT(Data().GetRuneStorage(), SizeIs(16));
  EXPECT_EQ(Data().GetRuneStorage().back().series, Identity{116});
}

TEST_F(RuneCtrlTest, TheRequestsCarryTheRuneSeries) {
  // A rune is named by its series number, not its item id, so two stacks of the same rune stay
  // apart.
  RuneCtrl::WearOneRune({7});
  RuneCtrl::CutOutOneRune(Rune(8, 2201));
  EXPECT_THAT(server.Take<CSRuneWear>(), ElementsAre(Field(&CSRuneWear::seriesNum, Identity{7})));
  EXPECT_THAT(server.Take<CSRuneChangePithy>(), ElementsAre(Field(&CSRuneChangePithy::seriesNum, Identity{8})));
}

}  // namespace
}  // namespace ostrel::test
