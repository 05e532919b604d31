/*
 * Checks how the image rows are built from a WingEvolData, which row becomes the target, and when
 * the use button has something to send. No server or window is involved: each test sets levels and
 * chosen images on the data, then hands it to the static functions of WingImageRows.
 */
#include "client/game/wing/older/WingImageRows.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class WingImageRowsTest : public testing::Test {
 protected:
  WingImageRowsTest() { data.SetSpecialImgFlag({0, 1, 0}); }

  TestUi ui;
  WingEvolData data;  // Looks at levels 1 (101) and 21 (102); special images 0 to 2, image 1 active.
};

TEST_F(WingImageRowsTest, WithoutALevelThereAreNoRows) {
  EXPECT_THAT(WingImageRows::Build(data), IsEmpty());
}

TEST_F(WingImageRowsTest, UnlockedRowsComeFirstSpecialImagesFirstAmongThemAndLastAmongTheLocked) {
  data.SetJinHua(5);
  data.SetSelectImageId(5);
  const std::vector<WingImageRow> rows = WingImageRows::Build(data);
  // Level 5 reaches only the look of level 1, so 101 follows the active special image 1. Look 102
  // begins at level 21 and leads the locked rows, ahead of special images 0 and 2.
  EXPECT_THAT(rows, ElementsAre(Field(&WingImageRow::img_id, 1), Field(&WingImageRow::res_id, 101),
                                Field(&WingImageRow::res_id, 102), Field(&WingImageRow::img_id, 0),
                                Field(&WingImageRow::img_id, 2)));
  EXPECT_TRUE(rows[1].is_jinghua);
  EXPECT_FALSE(rows[2].is_active);
  // The index counts from 1: the look in use is rows[1], hence 2.
  EXPECT_EQ(WingImageRows::GetTargetSelectIndex(rows, data), 2);
}

TEST_F(WingImageRowsTest, ASpecialImageInUseIsTheTarget) {
  data.SetJinHua(25);
  data.SetSelectImageId(25);
  data.SetSelectSpecialImg(1);
  const std::vector<WingImageRow> rows = WingImageRows::Build(data);
  ASSERT_FALSE(rows.empty());
  const int target = WingImageRows::GetTargetSelectIndex(rows, data);
  EXPECT_TRUE(rows[static_cast<size_t>(target) - 1].is_special);
  EXPECT_EQ(rows[static_cast<size_t>(target) - 1].img_id, 1);
  // A worn special image takes the in-use mark from the regular rows, although level 25 stays
  // selected.
  EXPECT_TRUE(
      std::ranges::none_of(rows, [](const WingImageRow& row) { return !row.is_special && row.is_jinghua; }));
}

TEST_F(WingImageRowsTest, TheUseButtonSendsOnlyAChangeOfLook) {
  data.SetSelectImageId(21);
  EXPECT_FALSE(WingImageRows::ShouldUse(data, 21, false));
  EXPECT_TRUE(WingImageRows::ShouldUse(data, 1, false));
  EXPECT_TRUE(WingImageRows::ShouldUse(data, 1, true));
  data.SetSelectImageId(25);
  EXPECT_FALSE(WingImageRows::ShouldUse(data, 21, false)) << "another level of the look in use";
  // With special image 1 worn, look 21 is a change again.
  data.SetSelectSpecialImg(1);
  EXPECT_FALSE(WingImageRows::ShouldUse(data, 1, true));
  EXPECT_TRUE(WingImageRows::ShouldUse(data, 21, false));
}

}  // namespace
}  // namespace ostrel::test
