/*
 * Lists golden bodies for the wing, mars and wardrobe messages. Beside field order, the lambdas
 * pin two things the bytes alone do not tell: which four-byte fields are signed, and which ids are
 * shifted by one on reading.
 */
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"

#include "protocolcommon/FieldValues.h"
#include "protocolcommon/Golden.h"

namespace ostrel::test {
namespace {

const GoldenTable WING_PET_WARDROBE_ROWS = {
    Golden<CSWingViewOpen>(""),
    Golden<SCWingViewOpen>("ffffffff feffffff",
                           [](const SCWingViewOpen& m) { ExpectValues("-1 -2", m.wing_level, m.wing_exp); }),
    Golden<CSWingUpgrade>("01"),
    Golden<SCWingUpgrade>("ffffffff feffffff",
                          [](const SCWingUpgrade& m) { ExpectValues("-1 -2", m.wing_level, m.wing_exp); }),
    Golden<CSGetMarsList>(""),
    Golden<SCMarsList>("09000000 02 00000000 01 03000000 ffffff7f 02 04000000",
                       [](const SCMarsList& m) {
                         // An id is one more than the number in the bytes: 00000000 gives 1, and
                         // ffffff7f, the largest signed Int, gives 2147483648, so the id needs a
                         // type that holds more than a signed Int. SCMarsUpdate shifts in the same
                         // way, from 2 to 3.
                         ExpectValues("1 3 2147483648", m.mars_list.at(0).id, m.mars_list[0].fight_times,
                                      m.mars_list.at(1).id);
                       }),
    Golden<CSSetMarsState>("01"),
    Golden<SCMarsUpdate>("02000000 01 04000000", [](const SCMarsUpdate& m) { EXPECT_EQ(m.id, 3); }),
    Golden<CSGetWordrobeList>(""),
    Golden<SCWordrobeList>("02000000 ffffffff 01 03 04000000 05000000",
                           [](const SCWordrobeList& m) {
                             // clothIndex is unsigned: ffffffff must read as 4294967295, where
                             // wing_level reads the same bytes as -1.
                             ExpectValues("2 4294967295 4", m.armIndex, m.clothIndex, m.list.at(0).restTime);
                           }),
    Golden<CSOpeWordrobe>(
        "01 02 03",
        [](const CSOpeWordrobe& m) { ExpectValues("1 2 3", m.nType, m.nIndex, m.nWordrobeType); }),
    Golden<SCOpeWordrobe>("01000000 02000000",
                          [](const SCOpeWordrobe& m) { ExpectValues("1 2", m.armIndex, m.clothIndex); }),
    Golden<CSUpWordrobe>("ffffffff"),
    Golden<SCUpgradeWordrobe>("01000000 02000000",
                              [](const SCUpgradeWordrobe& m) { ExpectValues("1 2", m.oldId, m.newId); }),
};

}  // namespace
}  // namespace ostrel::test
