/*
 * Pins two display rules without a window: the split of a count into picture names and the
 * percentage that fills the soul bar.
 */
#include "client/game/role/view/ReincarnationRules.h"

#include <gmock/gmock.h>

namespace ostrel {
namespace {

using testing::ElementsAre;

TEST(ReincarnationRulesTest, CountsAreSpelledWithTheRightGlyphs) {
  EXPECT_THAT(CircleGlyphs(0), ElementsAre("img_circle_num_0"));
  EXPECT_THAT(CircleGlyphs(7), ElementsAre("img_circle_num_7"));
  EXPECT_THAT(CircleGlyphs(10), ElementsAre("img_circle_num_10"));
  EXPECT_THAT(CircleGlyphs(13), ElementsAre("img_circle_num_10", "img_circle_num_3"));
  // A round multiple above ten ends in the ten glyph, with no zero glyph after it.
  EXPECT_THAT(CircleGlyphs(20), ElementsAre("img_circle_num_2", "img_circle_num_10"));
  EXPECT_THAT(CircleGlyphs(21), ElementsAre("img_circle_num_2", "img_circle_num_10", "img_circle_num_1"));
  EXPECT_THAT(CircleGlyphs(35), ElementsAre("img_circle_num_3", "img_circle_num_10", "img_circle_num_5"));
}

TEST(ReincarnationRulesTest, TheSoulBarNeverDividesByAZeroCost) {
  EXPECT_DOUBLE_EQ(SoulPercent(1500, 3000), 50);
  EXPECT_DOUBLE_EQ(SoulPercent(1500, 0), 0);
  // 9000 of 3000 would be 300 percent, so the result is capped at 100.
  EXPECT_DOUBLE_EQ(SoulPercent(9000, 3000), 100);
}

}  // namespace
}  // namespace ostrel
