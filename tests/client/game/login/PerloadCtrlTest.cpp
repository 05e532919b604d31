/*
 * Checks that preloading reports progress by weight and reaches 100 even when a picture is absent.
 */
#include "client/game/login/PerloadCtrl.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"

namespace ostrel {
namespace {

TEST(PerloadCtrlTest, ReportsEachAtlasByItsWeightWhetherItLoadsOrNot) {
  test::TestUi ui;
  PerloadCtrl perload;
  EXPECT_EQ(perload.GetPercent(), 100);

  std::vector<double> percents;
  perload.Start([&](double percent) { percents.push_back(percent); });
  EXPECT_EQ(perload.GetPercent(), 0);
  ASSERT_TRUE(ui.RunUntil([&] { return perload.GetPercent() == 100; }));
  EXPECT_THAT(percents, testing::ElementsAre(50, 100));
  EXPECT_THAT(ui.log.Errors(), testing::IsEmpty());

  perload.AddLoad("res/xui/absent.png", 300);
  // The two finished atlases keep their combined weight of 100, so the new entry of 300 gives 100
  // / (100 + 300) = 25 percent.
  EXPECT_EQ(perload.GetPercent(), 25);
  EXPECT_TRUE(ui.RunUntil([&] { return perload.GetPercent() == 100; }));
}

}  // namespace
}  // namespace ostrel
