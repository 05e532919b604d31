/*
 * Checks store, exchange, consignment and explore messages by decoding short payloads and
 * comparing their fields, with the rows taking effect as the four tables are constructed. Rows
 * with an item splice in the shared ITEM_BYTES, whose item_id is 1001. The TESTs at the end deal
 * with counts larger than the payload and with a table decoded a second time.
 */
#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/ExchangeMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"

namespace ostrel::test {
namespace {

// SCShopBuyData is a table keyed by shop. Its second row sends key 2 twice, with 3 and then 4; the
// later value wins, and one pair with 4 is written back. CSNpcShopBuy uses two-byte signed
// numbers, so feff is -2.
const GoldenTable STORE = {
    Golden<CSBuyItemFromStore>("feffffff fdffffff 04",
                               [](auto& m) { ExpectValues("-2 -3 4", m.buy_id, m.buy_count, m.auto_use); }),
    Golden<SCReplyBuyItemResult>("02"),
    Golden<CSInquireCanExtractIngot>(""),
    Golden<SCIssuePCanWithdrawIngotNum>("02000000"),
    Golden<CSWithdrawIngotReq>("feffffff", [](auto& m) { ExpectValues("-2", m.withdraw_num); }),
    Golden<SCIssueDynamicStoreData>("01 feffffff fdffffff 04",
                                    [](auto& m) {
                                      // After a one-byte count come two signed four-byte numbers
                                      // and a one-byte sort_id.
                                      const auto& e = m.sold_goods_info_list.at(0);
                                      ExpectValues("-2 -3 4", e.item_id, e.total_sold_num, e.sort_id);
                                    }),
    Golden<SCShopBuyData>("0100 0200 fdffffff", [](auto& m) { ExpectValues("-3", m.shopBuyData.at(2)); }),
    Golden<SCShopBuyData>("0200 0200 03000000 0200 04000000").WrittenAs("0100 0200 04000000"),
    Golden<SCShopBuyOneData>("0200 03000000", [](auto& m) { ExpectValues("2 3", m.shopId, m.buyCount); }),
    Golden<CSNpcShopBuy>("feff fdff 04",
                         [](auto& m) { ExpectValues("-2 -3 4", m.item_id, m.item_count, m.npc_stord_id); }),
    Golden<CSNpcShopInfo>("02"),
};

// Several fields named like flags are signed bytes and keep their value instead of being reduced
// to 0 or 1: fd in bool_accept reads as -3 and fe in bool_exchange as -2. Turning them into bool
// would break these rows and lose the byte on writing.
const GoldenTable EXCHANGE = {
    Golden<CSExchangeReq>("'ann'"),
    Golden<SCSendExchangereq>("0200000000000000 'ann'",
                              [](auto& m) { ExpectValues("2 ann", m.role_entity_id, m.my_name); }),
    Golden<CSRespondExchangeReq>("0200000000000000 fd",
                                 [](auto& m) { ExpectValues("2 -3", m.role_id, m.bool_accept); }),
    Golden<SCExchangeRefuse>("'ann'"),
    Golden<CSAddExchangeItemReq>("0200000000000000"),
    Golden<SCBeginExchange>(
        "0200000000000000 'ann' 0300",
        [](auto& m) { ExpectValues("2 ann 3", m.opposite_role_id, m.opposite_name, m.opposite_lev); }),
    Golden<CSChangeExchangeMoneyNumberReq>(
        "02000000 03", [](auto& m) { ExpectValues("2 3", m.money_number, m.money_type); }),
    Golden<SCSelfInputItemResult>("fe 0300000000000000",
                                  [](auto& m) { ExpectValues("-2 3", m.is_add_succe, m.serial); }),
    Golden<CSLockingExchangeReq>(""),
    Golden<SCOppositeInputItem>(ITEM_BYTES),
    Golden<CSCancleExchangeReq>("fe", [](auto& m) { ExpectValues("-2", m.bool_exchange); }),
    Golden<SCMyChangeExchangeMoneyResult>(
        "fe 03000000 04",
        [](auto& m) { ExpectValues("-2 3 4", m.bool_success, m.money_number, m.money_type); }),
    Golden<CSSureExchangeReq>(""),
    Golden<SCOppositeChangeExchangeMoneyResult>(
        "02000000 03", [](auto& m) { ExpectValues("2 3", m.money_number, m.money_type); }),
    Golden<SCExchanLockStateChangeResult>(
        "fe fd", [](auto& m) { ExpectValues("-2 -3", m.myself_locking, m.opposite_locking); }),
    Golden<SCCancleExchange>(""),
    Golden<SCExchangeNotLock>("02"),
    Golden<SCExchangeComplete>(""),
};

// The two item lists differ in the width of their count: two bytes for the player's own items,
// four for a search. A search count of ffffffff is negative, is read as an empty list and is
// written back as zero.
const GoldenTable CONSIGN = {
    Golden<CSGetMyConsignItemsReq>(""),
    Golden<SCGetMyConsignItems>("0100" + ITEM_BYTES + "02000000 03 04000000 05000000",
                                [](auto& m) {
                                  // The item itself comes first, so 1001 shows where it begins and
                                  // the 2 after it shows that it ended in the right place.
                                  // money_type is the only single byte among the four values
                                  // behind it.
                                  const auto& e = m.item_list.at(0);
                                  ExpectValues("1001 2 3 4 5", e.item_data.item_id, e.remain_time,
                                               e.money_type, e.item_price, e.item_handle);
                                }),
    Golden<CSSearchConsignItemsReq>(""),
    Golden<SCSearchConsignItems>(
        "01000000" + ITEM_BYTES + "02000000 03 04000000 05000000 'ann'",
        [](auto& m) { ExpectValues("5 ann", m.item_list.at(0).item_handle, m.item_list.at(0).seller_name); }),
    Golden<SCSearchConsignItems>("ffffffff").WrittenAs("00000000"),
    Golden<CSConsignItemReq>("0200000000000000 03000000",
                             [](auto& m) { ExpectValues("2 3", m.item_guid, m.item_price); }),
    Golden<SCConsignItem>("02"),
    Golden<CSCancelConsignItemReq>(
        "0200000000000000 03000000 04",
        [](auto& m) { ExpectValues("2 3 4", m.item_guid, m.item_handle, m.operation); }),
    Golden<SCCancelConsignItem>("02"),
    Golden<CSBuyConsignItemReq>("0200000000000000 03000000",
                                [](auto& m) { ExpectValues("2 3", m.item_guid, m.item_handle); }),
    Golden<SCBuyConsignItem>("02"),
};

// Counts again vary: one byte for SCXunBaoRecord, two for SCMoveToBag and four for
// SCFullScaleInfo. The second CSIntegralExchangeBagReq row has index 2a, which is 42, together
// with a count of zero, and zero is decoded like any other count.
const GoldenTable EXPLORE = {
    Golden<CSReturnWarehouseDataReq>(""),
    Golden<SCWearHouseDataFrom>("0100" + ITEM_BYTES,
                                [](auto& m) { ExpectValues("1001", m.item_list.at(0).item_id); }),
    Golden<CSMovetoBagReq>("0200000000000000"),
    Golden<CSXunbaoReq>("02"),
    Golden<SCXunBaoResult>(""),
    Golden<SCXunBaoRecord>("02 0200 0300",
                           [](auto& m) { ExpectValues("2 3", m.record_list.at(0), m.record_list.at(1)); }),
    Golden<SCXunBaoSerRecord>(
        "01 'ann' 0200",
        [](auto& m) { ExpectValues("ann 2", m.record_list.at(0).roleName, m.record_list.at(0).item_id); }),
    Golden<CSIntegralExchangeBagReq>("02 0300", [](auto& m) { ExpectValues("2 3", m.index, m.count); }),
    Golden<CSIntegralExchangeBagReq>("2a 0000", [](auto& m) { ExpectValues("42 0", m.index, m.count); }),
    Golden<SCMoveToBag>("0200 0200000000000000 0300000000000000",
                        [](auto& m) { ExpectValues("2 3", m.series_list.at(0), m.series_list.at(1)); }),
    Golden<SCFlushXunbaoJiFen>("feffffff", [](auto& m) { ExpectValues("-2", m.xunbao_jifen); }),
    Golden<CSGetFullScaleAnnouncementInfReq>(""),
    Golden<SCFullScaleInfo>("02000000 'ann' 'bob'",
                            [](auto& m) { ExpectValues("ann bob", m.info_list.at(0), m.info_list.at(1)); }),
    Golden<SCAddAllServerInfo>("'ann'"),
    Golden<CSFirstPageDataReq>(""),
    Golden<SCXunBaoConfigInfo>("02"),
    Golden<CSDmkjRecycle>("feffffff fdffffff", [](auto& m) { ExpectValues("-2 -3", m.level, m.circle); }),
    Golden<CSDmkjQuickUseExpItem>(""),
};

// A count comes from the payload and has to be compared with the bytes left before memory is
// reserved for it.
TEST(TradeMessagesTest, ACountBeyondTheBytesLeftAllocatesNothing) {
  SCSearchConsignItems market;
  // ffffff7f is 0x7fffffff, 2147483647 entries, with the bytes of one item behind it.
  EXPECT_FALSE(market.Decode(Bytes("ffffff7f" + ITEM_BYTES)));
  // Checks capacity and not just size: a list that reserved space and then failed would be empty
  // too, but would have allocated.
  EXPECT_EQ(market.item_list.capacity(), 0u);

  // The same rule for a keyed table with a two-byte count of ffff. One complete pair follows, and
  // even that one must not be kept when decoding fails.
  SCShopBuyData counts;
  EXPECT_FALSE(counts.Decode(Bytes("ffff 0200 03000000")));
  EXPECT_TRUE(counts.shopBuyData.empty());
}

// The first message stores 3 under key 2 and the second has a count of zero. The table must then
// be empty, so decoding replaces the old pairs and does not merge into them.
TEST(TradeMessagesTest, AKeyedTableHoldsOnlyTheLastMessage) {
  EXPECT_TRUE(DecodeInTurn<SCShopBuyData>("0100 0200 03000000", "0000").shopBuyData.empty());
}

}  // namespace
}  // namespace ostrel::test
