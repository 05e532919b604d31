/*
 * Lists golden bodies for the wraithstone messages, whose replies carry six two-byte stones after
 * a leading byte. Lambdas read the last stone, which is right only if the five before it were
 * stepped over.
 */
#include "protocolcommon/protocol/WraithstoneMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

// A list record takes 13 bytes: one for the location and six times two. The row with count 0c
// holds twelve, 01*143 being eleven of them and 02*13 the twelfth; that one is read but not kept,
// so 0b is written.
const GoldenTable WRAITHSTONE_ROWS = {
    Golden<CSSetWraithstonPickReq>(
        "01 02 03 0400000000000000",
        [](const CSSetWraithstonPickReq& m) { ExpectValues("1 2 3", m.owner_type, m.location, m.trench); }),
    Golden<SCGetWraithstonPick>(
        "07 0100 0200 0300 0400 0500 0600",
        [](const SCGetWraithstonPick& m) { ExpectValues("7 6", m.posIndex, m.stone_solt[5]); }),
    Golden<CSSetWraithstonTakeReq>(
        "01 02 03",
        [](const CSSetWraithstonTakeReq& m) { ExpectValues("1 2 3", m.owner_type, m.location, m.trench); }),
    Golden<SCGetWraithstonTake>("07 0100*6"),
    Golden<CSSetWraithstonListReq>("01"),
    Golden<SCGetWraithstonList>("00 01 07 0100 0200 0300 0400 0500 0600",
                                [](const SCGetWraithstonList& m) {
                                  ExpectValues("7 6", m.wraithston_list.at(0).location,
                                               m.wraithston_list[0].smith[5]);
                                }),
    Golden<SCGetWraithstonList>("00 0c 01*143 02*13").WrittenAs("00 0b 01*143"),
    Golden<CSSetWraithstonUpgrade>(
        "01 02", [](const CSSetWraithstonUpgrade& m) { ExpectValues("1 2", m.location, m.trench); }),
    Golden<SCGetWraithstonUpgrade>("07 0100*6"),
    Golden<CSSetWraithstonCompound>(
        "01 02 fdffffff",
        [](const CSSetWraithstonCompound& m) { ExpectValues("1 2 -3", m.suit, m.index, m.count); }),
    Golden<SCGetWraithstonUpgradeHint>(""),
};

}  // namespace
}  // namespace ostrel::test
