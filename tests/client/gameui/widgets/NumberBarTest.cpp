/*
 * Checks a bar that draws a number as a row of digit pictures. The first test looks at the step
 * from a value to picture keys, the second at how those pictures are aligned, greyed, reused and
 * removed as the number changes.
 */
#include "client/gameui/widgets/NumberBar.h"

#include <gmock/gmock.h>

#include <limits>

#include "client/game/common/ResPath.h"
#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(NumberBarTest, TheKeysOfANumber) {
  // Signs appear only when their flag is set, and zero counts as positive. Fractions are cut
  // towards zero, so -2.5 gives minus2. At most 20 digits remain: 1e21 has 22, and its last 20 are
  // zeros.
  const struct {
    AnyValue number;
    bool has_plus, has_minus;
    std::string_view keys;
  } cases[] = {
      {-36, false, true, "minus36"},
      {-36, true, false, "36"},
      {0, true, true, "plus0"},
      {7.9, false, true, "7"},
      {-2.5, false, true, "minus2"},
      {"120", false, true, "120"},
      {std::numeric_limits<int64_t>::min(), false, true, "minus9223372036854775808"},
      {1e21, false, true, "00000000000000000000"},
  };
  for (const auto& [number, has_plus, has_minus, keys] : cases) {
    NumberBar bar;
    bar.SetHasPlus(has_plus);
    bar.SetHasMinus(has_minus);
    std::string joined;
    for (const std::string& key : bar.NumberToList(number)) joined += key;
    EXPECT_EQ(joined, keys);
  }
}

TEST(NumberBarTest, DrawsAlignedAndReusesItsImages) {
  test::TestUi ui;
  NumberBar bar;
  const Node& view = *bar.GetView();
  bar.Create(0, 0, 200, 24, ResPath::GetMainui("num_"));  // Digits are 16 wide.
  bar.SetGravity(NumberBarGravity::Right);
  bar.SetSpace(-2);
  bar.SetGrey(true);
  bar.SetNumber(1205);
  EXPECT_THAT(test::VisiblePictures(view), ElementsAre("num_1", "num_2", "num_0", "num_5"));
  bar.SetContentSize(300, 24);
  // Spacing counts after each digit, the last included: 4 * (16 - 2) = 56, and 300 - 56 = 244
  // aligns it right.
  EXPECT_EQ(view.getChildren().at(0)->getBoundingBox(), Rect(244, 0, 56, 24));

  const auto first = test::FindAll<XImage>(&view).at(0);
  EXPECT_TRUE(first->isGrey());
  bar.SetNumberList({"0", "7"});
  EXPECT_THAT(test::VisiblePictures(view), ElementsAre("num_0", "num_7"));
  bar.SetNumber(7);
  // Going from two digits to one keeps the first image object and drops the other.
  EXPECT_THAT(test::FindAll<XImage>(&view), ElementsAre(first));

  bar.SetNumber({});
  EXPECT_THAT(view.getChildren(), IsEmpty());
  bar.SetNumber(3.5);
  EXPECT_THAT(test::VisiblePictures(view), ElementsAre("num_3"));
}

}  // namespace
}  // namespace ostrel
