/*
 * Drives EquipmentCtrl from three sides: messages pushed by a fake server, direct calls as a page
 * would make them, and changes to the bag or worn equipment. The tests then read what reached
 * EquipmentData, which refreshes the fake window recorded as pairs of tab and key, and which
 * requests were sent. The order of the recorded refreshes is often part of the check. The
 * controller is built on SmallTables, so costs and thresholds come from there.
 */
#include "client/game/equipment/EquipmentCtrl.h"

#include <gmock/gmock.h>

#include "EquipTablesFixture.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/manager/RemindManager.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;

using Flushes = std::vector<std::pair<int, std::string>>;

class EquipmentCtrlTest : public testing::Test {
 protected:
  // Profession 1 is the one whose upgrade lists SmallTables fills. With another profession the
  // upgrade reminder would have nothing to count.
  EquipmentCtrlTest() { role.attrs[OBJ_ATTR::ACTOR_PROF] = 1; }

  // Goes through the singleton pointer, which a second controller would move to its own data.
  EquipmentData& Data() { return *EquipmentData::Instance; }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  FakeEquipmentWindow window;
  // Declared last, so the fakes exist before the controller is built and outlive it when the
  // fixture is torn down.
  EquipmentCtrl ctrl{EquipTables(SmallTables())};
};

TEST_F(EquipmentCtrlTest, TheListReachesTheStoreAndTheOpenWindowsStrengthenPage) {
  std::vector<std::optional<int>> fired;
  // The event carries the slot when one record changes and nullopt when the whole list is
  // replaced.
  ctrl.Bind(OtherEventType::STRENGTH_INFO_CHANGE, [&](std::optional<int> slot) { fired.push_back(slot); });
  server.Push(SCEquipstrengthenInfo{.strengthen_list = {{.slot = 1, .strengthen_level = 4}}});
  EXPECT_EQ(Data().GetOneStrengthLvByEquipIndex(1), 4);
  // The store has taken the list, but a closed window gets no refresh from it. Strengthen results,
  // tested next, refresh without this condition.
  EXPECT_THAT(window.flushes, IsEmpty());
  window.is_open = true;
  server.Push(SCEquipstrengthenInfo{.strengthen_list = {{.slot = 2, .strengthen_level = 5}}});
  // The second list names only slot 2, so slot 1 is forgotten and does not stay at 4.
  EXPECT_EQ(Data().GetOneStrengthLvByEquipIndex(1), std::nullopt);
  EXPECT_THAT(window.flushes, ElementsAre(Pair(TabIndex::equipment_qianghua, "all")));
  EXPECT_THAT(fired, ElementsAre(std::nullopt, std::nullopt));
}

TEST_F(EquipmentCtrlTest, AStrengthenResultChangesItsRecordsOrTellsOfTheFailure) {
  std::vector<std::optional<int>> fired;
  ctrl.Bind(OtherEventType::STRENGTH_INFO_CHANGE, [&](std::optional<int> slot) { fired.push_back(slot); });
  server.Push(SCEquipstrengthenInfo{.strengthen_list = {{.slot = 0, .strengthen_level = 1}}});
  // Drops the nullopt fired by the full list, so that only the slots from the results are compared
  // below.
  fired.clear();

  // A success without records fires no event but still refreshes the page once.
  server.Push(SCEquipstrengthenResult{.result = 1});
  EXPECT_THAT(window.flushes, ElementsAre(Pair(TabIndex::equipment_qianghua, "all")));
  server.Push(SCEquipstrengthenResult{
      .result = 1, .data_list = {{.slot = 0, .strengthen_level = 2}, {.slot = 9, .strengthen_level = 1}}});
  EXPECT_EQ(Data().GetOneStrengthLvByEquipIndex(0), 2);
  EXPECT_EQ(Data().GetOneStrengthLvByEquipIndex(9), 1);
  EXPECT_THAT(fired, ElementsAre(0, 9));
  // A failure leaves the level at 2 and sends its own key ahead of the general refresh.
  server.Push(SCEquipstrengthenResult{.result = 0});
  EXPECT_EQ(Data().GetOneStrengthLvByEquipIndex(0), 2);
  // 10 is the value of equipment_qianghua. The entries are one for the success without records,
  // two for the success with records and two for the failure; the full list added none because the
  // window is closed.
  EXPECT_EQ(
      window.flushes,
      (Flushes{{10, "all"}, {10, "strengthen_change"}, {10, "all"}, {10, "strengthen_fail"}, {10, "all"}}));
}

