/*
 * Checks a row of currency boxes that reads its amounts from a fake role and, for names the role
 * lacks, from a callback. The tests choose the names with SetCommonBarInfo, call UpdateView to
 * apply them, and then compare texts, pictures and box positions.
 */
#include "client/gameui/widgets/CommonBar.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

class CommonBarTest : public testing::Test {
 protected:
  CommonBarTest() {
    bar.GetView()->setPosition(480, 400);
    HandleRenderUnit->AddUi(bar.GetView());
  }

  TestUi ui;
  FakeRole role;
  CommonBar bar;
};

TEST_F(CommonBarTest, CentresFourBoxesThatFollowTheBalancesAndOffersMoreIngots) {
  role.attrs = {{OBJ_ATTR::ACTOR_GOLD, 1}, {OBJ_ATTR::ACTOR_BIND_GOLD, 2}, {OBJ_ATTR::ACTOR_COIN, 3}};
  bar.UpdateView();
  // Set after UpdateView, so the text has to follow the role by itself; the amount also exceeds 32
  // bits.
  role.SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 4'000'000'000);
  EXPECT_THAT(VisibleTexts(), ElementsAre("1", "2", "3", "4000000000"));
  // Four boxes of 210 with gaps of 20 take 900 points, so they start at -450 and the last at -450
  // + 3 * 230 = 240.
  EXPECT_EQ(bar.GetView()->getChildren().front()->getBoundingBox(), Rect(-450, -60, 210, 60));
  EXPECT_EQ(bar.GetView()->getChildren().back()->getBoundingBox(), Rect(240, -60, 210, 60));

  OwnedView<XuiBaseView> vip{ViewName::Vip};
  ASSERT_EQ(FindAll<XButton>().size(), 1u);
  Tap(FindAll<XButton>()[0]);
  EXPECT_EQ(vip.GetShowIndex(), TabIndex::vip_Charge);

  // A shorter list centres its own boxes and leaves the others where they were.
  bar.SetCommonBarInfo(std::vector<std::string>{"coin"});
  bar.UpdateView();
  const auto& boxes = bar.GetView()->getChildren();
  ASSERT_EQ(boxes.size(), 4u);
  // The coin box keeps its third place among the children; alone it starts at -210 / 2 = -105.
  EXPECT_EQ(boxes[2]->getBoundingBox(), Rect(-105, -60, 210, 60));
  EXPECT_EQ(boxes[0]->getBoundingBox(), Rect(-450, -60, 210, 60));
  EXPECT_THAT(ui.log.Errors(), testing::IsEmpty());
}

TEST_F(CommonBarTest, AsksItsOwnerOnlyForWhatTheRoleDoesNotKnow) {
  role.attrs[OBJ_ATTR::ACTOR_COIN] = 3;
  bar.SetCommonBarInfo({{"coin", "honour"}}, {{"honour", "orn_100"}}, [](const std::string&) { return 55; });
  bar.UpdateView();
  EXPECT_THAT(VisibleTexts(), ElementsAre("3", "55"));
  EXPECT_EQ(FindAll<XImage>().back()->getTexturePath(), "res/xui/common/orn_100.png");

  bar.SetCommonBarInfo(std::nullopt);
  bar.UpdateView();
  // Without a new list the two boxes stay, but the callback is gone, so honour falls from 55 to 0.
  EXPECT_THAT(VisibleTexts(), ElementsAre("3", "0"));
}

}  // namespace
}  // namespace ostrel::test
