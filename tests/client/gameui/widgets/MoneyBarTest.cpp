/*
 * Checks that text nodes handed to a money bar follow the role's balances, each its own currency,
 * until the bar is destroyed.
 */
#include "client/gameui/widgets/MoneyBar.h"

#include <gmock/gmock.h>

#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

TEST(MoneyBarTest, TextsFollowTheirOwnKindOfMoneyWhileTheBarLives) {
  test::TestUi ui;
  test::FakeRole role;
  role.attrs = {{OBJ_ATTR::ACTOR_COIN, 4000000000}, {OBJ_ATTR::ACTOR_GOLD, 7}};
  UiNodes nodes;
  XUI::Parse(*test::InlineLayout(R"({"c": [{"t": "text", "n": "coin_txt"}, {"t": "text", "n": "gold_txt"},
                                           {"t": "text", "n": "more_gold"}]})"),
             *HandleRenderUnit->GetUiRoot(), nodes);
  {
    MoneyBar bar;
    bar.SetView(nodes);
    bar.AddGlodText(nodes.Text("more_gold"));
    EXPECT_THAT(test::VisibleTexts(), ElementsAre("4000000000", "7", "7"));
    role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 500);
    // No text here belongs to this currency, so 9 must not appear in the gold texts.
    role.SetAttr(OBJ_ATTR::ACTOR_BIND_GOLD, 9);
  }
  // The bar is gone, so this change reaches no text and both gold nodes keep 500.
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 1);
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("4000000000", "500", "500"));
}

}  // namespace
}  // namespace ostrel
