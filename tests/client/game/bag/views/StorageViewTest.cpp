/*
 * Checks the storage window and the window for stored money. Opening the storage brings up the bag
 * beside it and asks the server for the pages it lacks; a page tap is checked against the role's
 * VIP grade, and an item tap opens the detail with a storage origin. The money window takes an
 * amount from a keypad and sends it only if it fits the room or the stored amount. Amounts shown
 * as stored come from the server's messages.
 */
#include "client/game/bag/views/StorageView.h"

#include "client/game/bag/views/BagWindowsFixture.h"
#include "protocolcommon/protocol/StorageMessages.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class StorageViewTest : public BagWindowsFixture {
 protected:
  StorageView& Storage() { return static_cast<StorageView&>(View(ViewName::Storage)); }

  // Taking the requests removes them from the record, so a second call lists only pages asked for
  // since the first.
  std::vector<int> PagesAskedFor() {
    std::vector<int> pages;
    for (const CSStorageListReq& request : server.Take<CSStorageListReq>())
      pages.push_back(request.storage_id);
    return pages;
  }
};

TEST_F(StorageViewTest, OpeningFromALinkOpensTheBagAndStandsAtItsRight) {
  Open(ViewName::Storage);
  ASSERT_TRUE(IsOpen(ViewName::Bag));
  EXPECT_DOUBLE_EQ(RootX(ViewName::Bag), (ScreenWidth() - BAGVIEWSIZE::STORAGE_WIDTH) / 2);
  EXPECT_DOUBLE_EQ(RootX(ViewName::Storage), (ScreenWidth() + 398) / 2);
  // Page 1 is not asked for here.
  EXPECT_THAT(PagesAskedFor(), ElementsAre(2, 3));
  EXPECT_THAT(server.Take<CSStorageLockTypeReq>(), SizeIs(1));

  // The pages are asked for once; closing slides the bag back.
  Storage().Close();
  Settle();
  EXPECT_DOUBLE_EQ(RootX(ViewName::Bag), ScreenWidth() / 2);
  Open(ViewName::Storage);
  EXPECT_THAT(PagesAskedFor(), IsEmpty());
}

TEST_F(StorageViewTest, APageAboveTheRolesGradeIsRefusedAndThePageStays) {
  role.attrs[OBJ_ATTR::ACTOR_VIP_GRADE] = 1;  // The packaged table asks VIP 2 for page 2.
  Open(ViewName::Storage);
  // The button names count from 0 and the pages from 1, so this one asks for page 2.
  TapNode(ViewName::Storage, "toggle_radio1");
  Settle();
  EXPECT_TRUE(ShowsText("第2页仓库需要VIP2才能查看"));
  EXPECT_EQ(Storage().GetGrid()->GetCurPageIndex(), 1);

  // Written straight into the role while the window stays open, so the grade has to be read at the
  // tap and not kept from the opening.
  role.attrs[OBJ_ATTR::ACTOR_VIP_GRADE] = 2;
  TapNode(ViewName::Storage, "toggle_radio1");
  Settle();
  EXPECT_EQ(Storage().GetGrid()->GetCurPageIndex(), 2);
}

TEST_F(StorageViewTest, AStoredItemOpensWithTheTakeOutOriginAndSortingSendsNothing) {
  server.Push(SCStorageList{.storage_id = 1, .storage_list = {Item(9, 561, 4), Item(10, 601)}});
  Open(ViewName::Storage);
  server.Push(SCStorageRemoveItem{.storage_id = 1, .item_series = {9}});
  ui.Step();
  Tap(Storage().GetGrid()->GetCell(0)->GetView());  // Emptied by the removal.
  // The removal leaves a hole: the second item stays in cell 1 instead of moving up.
  Tap(Storage().GetGrid()->GetCell(1)->GetView());
  ASSERT_THAT(items.tips, SizeIs(1));
  EXPECT_EQ(items.tips[0].item.item_id, 601);
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_STORAGE_ON_BAG_STORAGE);

  // Clears what the opening sent, because the check after the sort looks at all messages, whatever
  // their type.
  server.Take<CSStorageListReq>();
  server.Take<CSStorageLockTypeReq>();
  TapNode(ViewName::Storage, "btn_storage_cleanup");
  EXPECT_THAT(server.Sent(), IsEmpty());
  EXPECT_NE(BagData::Instance->GetStorageItem(1, 1), nullptr);  // Packed from slot 1.
}

