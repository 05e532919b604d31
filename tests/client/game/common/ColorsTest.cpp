/*
 * Checks the conversions between colour texts, packed integers and Color3B, and the lookups in the
 * colour tables. Bad digits are replaced quietly, while a text of the wrong length is logged as an
 * error.
 */
#include "client/game/common/Colors.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

TEST(ColorsTest, ReadsEachPairOfDigitsOnItsOwn) {
  test::LogCapture log;
  EXPECT_EQ(Str2C3b("1eFF00"), (Color3B{30, 255, 0}));
  // A pair that is not two hex digits becomes 255 and leaves its neighbours alone; in the next
  // line this holds for "1z" and "-1" too.
  EXPECT_EQ(Str2C3b("zz0102"), (Color3B{255, 1, 2}));
  EXPECT_EQ(Str2C3b("1z-102"), (Color3B{255, 255, 2}));
  EXPECT_EQ(Str2C3bEx("zz1eff00"), (Color3B{30, 255, 0}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ColorsTest, ATextOfTheWrongLengthIsLoggedAndWhite) {
  test::LogCapture log;
  EXPECT_EQ(Str2C3b("1eff0"), COLOR3B::WHITE);
  EXPECT_EQ(Str2C3bEx("1eff00"), COLOR3B::WHITE);
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Count("Str2C3bEx"), 1);
}

TEST(ColorsTest, WritesPaddedLowerCaseDigits) {
  // The digits come from the stored components 8, 206 and 255, not from the constant's name.
  EXPECT_EQ(C3b2Str(COLOR3B::COLOR_07CDFF), "08ceff");
}

TEST(ColorsTest, OnlyOpaquePureColoursBecomeThePalettes) {
  EXPECT_EQ(UInt2C3b(0xFFFF0000), COLOR3B::RED);
  EXPECT_EQ(UInt2C3b(0xFF00FF00), COLOR3B::GREEN);
  // With an alpha of FE the palette is passed over and the bytes are taken as they stand.
  EXPECT_EQ(UInt2C3b(0xFEFF0000), (Color3B{255, 0, 0}));
  EXPECT_EQ(UInt2C3b(0x01020304), (Color3B{2, 3, 4}));
}

TEST(ColorsTest, AQualityAboveGoldTakesTheWhiteGradesColourAsTheItemsText) {
  EXPECT_EQ(ItemQualityColor(GameEnum::ITEM_COLOR_GLOD), COLOR3B::COLOR_FFDF3C);
  for (const int quality : {7, 12, -1})
    EXPECT_EQ(ItemQualityColor(quality), COLOR3B::COLOR_FFF7D8) << quality;
}

TEST(ColorsTest, TablesHoldNothingOutsideTheirKeys) {
  EXPECT_EQ(STRENGTH_COLOR[0], "1eff00");
  EXPECT_EQ(STRENGTH_COLOR[12], "1eff00");
  EXPECT_EQ(STRENGTH_COLOR[13], "36c4ff");
  EXPECT_EQ(STRENGTH_COLOR[48], "ff7f00");
  EXPECT_FALSE(STRENGTH_COLOR[49]);
  EXPECT_FALSE(PERI_COLOR3B[0]);
  EXPECT_EQ(PERI_COLOR3B[6], COLOR3B::RED);
}

}  // namespace
}  // namespace ostrel
