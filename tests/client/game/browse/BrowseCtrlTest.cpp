/*
 * Follows the records of other players from request to window. Asking by name sends a request and
 * may leave a callback waiting. A pushed record replaces the viewed one, runs the callbacks
 * waiting for its name and sorts the worn pieces into slots, as far as their items are known.
 * Offline records take a separate way, to the castle war handler or to a store of their own. The
 * window test reads its lines back from the record held at that moment.
 */
#include "client/game/browse/BrowseCtrl.h"

#include <gmock/gmock.h>

#include "client/game/browse/BrowseView.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/EquipData.h"
#include "client/gameui/displays/RoleInfoView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XRichText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using namespace OBJ_ATTR;

// Sets only the name and level. The guild, partner and equipment stay at their defaults, which the
// window test uses for its fallback texts.
SCOtherRoleEquipList Record(const std::string& name, int level = 1) {
  SCOtherRoleEquipList record;
  record.name = name;
  record.attr.Set(CREATURE_LEVEL, level);
  return record;
}

// A worn piece, on the left hand or the right.
ItemRecord Piece(uint16_t item_id, int8_t hand_pos = 0) {
  // The item id also serves as the series, so pieces of different items differ in it as well. The
  // index is left unset, because placing the piece is what must fill it in.
  ItemRecord record;
  record.series = {item_id};
  record.item_id = item_id;
  record.num = 1;
  record.hand_pos = hand_pos;
  return record;
}

// The controller comes after the item and equipment data it draws on, so it is built last and
// destroyed first.
class BrowseCtrlTest : public testing::Test {
 protected:
  // Makes a logged error fail any test of this fixture. It runs before the members are destroyed,
  // so errors logged during their destruction are not seen. A test that provokes an error has to
  // clear the log itself.
  ~BrowseCtrlTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  // Makes an item known as one that is worn in `slot`.
  void Know(uint16_t item_id, int slot) {
    // The type is derived backwards from the slot, so tests can speak of slots. It must be set
    // before the delivery, which is the moment the item counts as known.
    items.configs[item_id].type = static_cast<uint8_t>(EquipData::GetEquipTypeByIndex(slot));
    items.Deliver(item_id);
  }
  // Empties the requests it reads, and keeps repeated names, so that two asks for one player show
  // as two.
  std::vector<std::string> Asked() {
    std::vector<std::string> names;
    for (const auto& request : server.Take<CSGetOtherOneEquipInfo>()) names.push_back(request.role_name);
    return names;
  }
  BrowseView& View() { return ctrl.GetView(); }
  std::string Shown(std::string_view name) { return View().ui.Get<XRichText>(name).getString(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  EquipData equip;
  BrowseCtrl ctrl;
};

TEST_F(BrowseCtrlTest, TwoAsksForOneNameSendTwiceAndTheFirstAnswerRunsBoth) {
  std::vector<std::string> calls;
  ctrl.BrowRoleInfo("青龙", [&] { calls.emplace_back("first"); });
  ctrl.BrowRoleInfo("青龙", [&] { calls.emplace_back("second"); });
  ctrl.BrowRoleInfo("青龙", std::function<void()>{});  // Without a callback: only the request.
  // All three asks send a request, but only the two with a callback wait. An empty function must
  // not be stored, since calling it would throw.
  EXPECT_THAT(Asked(), ElementsAre("青龙", "青龙", "青龙"));
  EXPECT_EQ(ctrl.WaitingCount(), 2u);

  server.Push(Record("青龙", 30));
  EXPECT_THAT(calls, ElementsAre("second", "first"));  // The later ask is answered first.
  EXPECT_EQ(ctrl.WaitingCount(), 0u);

  // Both callbacks were used up by the first answer. A further record for the same name changes
  // the viewed data and calls nobody.
  server.Push(Record("青龙", 31));
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(ctrl.Data().GetAttr(CREATURE_LEVEL), 31);  // Only the record changes.
}

TEST_F(BrowseCtrlTest, AnAnswerForAnotherNameReplacesTheRecordButCallsNothing) {
  int calls = 0;
  ctrl.BrowRoleInfo("青龙", [&] { ++calls; });
  server.Push(Record("白虎", 12));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ctrl.Data().GetRoleInfo()->name, "白虎");
  // The wait belongs to the name and not to the next answer, so a foreign record neither runs nor
  // drops it.
  EXPECT_EQ(ctrl.WaitingCount(), 1u);

  server.Push(Record("青龙"));  // A late answer still finds its callback.
  EXPECT_EQ(calls, 1);
}

TEST_F(BrowseCtrlTest, ACallbackThatAsksAgainKeepsItsNewWait) {
  int calls = 0;
  // The function refers to itself by reference, so it has to stay alive until the last answer. Its
  // first run asks again while the waiting callbacks are being worked through. That new wait must
  // neither be run by the same answer nor be cleared along with the old ones.
  std::function<void()> again = [&] {
    if (++calls == 1) ctrl.BrowRoleInfo("青龙", again);
  };
  ctrl.BrowRoleInfo("青龙", again);
  server.Push(Record("青龙"));
  // One wait is left, the one added during the call. Only the second answer runs it, which brings
  // the calls to 2 and the waits to 0.
  EXPECT_EQ(ctrl.WaitingCount(), 1u);
  server.Push(Record("青龙"));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ctrl.WaitingCount(), 0u);
}

