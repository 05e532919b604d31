/*
 * Checks a banner that shows a picture panel for the level band the role is in, and flies a sign
 * away when a band is left behind. Show sets the level before the view opens, while Level changes
 * it under an open view, so the two cover the reading at opening and the reaction to a change.
 * Positions are sampled midway through and after each animation, which ties the waits to the
 * animations' lengths.
 */
#include "client/game/funcopenpreview/ForeShowView.h"

#include <gmock/gmock.h>

#include "protocolcommon/ObjAttr.h"
#include "engine/base/Json.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;

class ForeShowViewTest : public testing::Test {
 protected:
  ~ForeShowViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  void Show(int level) {
    // Written straight into the attributes for the view to find at opening; Level uses SetAttr
    // instead, so that the open view is told of the change.
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = level;
    view.Open();
    ui.FinishLoading(view);
    ui.Step();
  }
  void Level(int level) {
    role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, level);
    ui.Step();
  }
  XLayout& Panel() { return view.ui.Layout("layout_panel"); }
  std::string Image(std::string_view name) { return view.ui.Image(name).getTexturePath(); }
  // Looked up afresh at each call and null when absent, so a test can see the sign appear and also
  // see it removed.
  XImage* Sign() { return dynamic_cast<XImage*>(view.GetRootNode()->getChildByName("img_fly_sign").get()); }

  TestUi ui;
  FakeRole role;
  OwnedView<ForeShowView> view;  // The packaged bands: 1-20, 21-40, 41-60, 61-80.
};

TEST(ForeShowBandsTest, RowsWithoutWholeLevelsAreLeftOut) {
  // The second row has text for a level and the third lacks its lower level; neither may become a
  // band with a made-up bound.
  const auto bands = ForeShowView::BandsFromJson(*Json::Parse(
      R"({"bands": [{"min_level": 1, "max_level": 9, "pos": {"x": 5, "y": 6}}, {"min_level": "x", "max_level": 3},
                    {"max_level": 4}]})"));
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].max_level, 9);
  EXPECT_EQ(bands[0].pos, Vec2(5, 6));
}

TEST_F(ForeShowViewTest, ShowsTheBandOfTheLevelSlidingInTheFirstTimeOnly) {
  Show(25);
  // Bands are numbered from 1: level 25 lies in 21-40, the second, and the same number picks the
  // three images.
  EXPECT_EQ(view.GetShownBand(), 2);
  EXPECT_TRUE(Panel().isVisible());
  EXPECT_EQ(Image("img_desc"), "res/xui/foreshow/foreshow_desc_2.png");
  EXPECT_EQ(Image("img_band_bg"), "res/xui/foreshow/foreshow_bg_2.png");
  EXPECT_EQ(Image("img_band_txt"), "res/xui/foreshow/foreshow_txt_2.png");
  ui.RunFor(0.5);  // Half way in from the right.
  EXPECT_GT(Panel().getPositionX(), ForeShowView::PANEL_TO.x);
  EXPECT_LT(Panel().getPositionX(), ForeShowView::PANEL_FROM.x);
  ui.RunFor(0.7);
  EXPECT_EQ(Panel().getPosition(), ForeShowView::PANEL_TO);
  EXPECT_EQ(Panel().getOpacity(), 255);

  // Checked one step after the change, when a restarted slide would still have the panel near its
  // starting point.
  Level(30);  // Same band, no second slide.
  EXPECT_EQ(Panel().getPosition(), ForeShowView::PANEL_TO);
}

TEST_F(ForeShowViewTest, RisingPastABandFliesItsSignToItsPlaceAndShowsTheNext) {
  Show(20);
  ui.RunFor(1.2);
  Level(21);
  EXPECT_EQ(view.GetShownBand(), 2);
  XImage* sign = Sign();
  ASSERT_NE(sign, nullptr);
  // The flying sign carries the text of band 1, the one just left, although the panel already
  // shows band 2.
  EXPECT_EQ(sign->getTexturePath(), "res/xui/foreshow/foreshow_txt_1.png");
  ui.RunFor(0.5);  // On its way from the banner to its place.
  EXPECT_GT(sign->getPositionX(), ForeShowView::SIGN_FROM.x);
  EXPECT_LT(sign->getPositionX(), 880);
  ui.RunFor(0.6);
  EXPECT_EQ(sign->getPosition(), Vec2(880, 580));
  EXPECT_EQ(sign->getScale(), ForeShowView::SIGN_SCALE);
  ui.RunFor(0.6);
  // Looked up again instead of using the held pointer, because the node may no longer exist.
  EXPECT_EQ(Sign(), nullptr);
}

TEST_F(ForeShowViewTest, OutsideEveryBandThePanelHidesAndAboveEightyTheBannerCloses) {
  Show(0);
  EXPECT_FALSE(Panel().isVisible());
  EXPECT_EQ(view.GetShownBand(), std::nullopt);
  // The upper level belongs to its band: 80 still shows the fourth, and only 81 closes the banner.
  // The hidden panel at level 0 had left the view open to react.
  Level(80);
  EXPECT_TRUE(Panel().isVisible());
  EXPECT_TRUE(view.IsOpen());
  Level(81);
  EXPECT_FALSE(view.IsOpen());

  Show(81);
  EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace ostrel::test
