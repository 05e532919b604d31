/*
 * Pins down the wire form of the wing, mars and wardrobe messages. The rows hold little-endian hex
 * bytes, and their checks use distinct values, so that two fields read in the wrong order would
 * show. The mars messages need the most care, because the id they expose is not the number in the
 * bytes.
 */
#include "client/protocolcommon/protocol/WingPetWardrobeMessages.h"

#include "client/protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable WING_PET_WARDROBE_ROWS = {
    Golden<CSWingViewOpen>(""),
    Golden<SCWingViewOpen>("ffffffff feffffff",
                           [](const SCWingViewOpen& m) {
                             EXPECT_EQ(Numbers({m.wing_level, m.wing_exp}), Numbers({-1, -2}));
                           }),
    Golden<CSWingUpgrade>("01"),
    Golden<SCWingUpgrade>("ffffffff feffffff",
                          [](const SCWingUpgrade& m) {
                            EXPECT_EQ(Numbers({m.wing_level, m.wing_exp}), Numbers({-1, -2}));
                          }),
    Golden<CSGetMarsList>(""),
    Golden<SCMarsList>(
        "09000000 02 00000000 01 03000000 ffffff7f 02 04000000",
        [](const SCMarsList& m) {
          // The id is the wire number plus one: 00000000 gives 1 and ffffff7f gives 0x80000000.
          // That sum does not fit a signed 32-bit integer, so it must be formed as unsigned.
          // SCMarsUpdate follows the same rule, with 2 becoming 3.
          EXPECT_EQ(Numbers({m.mars_list.at(0).id, m.mars_list[0].fight_times, m.mars_list.at(1).id}),
                    Numbers({1, 3, 0x80000000}));
        }),
    Golden<CSSetMarsState>("01"),
    Golden<SCMarsUpdate>("02000000 01 04000000", [](const SCMarsUpdate& m) { EXPECT_EQ(m.id, 3); }),
    Golden<CSGetWordrobeList>(""),
    Golden<SCWordrobeList>(
        "02000000 ffffffff 01 03 04000000 05000000",
        [](const SCWordrobeList& m) {
          // clothIndex is unsigned, so ffffffff is UINT32_MAX and not -1. The list has one entry,
          // whose restTime is 4.
          EXPECT_EQ(Numbers({m.armIndex, m.clothIndex, m.list.at(0).restTime}), Numbers({2, UINT32_MAX, 4}));
        }),
    Golden<CSOpeWordrobe>("01 02 03",
                          [](const CSOpeWordrobe& m) {
                            EXPECT_EQ(Numbers({m.nType, m.nIndex, m.nWordrobeType}), Numbers({1, 2, 3}));
                          }),
    Golden<SCOpeWordrobe>("01000000 02000000",
                          [](const SCOpeWordrobe& m) {
                            EXPECT_EQ(Numbers({m.armIndex, m.clothIndex}), Numbers({1, 2}));
                          }),
    Golden<CSUpWordrobe>("ffffffff"),
    Golden<SCUpgradeWordrobe>("01000000 02000000",
                              [](const SCUpgradeWordrobe& m) {
                                EXPECT_EQ(Numbers({m.oldId, m.newId}), Numbers({1, 2}));
                              }),
};

}  // namespace
}  // namespace ostrel::test