TEST_F(StorageViewTest, TheStoredIngotsChangeOnlyWhenTheServerSaysSo) {
  Open(ViewName::Storage);
  server.Push(SCStoragMoney{.gold_val = 1200, .coin_val = 5});
  // No step is run after the push, so the label has to change while the message is handled. It
  // shows no thousands separators, unlike the bag's.
  EXPECT_EQ(Storage().ui.Text("label_gold_num").getString(), "1200");
}

// The stored-money window.

class StorageMoneyTest : public BagWindowsFixture {
 protected:
  void Type(std::string_view digits) {
    // The amount is entered as a player would do it: the field opens the keypad, each digit is one
    // key, and OK hands the number over.
    TapNode(ViewName::StorageMoney, "rich_gold_num");
    ui.RunFor(0.5);
    for (const char digit : digits) Tap(FindByName(fmt::format("layout_num_{}", digit)));
    Tap(FindByName("btn_num_ok"));
    ui.Step();
  }
};

TEST_F(StorageMoneyTest, SavesAndTakesWithinTheRoomAndTheStoredAmount) {
  struct Case {
    uint32_t stored_ingots;
    std::string typed;
    std::string_view button;
    std::vector<int32_t> sent;  // Amounts of ingots.
    std::string notice;
  };
  for (const Case& each : {
           // The storage holds at most 1,000,000 ingots, so 999,700 leave room for 300 and 500 are
           // refused whole rather than cut down.
           Case{999'700, "500", "btn_save_moeny", {}, "仓库存不下了：还能存入金币100000000，元宝300"},
           Case{0, "100", "btn_save_moeny", {100}, ""},
           Case{50, "100", "btn_take_moeny", {}, "仓库里没有这么多：金币0，元宝50"},
           Case{50, "", "btn_save_moeny", {}, ""},
       }) {
    server.Push(SCStoragMoney{.gold_val = each.stored_ingots, .coin_val = 0});
    Open(ViewName::StorageMoney);
    if (!each.typed.empty()) Type(each.typed);
    TapNode(ViewName::StorageMoney, each.button);
    ui.RunFor(0.5);
    std::vector<int32_t> sent;
    for (const CSStorageMoneyReq& request : server.Take<CSStorageMoneyReq>()) {
      EXPECT_EQ(request.money_type, 3);
      EXPECT_EQ(request.type, each.button == "btn_save_moeny" ? 1 : 2);
      sent.push_back(request.money_num);
    }
    EXPECT_EQ(sent, each.sent) << each.typed;
    // A refusal keeps the window open for another try; otherwise it closes by itself.
    EXPECT_EQ(IsOpen(ViewName::StorageMoney), !each.notice.empty()) << each.typed;
    if (!each.notice.empty()) EXPECT_TRUE(ShowsText(each.notice)) << each.notice;
    View(ViewName::StorageMoney).Close();
    // The last case depends on this wait, since it types nothing and the amount of the case before
    // must not come back.
    ui.RunFor(6);  // Released: the amount is forgotten.
  }
}

TEST_F(StorageMoneyTest, TheKeypadStopsAtTheStoragesLimit) {
  Open(ViewName::StorageMoney);
  Type("99999999");
  // The amount is set to the limit. Merely ignoring digits past it would leave 999999.
  EXPECT_EQ(TextOf(View(ViewName::StorageMoney).ui.Rich("rich_gold_num")), "1000000");
}

}  // namespace
}  // namespace ostrel::test
