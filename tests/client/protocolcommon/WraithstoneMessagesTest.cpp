/*
 * Pins down the wire form of the wraithstone messages as little-endian hex bytes, most of them
 * plain sequences of one-byte and two-byte fields. The list message is the special case, as it
 * limits how many entries it keeps.
 */
#include "client/protocolcommon/protocol/WraithstoneMessages.h"

#include "client/protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable WRAITHSTONE_ROWS = {
    Golden<CSSetWraithstonPickReq>(
        "01 02 03 0400000000000000",
        [](const CSSetWraithstonPickReq& m) {
          EXPECT_EQ(Numbers({m.owner_type, m.location, m.trench}), Numbers({1, 2, 3}));
        }),
    Golden<SCGetWraithstonPick>("07 0100 0200 0300 0400 0500 0600",
                                [](const SCGetWraithstonPick& m) {
                                  // Six two-byte slots follow the position without a count, so
                                  // index 5 is the last and holds 6.
                                  EXPECT_EQ(Numbers({m.posIndex, m.stone_solt[5]}), Numbers({7, 6}));
                                }),
    Golden<CSSetWraithstonTakeReq>(
        "01 02 03",
        [](const CSSetWraithstonTakeReq& m) {
          EXPECT_EQ(Numbers({m.owner_type, m.location, m.trench}), Numbers({1, 2, 3}));
        }),
    Golden<SCGetWraithstonTake>("07 0100*6"),
    Golden<CSSetWraithstonListReq>("01"),
    Golden<SCGetWraithstonList>(
        "00 01 07 0100 0200 0300 0400 0500 0600",
        [](const SCGetWraithstonList& m) {
          // An entry takes 13 bytes: the location and six two-byte values. The next row announces
          // 0c, or 12, entries: 11 of them fill 143 bytes with 01 and the twelfth is 13 bytes of
          // 02. The twelfth is read but not kept, so the message is written back with 0b entries.
          EXPECT_EQ(Numbers({m.wraithston_list.at(0).location, m.wraithston_list[0].smith[5]}),
                    Numbers({7, 6}));
        }),
    Golden<SCGetWraithstonList>("00 0c 01*143 02*13").WrittenAs("00 0b 01*143"),
    Golden<CSSetWraithstonUpgrade>("01 02",
                                   [](const CSSetWraithstonUpgrade& m) {
                                     EXPECT_EQ(Numbers({m.location, m.trench}), Numbers({1, 2}));
                                   }),
    Golden<SCGetWraithstonUpgrade>("07 0100*6"),
    Golden<CSSetWraithstonCompound>("01 02 fdffffff",
                                    [](const CSSetWraithstonCompound& m) {
                                      EXPECT_EQ(Numbers({m.suit, m.index, m.count}), Numbers({1, 2, -3}));
                                    }),
    Golden<SCGetWraithstonUpgradeHint>(""),
};

}  // namespace
}  // namespace ostrel::test