TEST_F(BrowseCtrlTest, WornPiecesTakeTheirSlotsAndStrengthenLevels) {
  using namespace EquipIndex;
  // These items are made known before the record is pushed, so they are placed at once. The ring
  // goes to the right slot because its piece is given hand position 1.
  Know(1, Weapon);
  Know(2, Decoration);
  Know(3, itGodWeaponPos);
  Know(4, RingR);
  items.Deliver(5);  // A kind that is not worn.
  SCOtherRoleEquipList record = Record("青龙");
  record.equip_list = {Piece(1), Piece(2), Piece(3), Piece(4, 1), Piece(5)};
  // Shoes have a level but no piece, and item 5 is a piece without a slot. The two show that
  // levels and pieces are treated separately.
  record.equip_slots = {{Weapon, 5}, {Decoration, 3}, {itGodWeaponPos, 7}, {RingR, 2}, {Shoes, 4}};
  server.Push(record);

  const BrowseData& data = ctrl.Data();
  struct Case {
    int slot;
    int item_id;
    std::optional<int> strength;
  };
  // Decoration expects no strength although the list gives it 3: the level of that slot is not
  // told for the piece. The other three slots return the level sent.
  for (const Case& c :
       {Case{Weapon, 1, 5}, Case{Decoration, 2, {}}, Case{itGodWeaponPos, 3, 7}, Case{RingR, 4, 2}}) {
    ASSERT_TRUE(data.GetGridDataList().contains(c.slot)) << c.slot;
    const ItemRecord* placed = data.GetGridDataList().at(c.slot).As<ItemRecord>();
    ASSERT_NE(placed, nullptr) << c.slot;
    EXPECT_EQ(placed->item_id, c.item_id) << c.slot;
    // The piece was built without an index, so this value was written when it was placed.
    EXPECT_EQ(placed->index, c.slot) << c.slot;
    EXPECT_EQ(data.GetSlotStrength(c.slot), c.strength) << c.slot;
  }
  EXPECT_EQ(data.GetGridDataList().size(), 4u);
  // The sum is 21. It includes the 3 of Decoration, which has no strength of its own above, and
  // the 4 of the empty Shoes slot.
  EXPECT_EQ(data.GetQinghuaAdditionLevel(), 5 + 3 + 7 + 2 + 4);  // Every level of the list counts.
}

TEST_F(BrowseCtrlTest, APieceOfAnUnknownItemIsPlacedWhenItsConfigurationArrives) {
  SCOtherRoleEquipList record = Record("青龙");
  record.equip_list = {Piece(9)};
  record.equip_slots = {{EquipIndex::Helmet, 6}};
  server.Push(record);
  EXPECT_THAT(ctrl.Data().GetGridDataList(), IsEmpty());

  // The delivery alone places the piece; no record is pushed again. The slot's level 6 was kept
  // from the record and now applies to it.
  Know(9, EquipIndex::Helmet);
  ASSERT_TRUE(ctrl.Data().GetGridDataList().contains(EquipIndex::Helmet));
  EXPECT_EQ(ctrl.Data().GetSlotStrength(EquipIndex::Helmet), 6);

  server.Push(Record("白虎"));  // A new record starts from an empty body.
  EXPECT_THAT(ctrl.Data().GetGridDataList(), IsEmpty());
  EXPECT_EQ(ctrl.Data().GetQinghuaAdditionLevel(), 0);
}