TEST_F(EquipmentCtrlTest, EachWashReportLeavesExactlyItsOwnPendingValues) {
  server.Push(SCEquipAppraisalInfo{.series = {7}, .operatorType = 1, .attr_value = {1, 2, 3, 4}});
  // Three values after four: the 4 of the first report must not stay behind in the last place.
  server.Push(SCEquipAppraisalInfo{.series = {7}, .operatorType = 1, .attr_value = {5, 6, 7}});
  EXPECT_THAT(Data().GetTempAppraisalAttrVal(), ElementsAre(5, 6, 7));
  EXPECT_EQ(Data().GetTempAppraisalEquipSeries(), Identity{7});
  // operatorType 0 empties the pending values even though the message carries a 9.
  server.Push(SCEquipAppraisalInfo{.series = {8}, .operatorType = 0, .attr_value = {9}});
  EXPECT_THAT(Data().GetTempAppraisalAttrVal(), IsEmpty());
  EXPECT_EQ(Data().GetTempAppraisalOperatorType(), 0);
  EXPECT_THAT(window.flushes, testing::Each(Pair(TabIndex::equipment_washstone, "all")));
}

TEST_F(EquipmentCtrlTest, KeepingWaitsForTheServerWhileDiscardingClearsAtOnce) {
  server.Push(SCEquipAppraisalInfo{.series = {7}, .operatorType = 1, .attr_value = {1}});
  // opType 2 keeps the new values. Sending the request does not clear them, because the change
  // only counts once the server has answered.
  ctrl.sendEquipAppraisalAttrReplace({7}, 2);
  EXPECT_TRUE(Data().HasTempAppraisalAttrVal());
  // opType 1 discards, so there is nothing to wait for and the pending values go with the request.
  ctrl.sendEquipAppraisalAttrReplace({7}, 1);
  EXPECT_FALSE(Data().HasTempAppraisalAttrVal());
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrReplace>(),
              ElementsAre(Field(&CSEquipAppraisalAttrReplace::opType, 2),
                          Field(&CSEquipAppraisalAttrReplace::opType, 1)));
}

TEST_F(EquipmentCtrlTest, TipsPickTheTransferItemsAndTheServersShiftClearsThem) {
  const ItemRecord a{.series = {1}, .item_id = 228}, b{.series = {2}, .item_id = 229};
  ctrl.SetWashChangeEquip(a);
  ctrl.SetWashChangeEquip(b);
  // Taking off the target removes the preview with it, since a preview needs both items. The
  // source stays.
  ctrl.SetWashChangeEquipWearOff(b, EquipmentCtrl::WEAR_OFF_TARGET);
  EXPECT_TRUE(Data().GetWashChangeEquip());
  EXPECT_FALSE(Data().GetNeedWashChangeEquip() || Data().GetPreViewEquip());
  ctrl.SetWashChangeEquip(b);
  // With no side named nothing is taken off, so the preview is still there afterwards.
  ctrl.SetWashChangeEquipWearOff(b, std::nullopt);
  EXPECT_TRUE(Data().GetPreViewEquip());
  // Series 99 belongs to neither item, so the clearing cannot depend on the series in the message.
  server.Push(SCEquipAppraisalShiftInfo{.series = {99}});
  EXPECT_FALSE(Data().GetWashChangeEquip() || Data().GetNeedWashChangeEquip() || Data().GetPreViewEquip());
  ctrl.SetWashChangeEquip(a);
  ctrl.SetWashChangeEquipWearOff(a, EquipmentCtrl::WEAR_OFF_SOURCE);
  EXPECT_FALSE(Data().GetWashChangeEquip());
  // Seven calls and one message came before, and together they make eight refreshes.
  EXPECT_EQ(window.flushes.size(), 8U);
  EXPECT_THAT(window.flushes, testing::Each(Pair(TabIndex::equipment_wash_change, "all")));
}

