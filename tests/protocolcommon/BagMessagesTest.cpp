/*
 * Pins the byte form of the bag, crafting and storage messages. A table row ties a message type to
 * one body, written as hex with the low byte first and strings in quotes; where a lambda follows,
 * it also names the values that the decoded fields must hold. A row with WrittenAs expects other
 * bytes on writing than it was read from. The tests below the tables cover what one row can't
 * show: a second decode into a used message, and the defaults of a request built in code.
 */
#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"

namespace ostrel::test {
namespace {

// The digits differ within a row so that two swapped fields of the same width can't pass. Widths
// matter as much as values: 0200000000000000 is an eight-byte 2, 0200 a two-byte 2. Negative
// samples such as fdffffff, which must give -3, also fix that the field is signed. A bag list
// starts with a two-byte count, so 0100 announces the single item in ITEM_BYTES.
const GoldenTable BAG = {
    Golden<CSDeleteItemReq>("0200000000000000"),
    Golden<SCDeleteOneItem>("0200000000000000"),
    Golden<CSGetBagListReq>(""),
    Golden<SCAddOneItemToBag>(ITEM_BYTES + "02",
                              [](auto& m) { ExpectValues("1001 2", m.equip.item_id, m.reason); }),
    Golden<CSGetExpandBagCost>("02"),
    Golden<SCItemChangeNum>("0200000000000000 0300", [](auto& m) { ExpectValues("2 3", m.series, m.num); }),
    Golden<CSExpandBagReq>("02"),
    Golden<SCRoleBagItemList>("0100" + ITEM_BYTES,
                              [](auto& m) { ExpectValues("1001", m.item_list.at(0).item_id); }),
    Golden<CSSplitItemReq>("0200000000000000 0300",
                           [](auto& m) { ExpectValues("2 3", m.series, m.split_num); }),
    Golden<SCExpandBagCost>("02 fdffffff", [](auto& m) { ExpectValues("2 -3", m.is_can_expand, m.cost); }),
    Golden<CSMergeItemReq>("0200000000000000 0300000000000000",
                           [](auto& m) { ExpectValues("2 3", m.source_series, m.target_series); }),
    Golden<CSUseItemReq>("0200000000000000 03 fcffffff 05000000 'ann'",
                         [](auto& m) {
                           // The body splits into 8, 1, 4 and 4 bytes and a string: series 2,
                           // is_hero 3, param fcffffff = -4, num 5, name ann. The 3 in is_hero
                           // shows that the byte is kept as sent and not reduced to 0 or 1.
                           ExpectValues("2 3 -4 5 ann", m.series, m.is_hero, m.param, m.num,
                                        m.target_role_name);
                         }),
    Golden<SCEnhanceItemResult>("0200000000000000 03 04",
                                [](auto& m) { ExpectValues("2 3 4", m.series, m.enhance_type, m.result); }),
    Golden<CSGetDisposeEquipNeed>("0200000000000000"),
    Golden<SCOneItemInfoChange>(ITEM_BYTES),
    Golden<SCUseItemResult>("0200 03", [](auto& m) { ExpectValues("2 3", m.item_id, m.result); }),
    Golden<CSFillSourceReq>("0200000000000000 0300000000000000",
                            [](auto& m) { ExpectValues("2 3", m.drugs_series, m.source_series); }),
    Golden<SCBagGetNewEquip>("0200000000000000 03",
                             [](auto& m) { ExpectValues("2 3", m.series, m.get_channel); }),
    Golden<CSDiscardGoldReq>("02000000"),
    Golden<SCOneItemExpire>("0200000000000000 03",
                            [](auto& m) { ExpectValues("2 3", m.series, m.item_pos); }),
    Golden<CSGetCanUpEquipReq>(""),
    Golden<CSUsePerfectStrengthenTalisman>(""),
    Golden<SCBagAddNewItem>("0200 03 04",
                            [](auto& m) { ExpectValues("2 3 4", m.item_id, m.item_num, m.item_pos); }),
    Golden<SCOtherGiveItemsNotification>(""),
    Golden<SCBagIsNotEnough>(""),
};

// Some types appear more than once because a leading value changes the layout. CSComposeEquipGem
// starting with 03 has one single-byte field fewer ahead of item_id than the form starting with
// 02. In SCConsumeItemRankInfo the first byte is the length shared by both rank lists, and a byte
// of 01 before a list says that its names follow. With 02 in that place the list is taken as
// absent and written back as 00, while a length of 05 survives even when both lists are absent.
const GoldenTable BAG_CRAFT = {
    Golden<CSBreakGoldenEggReq>("02"),
    Golden<CSLuckyDrawReq>("02"),
    Golden<CSComposeEquipGem>("02 03 04 05 0600 01",
                              [](auto& m) {
                                // The leading 02 picks the layout, so the checked values start at
                                // the second byte: compose_index 3, item_index 4, stone_type 5,
                                // then the two-byte item_id 6 and the flag 1.
                                ExpectValues("3 4 5 6 1", m.compose_index, m.item_index, m.stone_type,
                                             m.item_id, m.is_onekey_compose);
                              }),
    Golden<CSComposeEquipGem>("03 03 04 0600 01", [](auto& m) { ExpectValues("6", m.item_id); }),
    Golden<SCComposeEquipResult>("0200 03 04",
                                 [](auto& m) { ExpectValues("2 3 4", m.item_id, m.item_type, m.result); }),
    Golden<CSAlchemyMaterialReq>("02"),
    Golden<CSalchemyStateReq>(""),
    Golden<CSTianBingArtifactForging>("02 03", [](auto& m) { ExpectValues("2 3", m.forging_type, m.level); }),
    Golden<SCBreakGoldenEggsResult>("02 01 03 0400 fbffffff",
                                    [](auto& m) {
                                      // The byte after random_index is the number of eggs, here
                                      // 01, so at(0) is the sole entry; at() throws if the list
                                      // came out empty.
                                      const auto& e = m.golden_eggs.at(0);
                                      ExpectValues("2 3 4 -5", m.random_index, e.item_type, e.item_id,
                                                   e.item_num);
                                    }),
    Golden<CSExtractDiamondReq>("02"),
    Golden<CSExChangeDiamondReq>("02"),
    Golden<SCConsumeItemRankInfo>(
        "02 01 'ann' 'bob' 01 'cat' 'dan'",
        [](auto& m) { ExpectValues("bob cat", m.yesterday_rank.at(1), m.total_rank.at(0)); }),
    Golden<SCConsumeItemRankInfo>("01 02 01 'cat'").WrittenAs("01 00 01 'cat'"),
    Golden<SCConsumeItemRankInfo>("05 00 00"),
    Golden<CSEquipInlayGemReq>("02 03 0400000000000000 0500000000000000",
                               [](auto& m) {
                                 // Two single bytes come first, then two eight-byte series. Giving
                                 // these 4 and 5 shows that the equipment's series precedes the
                                 // gem's.
                                 ExpectValues("2 3 4 5", m.inlay_hole_index, m.equip_pos, m.equip_series,
                                              m.gem_series);
                               }),
    Golden<CSEquipUnloadGemReq>(
        "02 03 0400000000000000",
        [](auto& m) { ExpectValues("2 3 4", m.inlay_hole_index, m.equip_pos, m.equip_series); }),
    Golden<SCAlchemyResult>("feffffff", [](auto& m) { ExpectValues("-2", m.result); }),
    Golden<SCInlayResult>(""),
};

// CSStorageLockReq has three rows because its first byte decides how many passwords follow: none
// after 02, one after 05, two after 04, with the old one ahead of the new one. SCStoragRentInfo
// opens with a one-byte count, so 02 is followed by two four-byte values. Changing such a leading
// byte in a sample means changing the rest of the body with it.
const GoldenTable STORAGE = {
    Golden<CSStorageListReq>("02"),
    Golden<SCStorageList>("02 01" + ITEM_BYTES,
                          [](auto& m) {
                            // The storage id is sent once, ahead of the item count, and not with
                            // the item. Decoding has to copy it into the items: the leading 02
                            // comes back as storage_id 2 next to item_id 1001 from ITEM_BYTES.
                            ExpectValues("1001 2", m.storage_list.at(0).item_id,
                                         m.storage_list.at(0).storage_id);
                          }),
    Golden<CSMoveItemToStorageFromBag>("02 0300000000000000",
                                       [](auto& m) { ExpectValues("2 3", m.storage_id, m.item_series); }),
    Golden<SCStorageAddItem>("02" + ITEM_BYTES,
                             [](auto& m) { ExpectValues("1001 2", m.item.item_id, m.item.storage_id); }),
    Golden<CSMoveItemToBagFromStorage>("02 0300000000000000",
                                       [](auto& m) { ExpectValues("2 3", m.storage_id, m.item_series); }),
    Golden<SCStorageRemoveItem>("02 0300000000000000",
                                [](auto& m) { ExpectValues("2 3", m.storage_id, m.item_series); }),
    Golden<CSStorageRentInfoReq>(""),
    Golden<SCStorageDeadline>("02 03000000", [](auto& m) { ExpectValues("2 3", m.storage_id, m.deadline); }),
    Golden<CSRemoveStorageItem>("02 0300000000000000",
                                [](auto& m) { ExpectValues("2 3", m.storage_id, m.item_series); }),
    Golden<SCStoragRentInfo>("02 02000000 03000000",
                             [](auto& m) { ExpectValues("2 3", m.rant_info.at(0), m.rant_info.at(1)); }),
    Golden<CSStorageLockReq>("02"),
    Golden<CSStorageLockReq>("05 'old'"),
    Golden<CSStorageLockReq>("04 'old' 'new'",
                             [](auto& m) { ExpectValues("old new", m.password, m.n_password); }),
    Golden<SCStoragItemNumchange>(
        "02 0300000000000000 0400",
        [](auto& m) { ExpectValues("2 3 4", m.storage_id, m.series, m.item_change_num); }),
    Golden<CSStorageLockTypeReq>(""),
    Golden<SCStoragLockType>(
        "02 03 fcffffff",
        [](auto& m) { ExpectValues("2 3 -4", m.lock_type, m.non_use_password, m.non_time); }),
    Golden<CSStorageMoneyReq>("02 03 fcffffff",
                              [](auto& m) { ExpectValues("2 3 -4", m.type, m.money_type, m.money_num); }),
    Golden<SCStoragMoney>("02000000 03000000", [](auto& m) { ExpectValues("2 3", m.gold_val, m.coin_val); }),
    Golden<CSStorageBuyCell>("02"),
};

TEST(BagMessagesTest, AnAbsentRankListIsEmpty) {
  // The first body fills both lists with ann and bob. The second marks the first list absent with
  // 00 and sends only cat, so a decoder that merely skipped the absent list would leave ann
  // behind.
  const auto ranks = DecodeInTurn<SCConsumeItemRankInfo>("01 01 'ann' 01 'bob'", "01 00 01 'cat'");
  // Size 0 proves that the old names were cleared, and cat that the second list was still read
  // from the right place.
  ExpectValues("0 cat", ranks.yesterday_rank.size(), ranks.total_rank.at(0));
}

TEST(BagMessagesTest, AUseIsOfOneItemByDefault) {
  // Only series is set; the other members keep the defaults of the struct, which are what this
  // test is about.
  std::string body;
  ASSERT_TRUE(CSUseItemReq{.series = {7}}.Encode(body));
  // After the series come is_hero 00, param 0, num 1 and an empty name. The 01000000 is the
  // default that counts: a caller who leaves num out asks for one item, not for none.
  EXPECT_EQ(body, Bytes("0700000000000000 00 00000000 01000000 ''"));
}

}  // namespace
}  // namespace ostrel::test