TEST_F(BrowseCtrlTest, OfflineRecordsGoToTheCastleWarOrAreKept) {
  std::vector<std::string> castle_war;
  ctrl.SetCastleWarHandler([&](const SCOutlineRoleEquipList& record) { castle_war.push_back(record.name); });
  // Needs no controller object. The name, role id and show type must all reach the request
  // unchanged.
  BrowseCtrl::SendGetOutLinePlayerInfo("城主", 42, OUT_LINE_SHOW_TYPE::GONG_CHENG);
  EXPECT_THAT(server.Take<CSGetOutLinePlayerInfo>(),
              ElementsAre(AllOf(Field(&CSGetOutLinePlayerInfo::role_name, "城主"),
                                Field(&CSGetOutLinePlayerInfo::role_id, 42u),
                                Field(&CSGetOutLinePlayerInfo::show_type, OUT_LINE_SHOW_TYPE::GONG_CHENG))));

  SCOutlineRoleEquipList leader;
  leader.name = "城主";
  leader.show_type = OUT_LINE_SHOW_TYPE::GONG_CHENG;
  server.Push(leader);
  EXPECT_THAT(castle_war, ElementsAre("城主"));
  // A castle war record goes to the handler only, so the offline store remains empty.
  EXPECT_FALSE(ctrl.Data().GetOutLinePlayerInfo().has_value());

  leader.name = "路人";
  // Any record not meant for the castle war is stored; the handler's count stays at 1 from the
  // leader before.
  leader.show_type = 0;
  server.Push(leader);
  EXPECT_EQ(castle_war.size(), 1u);
  ASSERT_TRUE(ctrl.Data().GetOutLinePlayerInfo().has_value());
  EXPECT_EQ(ctrl.Data().GetOutLinePlayerInfo()->name, "路人");
  EXPECT_FALSE(ctrl.Data().GetRoleInfo().has_value());  // The viewed record is another's.
}

TEST_F(BrowseCtrlTest, TheWindowShowsLevelGuildAndMarriageWithTheirFallbacks) {
  Know(1, EquipIndex::Weapon);
  SCOtherRoleEquipList record = Record("青龙", 85);
  // The circle stands before the level in the text, so 3 and 85 give the line expected below.
  record.attr.Set(ACTOR_CIRCLE, 3);
  record.equip_list = {Piece(1)};
  server.Push(record);
  ViewManager::Instance->Open(ViewName::Browse);
  ui.FinishLoading(View());
  ui.Step();
  ASSERT_NE(View().GetRoleInfo(), nullptr);
  EXPECT_EQ(Shown("rich_level"), "3转85级");
  EXPECT_EQ(Shown("rich_guild_name"), "行会：无");
  EXPECT_EQ(Shown("rich_marry_text"), "未婚");
  const GridCell* weapon = View().GetRoleInfo()->GetOneGirdCell(EquipIndex::Weapon);
  ASSERT_NE(weapon, nullptr);
  // An empty cell yields a default item here, so a missing weapon fails the comparison.
  EXPECT_EQ(weapon->GetItem().value_or(CellItem()).item_id, 1);

  record.guild_name = "<青龙会>";  // Taken as it is, not as markup.
  record.partner_name = "朱雀";
  // The marriage title depends on the sex of the viewed player, and the name in it is the
  // partner's.
  record.attr.Set(ACTOR_SEX, 1);
  server.Push(record);  // The open window follows the new record.
  ui.Step();
  EXPECT_EQ(Shown("rich_guild_name"), "行会：<青龙会>");
  EXPECT_EQ(Shown("rich_marry_text"), "朱雀的娘子");
}

TEST_F(BrowseCtrlTest, ASecondViewedRecordStoreIsRefusedAndTheFirstKept) {
  // This is the store belonging to the fixture's controller, created before the test body runs.
  BrowseData* first = BrowseData::Instance;
  {
    // Creating a second store logs an error and must leave the instance pointing to the first. The
    // inner scope then destroys it, which must not reset the instance either.
    const BrowseData second;
    EXPECT_EQ(BrowseData::Instance, first);
  }
  EXPECT_EQ(BrowseData::Instance, first);
  EXPECT_THAT(ui.log.Errors(),
              ElementsAre(testing::HasSubstr("[BrowseData] Attemp to create a singleton twice !")));
  // The error was expected, so the log is cleared; otherwise the fixture's destructor would fail
  // the test for it.
  ui.log.Clear();
}

}  // namespace
}  // namespace ostrel::test