TEST_F(EquipmentCtrlTest, ComposeAndInlayResultsRefreshOnlyWhatTheyName) {
  server.Push(SCComposeResult{});
  server.Push(SCReincarnationEquipComposeInfo{});
  // An inlay result causes no refresh, so three messages leave two entries.
  server.Push(SCInlayResult{});
  EXPECT_EQ(window.flushes,
            (Flushes{{TabIndex::equipment_compose, "all"}, {TabIndex::equipment_compose, "all"}}));
}

TEST_F(EquipmentCtrlTest, BagAndWornChangesRefreshThePagesThatShowThem) {
  // Put reports the change to the controller, which passes slot and series on to the data; the
  // piece is then found as the wash item.
  bag.Put(3, {.series = {5}, .item_id = 228, .num = 1});
  EXPECT_EQ(Data().GetTempItemSeries()->item_id, 228);
  worn.Wear(0, {.series = {6}, .item_id = 229});
  ctrl.OnFlushStone();
  ctrl.FluseEquipView();
  ctrl.OpenWraithstoneShop();
  // The whole list is compared in order, so moving a refresh within or between the handlers shows
  // up here. The window was never marked open, so these refreshes do not depend on that.
  EXPECT_EQ(window.flushes, (Flushes{{TabIndex::equipment_compose, "all"},
                                     {TabIndex::equipment_washstone, "wash_bag_change"},
                                     {TabIndex::equipment_compose, "all"},
                                     {TabIndex::equipment_appraisal, "equipment_change"},
                                     {TabIndex::equipment_washstone, "all"},
                                     {TabIndex::equipment_wraithstone, "all"},
                                     {TabIndex::equipment_wraithstone, "UpdateEquipView"},
                                     {TabIndex::equipment_wraithstone, "OpenWraithstoneShop"}}));
}

TEST_F(EquipmentCtrlTest, TheSevenRemindersCountThroughTheRemindManager) {
  // A name that this controller does not serve gives nullopt. That differs from 0, which is a
  // served reminder with nothing to show.
  EXPECT_EQ(ctrl.GetRemindNum("MailView"), std::nullopt);
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::WraithstoneView), 0);
  // An upgrade takes three of item 228, so seven allow two runs, yet the reminder is a mark of 1
  // and not the number of runs.
  bag.Put(0, {.item_id = 228, .num = 7});
  RemindManager::Instance->DoRemind(RemindName::EQUPGRADE);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::EQUPGRADE), 1);
  // One piece is below the three needed, so the mark goes out.
  bag.Put(0, {.item_id = 228, .num = 1});
  RemindManager::Instance->DoRemind(RemindName::EQUPGRADE);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::EQUPGRADE), 0);
  // Three gems of level 1 in row 2, exactly what one composition takes.
  bag.stones = {{2, {{1, 3}}}};
  RemindManager::Instance->DoRemind(RemindName::EQUPGRADE4);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::EQUPGRADE4), 1);
}

