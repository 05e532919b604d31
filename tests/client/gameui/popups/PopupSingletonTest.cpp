/*
 * Builds two instances of a popup class one after the other and checks which of them the static
 * Instance points to, both while the two live and after the second is gone. Each second
 * construction must also log its complaint.
 */
#include <gmock/gmock.h>

#include "client/game/sysmsg/QteView.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/popups/QuickBuy.h"
#include "client/gameui/popups/TimedBar.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

// A second description tip, quick-buy popup or QTE popup becomes the one that features reach; the first
// gathering bar stays.
template <class Popup>
void ExpectSecondConstruction(const std::string& complaint, bool newer_takes_over) {
  TestUi ui;
  OwnedView<Popup> first;
  {
    // The inner scope destroys the second popup while the first still lives.
    OwnedView<Popup> second;
    EXPECT_TRUE(ui.log.Contains(complaint)) << complaint;
    EXPECT_EQ(Popup::Instance, newer_takes_over ? &second : &first) << complaint;
  }
  // An Instance taken over by the newer popup ends up null and does not return to the first, so
  // callers have to expect null even though a popup of that class exists.
  EXPECT_EQ(Popup::Instance, newer_takes_over ? nullptr : &first) << complaint;
}

TEST(PopupSingletonTest, TheNewerTipQuickBuyAndQteTakeOverAndTheFirstGatheringBarStays) {
  ExpectSecondConstruction<DescTip>("[DescTip] Attemp to create a singleton twice !", true);
  ExpectSecondConstruction<QuickBuy>("[QuickBuy] Attemp to create a singleton twice !", true);
  ExpectSecondConstruction<QteView>("[QteView] Attemp to create a singleton twice !", true);
  ExpectSecondConstruction<GatherBar>("[GatherBar] attempt to create singleton twice!", false);
}

}  // namespace
}  // namespace ostrel::test
