/*
 * Loads the main UI layout table through TestUi and checks the offset each part gets. Offsets come
 * from the config/mainui_layout module, which a test overwrites before calling Load. A part
 * without a usable entry gets a zero Vec2, and bad input ends in the error log.
 */
#include "client/game/mainui/MainuiLayoutTable.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::HasSubstr;

TEST(MainuiLayoutTableTest, ThePackagedTableMovesTheThreePartsThatGiveWay) {
  test::TestUi ui;
  const MainuiLayoutTable table = MainuiLayoutTable::Load();
  EXPECT_DOUBLE_EQ(table.move_seconds, 0.2);
  EXPECT_EQ(table.OffsetOf("chat"), (Vec2{0, -150}));
  EXPECT_EQ(table.OffsetOf("skillbar"), (Vec2{300, 0}));
  EXPECT_EQ(table.OffsetOf("iconbar"), (Vec2{0, 220}));
  EXPECT_EQ(table.OffsetOf("task"), (Vec2{}));
}

TEST(MainuiLayoutTableTest, ABadOffsetIsLoggedAndMovesNothing) {
  test::TestUi ui;
  // The chat entry has one number instead of two and is dropped alone; skillbar beside it still
  // loads as (1, 2).
  ui.WriteModule("config/mainui_layout", R"({"function_offsets": {"chat": [0], "skillbar": [1, 2]}})");
  const MainuiLayoutTable table = MainuiLayoutTable::Load();
  EXPECT_EQ(table.OffsetOf("chat"), (Vec2{}));
  EXPECT_EQ(table.OffsetOf("skillbar"), (Vec2{1, 2}));
  EXPECT_THAT(ui.log.Errors(), Contains(HasSubstr("bad function offset of chat")));
}

TEST(MainuiLayoutTableTest, AMalformedTableIsLoggedAndMovesNothing) {
  test::TestUi ui;
  ui.WriteModule("config/mainui_layout", "[1, 2");
  const MainuiLayoutTable table = MainuiLayoutTable::Load();
  EXPECT_TRUE(table.function_offsets.empty());
  EXPECT_THAT(ui.log.Errors(), Contains(HasSubstr("config/mainui_layout")));
}

}  // namespace
}  // namespace ostrel