TEST_F(EquipmentCtrlTest, SendersFillTheirMessagesInTheirOrder) {
  // The senders are static and need no controller object. What they send is collected by the
  // fixture's server and taken out below by message type.
  EquipmentCtrl::SendEquipStrengthen(EQUIP_POS_STRENG_OP::STRENG, 6, 1);
  // The target comes first and the source second, the reverse of the order in which
  // SetWashChangeEquip picks them.
  EquipmentCtrl::sendEquipAppraisalAttrShift({2}, {1}, 1);
  EquipmentCtrl::sendCompose(2, 1, 3);
  EquipmentCtrl::sendWraithstoneCompose(4, 2);
  EquipmentCtrl::sendEquipAppraisal(2, 3, 0, {9});
  EquipmentCtrl::sendReincarnEquipCompose({5}, 1, 2);
  EquipmentCtrl::sendReincarnEquipAdvanced(2, 1);
  EquipmentCtrl::sendMaterialCount(1, 2, 4);
  EquipmentCtrl::SendEquipInlayGemReq(1, 2, {3}, {4});
  EquipmentCtrl::SendEquipUnloadGemReq(1, 2, {3});
  EquipmentCtrl::SendEquipStrengthenInfoReq();

  const auto strengthen = server.Take<CSEquipStrengthen>();
  ASSERT_EQ(strengthen.size(), 1U);
  EXPECT_EQ(strengthen[0].type, EQUIP_POS_STRENG_OPTYPE::STRENG);
  EXPECT_EQ(strengthen[0].slot, 6);
  EXPECT_EQ(strengthen[0].is_use_gold, 1);
  const auto shift = server.Take<CSEquipAppraisalAttrShift>();
  ASSERT_EQ(shift.size(), 1U);
  EXPECT_EQ(shift[0].target_series, Identity{2});
  EXPECT_EQ(shift[0].original_series, Identity{1});
  // The caller passes no count for a wraithstone; the message goes out with 1.
  EXPECT_THAT(server.Take<CSSetWraithstonCompound>(), ElementsAre(Field(&CSSetWraithstonCompound::count, 1)));
  EXPECT_THAT(server.Take<CSEQCompose>(), ElementsAre(Field(&CSEQCompose::composeIndex, 3)));
  EXPECT_THAT(server.Take<CSEquipAppraisal>(),
              ElementsAre(Field(&CSEquipAppraisal::equip_series, Identity{9})));
  EXPECT_THAT(server.Take<CSReincarnEquipCompose>(),
              ElementsAre(Field(&CSReincarnEquipCompose::pos_index, 2)));
  // The suit index is the first argument here, while the compose sender takes its position index
  // last.
  EXPECT_THAT(server.Take<CSReincarnEquipAdvanced>(),
              ElementsAre(Field(&CSReincarnEquipAdvanced::suit_index, 2)));
  EXPECT_THAT(server.Take<CSMaterialyCompose>(), ElementsAre(Field(&CSMaterialyCompose::count, 4)));
  EXPECT_THAT(server.Take<CSEquipInlayGemReq>(),
              ElementsAre(Field(&CSEquipInlayGemReq::gem_series, Identity{4})));
  EXPECT_EQ(server.Take<CSEquipUnloadGemReq>().size(), 1U);
  EXPECT_EQ(server.Take<CSEquipStrengthenInfoReq>().size(), 1U);
}

TEST_F(EquipmentCtrlTest, ASecondControllerTakesOverAndSaysSo) {
  {
    // Construction is not refused: while the newer controller lives, it and its data hold the
    // Instance pointers.
    EquipmentCtrl second{EquipTables(SmallTables())};
    EXPECT_EQ(EquipmentCtrl::Instance, &second);
    EXPECT_EQ(EquipmentData::Instance, &second.Data());
  }
  // Each class logs its own text once. A count of 1 also shows that the fixture's controller,
  // being the first, logged nothing.
  EXPECT_EQ(ui.log.Count("[EquipmentCtrl]:Attempt to create singleton twice!"), 1);
  EXPECT_EQ(ui.log.Count("[EquipmentData] Attemp to create a singleton twice !"), 1);
}

}  // namespace
}  // namespace ostrel::test
